"""TCP tunnels and telnet clients from a script, end to end against
loadspring-sim: real bytes through an echo server that runs in a child
process (the binding's calls hold the interpreter lock while they wait)."""

import re
import socket
import subprocess
import sys
import time

import pytest

import loadspringll as ls

ECHO_SERVER = r"""
import socket, sys, threading
listener = socket.socket()
listener.bind(("127.0.0.1", 0))
listener.listen(8)
print(listener.getsockname()[1], flush=True)
def serve(connection):
    with connection:
        while True:
            data = connection.recv(65536)
            if not data:
                break
            connection.sendall(data)
        connection.shutdown(socket.SHUT_WR)
while True:
    connection, _ = listener.accept()
    threading.Thread(target=serve, args=(connection,), daemon=True).start()
"""

EVERY_BYTE = bytes(range(256))


@pytest.fixture
def echo_port():
    process = subprocess.Popen([sys.executable, "-c", ECHO_SERVER], stdout=subprocess.PIPE, text=True)
    try:
        yield int(process.stdout.readline())
    finally:
        process.kill()
        process.wait()
        process.stdout.close()


def test_tunnel_relays_every_byte_both_ways(server, echo_port):
    port = server.InterfaceGetByName("trunk-1-1").PortCreate()
    tunnel = port.TunnelTcpAdd()
    assert isinstance(port.TunnelTcpGet(), ls.TCPTunnelList) and len(port.TunnelTcpGet()) == 1
    tunnel.LocalPortSet(0)
    tunnel.RemotePortSet(echo_port)
    tunnel.RemoteAddressSet("127.0.0.1")
    with pytest.raises(ls.ConfigError, match="Value outside of allowed range"):
        tunnel.LocalPortSet(70000)
    tunnel.Start()
    try:
        local = int(re.search(r"LocalPort: (\d+)", tunnel.DescriptionGet()).group(1))
        assert local != 0 and "Status: Started" in tunnel.DescriptionGet()
        payload = EVERY_BYTE * 4096
        with socket.create_connection(("127.0.0.1", local), timeout=30) as connection:
            connection.sendall(payload)
            connection.shutdown(socket.SHUT_WR)
            echoed = b""
            while chunk := connection.recv(65536):
                echoed += chunk
        assert echoed == payload
    finally:
        tunnel.Stop()
    assert "Status: Stopped" in tunnel.DescriptionGet()
    port.TunnelTcpRemove(tunnel)
    assert list(port.TunnelTcpGet()) == []


def test_telnet_client_sends_and_receives_every_byte_unchanged(server, echo_port):
    port = server.InterfaceGetByName("trunk-1-2").PortCreate()
    with pytest.raises(ls.ConfigError, match="Layer 3 not set"):
        port.ProtocolTelnetClientAdd()
    port.Layer2EthIISet()
    port.Layer3IPv4Set()
    telnet = port.ProtocolTelnetClientAdd()
    assert isinstance(port.ProtocolTelnetClientGet(), ls.TelnetClientList)
    with pytest.raises(ls.ConfigError, match="Bad IPv4 address: ::1"):
        telnet.RemoteAddressSet("::1")
    telnet.RemoteAddressSet("127.0.0.1")
    telnet.RemotePortSet(echo_port)
    telnet.Open()
    assert telnet.ConnectionStateGet() == ls.TCPConnectionState_ESTABLISHED

    def echo_of(data, expected):
        telnet.Send(data)
        received = b""
        deadline = time.monotonic() + 10
        while len(received) < len(expected) and time.monotonic() < deadline:
            received += telnet.Receive()
        return received

    assert echo_of(EVERY_BYTE, EVERY_BYTE) == EVERY_BYTE
    assert echo_of("é€", "é€".encode()) == "é€".encode()
    assert echo_of(bytearray(b"\x00\xff"), b"\x00\xff") == b"\x00\xff"
    assert telnet.Receive() == b""
    with pytest.raises(TypeError):
        telnet.Send(42)
    telnet.Close()
    port.ProtocolTelnetClientRemove(telnet)
    with pytest.raises(ReferenceError):
        telnet.Receive()
