"""End to end against the simulated server: a session, the object lists, and
handles whose objects were released."""

import gc
import socket

import pytest

import loadspringll as ls
from loadspringll import _loadspring

from conftest import run_python

INTERFACES = ["trunk-1-1", "trunk-1-2", "trunk-1-3", "trunk-1-4", "nontrunk-1", "nontrunk-2",
              "trunk-2-1", "trunk-2-2"]


def test_session(root, server, sim):
    assert list(root.ServerGet())[0].ServiceInfoGet().ConnectionHostGet() == sim.host and root.ServerCount() == 1
    assert list(server.InterfaceNamesGet()) == INTERFACES
    physical = server.PhysicalInterfacesGet()
    assert [p.NameGet() for p in physical] == ["trunk-1", "nontrunk-1", "nontrunk-2", "trunk-2"]
    assert physical[0].TypeGet() == ls.PhysicalInterfaceType_Trunk
    assert physical[0].LinkStatusGet() == ls.LinkStatus_Online
    assert [i.NameGet() for i in physical[3].LoadspringInterfaceGet()] == ["trunk-2-1", "trunk-2-2"]
    interface = server.InterfaceGetByName("nontrunk-2")
    assert interface.NameGet() == "nontrunk-2"
    assert interface.GetPhysicalInterface().NameGet() == "nontrunk-2"
    assert server.ServiceInfoGet().VersionGet() == "2.24.0"

    description = server.DescriptionGet()
    assert description.startswith("LoadspringServer: {")
    for name in INTERFACES:
        assert f"Name: {name}\n" in description


def test_unknown_interface_is_a_config_error(server):
    with pytest.raises(ls.ConfigError) as error:
        server.InterfaceGetByName("trunk-9-9")
    assert "trunk-9-9" in error.value.getInfo()


def test_unreachable_server(root):
    # A port nobody listens on, on an address of its own: the refused connect
    # probes port 9001 there, where the C++ probe test never listens.
    with socket.socket() as probe:
        probe.bind(("127.0.0.2", 0))
        port = probe.getsockname()[1]
    with pytest.raises(ls.LoadspringServerUnreachable) as error:
        root.ServerAdd("127.0.0.2", port, 1000000000)
    assert error.value.getInfo() == f"127.0.0.2:{port}"
    assert root.ServerCount() == 0


def test_object_lists(server):
    interfaces = server.PhysicalInterfacesGet()[0].LoadspringInterfaceGet()
    assert isinstance(interfaces, ls.LoadspringInterfaceList) and interfaces.thisown
    assert len(interfaces) == 4 and interfaces[-1].NameGet() == "trunk-1-4"
    part = interfaces[1:3]
    assert isinstance(part, ls.LoadspringInterfaceList)
    assert [i.NameGet() for i in part] == ["trunk-1-2", "trunk-1-3"]
    copy = ls.LoadspringInterfaceList()
    copy.append(interfaces[0])
    copy.append(server.InterfaceGetByName("nontrunk-1"))
    assert [i.NameGet() for i in copy] == ["trunk-1-1", "nontrunk-1"]
    with pytest.raises(TypeError):
        copy.append(server)
    assert ls.LoadspringInterfaceList(2)[0] is None


def test_object_list_arguments(root, server):
    root.ResultsRefresh(ls.AbstractRefreshableResultList())
    root.ResultsRefresh([])
    with pytest.raises(TypeError) as error:
        root.ResultsRefresh([server])
    assert str(error.value) == ("in method 'Loadspring_ResultsRefresh', argument 2 of type "
                                "'std::vector< API::AbstractRefreshableResult * > const &'")
    with pytest.raises(ValueError) as error:
        root.ResultsRefresh([None])
    assert str(error.value).endswith("entry 0 is None")


def test_schedule_groups(root):
    group = root.ScheduleGroupCreate()
    groups = root.ScheduleGroupGet()
    assert isinstance(groups, ls.ScheduleGroupList) and int(groups[-1].this) == int(group.this)
    assert group.StatusGet() == ls.ScheduleGroupStatus_Configuration
    assert ls.ConvertScheduleGroupStatusToString(group.StatusGet()) == "configure"
    assert group.MembersLengthGet() == 0 and len(group.MembersGet()) == 0
    with pytest.raises(ls.ConfigError) as error:
        group.Start()  # not prepared
    assert type(error.value) is ls.ConfigError


# ---------------------------------------------------------------------------
# Released objects


def released(call):
    with pytest.raises(ReferenceError) as error:
        call()
    assert "refers to an API object that has been released" in str(error.value)
    return str(error.value)


def test_handles_after_server_remove(root, server):
    physical = server.PhysicalInterfacesGet()
    interface = server.InterfaceGetByName("trunk-1-2")
    info = server.ServiceInfoGet()
    kept = root.ServerGet()
    root.ServerRemove(server)

    assert released(server.InterfaceNamesGet) == (
        "in method 'LoadspringServer_InterfaceNamesGet', argument 1 of type 'API::LoadspringServer *' "
        "refers to an API object that has been released (its owner destroyed it)")
    released(interface.NameGet)
    released(info.VersionGet)
    released(physical[0].NameGet)  # an entry of a list taken before
    released(lambda: kept[0].TimestampGet())
    released(lambda: [p.NameGet() for p in physical])
    released(lambda: root.ServerRemove(server))  # as an argument
    message = released(server.DescriptionGet)  # an overloaded method
    assert message.startswith("in overloaded function 'AbstractObject_DescriptionGet'")
    # Printing a released handle or measuring the list does not touch the objects.
    assert "LoadspringServer" in repr(server) and len(physical) == 4
    assert root.ServerCount() == 0


def test_new_objects_at_reused_addresses_do_not_revive_old_handles(root, sim):
    old = root.ServerAdd(sim.host, sim.port)
    old_interfaces = old.PhysicalInterfacesGet()
    root.ServerRemove(old)
    for _ in range(5):  # new objects, likely at the addresses just freed
        root.ServerAdd(sim.host, sim.port)
    released(old.InterfaceNamesGet)
    released(old_interfaces[0].NameGet)


def test_users_after_the_next_users_get(root, users_sim):
    server = root.ServerAdd(users_sim.host, users_sim.port)
    users = server.UsersGet()
    assert sorted(u.NameGet() for u in users) == ["alice@host-a", "bob@host-b", "carol@host-c"]
    first = users[0]
    owner = first.InterfaceGet()
    assert owner.NameGet() in ("trunk-1-1", "nontrunk-1")

    again = server.UsersGet()
    assert len(again) == 3
    released(first.NameGet)
    released(users[1].NameGet)
    assert owner.NameGet() in ("trunk-1-1", "nontrunk-1")  # the interface is not released
    assert sorted(u.NameGet() for u in again) == ["alice@host-a", "bob@host-b", "carol@host-c"]


def test_port_and_its_layers_after_release(server):
    interface = server.InterfaceGetByName("trunk-1-1")
    port = interface.PortCreate()
    ports = interface.PortGet()
    assert isinstance(ports, ls.LoadspringPortList) and len(ports) == 1
    ethernet = port.Layer2EthIISet()
    vlan = port.Layer25VlanAdd()
    port.Layer25VlanRemove(vlan)
    released(vlan.IDGet)
    released(lambda: port.Layer25VlanRemove(vlan))

    interface.PortDestroy(port)
    released(port.DescriptionGet)
    released(ethernet.MacGet)
    released(ports[0].MDLGet)
    released(lambda: interface.PortDestroy(port))  # no second release
    assert interface.PortCountGet() == 0 and interface.NameGet() == "trunk-1-1"


def test_port_results(root, server):
    port = server.InterfaceGetByName("trunk-1-1").PortCreate()
    snapshot = port.ResultGet()
    # Each call makes a new Python handle for the same native snapshot.
    assert int(port.ResultGet().this) == int(snapshot.this)
    unicast, everything = snapshot.RxUnicastGet(), snapshot.RxAllGet()
    assert unicast.PacketCountGet() == 0 and everything.ByteCountWithCRCGet() == 0
    assert snapshot.IntervalDurationGet() == 1000000000
    with pytest.raises(ls.DomainError) as error:
        unicast.TimestampFirstGet()
    assert str(error.value) == "The counter TimestampFirst is unavailable"
    assert ls.ConvertCounterType(ls.LoadspringPortResultRxData_CounterType_RxAll) == "RxAll"
    assert ls.ConvertCounterType(7) == "UNKNOWN"

    history = port.ResultHistoryGet()
    entries = history.IntervalGet()
    assert isinstance(entries, ls.LoadspringPortResultDataList) and len(entries) == 1
    assert history.IntervalLatestGet().RxBroadcastGet().PacketCountGet() == 0
    root.ResultsRefresh([snapshot, history])
    assert history.SamplingBufferLengthGet() == 10
    history.SamplingIntervalDurationSet(2000000000)
    assert history.IntervalLengthGet() == 0 and history.SamplingIntervalDurationGet() == 2000000000

    port.ResultClear()
    released(unicast.PacketCountGet)  # Clear replaced the sets
    assert snapshot.RefreshTimestampGet() == 0
    server.InterfaceGetByName("trunk-1-1").PortDestroy(port)
    released(snapshot.RxAllGet)
    released(everything.PacketCountGet)


@pytest.mark.skipif(not hasattr(_loadspring, "_tracked_handle_count"),
                    reason="module built without LS_PYTHON_TEST_HOOKS")
def test_dropped_handles_are_forgotten(server):
    gc.collect()  # handles of earlier tests that are only cyclic garbage
    gc.disable()
    try:
        before = _loadspring._tracked_handle_count()
        handles = [server.InterfaceGetByName("trunk-1-1") for _ in range(50)]
        assert _loadspring._tracked_handle_count() == before + 50
        del handles
        assert _loadspring._tracked_handle_count() == before
    finally:
        gc.enable()


def test_everything_after_destroy_instance(sim):
    result = run_python("""
import sys
import loadspringll as ls
server = ls.LS().ServerAdd(sys.argv[1], int(sys.argv[2]))
interface = server.InterfaceGetByName("trunk-1-1")
group = ls.LS().ScheduleGroupCreate()
ls.Loadspring.DestroyInstance()
for call in (server.TimestampGet, interface.NameGet, lambda: server.PhysicalInterfacesGet(), group.StatusGet):
    try:
        call()
        print("no error")
    except ReferenceError as error:
        print("ReferenceError")
""", sim.host, sim.port)
    assert result.returncode == 0, result.stderr
    assert result.stdout.split() == ["ReferenceError"] * 4
