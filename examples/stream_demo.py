#!/usr/bin/env python3
"""Sends a stream from one test port to another and prints what each side
counted: the stream's and its frames' transmit counters and the receiving
port's counters agree.

    PYTHONPATH=build/python /usr/bin/python3 examples/stream_demo.py [HOST [PORT]]

HOST defaults to 127.0.0.1 and PORT to the test servers' port, 9002.
"""

import sys
import time

import loadspringll as ls

FRAMES = 200
GAP_NS = 5000000  # 5 ms: the run takes one second
BROADCAST = "ff" * 6 + "00ff23000001" + "0800" + "00" * 46  # 60 bytes
UNICAST = "00ff23000002" + "00ff23000001" + "0800" + "00" * 46


def main(argv):
    if len(argv) > 3:
        sys.stderr.write("usage: stream_demo.py [HOST [PORT]]\n")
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
    broadcast = stream.FrameAdd()
    broadcast.BytesSet(BROADCAST)
    unicast = stream.FrameAdd()
    unicast.BytesSet(UNICAST)
    sizes = unicast.ModifierSizeGrowingSet()
    sizes.MaximumSet(128)

    print(f"stream on {sender.InterfaceNameGet()}: {FRAMES} frames, one every {GAP_NS / 1e6:g} ms, "
          f"to {receiver.InterfaceNameGet()}")
    status = stream.StatusGet()
    stream.Start()
    status.Refresh()
    while status.StatusGet() == ls.StreamRuntimeStatus_transmit_status_ACTIVE:
        time.sleep(0.1)
        status.Refresh()

    sent = stream.ResultGet()
    received = receiver.ResultGet()
    frames = [broadcast.ResultGet(), unicast.ResultGet()]
    distribution = sizes.ResultGet()
    root.ResultsRefresh([sent, received, distribution] + frames)  # one request per kind of result
    print(f"  stream sent       {sent.PacketCountGet():6} frames, {sent.ByteCountGet():8} bytes")
    for name, counters in zip(("broadcast", "unicast"), frames):
        print(f"  {name:9} frame   {counters.PacketCountGet():6} frames, {counters.ByteCountGet():8} bytes")
    for name, counters in (("broadcast", received.RxBroadcastGet()), ("unicast", received.RxUnicastGet()),
                           ("all", received.RxAllGet())):
        print(f"  received {name:9}{counters.PacketCountGet():6} frames, {counters.ByteCountGet():8} bytes")
    print("  unicast sizes     " + ", ".join(
        f"{size}: {distribution.PacketCountGet(size)}" for size in range(60, 129, 17)) + " ...")

    agree = received.RxAllGet().PacketCountGet() == sent.PacketCountGet() == FRAMES
    print("counters agree" if agree else "counters DISAGREE")
    root.ServerRemove(server)
    return 0 if agree else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
