#!/usr/bin/env python3
"""Runs an endpoint device's scenario: the device, found on the meeting
server, sends a UDP stream to a test port, whose receive trigger counts it,
while a network information monitor samples the device's Wi-Fi. The device
is locked, prepared and started, then its results are read.

    PYTHONPATH=build/python /usr/bin/python3 examples/meeting_demo.py [HOST [PORT [MEETING_PORT]]]

HOST defaults to 127.0.0.1, PORT to the test servers' port, 9002, and
MEETING_PORT to the meeting servers' port, 9101 (both servers on HOST).
"""

import sys
import time

import loadspringll as ls

FRAMES = 50
GAP_NS = 20000000  # 20 ms: the stream runs for one second
SAMPLING_NS = 250000000  # the monitor samples every quarter of a second


def main(argv):
    if len(argv) > 4:
        sys.stderr.write("usage: meeting_demo.py [HOST [PORT [MEETING_PORT]]]\n")
        return 2
    host = argv[1] if len(argv) > 1 else "127.0.0.1"
    port_number = int(argv[2]) if len(argv) > 2 else 9002
    meeting_port = int(argv[3]) if len(argv) > 3 else 9101

    root = ls.LS()
    try:
        server = root.ServerAdd(host, port_number)
    except ls.LoadspringServerUnreachable as error:
        sys.stderr.write(f"cannot reach the test server: {error.getMessage()}\n")
        return 1
    try:
        meeting = root.GatherwellAdd(host, meeting_port)
    except ls.GatherwellUnreachable as error:
        sys.stderr.write(f"cannot reach the meeting server: {error.getMessage()}\n")
        return 1

    # The test port the device sends to: 10.0.0.1, counting UDP to port 5000.
    port = server.InterfaceGetByName(server.InterfaceNamesGet()[0]).PortCreate()
    port.Layer2EthIISet().MacSet("00:ff:23:00:00:01")
    port.Layer3IPv4Set().IpSet("10.0.0.1/24")
    trigger = port.RxTriggerBasicAdd()
    trigger.FilterSet("udp dst port 5000")

    print("devices:")
    for device in meeting.DeviceListGet():
        info = device.DeviceInfoGet()
        print(f"  {device.DeviceIdentifierGet()}: {info.GivenNameGet()} ({info.TypeGet()}, {info.OsVersionGet()})")
    device = meeting.DeviceListGet()[0]
    device.HeartbeatIntervalSet(100000000)  # contacts every 0.1 s: each scenario step takes at most that
    network = device.DeviceInfoGet().NetworkInfoGet()
    print(f"using {device.DeviceIdentifierGet()}, {network.IPv4Get()} on SSID {network.SSIDGet()}")

    # The scenario: one UDP stream from the device to the port.
    stream = device.TxStreamAdd()
    stream.NumberOfFramesSet(FRAMES)
    stream.InterFrameGapSet(GAP_NS)
    stream.DestinationAddressSet("10.0.0.1")
    stream.DestinationPortSet(5000)
    stream.FrameAdd().PayloadSet("0x68 0x65 0x6c 0x6c 0x6f")  # "hello"

    # A network information monitor: the device's interfaces, sampled.
    monitor = device.DeviceInfoGet().NetworkInfoMonitorAdd()
    history = monitor.ResultHistoryGet()
    history.SamplingIntervalDurationSet(SAMPLING_NS)

    device.Lock(True)  # the scenario steps need this client's lock
    root.RoamletsPrepare([device])
    root.RoamletsStartAndWait([device])  # returns at the scenario's start time
    print(f"scenario running: {device.StatusGet() == ls.DeviceStatus_Running}")

    deadline = time.monotonic() + FRAMES * GAP_NS / 1e9 + 5
    sent = stream.ResultGet()
    while sent.PacketCountGet() < FRAMES and time.monotonic() < deadline:
        time.sleep(0.1)
        stream.Refresh()  # a new snapshot of the stream's counters
        sent = stream.ResultGet()
    received = trigger.ResultGet()
    root.ResultsRefresh([received, history])
    print(f"device stream sent {sent.PacketCountGet()} frames; the port's trigger "
          f"({trigger.FilterGet()}) counted {received.PacketCountGet()}")

    print(f"network monitor, one sample every {history.SamplingIntervalDurationGet() / 1e9:g} s:")
    samples = history.IntervalGet()
    for sample in samples:
        wifi = [i for i in sample.InterfaceGet() if i.TypeGet() == ls.NetworkInterfaceType_WiFi]
        print(f"  +{(sample.TimestampGet() - samples[0].TimestampGet()) / 1e9:.2f} s: " + ", ".join(
            f"{i.NameGet()} {i.WiFiSsidGet()} RSSI {i.WiFiRssiGet()} dBm, channel {i.WiFiChannelGet()}"
            for i in wifi))

    device.Stop()
    device.Lock(False)
    agree = sent.PacketCountGet() == received.PacketCountGet() == FRAMES and history.IntervalLengthGet() > 0
    print("the port counted every frame" if agree else "frames went MISSING")
    root.GatherwellRemove(meeting)
    root.ServerRemove(server)
    return 0 if agree else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
