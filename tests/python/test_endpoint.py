"""Meeting servers and endpoint devices against loadspring-sim (real-time
clock: a device contacts the server once a second, so a scenario step takes
up to a second)."""

import pytest

DEVICE = "6f1c2a40-0000-4000-8000-000000000001"
SECOND = 1000000000


def same(a, b):
    """Whether two handles refer to one native object."""
    return int(a.this) == int(b.this)


def test_connection_lists_devices_and_describes_the_server(root, meeting, sim):
    assert [same(g, meeting) for g in root.GatherwellGet()] == [True]
    assert meeting.DeviceListLengthGet() == 3
    identifiers = list(meeting.DeviceIdentifiersGet())
    devices = meeting.DeviceListGet()
    assert [d.DeviceIdentifierGet() for d in devices] == sorted(identifiers)
    info = meeting.ServiceInfoGet()
    assert info.ConnectionPortNumberGet() == sim.meeting_port
    assert info.TypeGet() == "Gatherwell"
    assert meeting.TimestampGet() > 0


def test_unreachable_meeting_server(ls, root):
    with pytest.raises(ls.GatherwellUnreachable):
        root.GatherwellAdd("no such host", 9101, 2000000000)


def test_device_settings_lock_and_information(ls, meeting):
    device = meeting.DeviceGet(DEVICE)
    assert same(meeting.DeviceGet(DEVICE), device)
    device.HeartbeatIntervalSet(500000000)
    assert device.HeartbeatIntervalGet() == 500000000
    device.LogLevelSet(ls.LogLevel_Warning)
    assert device.LogLevelGet() == ls.LogLevel_Warning
    assert ls.ConvertToString(device.LogLevelGet()) == "Warning"
    assert ls.ConvertLogLevelFromString("critical") == ls.LogLevel_Critical
    with pytest.raises(RuntimeError):
        device.LogLevelSet(9)
    device.Lock(True)
    assert device.LockIsOwner()
    assert device.StatusGet() == ls.DeviceStatus_Reserved
    info = device.DeviceInfoGet()
    assert info.OsTypeGet() == ls.DeviceOsType_Android
    assert info.GivenNameGet() == "Phone of Ada"
    assert device.CapabilityIsSupported("Scenario.Stop")
    assert len(device.CapabilityListGet()) == 15
    assert "HeatbeatCount" in device.DescriptionGet()
    device.Lock(False)


def test_a_devices_heartbeats_count_from_when_the_sim_started(meeting):
    # Once a second since the device registered at the sim's start: a few,
    # not the seconds since some epoch.
    assert 1 <= meeting.DeviceGet(DEVICE).HeartbeatCountGet() < 600


def test_scenario_prepared_started_and_stopped(ls, root, meeting):
    device = meeting.DeviceGet(DEVICE)
    device.HeartbeatIntervalSet(200000000)
    device.ScenarioDurationSet(60 * 1000000000)
    device.Lock(True)
    root.RoamletsPrepareAsync([device])
    root.RoamletsPrepare([device])
    root.RoamletsStartAndWait([device])
    assert device.StatusGet() == ls.DeviceStatus_Running
    device.Stop()
    device.ResultGet()
    assert "Scenario prepared" in device.LogGet()
    users = meeting.UsersGet()
    assert DEVICE in [u.UUIDGet() for u in users]


def test_stale_handles_raise_reference_error(root, meeting):
    device = meeting.DeviceGet(DEVICE)
    capability = device.CapabilityGetByName("IPv4")
    device.DeviceIdentifierGet()
    meeting.DeviceDestroy(device)
    with pytest.raises(ReferenceError):
        device.DeviceIdentifierGet()
    with pytest.raises(ReferenceError):
        capability.NameGet()
    meeting.DeviceGet(DEVICE)
    users = meeting.UsersGet()
    meeting.UsersGet()
    with pytest.raises(ReferenceError):
        users[0].NameGet()
    device = meeting.DeviceGet(DEVICE)
    root.GatherwellRemove(meeting)
    with pytest.raises(ReferenceError):
        meeting.TimestampGet()
    with pytest.raises(ReferenceError):
        device.LockGet()


def test_an_endpoint_http_client_keeps_its_settings_and_its_handles_go_stale(ls, meeting):
    device = meeting.DeviceGet(DEVICE)
    client = device.ProtocolHttpClientAdd()
    clients = device.ProtocolHttpClientGet()
    assert isinstance(clients, ls.HTTPClientMobileList) and [same(c, client) for c in clients] == [True]
    client.RequestSizeSet(10000000)
    client.HttpMethodSet("put")
    client.RestartEnable(True)
    client.LatencyEnable()
    assert (client.RequestSizeGet(), client.RequestDurationGet()) == (10000000, 0)
    assert client.HttpMethodGet() == ls.HTTPRequestMethod_Put
    assert client.RestartIsEnabled()
    assert client.RequestStatusGet() == ls.HTTPRequestStatus_Configuration
    with pytest.raises(RuntimeError, match="^Morvanta::Communication::InvalidConfig") as refused:
        client.LocalPortSet(0)
    assert refused.value.__notes__ == ["0"]  # the refused value
    assert "Request.Method: PUT" in client.DescriptionGet()

    info = client.HttpSessionInfoGet()
    assert info.RequestSizeGet() == 10000000 and info.RequestMethodGet() == ls.HTTPRequestMethod_Put
    assert same(client.ResultGet(), client.ResultGet())
    with pytest.raises(ls.ConfigError, match="^Unsupported config$"):  # no info
        info.TcpSessionInfoGet()
    client.HttpSessionInfoDestroy()
    with pytest.raises(ReferenceError):
        info.RoleGet()
    device.ProtocolHttpClientRemove(client)
    assert len(device.ProtocolHttpClientGet()) == 0
    with pytest.raises(ReferenceError):
        client.RequestStatusGet()


def test_an_endpoint_get_runs_with_the_scenario_against_a_ports_server(root, control, control_sim, ls):
    server = root.ServerAdd(control_sim.host, control_sim.port)
    serving = server.InterfaceGetByName("trunk-1-1").PortCreate()
    serving.Layer2EthIISet().MacSet("00:00:00:00:00:01")
    serving.Layer3IPv4Set().IpSet("10.0.0.1")
    http_server = serving.ProtocolHttpServerAdd()
    http_server.PortSet(8080)
    http_server.Start()
    control.request("http-link rate 1000000")

    device = root.GatherwellAdd(control_sim.host, control_sim.meeting_port).DeviceGet(DEVICE)
    control.request(f"meeting device-heartbeat {DEVICE} 0")  # always in contact: the scenario starts at once
    client = device.ProtocolHttpClientAdd()
    client.RemoteAddressSet("10.0.0.1")
    client.RemotePortSet(8080)
    client.RequestSizeSet(100000)  # a tenth of a second at 1 MB/s
    client.RequestInitialTimeToWaitSet(SECOND)
    nobody = device.ProtocolHttpClientAdd()
    nobody.RemoteAddressSet("10.0.0.9")
    nobody.RemotePortSet(8080)
    device.Lock(True)
    device.Prepare()
    device.Start()
    assert client.RequestStatusGet() == ls.HTTPRequestStatus_Scheduled
    control.advance(2 * SECOND)
    assert client.RequestStatusGet() == ls.HTTPRequestStatus_Finished
    assert nobody.RequestStatusGet() == ls.HTTPRequestStatus_Error
    assert list(http_server.ClientIdentifiersGet()) == [client.ServerClientIdGet()]
    assert client.ResultGet().RxByteCountTotalGet() > 100000
    device.Lock(False)


def test_a_device_stream_reaches_a_port_trigger_with_the_scenario(root, control, control_sim):
    server = root.ServerAdd(control_sim.host, control_sim.port)
    port = server.InterfaceGetByName("trunk-1-1").PortCreate()
    port.Layer2EthIISet().MacSet("00:00:00:00:00:01")
    port.Layer3IPv4Set().IpSet("10.0.0.1")
    matching = port.RxTriggerBasicAdd()
    matching.FilterSet("ip dst 10.0.0.1 and udp dst port 5000 and ip[1] = 0x28")
    other = port.RxTriggerBasicAdd()
    other.FilterSet("udp dst port 5001")

    device = root.GatherwellAdd(control_sim.host, control_sim.meeting_port).DeviceGet(DEVICE)
    control.request(f"meeting device-heartbeat {DEVICE} 0")  # always in contact: the scenario starts at once
    stream = device.TxStreamAdd()
    stream.NumberOfFramesSet(25)
    stream.InterFrameGapSet(1000000)
    stream.DestinationAddressSet("10.0.0.1")
    stream.DestinationPortSet(5000)
    stream.TypeOfServiceSet(0x28)
    stream.FrameAdd().PayloadSet("0x01 0x02")
    device.Lock(True)
    device.Prepare()
    device.Start()
    control.advance(SECOND)
    stream.Refresh()
    assert stream.ResultGet().PacketCountGet() == 25
    assert matching.ResultGet().PacketCountGet() == 25
    assert other.ResultGet().PacketCountGet() == 0
    device.Lock(False)


def test_streams_and_frames_and_their_stale_handles(ls, meeting):
    device = meeting.DeviceGet(DEVICE)
    stream = device.TxStreamAdd()
    assert isinstance(device.TxStreamGet(), ls.StreamMobileList)
    assert [same(s, stream) for s in device.TxStreamGet()] == [True]
    assert stream.NumberOfFramesGet() == 100
    stream.DestinationAddressSet("192.0.2.7")
    stream.DestinationPortSet(5001)
    assert (stream.DestinationAddressGet(), stream.DestinationPortGet()) == ("192.0.2.7", 5001)
    with pytest.raises(RuntimeError, match=r"^Morvanta::Communication::InvalidConfig"):
        stream.SourcePortSet(0)
    frame = stream.FrameAdd()
    assert isinstance(stream.FrameGet(), ls.FrameMobileList)
    assert same(frame.StreamGet(), stream)
    frame.PayloadSet("0x01 0x02")
    assert frame.PayloadGet() == "0102"
    for text, error in (("0X01", "std::out_of_range: "), ("abc", "std::invalid_argument: ")):
        with pytest.raises(RuntimeError, match="^" + error):
            frame.PayloadSet(text)
    with pytest.raises(ls.ConfigError, match="Only one frame per stream"):
        stream.FrameAdd()
    frame.FrameTagTimeGet().Enable(True)
    snapshot = stream.ResultGet()
    assert snapshot.PacketCountGet() == 0
    stream.Refresh()
    with pytest.raises(ReferenceError):
        snapshot.PacketCountGet()
    stream.FrameDestroy(frame)
    with pytest.raises(ReferenceError):
        frame.PayloadGet()
    device.TxStreamRemove(stream)
    with pytest.raises(ReferenceError):
        stream.NumberOfFramesGet()
    assert len(device.TxStreamGet()) == 0
