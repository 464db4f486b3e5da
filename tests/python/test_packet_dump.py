"""A packet dump from a script: values read at creation, the local file filled
by the download thread from the simulated server's pcap stream (whose records
are cut to the snapshot length), a refused file name, and a stale handle once
the dump is destroyed."""

import shutil
import struct
import subprocess
import time

import pytest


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
