#!/usr/bin/env python3
"""Pings one test port from another: a single ICMP echo request, then an echo
loop of five requests a fifth of a second apart, and an ICMPv6 ping of the
other port's link-local address; prints what each side counted.

    PYTHONPATH=build/python /usr/bin/python3 examples/ping.py [HOST [PORT]]

HOST defaults to 127.0.0.1 and PORT to the test servers' port, 9002.
"""

import sys
import time

import loadspringll as ls

LOOP = 5
GAP_NS = 200000000  # 0.2 s between two requests of the loop


def wait_for_replies(info, count):
    """Refreshes the session's counters until `count` replies came (at most 5 s)."""
    deadline = time.monotonic() + 5
    info.Refresh()
    while info.RxEchoRepliesGet() < count and time.monotonic() < deadline:
        time.sleep(0.05)
        info.Refresh()


def main(argv):
    if len(argv) > 3:
        sys.stderr.write("usage: ping.py [HOST [PORT]]\n")
        return 2
    host = argv[1] if len(argv) > 1 else "127.0.0.1"
    port = int(argv[2]) if len(argv) > 2 else 9002

    root = ls.LS()
    try:
        server = root.ServerAdd(host, port)
    except ls.LoadspringServerUnreachable as error:
        sys.stderr.write(f"cannot reach the test server: {error.getMessage()}\n")
        return 1
    names = server.InterfaceNamesGet()

    # Two ports with IPv4 and two with IPv6 (a port has one layer 3), on two interfaces.
    ports = {}
    for number, name in enumerate(names[:2], start=1):
        interface = server.InterfaceGetByName(name)
        ports[4, number] = interface.PortCreate()
        ports[4, number].Layer2EthIISet().MacSet(f"00:ff:23:00:04:0{number}")
        ports[4, number].Layer3IPv4Set().IpSet(f"10.0.0.{number}/24")
        ports[6, number] = interface.PortCreate()
        ports[6, number].Layer2EthIISet().MacSet(f"00:ff:23:00:06:0{number}")
        ports[6, number].Layer3IPv6Set().IpManualAdd(f"2001:db8::{number}")
    pinging, target = ports[4, 1], ports[4, 2]

    # The target answers by itself; a session of its own shows the requests it saw.
    answering = target.Layer3IPv4Get().ProtocolIcmpGet().SessionAdd()

    session = pinging.Layer3IPv4Get().ProtocolIcmpGet().SessionAdd()
    session.RemoteAddressSet("10.0.0.2")
    info = session.SessionInfoGet()
    session.EchoRequestSend()
    wait_for_replies(info, 1)
    print(f"ping 10.0.0.2 (identifier {session.IdentifierGet()}, {session.DataSizeGet()} data bytes): "
          f"{info.TxEchoRequestsGet()} sent, {info.RxEchoRepliesGet()} answered")

    session.EchoLoopCountSet(LOOP)
    session.EchoLoopIntervalSet(GAP_NS)
    session.EchoLoopStart()
    wait_for_replies(info, 1 + LOOP)
    print(f"after a loop of {session.EchoLoopCountGet()}, {session.EchoLoopIntervalGet() / 1e9:g} s apart: "
          f"{info.TxEchoRequestsGet()} sent, {info.RxEchoRepliesGet()} answered")
    seen = answering.SessionInfoGet()
    seen.Refresh()
    print(f"the target saw {seen.RxEchoRequestsGet()} requests")

    # ICMPv6: the target's link-local address, made from its MAC.
    link_local = ports[6, 2].Layer3IPv6Get().IpLinkLocalGet()
    session6 = ports[6, 1].Layer3IPv6Get().ProtocolIcmpGet().SessionAdd()
    session6.RemoteAddressSet(link_local)
    info6 = session6.SessionInfoGet()
    session6.EchoRequestSend()
    wait_for_replies(info6, 1)
    print(f"ping {link_local} (hop limit {session6.HopLimitGet()}): "
          f"{info6.TxEchoRequestsGet()} sent, {info6.RxEchoRepliesGet()} answered")

    answered = (info.RxEchoRepliesGet(), info6.RxEchoRepliesGet()) == (1 + LOOP, 1)
    print("every request answered" if answered else "requests went UNANSWERED")
    root.ServerRemove(server)
    return 0 if answered else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
