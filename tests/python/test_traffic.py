"""Traffic on the simulated server, driven from a script on its manual clock:
a stream of two frames (one broadcast) started each way reaches the other
port's receive counters, its run-time status is active while it sends, its
transmit results and those of its frames and size modifier agree with what
the other port received, and the server holds the settings the script made."""

import pytest

from frames import BROADCAST_60, UNICAST_100

SECOND = 1000000000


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


def _start_stream(root, server, sender, stream):
    stream.Start()


def _start_port(root, server, sender, stream):
    sender.Start()


def _start_ports(root, server, sender, stream):
    server.PortsStart([sender])


def _start_group(root, server, sender, stream):
    group = root.ScheduleGroupCreate()
    group.MembersAdd(stream)
    group.Prepare()
    group.Start()


@pytest.mark.parametrize("start", [_start_stream, _start_port, _start_ports, _start_group])
def test_transmit_results_agree_with_the_other_ports_receive_counters(root, control, control_sim, ls, start):
    server = root.ServerAdd(control_sim.host, control_sim.port)
    sender = server.InterfaceGetByName("trunk-1-1").PortCreate()
    receiver = server.InterfaceGetByName("trunk-1-2").PortCreate()
    stream = sender.TxStreamAdd()
    stream.NumberOfFramesSet(10)
    stream.InterFrameGapSet(SECOND // 10)
    broadcast = stream.FrameAdd()
    broadcast.BytesSet(BROADCAST_60)
    unicast = stream.FrameAdd()
    unicast.BytesSet(UNICAST_100)
    sizes = unicast.ModifierSizeGrowingSet()
    sizes.MinimumSet(100)
    sizes.MaximumSet(102)
    status = stream.StatusGet()

    start(root, server, sender, stream)
    control.advance(SECOND // 2)
    status.Refresh()
    assert status.StatusGet() == ls.StreamRuntimeStatus_transmit_status_ACTIVE
    control.advance(SECOND)
    status.Refresh()
    assert status.StatusGet() == ls.StreamRuntimeStatus_transmit_status_INACTIVE

    sent, sent_broadcast, sent_unicast = stream.ResultGet(), broadcast.ResultGet(), unicast.ResultGet()
    per_size = sizes.ResultGet()
    received, own = receiver.ResultGet(), sender.ResultGet()
    root.ResultsRefresh([sent, sent_broadcast, sent_unicast, per_size, received, own])

    # Five frames each: the broadcast one at 60 bytes, the unicast one at 100, 101, 102, 100, 101.
    assert (sent.PacketCountGet(), sent.ByteCountGet()) == (10, 5 * 60 + 504)
    assert (sent_broadcast.PacketCountGet(), sent_broadcast.ByteCountGet()) == (5, 300)
    assert (sent_unicast.PacketCountGet(), sent_unicast.ByteCountGet()) == (5, 504)
    assert (per_size.PacketCountGet(), per_size.ByteCountGet()) == (5, 504)
    assert [per_size.PacketCountGet(size) for size in (99, 100, 101, 102)] == [0, 2, 2, 1]
    assert (sent.FramesizeMinimumGet(), sent.FramesizeMaximumGet()) == (60, 102)

    def counts(counters):
        return counters.PacketCountGet(), counters.ByteCountGet()

    assert counts(received.RxBroadcastGet()) == counts(sent_broadcast)
    assert counts(received.RxUnicastGet()) == counts(sent_unicast)
    assert counts(received.RxAllGet()) == counts(sent)
    assert received.RxAllGet().TimestampFirstGet() == sent.TimestampFirstGet()
    assert received.RxAllGet().TimestampLastGet() == sent.TimestampLastGet()
    assert own.RxAllGet().PacketCountGet() == 0

    # The history closed the run's second on the clock: its interval samples add up to the run.
    history = stream.ResultHistoryGet()
    history.Refresh()
    assert sum(history.IntervalGetByIndex(i).PacketCountGet() for i in range(history.IntervalLengthGet())) == 10

    stream.ResultClear()
    sent.Refresh()
    assert sent.PacketCountGet() == 0


def test_released_results_raise_reference_errors(root, control_sim, ls):
    server = root.ServerAdd(control_sim.host, control_sim.port)
    port = server.InterfaceGetByName("trunk-1-1").PortCreate()
    stream = port.TxStreamAdd()
    frame = stream.FrameAdd()
    sizes = frame.ModifierSizeRandomSet()
    results = [stream.ResultGet(), stream.ResultHistoryGet(), frame.ResultGet(), frame.ResultHistoryGet(),
               sizes.ResultGet(), stream.StatusGet()]
    port.TxStreamRemove(stream)
    for result in results:
        with pytest.raises(ReferenceError):
            result.DescriptionGet()
