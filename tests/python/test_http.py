"""HTTP clients from a script: a request to an address nobody listens on
connects for one round trip and is refused, on the manual clock and in real
time; the request settings and their refusals; the TCP settings and the captured data; a scheduled request and
the schedule a switch to Direct drops; a client taken out of its port leaves its groups and its handle is stale; a
client's session information and its TCP view, stale once released; a GET from one port to a server on another
that finishes, with both ends' counters agreeing."""

import pytest

SECOND = 1000000000


def test_a_request_to_nobody_is_refused_after_one_round_trip(root, control, control_sim, ls):
    server = root.ServerAdd(control_sim.host, control_sim.port)
    client = server.InterfaceGetByName("trunk-1-1").PortCreate().ProtocolHttpClientAdd()
    assert client.RequestStatusGet() == ls.HTTPRequestStatus_Configuration
    with pytest.raises(ls.ConfigError, match="Invalid action for state: Configuration"):
        client.WaitUntilFinished(SECOND)
    with pytest.raises(ls.ConfigError, match="^Incomplete config: No remote address$"):
        client.RequestStart()
    with pytest.raises(ls.ConfigError, match="^Bad IP address: 10.0.0.300$"):
        client.RemoteAddressSet("10.0.0.300")
    assert client.RequestStatusGet() == ls.HTTPRequestStatus_Configuration
    client.RemoteAddressSet("10.0.0.99")  # nobody listens there
    client.RequestStart()
    assert client.RequestStatusGet() == ls.HTTPRequestStatus_Connecting
    assert client.WaitUntilConnected(0) is False
    control.advance(SECOND)
    assert client.HasError() and client.FinishedGet()
    assert client.ErrorMessageGet().startswith("TCP connection refused")
    with pytest.raises(ls.TechnicalError, match="Technical error: Error"):
        client.WaitUntilConnected(SECOND)
    with pytest.raises(ls.TCPConnectionRefused):
        client.WaitUntilFinished(SECOND)
    assert ls.ConvertHTTPRequestStatusToString(client.RequestStatusGet()) == "Error"


def test_the_waits_see_the_refusal_in_real_time(root, server, ls):
    port = server.InterfaceGetByName("trunk-1-1").PortCreate()
    client = port.ProtocolHttpClientAdd()
    client.RemoteAddressSet("10.0.0.99")  # nobody listens there
    client.RequestStart()
    with pytest.raises(ls.TCPConnectionRefused):
        client.WaitUntilFinished(5 * SECOND)
    server.PortDestroy(port)


def test_the_request_settings_reach_the_server_and_their_refusals_the_script(root, control, control_sim, ls):
    server = root.ServerAdd(control_sim.host, control_sim.port)
    client = server.InterfaceGetByName("trunk-1-1").PortCreate().ProtocolHttpClientAdd()
    assert client.HttpMethodGet() == ls.HTTPRequestMethod_Get
    client.HttpMethodSet("put")
    assert client.HttpMethodGet() == ls.HTTPRequestMethod_Put
    client.HttpMethodSet(ls.HTTPRequestMethod_Get)
    with pytest.raises(ls.ConfigError):
        client.HttpMethodSet("FETCH")
    client.RequestSizeSet(1000000)
    client.RequestDurationSet(SECOND)
    assert (client.RequestSizeGet(), client.RequestDurationGet()) == (0, SECOND)
    client.RequestUriSet("http://10.10.10.2:8080/project/index.html")
    assert (client.RemoteAddressGet(), client.RemotePortGet(), client.RequestPageGet()) == \
        ("10.10.10.2", 8080, "/project/index.html")
    assert client.RequestUriGet() == "http://10.10.10.2:8080/project/index.html"
    with pytest.raises(ls.ConfigError, match="Invalid request URI: ftp://h/"):
        client.RequestUriSet("ftp://h/")
    for port in (0, -1):
        with pytest.raises(ls.ConfigError, match="Invalid config: %d" % port):
            client.LocalPortSet(port)
    with pytest.raises(ls.ConfigError, match="Invalid port number 70000"):
        client.RemotePortSet(70000)
    client.LocalPortSet(40000)
    assert client.LocalPortGet() == 40000
    client.RequestStart()
    with pytest.raises(ls.InProgressError, match="Config attempted during run"):
        client.RemoteAddressSet("10.10.10.3")
    assert "Request.Method: GET" in client.DescriptionGet()


def test_a_removed_client_leaves_its_group_and_its_handle_is_stale(root, server, ls):
    port = server.InterfaceGetByName("trunk-1-1").PortCreate()
    client = port.ProtocolHttpClientAdd()
    group = root.ScheduleGroupCreate()
    group.MembersAdd(client)
    assert group.MembersLengthGet() == 1
    assert [c.ClientIdGet() for c in port.ProtocolHttpClientGet()] == [client.ClientIdGet()]
    port.ProtocolHttpClientRemove(client)
    assert group.MembersLengthGet() == 0
    with pytest.raises(ReferenceError):
        client.RequestStatusGet()
    server.PortDestroy(port)


@pytest.mark.parametrize("convert,parse,value,text", [
    ("ConvertHTTPRequestMethodToString", "ParseHTTPRequestMethodFromString", "HTTPRequestMethod_Put", "PUT"),
    ("ConvertHTTPRequestStatusToString", "ParseHTTPRequestStatusFromString", "HTTPRequestStatus_Running", "Running"),
    ("ConvertHTTPRequestTypeToString", "ParseHTTPRequestTypeFromString", "HTTPRequestType_Duration", "Duration"),
])
def test_request_enumerations_convert_both_ways(ls, convert, parse, value, text):
    assert getattr(ls, convert)(getattr(ls, value)) == text
    assert getattr(ls, parse)(text.lower()) == getattr(ls, value)
    with pytest.raises(ls.ConfigError):
        getattr(ls, parse)(" " + text)


def test_tcp_settings_capture_and_their_refusals(root, control, control_sim, ls):
    server = root.ServerAdd(control_sim.host, control_sim.port)
    client = server.InterfaceGetByName("trunk-1-1").PortCreate().ProtocolHttpClientAdd()
    assert (client.MaximumSegmentSizeGet(), client.ReceiveWindowScalingValueGet()) == (65535, 3)
    assert client.ReceiveWindowScalingIsEnabled() is True and client.TcpPragueIsEnabled() is False
    assert client.TcpCongestionAvoidanceAlgorithmGet() == ls.TCPCongestionAvoidanceAlgorithm__None
    client.TcpCongestionAvoidanceAlgorithmSet(ls.TCPCongestionAvoidanceAlgorithm_SackWithCubic)
    assert client.TcpCongestionAvoidanceAlgorithmGet() == ls.TCPCongestionAvoidanceAlgorithm_SackWithCubic
    with pytest.raises(ls.ConfigError, match="Invalid TCP receive window scale factor: 9"):
        client.ReceiveWindowScalingValueSet(9)
    assert client.ReceiveWindowScalingValueGet() == 3
    assert (client.HistorySamplingIntervalDurationGet(), client.TcpHistorySamplingBufferLengthGet()) == (SECOND, 10)
    assert client.IsCaptureEnabled() is False and client.IsLatencyEnabled() is False
    client.CaptureEnable()
    client.LatencyEnable()
    assert client.IsCaptureEnabled() and client.IsLatencyEnabled()
    assert "Capture.Enabled: 1" in client.DescriptionGet()
    first = client.CaptureGet()
    assert first.HttpSizeGet() == 0
    second = client.CaptureGet()
    with pytest.raises(ReferenceError):
        first.HttpSizeGet()
    client.CaptureClear()
    with pytest.raises(ReferenceError):
        second.HttpBytesGet()


def test_a_scheduled_request_starts_after_its_wait_and_direct_drops_the_schedule(root, control, control_sim, ls):
    server = root.ServerAdd(control_sim.host, control_sim.port)
    client = server.InterfaceGetByName("trunk-1-1").PortCreate().ProtocolHttpClientAdd()
    assert client.RequestStartTypeGet() == ls.HTTPClient_RequestStartType_Direct
    client.RequestInitialTimeToWaitSet(2 * SECOND)
    client.RequestStartTypeSet(ls.HTTPClient_RequestStartType_Scheduled)
    schedule, = client.ScheduleGet()
    assert schedule.InitialTimeToWaitGet() == 2 * SECOND
    assert "Request.StartType: scheduled" in client.DescriptionGet()
    client.ScheduleStart()
    assert client.RequestStatusGet() == ls.HTTPRequestStatus_Scheduled
    control.advance(2 * SECOND)
    assert client.RequestStatusGet() == ls.HTTPRequestStatus_Connecting
    control.advance(SECOND)
    client.RequestStartTypeSet(ls.HTTPClient_RequestStartType_Direct)
    assert len(client.ScheduleGet()) == 0
    with pytest.raises(ReferenceError):
        schedule.InitialTimeToWaitGet()


def test_start_type_texts(ls):
    assert ls.ConvertRequestStartTypeToString(ls.HTTPClient_RequestStartType_Scheduled) == "scheduled"
    assert ls.ParseRequestStartType("DIRECT") == ls.HTTPClient_RequestStartType_Direct
    with pytest.raises(ls.ConfigError, match="RequestStartType: "):
        ls.ParseRequestStartType("")


def test_a_clients_session_information_and_its_tcp_view(root, control, control_sim, ls):
    server = root.ServerAdd(control_sim.host, control_sim.port)
    client = server.InterfaceGetByName("trunk-1-1").PortCreate().ProtocolHttpClientAdd()
    client.HttpMethodSet("put")
    client.RequestDurationSet(3 * SECOND)
    client.RemoteAddressSet("10.0.0.99")  # nobody listens there
    info = client.HttpSessionInfoGet()
    assert info.RoleGet() == ls.HTTPSessionInfo_Role_Client
    assert info.ServerClientIdGet() == ""
    assert (info.RequestMethodGet(), info.RequestTypeGet()) == (ls.HTTPRequestMethod_Put, ls.HTTPRequestType_Duration)
    assert (info.RequestValueGet(), info.RequestDurationGet(), info.RequestSizeGet()) == (3 * SECOND, 3 * SECOND, 0)
    client.RequestStart()
    tcp = info.TcpSessionInfoGet()
    assert tcp.ConnectionStateGet() == ls.TCPConnectionState_SYN_SENT
    assert tcp.CongestionAvoidanceAlgorithmGet() == ls.TCPCongestionAvoidanceAlgorithm_NewReno
    assert (tcp.MaximumSegmentSizeGet(), tcp.PragueIsEnabled()) == (1460, False)
    control.advance(SECOND)
    assert info.RequestStatusGet() == ls.HTTPRequestStatus_Error
    assert info.ErrorMessageGet().startswith("TCP connection refused")
    assert tcp.ConnectionStateGet() == ls.TCPConnectionState_CLOSED
    assert "Role: Client" in info.DescriptionGet()
    # Released with the client's HttpSessionInfoDestroy: both handles are stale.
    client.HttpSessionInfoDestroy()
    with pytest.raises(ReferenceError):
        info.RoleGet()
    with pytest.raises(ReferenceError):
        tcp.ConnectionStateGet()
    assert client.HttpSessionInfoGet().RoleGet() == ls.HTTPSessionInfo_Role_Client


def test_a_get_between_two_ports_finishes_and_both_ends_count_it(root, control, control_sim, ls):
    server = root.ServerAdd(control_sim.host, control_sim.port)
    serving = server.InterfaceGetByName("trunk-1-1").PortCreate()
    serving.Layer2EthIISet().MacSet("00:00:00:00:00:01")
    serving.Layer3IPv4Set().IpSet("10.0.0.1")
    asking = server.InterfaceGetByName("trunk-1-2").PortCreate()
    asking.Layer2EthIISet().MacSet("00:00:00:00:00:02")
    asking.Layer3IPv4Set().IpSet("10.0.0.2")
    http_server = serving.ProtocolHttpServerAdd()
    http_server.PortSet(8080)
    http_server.Start()
    control.request("http-link rate 1000000")
    client = asking.ProtocolHttpClientAdd()
    client.RemoteAddressSet("10.0.0.1")
    client.RemotePortSet(8080)
    client.RequestSizeSet(100000)  # a tenth of a second at 1 MB/s, after a 1 ms round trip
    client.RequestStart()
    control.advance(SECOND)
    client.WaitUntilFinished(SECOND)
    assert client.RequestStatusGet() == ls.HTTPRequestStatus_Finished
    assert list(http_server.ClientIdentifiersGet()) == [client.ServerClientIdGet()]
    served = http_server.HttpSessionInfoGet(client.ServerClientIdGet())
    assert served.RequestStatusGet() == ls.HTTPRequestStatus_Finished
    assert client.HttpSessionInfoGet().TcpSessionInfoGet().ConnectionStateGet() == ls.TCPConnectionState_CLOSED
    assert served.TcpSessionInfoGet().ConnectionStateGet() == ls.TCPConnectionState_TIME_WAIT
    client_id = client.ClientIdGet()[len("client-"):]
    mine = control.request(f"http-counters {client_id} client")
    theirs = control.request(f"http-counters {client_id} server")
    assert mine["http"]["RxPayloadBytes"] == theirs["http"]["TxPayloadBytes"] == 100000
    assert mine["http"]["TxHeaderBytes"] == theirs["http"]["RxHeaderBytes"] > 0
    for sent, received in (("TxSegments", "RxSegments"), ("TxPayloadBytes", "RxPayloadBytes"),
                           ("NumFinSent", "NumFinReceived")):
        assert mine["tcp"][sent] == theirs["tcp"][received]
        assert theirs["tcp"][sent] == mine["tcp"][received]
    assert mine["tcp"]["RxPayloadBytes"] == mine["http"]["RxHeaderBytes"] + 100000
