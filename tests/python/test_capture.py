"""Raw packet captures from a script, on the simulated server's manual clock:
a capture on one port keeps the frames of another port's stream that its
filter matches, and frames injected at its port; its snapshot hands the
frames out and saves them as a pcap file that reads back; frames go stale
when the capture starts again, the capture when it is removed."""

import shutil
import struct
import subprocess

import pytest

from frames import BROADCAST_60, UNICAST_100

SECOND = 1000000000


def read_pcap(path):
    """(magic, snaplen, link type, [(seconds, fraction, captured, length, bytes)])."""
    data = path.read_bytes()
    magic, major, minor, _, _, snaplen, link = struct.unpack("<IHHiIII", data[:24])
    assert (major, minor) == (2, 4)
    records, at = [], 24
    while at < len(data):
        seconds, fraction, captured, length = struct.unpack("<IIII", data[at:at + 16])
        records.append((seconds, fraction, captured, length, data[at + 16:at + 16 + captured]))
        at += 16 + captured
    return magic, snaplen, link, records


@pytest.fixture
def ports(root, control_sim):
    server = root.ServerAdd(control_sim.host, control_sim.port)
    return server.InterfaceGetByName("trunk-1-1").PortCreate(), server.InterfaceGetByName("trunk-1-2").PortCreate()


def test_a_capture_keeps_what_its_filter_matches_and_saves_it(ls, control, ports, tmp_path):
    sender, receiver = ports
    capture = receiver.RxCaptureBasicAdd()
    assert isinstance(receiver.RxCaptureBasicGet(), ls.CaptureRawPacketList)
    assert capture.FilterGet() == ""
    with pytest.raises(ls.ConfigError, match="Bad filter"):
        capture.FilterSet("ether dst nonsense(")
    capture.FilterSet("ether broadcast")
    capture.Start()

    stream = sender.TxStreamAdd()
    stream.NumberOfFramesSet(4)
    stream.InterFrameGapSet(1000000)
    stream.FrameAdd().BytesSet(UNICAST_100)
    stream.FrameAdd().BytesSet(BROADCAST_60)
    start = control.clock()
    stream.Start()
    control.advance(SECOND)
    receiver_id = control.journal("Capture.Add")[-1]["args"][len("[INT64["):-len("]]")]
    control.inject_frame(receiver_id, BROADCAST_60, bad_crc=True)
    capture.Stop()

    snapshot = capture.ResultGet()
    assert (snapshot.PacketCountGet(), snapshot.ByteCountGet(), snapshot.ErrorCountGet()) == (3, 180, 1)
    assert snapshot.StateNameGet() == "inactive"
    frames = snapshot.FramesGet()
    assert isinstance(frames, ls.CapturedFrameList)
    assert [f.TimestampGet() for f in frames] == [start + 1000000, start + 3000000, start + SECOND]
    assert all(f.BytesGet() == BROADCAST_60 for f in frames)
    buffer = frames[0].BufferGet()
    assert isinstance(buffer, ls.Buffer) and bytes(buffer) == bytes.fromhex(BROADCAST_60)

    micro, nano = tmp_path / "capture.pcap", tmp_path / "capture-ns.pcap"
    snapshot.PcapSave(str(micro))
    snapshot.PcapNanoSave(str(nano))
    assert snapshot.PcapLastFileNameGet() == str(nano)
    magic, snaplen, link, records = read_pcap(micro)
    assert (magic, snaplen, link) == (0xA1B2C3D4, 128000, 1)
    assert [(r[0], r[1]) for r in records] == [(f.TimestampGet() // SECOND, f.TimestampGet() % SECOND // 1000)
                                               for f in frames]
    assert [r[4] for r in records] == [bytes.fromhex(BROADCAST_60)] * 3
    assert read_pcap(nano)[3][1][1] == (start + 3000000) % SECOND
    if shutil.which("tshark"):
        out = subprocess.run(["tshark", "-r", str(nano), "-T", "fields", "-e", "eth.dst", "-e", "frame.len"],
                             capture_output=True, text=True, timeout=60).stdout
        assert out.split("\n")[:3] == ["ff:ff:ff:ff:ff:ff\t60"] * 3

    with pytest.raises(ls.ConfigError, match="Could not open"):
        snapshot.PcapSave(str(tmp_path / "missing" / "x.pcap"))
    assert snapshot.PcapLastFileNameGet() == str(nano)


def test_pages_stale_frames_and_removal(ls, control, ports):
    receiver = ports[1]
    capture = receiver.RxCaptureBasicAdd()
    capture_id = capture.FileNameRemoteGet()[len("Capture_"):-len(".out")]
    control.capture_fill(capture_id, 2500)
    snapshot = capture.ResultGet()
    assert len(snapshot.FramesGet()) == 2500
    assert snapshot.FramesGetByIndex(2499).BytesGet().endswith("000009c3")
    pages = [entry["args"] for entry in control.journal("Capture.GetFrames")]
    assert [page.split(", ")[1:] for page in pages] == [["INT64[0]", "INT64[1000]]"], ["INT64[1000]", "INT64[1000]]"],
                                                        ["INT64[2000]", "INT64[500]]"]]
    with pytest.raises(ls.ConfigError):
        snapshot.FramesGetByIndex(2500)

    frame = snapshot.FramesGetByIndex(0)
    capture.Start()  # empties the snapshot: its frames are released
    with pytest.raises(ReferenceError):
        frame.TimestampGet()
    assert len(snapshot.FramesGet()) == 0
    with pytest.raises(ls.DomainError, match="PacketCount"):
        snapshot.PacketCountGet()

    control.clear_journal()
    receiver.RxCaptureBasicRemove(capture)
    control.wait("Capture.Destroy")
    assert [entry["command"] for entry in control.journal()] == ["Capture.Clear", "Capture.Destroy"]
    with pytest.raises(ReferenceError):
        capture.FilterGet()
    with pytest.raises(ReferenceError):
        snapshot.Clear()
    assert len(receiver.RxCaptureBasicGet()) == 0


def test_the_capture_example_runs_against_the_sim(sim, tmp_path):
    import sys
    from pathlib import Path
    example = Path(__file__).resolve().parents[2] / "examples" / "capture_demo.py"
    name = tmp_path / "demo.pcap"
    result = subprocess.run([sys.executable, str(example), sim.host, str(sim.port), str(name)], capture_output=True,
                            text=True, timeout=60)
    assert result.returncode == 0, result.stdout + result.stderr
    assert "10 frames, 600 bytes, state inactive" in result.stdout
    assert "snapshot length 128000, 10 records" in result.stdout
    assert name.stat().st_size == 24 + 10 * (16 + 60)


def test_the_capture_controls_refuse_what_does_not_exist(control):
    from conftest import ControlError
    for line, reason in [("inject-frame 999 ff", "999"), ("inject-frame 1 fff", "hexadecimal"),
                         ("inject-frame 1 ff crc", "bad-crc"), ("capture-fill 999 1", "999"),
                         ("capture-fill 1 -1", "frames")]:
        with pytest.raises(ControlError, match=reason):
            control.request(line)
