"""Basic latency receivers from a script, on the simulated server's manual
clock: a stream of a time-tagged broadcast frame and an untagged unicast
frame sent by one port reaches latency receivers on another; a tagged frame
measures the link delay the control endpoint sets, an untagged one counts as
invalid; the receiver's tag follows a frame's time tag and refuses its
sequence tag; a removed receiver's handles are stale."""

import pytest

SECOND = 1000000000
UNICAST_200 = "001122334455" + "02" * 6 + "0800" + "00" * 186
BROADCAST_100 = "ff" * 6 + "02" * 6 + "0800" + "00" * 86


def test_latency_receivers_measure_the_link_delay_of_time_tagged_frames(root, control, control_sim, ls):
    server = root.ServerAdd(control_sim.host, control_sim.port)
    sender = server.InterfaceGetByName("trunk-1-1").PortCreate()
    receiver = server.InterfaceGetByName("trunk-1-2").PortCreate()
    everything = receiver.RxLatencyBasicAdd()
    broadcast = receiver.RxLatencyBasicAdd()
    broadcast.FilterSet("ether broadcast")
    assert [r.FilterGet() for r in receiver.RxLatencyBasicGet()] == ["", "ether broadcast"]
    assert isinstance(broadcast, ls.Latency) and isinstance(broadcast, ls.TaggedRx)

    stream = sender.TxStreamAdd()
    stream.NumberOfFramesSet(4)
    stream.InterFrameGapSet(1000000)
    tagged = stream.FrameAdd()
    tagged.BytesSet(BROADCAST_100)
    time_tag = tagged.FrameTagTimeGet()
    time_tag.Enable(True)
    stream.FrameAdd().BytesSet(UNICAST_200)

    # The receiver looks for the tag where and as the frame writes it.
    with pytest.raises(ls.ConfigError, match="FrameTag is of incorrect Type"):
        broadcast.FrameTagSet(tagged.FrameTagSequenceGet())
    broadcast.FrameTagSet(time_tag)
    assert broadcast.FrameTagGet().PositionGet() == time_tag.PositionGet()
    assert broadcast.FrameTagGet().FormatStringGet() == time_tag.FormatStringGet()

    control.request("link-delay 37000")
    stream.Start()
    control.advance(SECOND)

    measured = broadcast.ResultGet()
    assert isinstance(measured, ls.ResultLatency)
    assert (measured.PacketCountGet(), measured.PacketCountInvalidGet(), measured.ByteCountGet()) == (2, 0, 200)
    assert (measured.LatencyMinimumGet(), measured.LatencyAverageGet(), measured.LatencyMaximumGet(),
            measured.JitterGet()) == (37000, 37000, 37000, 0)
    mixed = everything.ResultGet()
    assert (mixed.PacketCountGet(), mixed.PacketCountInvalidGet(), mixed.PacketCountValidGet()) == (4, 2, 2)
    history = broadcast.ResultHistoryGet()
    entry = history.CumulativeLatestGet()
    assert (entry.LatencyAverageGet(), entry.IntervalDurationGet()) == (37000, SECOND)
    assert "Latency.Average: " in entry.DescriptionGet()
    history.Clear()
    with pytest.raises(ReferenceError):
        entry.LatencyAverageGet()

    broadcast.ResultClear()
    measured.Refresh()
    assert measured.PacketCountGet() == 0
    with pytest.raises(ls.DomainError, match="The counter MinimumLatency is unavailable"):
        measured.LatencyMinimumGet()

    receiver.RxLatencyBasicRemove(broadcast)
    assert len(receiver.RxLatencyBasicGet()) == 1
    with pytest.raises(ReferenceError):
        broadcast.FilterGet()
    with pytest.raises(ReferenceError):
        measured.JitterGet()
