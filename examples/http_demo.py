#!/usr/bin/env python3
"""Serves HTTP on one test port and sends a GET to it from another, then
prints what both ends counted: the client's and the server's results of the
session, and the client's history of counters taken every half second.

    PYTHONPATH=build/python /usr/bin/python3 examples/http_demo.py [HOST [PORT]]

HOST defaults to 127.0.0.1 and PORT to the test servers' port, 9002.
"""

import sys

import loadspringll as ls

SECOND = 1000000000
DURATION_NS = 2 * SECOND  # the GET runs for two seconds
SAMPLING_NS = SECOND // 2  # the history takes a sample every half second


def main(argv):
    if len(argv) > 3:
        sys.stderr.write("usage: http_demo.py [HOST [PORT]]\n")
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

    # The serving port: 10.0.0.1, an HTTP server listening on TCP port 8080.
    serving = server.InterfaceGetByName(names[0]).PortCreate()
    serving.Layer2EthIISet().MacSet("00:ff:23:00:00:01")
    serving.Layer3IPv4Set().IpSet("10.0.0.1/24")
    http_server = serving.ProtocolHttpServerAdd()
    http_server.PortSet(8080)
    http_server.Start()

    # The asking port: 10.0.0.2, a client that GETs from the server for two seconds.
    asking = server.InterfaceGetByName(names[1]).PortCreate()
    asking.Layer2EthIISet().MacSet("00:ff:23:00:00:02")
    asking.Layer3IPv4Set().IpSet("10.0.0.2/24")
    client = asking.ProtocolHttpClientAdd()
    client.RequestUriSet("http://10.0.0.1:8080/index.html")
    client.RequestDurationSet(DURATION_NS)
    history = client.ResultHistoryGet()
    history.SamplingIntervalDurationSet(SAMPLING_NS)

    client.RequestStart()
    print(f"GET {client.RequestUriGet()} from {asking.InterfaceNameGet()} to {serving.InterfaceNameGet()}")
    try:
        client.WaitUntilFinished(DURATION_NS + 5 * SECOND)  # raises what ended the request, if it failed
    except ls.LoadspringAPIException as error:
        sys.stderr.write(f"the request failed: {error.getMessage()}\n")
        return 1
    print(f"  client status {ls.ConvertHTTPRequestStatusToString(client.RequestStatusGet())}")

    # The server's side of the same session, found by the id it knows the client by.
    served = http_server.HttpSessionInfoGet(client.ServerClientIdGet())
    mine, theirs = client.ResultGet(), served.ResultGet()
    root.ResultsRefresh([mine, theirs, history])
    print(f"  client received   {mine.RxByteCountPayloadGet():14} payload bytes, "
          f"{mine.RxByteCountHeaderGet()} header bytes, at {mine.AverageDataSpeedGet()}")
    print(f"  server sent       {theirs.TxByteCountPayloadGet():14} payload bytes, "
          f"{theirs.TxByteCountHeaderGet()} header bytes")
    tcp = client.HttpSessionInfoGet().TcpSessionInfoGet()
    print(f"  client TCP        {ls.ConvertTCPConnectionStateToString(tcp.ConnectionStateGet())}")

    # The history: one interval entry per sample, cumulative entries growing.
    print(f"  history, one sample every {history.SamplingIntervalDurationGet() / 1e9:g} s:")
    start = None
    for interval, cumulative in zip(history.IntervalGet(), history.CumulativeGet()):
        start = start or interval.TimestampGet()
        print(f"    at +{(interval.TimestampGet() - start) / 1e9:4.1f} s: {interval.RxByteCountPayloadGet():12} "
              f"bytes in the interval, {cumulative.RxByteCountPayloadGet():12} in all")

    agree = mine.RxByteCountPayloadGet() == theirs.TxByteCountPayloadGet() > 0
    print("both ends agree" if agree else "the ends DISAGREE")
    root.ServerRemove(server)
    return 0 if agree else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
