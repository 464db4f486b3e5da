#!/usr/bin/env python3
"""Measures latency: a stream's frame carries a time tag (enabled on the
frame), and a latency receiver on another port reads it where the frame
writes it, with a filter that selects that frame. Frames without the tag
count as invalid.

    PYTHONPATH=build/python /usr/bin/python3 examples/latency.py [HOST [PORT]]

HOST defaults to 127.0.0.1 and PORT to the test servers' port, 9002.
"""

import sys
import time

import loadspringll as ls

FRAMES = 100
GAP_NS = 2000000  # 2 ms
TAGGED = "ff" * 6 + "00ff23000001" + "0800" + "00" * 86  # 100 bytes, broadcast
PLAIN = "00ff23000002" + "00ff23000001" + "0800" + "00" * 46  # 60 bytes, untagged


def main(argv):
    if len(argv) > 3:
        sys.stderr.write("usage: latency.py [HOST [PORT]]\n")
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
    sender = server.InterfaceGetByName(names[0]).PortCreate()
    receiver = server.InterfaceGetByName(names[1]).PortCreate()

    stream = sender.TxStreamAdd()
    stream.NumberOfFramesSet(FRAMES)
    stream.InterFrameGapSet(GAP_NS)
    tagged = stream.FrameAdd()
    tagged.BytesSet(TAGGED)
    time_tag = tagged.FrameTagTimeGet()
    time_tag.Enable(True)  # the frame now carries its send time
    stream.FrameAdd().BytesSet(PLAIN)

    latency = receiver.RxLatencyBasicAdd()
    latency.FilterSet("ether broadcast")
    latency.FrameTagSet(time_tag)  # read the tag where and as the frame writes it
    everything = receiver.RxLatencyBasicAdd()  # no filter: the plain frames count as invalid
    everything.FrameTagSet(time_tag)

    status = stream.StatusGet()
    stream.Start()
    status.Refresh()
    while status.StatusGet() == ls.StreamRuntimeStatus_transmit_status_ACTIVE:
        time.sleep(0.05)
        status.Refresh()

    measured, mixed = latency.ResultGet(), everything.ResultGet()
    root.ResultsRefresh([measured, mixed])
    print(f"tagged frames: {measured.PacketCountGet()} received, latency minimum {measured.LatencyMinimumGet()} ns, "
          f"average {measured.LatencyAverageGet()} ns, maximum {measured.LatencyMaximumGet()} ns, "
          f"jitter {measured.JitterGet()} ns")
    print(f"all frames: {mixed.PacketCountGet()} received, {mixed.PacketCountValidGet()} with a time tag, "
          f"{mixed.PacketCountInvalidGet()} without")
    agree = measured.PacketCountGet() == FRAMES // 2 and mixed.PacketCountInvalidGet() == FRAMES // 2
    root.ServerRemove(server)
    return 0 if agree else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
