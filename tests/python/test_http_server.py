"""HTTP servers from a script: run control and settings, and a client's GET
served by a server of another port on the manual clock, seen from both
ends; a removed server's handle is stale."""

import pytest

SECOND = 1000000000
MS = 1000000


def _port(interface, mac, ip):
    port = interface.PortCreate()
    port.Layer2EthIISet().MacSet(mac)
    port.Layer3IPv4Set().IpSet(ip)
    return port


def test_a_get_is_served_by_the_server_at_the_remote_address(root, control, control_sim, ls):
    server = root.ServerAdd(control_sim.host, control_sim.port)
    served = _port(server.InterfaceGetByName("trunk-1-1"), "00:00:00:00:00:01", "10.1.0.1")
    asking = _port(server.InterfaceGetByName("trunk-1-2"), "00:00:00:00:00:02", "10.1.0.2")
    http = served.ProtocolHttpServerAdd()
    assert [s.LoadspringPortGet().InterfaceNameGet() for s in served.ProtocolHttpServerGet()] == ["trunk-1-1"]
    assert http.StatusGet() == ls.HTTPServerStatus_Stopped
    http.PortSet(8080)
    http.Start()
    assert http.StatusGet() == ls.HTTPServerStatus_Running
    assert http.SessionStorageIsEnabled() is True
    assert http.TcpCongestionAvoidanceAlgorithmGet() == ls.TCPCongestionAvoidanceAlgorithm_NewReno
    http.TcpCongestionAvoidanceAlgorithmSet(ls.TCPCongestionAvoidanceAlgorithm_Sack)
    assert http.TcpCongestionAvoidanceAlgorithmGet() == ls.TCPCongestionAvoidanceAlgorithm_Sack

    client = asking.ProtocolHttpClientAdd()
    client.RemoteAddressSet("10.1.0.1")
    client.RemotePortSet(8080)
    client.RequestSizeSet(1000000)
    client.RequestStart()
    assert client.RequestStatusGet() == ls.HTTPRequestStatus_Connecting
    control.advance(2 * MS)
    assert client.RequestStatusGet() == ls.HTTPRequestStatus_Running
    assert client.WaitUntilConnected(0) is True
    control.advance(SECOND)
    assert client.RequestStatusGet() == ls.HTTPRequestStatus_Finished
    identifiers = list(http.ClientIdentifiersGet())
    assert identifiers == [client.ServerClientIdGet()]
    assert http.HasSession(identifiers[0]) and not http.HasSession(identifiers[0].upper())
    assert "NumberOfClients: 1" in http.DescriptionGet()


def test_settings_by_their_rules_and_the_port_checks(root, control, control_sim, ls):
    server = root.ServerAdd(control_sim.host, control_sim.port)
    http = server.InterfaceGetByName("trunk-1-1").PortCreate().ProtocolHttpServerAdd()
    for port in (0, -1):
        with pytest.raises(ls.ConfigError, match="Invalid config: %d" % port):
            http.PortSet(port)
    with pytest.raises(ls.ConfigError, match="70000"):
        http.PortSet(70000)
    assert http.PortGet() == 80
    control.clear_journal()
    assert http.MaximumSegmentSizeGet() == 1460
    assert http.MaximumSegmentSizeGet() == 1460
    assert http.ReceiveWindowScalingIsEnabled() is True
    http.ReceiveWindowScalingEnable(False)
    assert http.ReceiveWindowScalingIsEnabled() is False
    assert [entry["command"] for entry in control.journal() if entry["command"].startswith("HTTP.Server.")] == [
        "HTTP.Server.GetMaximumSegmentSize", "HTTP.Server.GetWindowScaling", "HTTP.Server.EnableWindowScaling",
        "HTTP.Server.GetWindowScaling"]
    with pytest.raises(ls.ConfigError):
        http.ReceiveWindowScalingValueSet(9)


def test_a_removed_servers_handle_is_stale(root, control_sim, ls):
    server = root.ServerAdd(control_sim.host, control_sim.port)
    port = server.InterfaceGetByName("trunk-1-1").PortCreate()
    http = port.ProtocolHttpServerAdd()
    port.ProtocolHttpServerRemove(http)
    assert list(port.ProtocolHttpServerGet()) == []
    with pytest.raises(ReferenceError):
        http.StatusGet()
