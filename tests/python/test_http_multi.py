"""HTTP multi-session clients and servers from a script: the method taken as
a value or a text, refusals, a flow from one port to a server on another
that finishes by its connection limit, a flow to nobody, handles that go
stale when the port removes them, and the server's view of the settings and
counters through its control endpoint."""

import pytest

from conftest import ControlError

SECOND = 1000000000
MILLISECOND = 1000000


def _ports(root, control_sim):
    server = root.ServerAdd(control_sim.host, control_sim.port)
    serving = server.InterfaceGetByName("trunk-1-1").PortCreate()
    serving.Layer2EthIISet().MacSet("00:00:00:00:00:01")
    serving.Layer3IPv4Set().IpSet("10.0.0.1")
    asking = server.InterfaceGetByName("trunk-1-2").PortCreate()
    asking.Layer2EthIISet().MacSet("00:00:00:00:00:02")
    asking.Layer3IPv4Set().IpSet("10.0.0.2")
    return serving, asking


def test_settings_the_method_as_value_or_text_and_refusals(root, control, control_sim, ls):
    serving, asking = _ports(root, control_sim)
    client = asking.ProtocolHttpMultiClientAdd()
    assert client.MaximumConcurrentRequestsGet() == 1
    assert client.HttpMethodGet() == ls.HTTPRequestMethod_Get
    client.HttpMethodSet("put")
    assert client.HttpMethodGet() == ls.HTTPRequestMethod_Put
    client.HttpMethodSet(ls.HTTPRequestMethod_Get)
    assert client.HttpMethodGet() == ls.HTTPRequestMethod_Get
    with pytest.raises(ls.ConfigError):
        client.HttpMethodSet("fetch")
    with pytest.raises(ls.ConfigError):
        client.DurationSet(-1)
    assert client.DurationGet() == 0
    client.LocalPortRangeSet(20000, 30000)
    assert list(client.LocalPortRangeGet()) == [20000, 30000]

    server = serving.ProtocolHttpMultiServerAdd()
    assert server.StatusGet() == ls.HTTPMultiServerStatus_Stopped
    for port in (0, -1):
        with pytest.raises(ls.ConfigError, match=f"Invalid config: {port}"):
            server.PortSet(port)
    with pytest.raises(ls.ConfigError):
        server.PortSet(70000)
    assert server.PortGet() == 80
    assert ls.ConvertHTTPMultiClientStatusToString(ls.HTTPMultiClientStatus_Stopped) == "Stopped"


def test_a_flow_reaches_a_server_on_another_port_and_finishes(root, control, control_sim, ls):
    serving, asking = _ports(root, control_sim)
    server = serving.ProtocolHttpMultiServerAdd()
    server.PortSet(8080)
    server.Start()
    assert server.StatusGet() == ls.HTTPMultiServerStatus_Started
    client = asking.ProtocolHttpMultiClientAdd()
    with pytest.raises(ls.ConfigError):  # no remote address yet
        client.Start()
    client.RemoteAddressSet("10.0.0.1")
    client.RemotePortSet(8080)
    client.SessionSizeSet(1000000)  # 0.1 s at the default session rate
    client.CumulativeConnectionLimitSet(2)
    client.Start()
    assert client.StatusGet() == ls.HTTPMultiClientStatus_Running
    control.advance(SECOND)
    assert client.StatusGet() == ls.HTTPMultiClientStatus_Finished
    assert client.FinishedGet()

    # Nobody listens on another port: the flow runs on, refused, until stopped.
    other = asking.ProtocolHttpMultiClientAdd()
    other.RemoteAddressSet("10.0.0.1")
    other.RemotePortSet(9090)
    other.Start()
    control.advance(SECOND)
    assert other.StatusGet() == ls.HTTPMultiClientStatus_Running
    other.Stop()
    assert other.StatusGet() == ls.HTTPMultiClientStatus_Stopped

    assert len(asking.ProtocolHttpMultiClientGet()) == 2
    asking.ProtocolHttpMultiClientRemove(client)
    serving.ProtocolHttpMultiServerRemove(server)
    with pytest.raises(ReferenceError):
        client.StatusGet()
    with pytest.raises(ReferenceError):
        server.PortGet()
    [left] = asking.ProtocolHttpMultiClientGet()
    assert left.StatusGet() == ls.HTTPMultiClientStatus_Stopped


def _id_of(control, command):
    """The remote id of the last request of the command, as the control endpoint takes it."""
    args = control.journal(command)[-1]["args"]
    return args[args.index("[", 1) + 1:args.index("]")]


def test_control_shows_what_the_script_set_and_what_flowed(root, control, control_sim, ls):
    serving, asking = _ports(root, control_sim)
    server = serving.ProtocolHttpMultiServerAdd()
    server.PortSet(8080)
    server.MaximumSegmentSizeSet(1200)
    server.TcpPragueEnable(True)
    server.Start()
    client = asking.ProtocolHttpMultiClientAdd()
    client.RemoteAddressSet("10.0.0.1")
    client.RemotePortSet(8080)
    client.HttpMethodSet("put")
    client.SessionSizeSet(1000000)  # 0.1 s each at the default session rate
    client.CumulativeConnectionLimitSet(2)
    client.LocalPortRangeSet(20000, 30000)
    client.Start()
    client_id = _id_of(control, "HTTP.MultiClient.Start")
    server_id = _id_of(control, "HTTP.MultiServer.Start")

    settings = control.request(f"http-multi-settings {client_id}")
    assert {name: settings[name] for name in ("RemoteAddress", "RemotePort", "HttpMethod", "SessionSize",
                                              "CumulativeConnectionLimit", "MaximumConcurrentRequests",
                                              "LocalPortRange")} == {
        "RemoteAddress": "10.0.0.1", "RemotePort": 8080, "HttpMethod": "PUT", "SessionSize": 1000000,
        "CumulativeConnectionLimit": 2, "MaximumConcurrentRequests": 1, "LocalPortRange": [20000, 30000]}
    settings = control.request(f"http-multi-settings {server_id}")
    assert (settings["Port"], settings["MaximumSegmentSize"], settings["TcpPrague"]) == (8080, 1200, True)
    assert settings["TcpCongestionAvoidanceAlgorithm"] == "newreno"  # untouched: the default

    control.advance(SECOND)
    assert client.StatusGet() == ls.HTTPMultiClientStatus_Finished
    sent = control.request(f"http-multi-counters {client_id}")
    received = control.request(f"http-multi-counters {server_id}")
    # PUT: two sessions of 1 MB from the client to the server, both sides counting them.
    assert (sent["TxBytes"], sent["RxBytes"], sent["SessionsFinished"], sent["Finished"]) == (2000000, 0, 2, 1)
    assert (received["RxBytes"], received["TxBytes"], received["SessionsFinished"]) == (2000000, 0, 2)
    assert sent["ConnectionAttemptsStarted"] == received["ConnectionAttemptsStarted"] == 2
    # The same names and values the script reads from the results at that time.
    snapshot = client.ResultGet()
    assert (snapshot.TxByteCountGet(), snapshot.SessionsFinishedGet()) == (sent["TxBytes"], 2)
    assert list(snapshot.DebugCountersNamesGet()) == list(sent)

    for verb in ("http-multi-counters", "http-multi-settings"):
        with pytest.raises(ControlError, match="no HTTP multi-session client or server 999"):
            control.request(f"{verb} 999")
