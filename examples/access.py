#!/usr/bin/env python3
"""Gives one test port its IPv4 address by DHCP and starts a PPPoE session with
PAP on another, then prints what the server reports of both.

    PYTHONPATH=build/python /usr/bin/python3 examples/access.py [HOST [PORT [PEER PASSWORD]]]

HOST defaults to 127.0.0.1 and PORT to the test servers' port, 9002; PEER and
PASSWORD are the PAP credentials (default "user" and "secret").
"""

import sys

import loadspringll as ls


def main(argv):
    if len(argv) > 5:
        sys.stderr.write("usage: access.py [HOST [PORT [PEER PASSWORD]]]\n")
        return 2
    host = argv[1] if len(argv) > 1 else "127.0.0.1"
    port_number = int(argv[2]) if len(argv) > 2 else 9002
    peer, password = (argv[3], argv[4]) if len(argv) > 4 else ("user", "secret")

    root = ls.LS()
    try:
        server = root.ServerAdd(host, port_number)
    except ls.LoadspringServerUnreachable as error:
        sys.stderr.write(f"cannot reach the test server: {error.getMessage()}\n")
        return 1
    interface = server.InterfaceGetByName(server.InterfaceNamesGet()[0])

    # DHCPv4: retransmit after 2 s, doubling, three Discovers at most.
    port = interface.PortCreate()
    port.Layer2EthIISet().MacSet("00:ff:23:00:00:01")
    ipv4 = port.Layer3IPv4Set()
    dhcp = ipv4.ProtocolDhcpGet()
    dhcp.RetransmissionPolicySet(ls.RetransmissionPolicy_RfcSuggested)
    dhcp.DiscoverInitialTimeoutSet(2 * 1000000000)
    dhcp.DiscoverMaxRetriesSet(2)
    try:
        dhcp.Perform()
    except ls.InitializationError as error:
        sys.stderr.write(f"DHCP failed: {error.getMessage()}\n")
        return 1
    info = dhcp.DHCPv4SessionInfoGet()
    print(f"DHCP: {ipv4.IpGet()}/{ipv4.NetmaskGet()} via {ipv4.GatewayGet()} from {info.DHCPServerAddrGet()}, "
          f"lease {info.LeaseTimeGet() // 1000000000} s, {info.TxGet()} sent, {info.RxGet()} received")

    # PPPoE with PAP, asking the concentrator for an IPv4 address.
    pppoe_port = interface.PortCreate()
    pppoe_port.Layer2EthIISet().MacSet("00:ff:23:00:00:02")
    client = pppoe_port.Layer25PPPoEAdd()
    link = client.PppGet()
    pap = link.AuthProtocolPapAdd()
    pap.PeerIDSet(peer)
    pap.PasswordSet(password)
    ipcp = link.NcpIpcpAdd()
    ipcp.IpAddressPeerProvided()
    try:
        session = client.Start()
    except ls.DomainError as error:
        sys.stderr.write(f"PPPoE failed: {error.getMessage()}\n")
        return 1
    print(f"PPPoE: session {session}, {ls.ConvertPPPoEStatusToString(client.StatusGet())}, "
          f"{ipcp.IpAddressGet()} to {ipcp.IpAddressRemoteGet()}")
    client.Terminate()
    dhcp.Release()

    print()
    print(port.DescriptionGet())
    print(client.DescriptionGet())
    root.ServerRemove(server)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
