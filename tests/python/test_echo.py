"""ICMP and ICMPv6 echo from scripts against loadspring-sim: a ping answered by
another port after the set delay, the session lists, and handles of sessions
and statistics that their owners released."""

import pytest

import loadspringll as ls


@pytest.fixture
def ports(root, control_sim):
    """Two ports on a sim of the test's own whose clock stands still."""
    server = root.ServerAdd(control_sim.host, control_sim.port)
    made = []

    def make(name, layer3):
        interface = server.InterfaceGetByName(name)
        port = interface.PortCreate()
        port.Layer2EthIISet()
        getattr(port, layer3)()
        made.append((interface, port))
        return port

    yield make
    for interface, port in made:
        interface.PortDestroy(port)


def test_a_ping_is_answered_after_the_delay(ports, control):
    sender = ports("trunk-1-1", "Layer3IPv4Set")
    target = ports("trunk-1-2", "Layer3IPv4Set")
    target.Layer3IPv4Get().IpSet("10.9.0.2")
    answering = target.Layer3IPv4Get().ProtocolIcmpGet().SessionAdd()
    icmp = sender.Layer3IPv4Get().ProtocolIcmpGet()
    assert int(sender.Layer3IPv4Get().ProtocolIcmpGet().this) == int(icmp.this)
    session = icmp.SessionAdd(7)
    assert session.IdentifierGet() == 7 and session.TtlGet() == 255 and session.DataSizeGet() == 56
    assert [int(s.this) for s in icmp.SessionGet()] == [int(session.this)]
    control.request("echo-delay 1000000000")
    session.RemoteAddressSet("10.9.0.2")
    session.EchoRequestSend()
    info = session.SessionInfoGet()
    assert (info.TxEchoRequestsGet(), info.RxEchoRepliesGet()) == (1, 0)
    control.advance(1000000000)
    info.Refresh()
    assert (info.TxEchoRequestsGet(), info.RxEchoRepliesGet()) == (1, 1)
    assert answering.SessionInfoGet().RxEchoRequestsGet() == 1
    assert info.RefreshTimestampGet() > 0
    with pytest.raises(ls.ConfigError):
        session.RemoteAddressSet("10.0.0.256")


def test_an_icmpv6_ping_of_a_link_local_address(ports, control):
    sender = ports("trunk-1-1", "Layer3IPv6Set")
    target = ports("trunk-1-2", "Layer3IPv6Set")
    target.Layer2EthIIGet().MacSet("00:10:94:00:00:02")
    target.Layer3IPv6Get().IpManualAdd("2001:db8::2")
    session = sender.Layer3IPv6Get().ProtocolIcmpGet().SessionAdd()
    assert session.HopLimitGet() == 128
    session.RemoteAddressSet(target.Layer3IPv6Get().IpLinkLocalGet())
    session.EchoLoopCountSet(3)
    session.EchoLoopIntervalSet(1000000000)
    session.EchoLoopStart()
    control.advance(5000000000)
    info = session.SessionInfoGet()
    info.Refresh()
    assert (info.TxEchoRequestsGet(), info.RxEchoRepliesGet()) == (3, 3)


def test_handles_of_released_sessions_and_statistics_raise(ports):
    port = ports("trunk-1-1", "Layer3IPv6Set")
    icmp = port.Layer3IPv6Get().ProtocolIcmpGet()
    session = icmp.SessionAdd()
    info = session.SessionInfoGet()
    listed = icmp.SessionGet()
    icmp.SessionDestroy(session)
    for call in (session.DataSizeGet, info.TxEchoRequestsGet, lambda: listed[0].IdentifierGet()):
        with pytest.raises(ReferenceError):
            call()
    assert len(icmp.SessionGet()) == 0
