#!/usr/bin/env python3
"""Captures the broadcast frames that one test port receives from another's
stream, saves them as a pcap file and reads the file back.

    PYTHONPATH=build/python /usr/bin/python3 examples/capture_demo.py [HOST [PORT [FILE]]]

HOST defaults to 127.0.0.1, PORT to the test servers' port, 9002, and FILE to
capture.pcap in the system's temporary directory.
"""

import os
import struct
import sys
import tempfile
import time

import loadspringll as ls

FRAMES = 20
GAP_NS = 5000000  # 5 ms
BROADCAST = "ff" * 6 + "00ff23000001" + "0800" + "00" * 46  # 60 bytes
UNICAST = "00ff23000002" + "00ff23000001" + "0800" + "00" * 86  # 100 bytes


def read_pcap(name):
    """The snapshot length and the records (seconds, fraction, bytes) of a pcap file of this machine."""
    with open(name, "rb") as f:
        data = f.read()
    magic, _, _, _, _, snaplen, _ = struct.unpack("=IHHiIII", data[:24])
    if magic not in (0xA1B2C3D4, 0xA1B23C4D):
        raise ValueError(f"{name}: not a pcap file of this machine's byte order")
    records, at = [], 24
    while at < len(data):
        seconds, fraction, captured, _ = struct.unpack("=IIII", data[at:at + 16])
        records.append((seconds, fraction, data[at + 16:at + 16 + captured]))
        at += 16 + captured
    return snaplen, records


def main(argv):
    if len(argv) > 4:
        sys.stderr.write("usage: capture_demo.py [HOST [PORT [FILE]]]\n")
        return 2
    host = argv[1] if len(argv) > 1 else "127.0.0.1"
    port = int(argv[2]) if len(argv) > 2 else 9002
    name = argv[3] if len(argv) > 3 else os.path.join(tempfile.gettempdir(), "capture.pcap")

    root = ls.LS()
    try:
        server = root.ServerAdd(host, port)
    except ls.LoadspringServerUnreachable as error:
        sys.stderr.write(f"cannot reach the test server: {error.getMessage()}\n")
        return 1

    names = server.InterfaceNamesGet()
    sender = server.InterfaceGetByName(names[0]).PortCreate()
    receiver = server.InterfaceGetByName(names[1]).PortCreate()
    capture = receiver.RxCaptureBasicAdd()
    capture.FilterSet("ether broadcast")
    capture.Start()

    stream = sender.TxStreamAdd()
    stream.NumberOfFramesSet(FRAMES)
    stream.InterFrameGapSet(GAP_NS)
    stream.FrameAdd().BytesSet(BROADCAST)
    stream.FrameAdd().BytesSet(UNICAST)
    status = stream.StatusGet()
    stream.Start()
    status.Refresh()
    while status.StatusGet() == ls.StreamRuntimeStatus_transmit_status_ACTIVE:
        time.sleep(0.05)
        status.Refresh()
    capture.Stop()

    snapshot = capture.ResultGet()
    print(f"capture on {receiver.InterfaceNameGet()} ({capture.FilterGet()}): {snapshot.PacketCountGet()} frames, "
          f"{snapshot.ByteCountGet()} bytes, state {snapshot.StateNameGet()}")
    snapshot.PcapNanoSave(name)
    snaplen, records = read_pcap(name)
    print(f"saved {name}: snapshot length {snaplen}, {len(records)} records")
    frames = snapshot.FramesGet()
    same = len(records) == len(frames) == FRAMES // 2 and all(
        record == (frame.TimestampGet() // 1000000000, frame.TimestampGet() % 1000000000, bytes(frame.BufferGet()))
        for record, frame in zip(records, frames))
    print("the file holds the captured frames" if same else "the file DIFFERS from the captured frames")
    root.ServerRemove(server)
    return 0 if same else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
