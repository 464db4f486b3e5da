"""Starting and stopping ports from a script: the root's and the
connection's PortsStart, PortsStop, PortsStartAll and PortsStopAll, and the
connection's PortGet, against the simulated server."""

import pytest

import loadspringll as ls


def test_ports_start_and_stop(root, server):
    assert len(server.PortGet()) == 0
    server.PortsStartAll()  # no ports: an empty id list
    ls.LS().PortsStartAll()

    first = server.InterfaceGetByName("trunk-1-1").PortCreate()
    second = server.InterfaceGetByName("nontrunk-1").PortCreate()
    ports = server.PortGet()
    assert isinstance(ports, ls.LoadspringPortList)
    assert [p.InterfaceNameGet() for p in ports] == ["trunk-1-1", "nontrunk-1"]

    ls.LS().PortsStart([second, first])
    ls.LS().PortsStop(ports)
    ls.LS().PortsStart([])
    ls.LS().PortsStartAll()
    ls.LS().PortsStopAll()
    server.PortsStart([first])
    server.PortsStop([first, second])
    server.PortsStartAll()
    server.PortsStopAll()

    with pytest.raises(TypeError):
        server.PortsStart([server])
    with pytest.raises(ValueError) as error:
        ls.LS().PortsStop([first, None])
    assert str(error.value).endswith("entry 1 is None")
