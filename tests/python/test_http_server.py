"""HTTP servers from a script: run control and settings, and a client's GET
served by a server of another port on the manual clock, seen from both
ends; a removed server's handle is stale; a session's HTTP and TCP results."""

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


def _last_id(control, command):
    # The remote id the last such command carried, from "[INT64[<id>]]".
    return control.journal(command)[-1]["args"][len("[INT64["):].split("]")[0]


def test_a_reset_and_a_failed_server_reach_the_script(root, control, control_sim, ls):
    server = root.ServerAdd(control_sim.host, control_sim.port)
    served = _port(server.InterfaceGetByName("trunk-1-1"), "00:00:00:00:00:01", "10.2.0.1")
    asking = _port(server.InterfaceGetByName("trunk-1-2"), "00:00:00:00:00:02", "10.2.0.2")
    http = served.ProtocolHttpServerAdd()
    http.Start()
    control.request("http-link delay %d" % (10 * MS))
    control.request("http-link rate 1000")
    client = asking.ProtocolHttpClientAdd()
    client.RemoteAddressSet("10.2.0.1")
    client.RequestSizeSet(100000)
    client.RequestStart()
    control.advance(9 * MS)
    assert client.RequestStatusGet() == ls.HTTPRequestStatus_Connecting
    client_id = _last_id(control, "HTTP.Client.GetRequestStatus")
    control.request("http-reset %s %d" % (client_id, int(control.clock()) + SECOND))
    control.advance(SECOND)
    assert client.RequestStatusGet() == ls.HTTPRequestStatus_Error
    with pytest.raises(ls.TCPConnectionResetByPeer):
        client.WaitUntilFinished(SECOND)

    http.StatusGet()
    control.request("http-server-fail %s" % _last_id(control, "HTTP.Server.GetStatus"))
    assert http.StatusGet() == ls.HTTPServerStatus_Error
    client.RequestStart()
    control.advance(SECOND)
    with pytest.raises(ls.TCPConnectionRefused):
        client.WaitUntilFinished(SECOND)


def test_a_sessions_http_and_tcp_results_reach_the_script(root, control, control_sim, ls):
    server = root.ServerAdd(control_sim.host, control_sim.port)
    asking = _port(server.InterfaceGetByName("trunk-1-2"), "00:00:00:00:00:02", "10.3.0.2")
    client = asking.ProtocolHttpClientAdd()
    client.RequestSizeSet(100000)
    info = client.HttpSessionInfoGet()
    control.clear_journal()
    # The snapshot came with the session information: asking for it sends nothing.
    snapshot = info.ResultGet()
    assert isinstance(snapshot, ls.HTTPResultSnapshot)
    assert control.journal() == []
    snapshot.Refresh()
    assert snapshot.TimestampGet() > 0
    # A latency getter answers the default given while latency is not measured, and needs it.
    assert snapshot.LatencyMinimumGet(-1) == -1
    with pytest.raises(TypeError):
        snapshot.LatencyMinimumGet()
    history = info.ResultHistoryGet()
    assert isinstance(history, ls.HTTPResultHistory)
    assert isinstance(history.CumulativeGet(), ls.HTTPResultDataList)
    assert all(isinstance(entry, ls.HTTPResultData) for entry in history.CumulativeGet())
    assert history.SamplingBufferLengthGet() == 10

    tcp = info.TcpSessionInfoGet()
    tcp_snapshot = tcp.ResultGet()
    assert isinstance(tcp_snapshot, ls.TCPResultSnapshot)
    tcp_snapshot.Refresh()
    assert tcp_snapshot.TimestampGet() > 0
    tcp_history = tcp.ResultHistoryGet()
    assert isinstance(tcp_history, ls.TCPResultHistory)
    assert isinstance(tcp_history.CumulativeGet(), ls.TCPResultDataList)
    assert tcp_history.SamplingIntervalDurationGet() == SECOND
    # The client hands out its session information's results.
    assert client.ResultGet().TimestampGet() == snapshot.TimestampGet()
    assert client.ResultHistoryGet().SamplingBufferLengthGet() == 10

    # Each history hands out the session information it belongs to, a handle like any other.
    owner = history.GetHTTPSessionInfo()
    assert isinstance(owner, ls.HTTPSessionInfo)
    assert owner.RoleGet() == ls.HTTPSessionInfo_Role_Client
    tcp_owner = tcp_history.GetTCPSessionInfo()
    assert isinstance(tcp_owner, ls.TCPSessionInfo)
    control.clear_journal()
    assert tcp_owner.ResultGet().TimestampGet() == tcp_snapshot.TimestampGet()
    assert control.journal() == []
    # The session snapshots offer scripts no Clear.
    assert not hasattr(snapshot, "Clear") and not hasattr(tcp_snapshot, "Clear")
    # Released with its session information: the result handles are stale.
    client.HttpSessionInfoDestroy()
    for stale in (snapshot.Refresh, history.CumulativeGet, tcp_snapshot.Refresh, tcp_history.CumulativeGet,
                  history.GetHTTPSessionInfo, owner.RoleGet, tcp_owner.ResultGet):
        with pytest.raises(ReferenceError):
            stale()
