#!/usr/bin/env python3
"""Moves real bytes through a test port: an ordinary Python socket talks to
an echo server through a TCP tunnel, and a telnet client of the port talks
to the same echo server.

    PYTHONPATH=build/python /usr/bin/python3 examples/tunnel_telnet.py [HOST [PORT]]

HOST defaults to 127.0.0.1 and PORT to the test servers' port, 9002. The
echo server runs on this machine and the test server reaches it at
127.0.0.1, as loadspring-sim on this machine does. It runs in a process of
its own: every library call holds the interpreter lock while it waits, so a
thread of this script would not answer meanwhile.
"""

import re
import socket
import subprocess
import sys
import time

import loadspringll as ls

ECHO_SERVER = r"""
import socket, sys, threading
listener = socket.socket()
listener.bind(("127.0.0.1", 0))
listener.listen(8)
print(listener.getsockname()[1], flush=True)  # tells the parent its port
def serve(connection):
    with connection:
        while data := connection.recv(65536):
            connection.sendall(data)
while True:
    threading.Thread(target=serve, args=(listener.accept()[0],), daemon=True).start()
"""


def through_tunnel(local_port, message):
    """Sends the message to the tunnel's local port with a plain socket and returns what came back."""
    with socket.create_connection(("127.0.0.1", local_port), timeout=10) as connection:
        connection.sendall(message)
        connection.shutdown(socket.SHUT_WR)  # the echo server closes after the last byte
        echoed = b""
        while chunk := connection.recv(65536):
            echoed += chunk
    return echoed


def through_telnet(telnet, message):
    """Sends the message with the telnet client and collects the answer (at most 10 s)."""
    telnet.Send(message)
    received, deadline = b"", time.monotonic() + 10
    while len(received) < len(message) and time.monotonic() < deadline:
        received += telnet.Receive()  # what arrived since the last call, perhaps nothing
        time.sleep(0.01)
    return received


def main(argv):
    if len(argv) > 3:
        sys.stderr.write("usage: tunnel_telnet.py [HOST [PORT]]\n")
        return 2
    host = argv[1] if len(argv) > 1 else "127.0.0.1"
    port_number = int(argv[2]) if len(argv) > 2 else 9002

    root = ls.LS()
    try:
        server = root.ServerAdd(host, port_number)
    except ls.LoadspringServerUnreachable as error:
        sys.stderr.write(f"cannot reach the test server: {error.getMessage()}\n")
        return 1

    echo = subprocess.Popen([sys.executable, "-c", ECHO_SERVER], stdout=subprocess.PIPE, text=True)
    try:
        echo_port = int(echo.stdout.readline())
        port = server.InterfaceGetByName(server.InterfaceNamesGet()[0]).PortCreate()
        port.Layer2EthIISet().MacSet("00:ff:23:00:00:01")
        port.Layer3IPv4Set().IpSet("10.0.0.2/24")  # telnet needs layer 3; the tunnel does not

        # The tunnel listens on a local port of this machine (0: a free one,
        # which its description shows) and relays each connection to the
        # remote address and port, reached from the test port.
        tunnel = port.TunnelTcpAdd()
        tunnel.LocalPortSet(0)
        tunnel.RemoteAddressSet("127.0.0.1")
        tunnel.RemotePortSet(echo_port)
        tunnel.Start()
        local_port = int(re.search(r"LocalPort: (\d+)", tunnel.DescriptionGet()).group(1))
        message = b"hello through the tunnel " + bytes(range(256))
        echoed = through_tunnel(local_port, message)
        print(f"tunnel 127.0.0.1:{local_port} -> 127.0.0.1:{echo_port}: sent {len(message)} bytes, "
              f"{len(echoed)} came back {'unchanged' if echoed == message else 'CHANGED'}")
        tunnel.Stop()

        # The telnet client: a TCP session of the test port, bytes in and out unchanged.
        telnet = port.ProtocolTelnetClientAdd()
        telnet.RemoteAddressSet("127.0.0.1")
        telnet.RemotePortSet(echo_port)
        telnet.Open()
        print(f"telnet to 127.0.0.1:{telnet.RemotePortGet()}: "
              f"{ls.ConvertTCPConnectionStateToString(telnet.ConnectionStateGet())}")
        line = "echo wie geht's? \N{EURO SIGN}\r\n"  # a str travels as UTF-8
        answer = through_telnet(telnet, line)
        print(f"  sent {line!r}, received {answer.decode()!r}")
        telnet.Close()
    finally:
        echo.kill()
        echo.wait()
        echo.stdout.close()

    same = echoed == message and answer == line.encode()
    print("every byte came back" if same else "bytes were LOST or changed")
    root.ServerRemove(server)
    return 0 if same else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
