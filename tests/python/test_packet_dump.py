"""A packet dump from a script: values read at creation, the local file filled
by the download thread from the simulated server's pcap stream (whose records
are cut to the snapshot length), a refused file name, and a stale handle once
the dump is destroyed."""

import shutil
import struct
import subprocess
import time

import pytest

from frames import UNICAST_100, ethernet


def wait_for(condition, timeout=10.0):
    end = time.monotonic() + timeout
    while not condition():
        assert time.monotonic() < end, "timed out"
        time.sleep(0.01)


def test_a_dump_downloads_the_servers_pcap_stream(ls, control, control_sim, root, tmp_path):
    control.request("dump-defaults 96 tcp")
    server = root.ServerAdd(control_sim.host, control_sim.port)
    dump = server.PacketDumpCreate("trunk-1-1")
    assert isinstance(dump, ls.PacketDump)
    assert (dump.FilterGet(), dump.SnapshotLengthGet(), dump.FileNameGet(), dump.FileSizeGet()) == ("tcp", 96, "", 0)
    dump_id = control.journal("PacketDump.GetFilter")[-1]["args"][len("[INT64["):-len("]]")]

    with pytest.raises(ls.ConfigError, match="Could not open /nonexistent-dir/x.pcap"):
        dump.Start("/nonexistent-dir/x.pcap")
    assert control.journal("PacketDump.Start") == []

    dump.FilterSet("")
    dump.SnapshotLengthSet(64)
    path = tmp_path / "dump.pcap"
    dump.Start(str(path))
    frame = "ff" * 6 + "02" * 6 + "0800" + "ab" * 86
    control.request(f"dump-frame {dump_id} {frame}")
    wait_for(lambda: dump.FileSizeGet() == 24 + 16 + 64)
    dump.Stop()
    assert dump.FileNameGet() == str(path)
    data = path.read_bytes()
    magic, snaplen, link = struct.unpack("<I12xII", data[:24])
    captured, length = struct.unpack("<II", data[32:40])
    assert (magic, snaplen, link, captured, length) == (0xA1B2C3D4, 64, 1, 64, 100)
    assert data[40:] == bytes.fromhex(frame)[:64]
    if shutil.which("tshark"):
        out = subprocess.run(["tshark", "-r", str(path), "-T", "fields", "-e", "frame.len", "-e", "frame.cap_len"],
                             capture_output=True, text=True, check=True).stdout.split()
        assert out == ["100", "64"]

    server.PacketDumpDestroy(dump)
    control.wait("PacketDump.Destroy")
    with pytest.raises(ReferenceError):
        dump.FileSizeGet()


def test_dumps_record_what_their_interface_sends_and_receives(control, control_sim, root, tmp_path):
    server = root.ServerAdd(control_sim.host, control_sim.port)
    sender = server.InterfaceGetByName("trunk-1-1").PortCreate()
    server.InterfaceGetByName("trunk-1-2").PortCreate()
    sent = server.PacketDumpCreate("trunk-1-1")
    received = server.PacketDumpCreate("trunk-1-2")
    received.FilterSet("ether broadcast")
    received.SnapshotLengthSet(64)
    sent_path, received_path = tmp_path / "sent.pcap", tmp_path / "received.pcap"
    sent.Start(str(sent_path))
    received.Start(str(received_path))

    stream = sender.TxStreamAdd()
    stream.NumberOfFramesSet(4)
    stream.InterFrameGapSet(1000000)
    stream.FrameAdd().BytesSet(UNICAST_100)
    stream.FrameAdd().BytesSet(ethernet("ff" * 6, 100))
    start = control.clock()
    stream.Start()
    control.advance(1000000000)

    wait_for(lambda: sent.FileSizeGet() == 24 + 4 * (16 + 100))
    wait_for(lambda: received.FileSizeGet() == 24 + 2 * (16 + 64))
    sent.Stop()
    received.Stop()
    data = sent_path.read_bytes()
    seconds, micros = struct.unpack("<II", data[24:32])
    assert seconds * 1000000 + micros == start // 1000
    assert data[40:140] == bytes.fromhex(UNICAST_100)
    if shutil.which("tshark"):
        def fields(path):
            return subprocess.run(["tshark", "-r", str(path), "-T", "fields", "-e", "eth.dst", "-e", "frame.len",
                                   "-e", "frame.cap_len"],
                                  capture_output=True, text=True, check=True, timeout=60).stdout.split("\n")[:-1]
        assert fields(sent_path) == ["00:11:22:33:44:55\t100\t100", "ff:ff:ff:ff:ff:ff\t100\t100"] * 2
        assert fields(received_path) == ["ff:ff:ff:ff:ff:ff\t100\t64"] * 2
