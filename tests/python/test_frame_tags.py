"""Frame tags from a script: a frame's time and sequence tags, their enabled
state, where the server places them, their format and metrics objects, and
the handles of released tags and values, against the simulated server."""

import pytest

import loadspringll as ls


def test_frame_tags_are_placed_by_the_server(server):
    frame = server.InterfaceGetByName("trunk-1-1").PortCreate().TxStreamAdd().FrameAdd()
    time = frame.FrameTagTimeGet()
    sequence = frame.FrameTagSequenceGet()
    assert isinstance(time, ls.FrameTagTx) and isinstance(time, ls.FrameTag)
    assert int(frame.FrameTagTimeGet().this) == int(time.this)
    assert (time.TypeGet(), sequence.TypeGet()) == (ls.FrameTagType_TimeStamp, ls.FrameTagType_SequenceNumber)
    assert not time.IsEnabled()

    time.Enable(True)
    sequence.Enable(True)
    assert time.IsEnabled()
    assert (time.PositionGet(), sequence.PositionGet()) == (8, 16)  # the sequence tag in front
    time.PositionSet(30)
    assert (time.PositionGet(), sequence.PositionGet()) == (30, 8)  # room behind the placed one
    for refused in (7, 61, 4294967295):
        with pytest.raises(ls.ConfigError):
            time.PositionSet(refused)
    time.PositionAutomaticSet()
    assert time.PositionGet() == 8
    assert "Position: 8" in time.DescriptionGet()


def test_format_and_metrics_objects_and_stale_handles(server):
    stream = server.InterfaceGetByName("trunk-1-1").PortCreate().TxStreamAdd()
    frame = stream.FrameAdd()
    time = frame.FrameTagTimeGet()
    fmt = time.FormatGet()
    assert isinstance(fmt, ls.FrameTagFormat)
    assert (fmt.TypeGet(), fmt.TimeStampFormatGet(), fmt.FormatStringGet()) == (
        ls.FrameTagType_TimeStamp, ls.TimeStampFormat_TenNanoseconds, "TimeStamp-10Nanoseconds")
    assert frame.FrameTagSequenceGet().FormatStringGet() == "SequenceNumber-0_CRC"
    metrics = time.MetricsGet()
    assert (metrics.LengthGet(), metrics.AlignmentGet()) == (8, 1)
    owner = metrics.FrameTagGet()
    assert isinstance(owner, ls.FrameTagTx) and int(owner.this) == int(time.this)

    time.FormatDestroy()
    with pytest.raises(ReferenceError):
        fmt.FormatStringGet()
    assert time.FormatGet().FormatStringGet() == "TimeStamp-10Nanoseconds"

    stream.FrameDestroy(frame)
    for stale in (time.IsEnabled, time.PositionGet, metrics.LengthGet):
        with pytest.raises(ReferenceError):
            stale()


def test_new_tag_starts_disabled_on_the_server(root, control_sim, control):
    frame = root.ServerAdd(control_sim.host, control_sim.port).InterfaceGetByName("trunk-1-1").PortCreate() \
        .TxStreamAdd().FrameAdd()
    control.clear_journal()
    frame.FrameTagSequenceGet()
    frame.FrameTagSequenceGet()
    calls = control.journal("Frame.EnableTag")
    assert len(calls) == 1 and calls[0]["args"].endswith(", INT32[1], INT32[0]]")  # the sequence tag, off
