#!/usr/bin/env python3
"""Runs an HTTP multi-session flow: a client on one test port sends PUT
requests of 1 MB, two at a time, to a multi-session server on another port
until ten have finished, then prints the counters of both ends and the
client's counters per second.

    PYTHONPATH=build/python /usr/bin/python3 examples/http_multi.py [HOST [PORT]]

HOST defaults to 127.0.0.1 and PORT to the test servers' port, 9002.
"""

import sys
import time

import loadspringll as ls

SESSIONS = 10
SESSION_BYTES = 1000000  # 0.1 s each at the server's default rate of 10 MB/s
SAMPLING_NS = 200000000  # the history takes a sample every 0.2 s


def main(argv):
    if len(argv) > 3:
        sys.stderr.write("usage: http_multi.py [HOST [PORT]]\n")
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

    serving = server.InterfaceGetByName(names[0]).PortCreate()
    serving.Layer2EthIISet().MacSet("00:ff:23:00:00:01")
    serving.Layer3IPv4Set().IpSet("10.0.0.1/24")
    http_server = serving.ProtocolHttpMultiServerAdd()
    http_server.PortSet(8080)
    http_server.Start()

    asking = server.InterfaceGetByName(names[1]).PortCreate()
    asking.Layer2EthIISet().MacSet("00:ff:23:00:00:02")
    asking.Layer3IPv4Set().IpSet("10.0.0.2/24")
    client = asking.ProtocolHttpMultiClientAdd()
    client.RemoteAddressSet("10.0.0.1")
    client.RemotePortSet(8080)
    client.HttpMethodSet("put")  # the client sends the payload
    client.SessionSizeSet(SESSION_BYTES)
    client.MaximumConcurrentRequestsSet(2)
    client.CumulativeConnectionLimitSet(SESSIONS)  # the flow finishes after this many connections
    client.SamplingIntervalDurationSet(SAMPLING_NS)

    client.Start()
    print(f"PUT flow from {asking.InterfaceNameGet()} to {serving.InterfaceNameGet()}: {SESSIONS} sessions of "
          f"{SESSION_BYTES} bytes, {client.MaximumConcurrentRequestsGet()} at a time")
    while client.StatusGet() in (ls.HTTPMultiClientStatus_Scheduled, ls.HTTPMultiClientStatus_Running):
        time.sleep(0.1)
    print(f"  flow {ls.ConvertHTTPMultiClientStatusToString(client.StatusGet())}")
    time.sleep(SAMPLING_NS / 1e9)  # the sample that holds the flow's end closes with its interval

    sent, received, history = client.ResultGet(), http_server.ResultGet(), client.ResultHistoryGet()
    root.ResultsRefresh([sent, received, history])
    for name, counters in (("client", sent), ("server", received)):
        print(f"  {name}: {counters.TxByteCountGet():8} bytes sent, {counters.RxByteCountGet():8} received, "
              f"{counters.ConnectionsEstablishedGet()} connections, {counters.SessionsFinishedGet()} sessions "
              f"finished, {counters.TcpTxSegmentCountGet()} TCP segments sent")
    print(f"  client sending rate {sent.TxSpeedGet()}, "
          f"round trip {sent.RoundTripTimeAverageGet(0) / 1000:g} us on average")
    for entry in history.IntervalGet():
        print(f"  in {entry.IntervalDurationGet() / 1e9:g} s: {entry.TxByteCountGet():8} bytes sent, "
              f"{entry.SessionsFinishedGet()} sessions finished")

    agree = sent.TxByteCountGet() == received.RxByteCountGet() == SESSIONS * SESSION_BYTES
    print("both ends agree" if agree else "the ends DISAGREE")
    root.ServerRemove(server)
    return 0 if agree else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
