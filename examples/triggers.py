#!/usr/bin/env python3
"""Counts received frames with receive triggers: one trigger sees every frame,
one only the broadcasts (a filter in the capture filter language), while one
port sends a stream of a broadcast and a unicast frame to another.

    PYTHONPATH=build/python /usr/bin/python3 examples/triggers.py [HOST [PORT]]

HOST defaults to 127.0.0.1 and PORT to the test servers' port, 9002.
"""

import sys
import time

import loadspringll as ls

FRAMES = 100
GAP_NS = 2000000  # 2 ms: the run takes 0.2 s
BROADCAST = "ff" * 6 + "00ff23000001" + "0800" + "00" * 46  # 60 bytes
UNICAST = "00ff23000002" + "00ff23000001" + "0800" + "00" * 66  # 80 bytes


def main(argv):
    if len(argv) > 3:
        sys.stderr.write("usage: triggers.py [HOST [PORT]]\n")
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

    everything = receiver.RxTriggerBasicAdd()  # no filter: every frame
    broadcasts = receiver.RxTriggerBasicAdd()
    broadcasts.FilterSet("ether broadcast")
    spare = receiver.RxTriggerBasicAdd()
    try:
        spare.FilterSet("ether dst nonsense(")
    except ls.ConfigError as error:  # the server checks the filter text
        print(f"a bad filter is refused: {error.getMessage()}")
    receiver.RxTriggerBasicRemove(spare)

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

    results = [trigger.ResultGet() for trigger in (everything, broadcasts)]
    root.ResultsRefresh(results)  # one request for both
    for name, result in zip(("every frame", "ether broadcast"), results):
        print(f"  {name:16} {result.PacketCountGet():5} frames, {result.ByteCountGet():6} bytes")
    agree = (results[0].PacketCountGet(), results[1].PacketCountGet()) == (FRAMES, FRAMES // 2)
    print("counts as sent" if agree else "counts DIFFER from what was sent")
    root.ServerRemove(server)
    return 0 if agree else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
