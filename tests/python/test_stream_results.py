"""Transmit results from a script: the snapshots and histories of streams and
frames, the size modifier's snapshot, the batched refresh, and the handles
of released results, against the simulated server (on which nothing was
sent)."""

import pytest

import loadspringll as ls


@pytest.fixture
def stream(server):
    return server.InterfaceGetByName("trunk-1-1").PortCreate().TxStreamAdd()


@pytest.fixture
def frame(stream):
    return stream.FrameAdd()


def test_results_of_a_stream_and_a_frame_that_sent_nothing(stream, frame):
    for owner, snapshot_class, history_class, list_class in (
            (stream, ls.StreamResultSnapshot, ls.StreamResultHistory, ls.StreamResultList),
            (frame, ls.FrameResultSnapshot, ls.FrameResultHistory, ls.FrameResultDataList)):
        snapshot = owner.ResultGet()
        assert isinstance(snapshot, snapshot_class) and isinstance(snapshot, ls.ResultCounters)
        assert int(owner.ResultGet().this) == int(snapshot.this)
        assert (snapshot.PacketCountGet(), snapshot.ByteCountGet()) == (0, 0)
        assert snapshot.IntervalDurationGet() == 1000000000
        assert snapshot.RefreshTimestampGet() == snapshot.TimestampGet()
        with pytest.raises(ls.DomainError):
            snapshot.TimestampFirstGet()  # nothing sent yet

        history = owner.ResultHistoryGet()
        assert isinstance(history, history_class)
        entries = history.IntervalGet()
        assert isinstance(entries, list_class) and len(entries) == 1
        assert isinstance(entries[0], ls.ResultCounters)
        assert entries[0].PacketCountGet() == 0
        assert history.SamplingIntervalDurationGet() == 1000000000
        history.SamplingBufferLengthSet(4)
        assert history.SamplingBufferLengthGet() == 4

    ls.LS().ResultsRefresh([stream.ResultGet(), frame.ResultGet(), stream.ResultHistoryGet()])
    stream.ResultClear()
    assert stream.ResultGet().RefreshTimestampGet() == 0
    assert stream.ResultHistoryGet().IntervalLengthGet() == 0


def test_size_modifier_result_counts_per_size(frame):
    modifier = frame.ModifierSizeGrowingSet()
    result = modifier.ResultGet()
    assert isinstance(result, ls.FrameSizeModifierResultSnapshot)
    assert isinstance(result, ls.ResultCountersSizeDistribution) and isinstance(result, ls.ResultCounters)
    assert int(modifier.ResultGet().this) == int(result.this)
    assert result.PacketCountGet() == 0
    assert result.PacketCountGet(64) == 0
    assert (result.PacketCountBelowMinimumGet(), result.PacketCountAboveMaximumGet()) == (0, 0)
    assert result.IntervalDurationGet() == 1000000000
    assert "FrameSizeModifierResult" in result.DescriptionGet()
    modifier.ResultClear()
    assert result.RefreshTimestampGet() == 0
    with pytest.raises(ls.DomainError):
        result.PacketCountGet()


def test_released_results_and_cleared_entries_raise_reference_error(stream, frame):
    history = stream.ResultHistoryGet()
    entry = history.CumulativeGet()[0]
    history.Clear()
    with pytest.raises(ReferenceError):
        entry.PacketCountGet()

    size_result = frame.ModifierSizeGrowingSet().ResultGet()
    frame.ModifierSizeRandomSet()  # replaces the modifier, and with it its result
    with pytest.raises(ReferenceError):
        size_result.PacketCountGet(64)

    snapshot = frame.ResultGet()
    frame_entry = frame.ResultHistoryGet().IntervalLatestGet()
    stream.FrameDestroy(frame)
    with pytest.raises(ReferenceError):
        snapshot.PacketCountGet()
    with pytest.raises(ReferenceError):
        frame_entry.TimestampGet()


def test_counters_the_server_reports_reach_the_script(root, control, control_sim):
    server = root.ServerAdd(control_sim.host, control_sim.port)
    stream = server.InterfaceGetByName("trunk-1-1").PortCreate().TxStreamAdd()
    frame = stream.FrameAdd()
    modifier = frame.ModifierSizeGrowingSet()
    stream.Start()
    stream_id = control.journal("Stream.Start")[-1]["args"]
    frame_id = control.journal("Frame.SetGrowingSizeModifier")[-1]["args"]
    stream_id = stream_id[len("[INT64["):stream_id.index("]")]
    frame_id = frame_id[len("[INT64["):frame_id.index("]")]

    control.request(f"tx-counters {stream_id} [INT32[100, 110, 120, 170], INT64[7, 448, 5, 1000000000]]")
    snapshot = stream.ResultGet()
    assert (snapshot.PacketCountGet(), snapshot.ByteCountGet(), snapshot.TimestampGet()) == (7, 448, 5)

    # No interval duration in the report: the frame's history gives it.
    control.request(f"tx-sizes {frame_id} [INT32[100], INT64[2]] [INT32[64, 1518], INT64[1, 1]]")
    result = modifier.ResultGet()
    assert (result.PacketCountGet(), result.PacketCountGet(64), result.PacketCountGet(1518)) == (2, 1, 1)
    assert result.IntervalDurationGet() == frame.ResultHistoryGet().SamplingIntervalDurationGet()
    assert [line["command"] for line in control.journal("Frame.GetHistoryCounters")] == ["Frame.GetHistoryCounters"]
