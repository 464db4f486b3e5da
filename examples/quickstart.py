#!/usr/bin/env python3
"""Connects to a test server, lists its interfaces, configures a test port
with Ethernet and IPv4, reads the port's receive counters and prints the
description of the object tree.

    PYTHONPATH=build/python /usr/bin/python3 examples/quickstart.py [HOST [PORT]]

HOST defaults to 127.0.0.1 and PORT to the test servers' port, 9002.
"""

import sys

import loadspringll as ls


def main(argv):
    if len(argv) > 3:
        sys.stderr.write("usage: quickstart.py [HOST [PORT]]\n")
        return 2
    host = argv[1] if len(argv) > 1 else "127.0.0.1"
    port = int(argv[2]) if len(argv) > 2 else 9002

    root = ls.LS()
    print(f"loadspring {root.APIVersionGet()}")
    try:
        server = root.ServerAdd(host, port)
    except ls.LoadspringServerUnreachable as error:
        sys.stderr.write(f"cannot reach the test server: {error.getMessage()}\n")
        return 1

    info = server.ServiceInfoGet()
    print(f"connected to {host}:{port}: {info.TypeGet()} {info.SeriesGet()}, version {info.VersionGet()}")

    print("interfaces:")
    for physical in server.PhysicalInterfacesGet():
        status = ls.ConvertLinkStatusToString(physical.LinkStatusGet())
        names = ", ".join(interface.NameGet() for interface in physical.LoadspringInterfaceGet())
        print(f"  {physical.NameGet()} ({ls.ConvertPhysicalInterfaceTypeToString(physical.TypeGet())}, "
              f"{status}): {names}")

    interface = server.InterfaceGetByName(server.InterfaceNamesGet()[0])
    port = interface.PortCreate()
    port.Layer2EthIISet().MacSet("00:ff:23:00:00:01")
    ipv4 = port.Layer3IPv4Set()
    ipv4.IpSet("10.0.0.2")
    ipv4.NetmaskSet("255.255.255.0")
    ipv4.GatewaySet("10.0.0.1")
    print(f"port on {port.InterfaceNameGet()}: MDL {port.MDLGet()} bytes")

    results = port.ResultGet()
    for name, counters in (("unicast", results.RxUnicastGet()), ("broadcast", results.RxBroadcastGet()),
                           ("all", results.RxAllGet())):
        print(f"  received {name}: {counters.PacketCountGet()} frames, "
              f"{counters.ByteCountWithCRCGet()} bytes with CRC")

    print()
    print(root.DescriptionGet())
    root.ServerRemove(server)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
