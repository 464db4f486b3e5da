#!/usr/bin/env python3
"""Joins a multicast group with IGMPv2 on one port and listens to an IPv6
group with MLDv2, for two sources only, on another, then prints what each
session and protocol counted.

    PYTHONPATH=build/python /usr/bin/python3 examples/multicast.py [HOST [PORT]]

HOST defaults to 127.0.0.1 and PORT to the test servers' port, 9002.
"""

import sys

import loadspringll as ls


def main(argv):
    if len(argv) > 3:
        sys.stderr.write("usage: multicast.py [HOST [PORT]]\n")
        return 2
    host = argv[1] if len(argv) > 1 else "127.0.0.1"
    port = int(argv[2]) if len(argv) > 2 else 9002

    root = ls.LS()
    try:
        server = root.ServerAdd(host, port)
    except ls.LoadspringServerUnreachable as error:
        sys.stderr.write(f"cannot reach the test server: {error.getMessage()}\n")
        return 1
    interface = server.InterfaceGetByName(server.InterfaceNamesGet()[0])

    # IGMPv2 on an IPv4 port.
    v4 = interface.PortCreate()
    v4.Layer2EthIISet().MacSet("00:ff:23:00:00:01")
    v4.Layer3IPv4Set().IpSet("192.0.2.10")
    igmp = v4.Layer3IPv4Get().ProtocolIgmpGet()
    group = igmp.SessionV2Add("235.0.0.1")
    group.Join()
    joined = group.SessionInfoGet()

    # MLDv2 on an IPv6 port: listen to ff15::1, from two sources only.
    v6 = interface.PortCreate()
    v6.Layer2EthIISet().MacSet("00:ff:23:00:00:02")
    mld = v6.Layer3IPv6Set().ProtocolMldGet()
    listener = mld.SessionV2Add("ff15::1")
    listener.MulticastListen(ls.MulticastSourceFilter_Include, ["2001:db8::1", "2001:db8::2"])
    listening = listener.SessionInfoGet()

    root.ResultsRefresh([joined, listening])
    print(f"IGMPv{ls.IGMPVersionToString(group.VersionGet())} {group.MulticastAddressGet()}: "
          f"{joined.TxVersion2ReportsGet()} report sent; the protocol sent {igmp.ProtocolInfoGet().TxReportsGet()}")
    print(f"MLDv2 {listener.MulticastAddressGet()} from {', '.join(listener.SourceListGet())}: "
          f"{listening.TxVersion2ListenerReportsGet()} listener report sent")
    group.Leave()
    joined.Refresh()
    print(f"after the leave: {joined.TxGet()} messages sent in all")
    root.ServerRemove(server)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
