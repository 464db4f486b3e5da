"""Access protocols from a script: the DHCP clients of a port's IPv4 and IPv6
configurations and their session informations, against loadspring-sim with a
manual clock, checked on both sides (what the script got, what the server
received)."""

import pytest

import loadspringll as ls


@pytest.fixture
def server(root, control_sim):
    return root.ServerAdd(control_sim.host, control_sim.port)


@pytest.fixture
def port(server):
    port = server.InterfaceGetByName("trunk-1-1").PortCreate()
    port.Layer2EthIISet()
    return port


def requests(control, command):
    return [entry["args"] for entry in control.journal(command)]


def test_dhcpv4_scenario(port, control):
    config = port.Layer3IPv4Set()
    dhcp = config.ProtocolDhcpGet()
    assert int(config.ProtocolDhcpGet().this) == int(dhcp.this)
    # Both carry the port's remote id.
    assert requests(control, "DHCPv4.Create") == requests(control, "IPv4.AddIPv4Protocol")

    assert dhcp.RetransmissionPolicyGet() == ls.RetransmissionPolicy_FixedTiming
    dhcp.RetransmissionPolicySet(ls.RetransmissionPolicy_RfcSuggested)
    assert requests(control, "DHCPv4.SetRetransmissionPolicy")[0].endswith(", INT32[110]]")
    for refused in (ls.RetransmissionPolicy_Unknown, 5):
        with pytest.raises(ls.ConfigError):
            dhcp.RetransmissionPolicySet(refused)
    assert len(requests(control, "DHCPv4.SetRetransmissionPolicy")) == 1
    dhcp.DiscoverInitialTimeoutSet(2000000000)
    assert dhcp.DiscoverInitialTimeoutGet() == 2000000000

    start = control.clock()
    dhcp.PerformAsync()
    dhcp.PerformAsync()
    dhcp.Perform()
    assert len(requests(control, "DHCPv4.Perform")) == 1
    assert config.IpGet() == "198.51.100.10"

    info = dhcp.DHCPv4SessionInfoGet()
    assert (info.TxGet(), info.RxGet()) == (2, 2)
    assert info.DiscoverTimestampLastGet() == start
    assert info.AckTimestampLastGet() <= control.clock()
    options = info.DHCPOptionGet()
    assert isinstance(options, ls.Int64StringMap)
    assert options[54] == "198.51.100.1"
    assert info.LeaseTimeGet() == 3600 * 1000000000
    assert "DHCPServer: 198.51.100.1" in dhcp.DescriptionGet()

    dhcp.Release()
    assert config.IpGet() == "0.0.0.0"


def test_dhcpv6_scenario_and_a_failed_exchange(port, control):
    dhcp = port.Layer3IPv6Set().ProtocolDhcpGet()
    assert dhcp.SolicitMaxTimeoutGet() == 3600 * 1000000000
    dhcp.Perform()
    assert list(port.Layer3IPv6Get().IpDhcpGet()) == ["2001:0db8:0001:0000:0000:0000:0000:0100/128"]
    info = dhcp.DHCPv6SessionInfoGet()
    assert (info.TxGet(), info.RxGet()) == (2, 2)

    control.error("DHCPv6.Perform", ["DomainError", "InitializationError", "DHCPFailed"], "No Reply received")
    dhcp.PerformAsync()
    with pytest.raises(ls.InitializationError) as error:
        dhcp.Perform()
    assert "No Reply received" in str(error.value)


def test_session_information_reports_missing_counters_as_unavailable(port, control):
    dhcp = port.Layer3IPv4Set().ProtocolDhcpGet()
    control.fault("DHCPv4.SessionInfo.GetCurrentStats", "code", "100", "[INT64[5], [STRING[], INT64[]]]")
    info = dhcp.DHCPv4SessionInfoGet()
    with pytest.raises(ls.DomainError) as error:
        info.TxGet()
    assert "The counter Tx is unavailable" in str(error.value)
    assert info.RefreshTimestampGet() == 5


def test_handles_under_a_destroyed_port_raise_reference_error(server):
    interface = server.InterfaceGetByName("trunk-1-1")
    port = interface.PortCreate()
    port.Layer2EthIISet()
    dhcp = port.Layer3IPv4Set().ProtocolDhcpGet()
    info = dhcp.DHCPv4SessionInfoGet()
    interface.PortDestroy(port)
    with pytest.raises(ReferenceError):
        dhcp.Perform()
    with pytest.raises(ReferenceError):
        info.TxGet()


def test_pppoe_scenario_with_pap(port, control):
    client = port.Layer25PPPoEAdd()
    assert isinstance(client, ls.Layer25Configuration)
    assert isinstance(port.Layer25PPPoEGet(), ls.Layer25PPPoEList)
    link = client.PppGet()
    pap = link.AuthProtocolPapAdd()
    pap.PeerIDSet("user")
    pap.PasswordSet("secret")
    assert pap.PasswordGet() == "secret"
    assert isinstance(link.AuthProtocolPapGet(), ls.PAPProtocolList)
    ipcp = link.NcpIpcpAdd()
    ipv6cp = link.NcpIpv6cpAdd()
    assert isinstance(link.NcpIpcpGet(), ls.IPCPProtocolList)
    assert isinstance(link.NcpIpv6cpGet(), ls.IPv6CPProtocolList)
    assert isinstance(link.AuthProtocolChapGet(), ls.CHAPProtocolList)
    assert ipcp.IpAddressRemoteGet() == "0.0.0.0"

    assert client.StatusGet() == ls.PPPoEStatus_Initial
    client.ServiceNameSet("internet")
    session = client.Start()
    assert session == client.SessionIdGet() == 1
    assert client.StatusGet() == ls.PPPoEStatus_SessionActive
    assert ls.ConvertPPPoEStatusToString(client.StatusGet()) == "SessionActive"
    assert ipcp.IpAddressGet() == "203.0.113.10"
    assert ipv6cp.InterfaceIdentifierRemoteGet() == "02:00:5e:ff:fe:00:53:02"
    client.Terminate()
    assert client.StatusGet() == ls.PPPoEStatus_Terminated

    # The password shows neither in the description nor in the server's journal.
    assert "secret" not in client.DescriptionGet()
    assert [entry["args"].endswith('STRING["***"]]') for entry in control.journal("PPP.PAP.SetConfig")] == [True]
    assert not hasattr(client, "createSchedule")


def test_pppoe_service_name_error_and_a_chap_secret(port):
    client = port.Layer25PPPoEAdd()
    chap = client.PppGet().AuthProtocolChapAdd()
    chap.SecretSet("s3cr3t")
    assert "s3cr3t" not in chap.DescriptionGet()
    client.ServiceNameSet("video")
    with pytest.raises(ls.ConfigError) as error:
        client.Start()
    assert "PPPoE service name error: video" in str(error.value)
    assert client.SessionIdGet() == 0


def test_pppoe_handles_give_their_owners_and_go_with_the_client(port):
    client = port.Layer25PPPoEAdd()
    link = client.PppGet()
    pap = link.AuthProtocolPapAdd()
    chap = link.AuthProtocolChapAdd()
    owners = [(link.PortGet, ls.LoadspringPort, port), (pap.GetPPPProtocol, ls.PPPProtocol, link),
              (chap.GetPPPProtocol, ls.PPPProtocol, link)]
    for getter, cls, owner in owners:
        got = getter()
        assert type(got) is cls and int(got.this) == int(owner.this)
    held = chap.GetPPPProtocol()

    port.Layer25PPPoERemove(client)
    assert len(port.Layer25PPPoEGet()) == 0
    stale = [lambda: client.StatusGet(), lambda: link.NcpIpcpAdd(), lambda: pap.PeerIDGet(),
             lambda: held.AuthProtocolPapGet()] + [getter for getter, _, _ in owners]
    for call in stale:
        with pytest.raises(ReferenceError):
            call()


def test_pppoe_needs_a_layer_2(server):
    port = server.InterfaceGetByName("trunk-1-1").PortCreate()
    with pytest.raises(ls.ConfigError):
        port.Layer25PPPoEAdd()


def test_the_access_example_runs_against_the_sim(sim):
    import subprocess
    import sys
    from pathlib import Path
    example = Path(__file__).resolve().parents[2] / "examples" / "access.py"
    result = subprocess.run([sys.executable, str(example), sim.host, str(sim.port)], capture_output=True, text=True,
                            timeout=60)
    assert result.returncode == 0, result.stderr
    assert "DHCP: 198.51.100." in result.stdout
    assert "PPPoE: session" in result.stdout and "SessionActive" in result.stdout
    assert "secret" not in result.stdout


def test_the_control_endpoint_fails_the_dhcp_server_and_the_concentrator(server, port, control):
    from conftest import ControlError

    dhcp = port.Layer3IPv4Set().ProtocolDhcpGet()
    dhcp.DiscoverMaxRetriesSet(1)
    control.request("dhcp-server v4 silence first")
    with pytest.raises(ls.InitializationError):
        dhcp.Perform()
    assert dhcp.DHCPv4SessionInfoGet().RxGet() == 0
    control.request("dhcp-server v4 silence none")
    control.request("dhcp-server v4 pool 0")
    with pytest.raises(ls.InitializationError):
        dhcp.Perform()
    control.request("dhcp-server v4 pool 10")
    dhcp.Perform()
    assert port.Layer3IPv4Get().IpGet() == "198.51.100.10"

    other = server.InterfaceGetByName("trunk-1-2").PortCreate()
    other.Layer2EthIISet()
    dhcp6 = other.Layer3IPv6Set().ProtocolDhcpGet()
    dhcp6.SolicitMaxRetriesSet(1)
    control.request("dhcp-server v6 silence first")
    with pytest.raises(ls.InitializationError):
        dhcp6.Perform()

    client = port.Layer25PPPoEAdd()
    control.request("pppoe-concentrator services video music")
    client.ServiceNameSet("video")
    control.request("pppoe-concentrator fail-next")
    with pytest.raises(ls.ConfigError):
        client.Start()
    control.request("pppoe-concentrator silent on")
    with pytest.raises(ls.InitializationError):
        client.Start()
    control.request("pppoe-concentrator silent off")
    assert client.Start() >= 1

    for bad in ("dhcp-server v5 pool 1", "dhcp-server v4 silence third", "dhcp-server v4 pool -1",
                "pppoe-concentrator silent maybe", "pppoe-concentrator loud"):
        with pytest.raises(ControlError):
            control.request(bad)
