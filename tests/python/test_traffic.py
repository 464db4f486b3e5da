"""Traffic on the simulated server, driven from a script on its manual clock:
a stream of two frames (one broadcast) started each way reaches the other
port's receive counters, its run-time status is active while it sends, and
the server holds the settings the script made."""

SECOND = 1000000000
UNICAST_100 = "001122334455" + "02" * 6 + "0800" + "00" * 86
BROADCAST_60 = "ff" * 6 + "02" * 6 + "0800" + "00" * 46


def _first_id(control, command):
    """The first argument (an integer id) of the last request of the command."""
    args = control.journal(command)[-1]["args"]
    return args[len("[INT64["):args.index("]")]


def test_a_started_stream_reaches_the_other_port_each_way(root, control, control_sim, ls):
    server = root.ServerAdd(control_sim.host, control_sim.port)
    sender = server.InterfaceGetByName("trunk-1-1").PortCreate()
    receiver = server.InterfaceGetByName("trunk-1-2").PortCreate()
    stream = sender.TxStreamAdd()
    stream.NumberOfFramesSet(4)
    stream.InterFrameGapSet(1000000)
    stream.FrameAdd().BytesSet(UNICAST_100)
    stream.FrameAdd().BytesSet(BROADCAST_60)
    status = stream.StatusGet()

    starts = {
        "stream": stream.Start,
        "port": sender.Start,
        "server": lambda: server.PortsStart([sender]),
    }
    for name, start in starts.items():
        receiver.ResultClear()
        start()
        status.Refresh()
        assert status.StatusGet() == ls.StreamRuntimeStatus_transmit_status_ACTIVE, name
        control.advance(SECOND)
        status.Refresh()
        assert status.StatusGet() == ls.StreamRuntimeStatus_transmit_status_INACTIVE, name

        counters = receiver.ResultGet()
        counters.Refresh()
        got = [(rx.PacketCountGet(), rx.ByteCountGet())
               for rx in (counters.RxUnicastGet(), counters.RxBroadcastGet(), counters.RxAllGet())]
        assert got == [(2, 200), (2, 120), (4, 320)], name
        own = sender.ResultGet()
        own.Refresh()
        assert own.RxAllGet().PacketCountGet() == 0, name

    settings = control.request(f"stream {_first_id(control, 'Stream.Start')}")
    assert (settings["numberOfFrames"], settings["interFrameGap"], settings["running"],
            settings["transmitting"]) == (4, 1000000, True, False)
    frame = control.request(f"frame {_first_id(control, 'Frame.SetBytes')}")
    assert frame["bytes"] == BROADCAST_60
