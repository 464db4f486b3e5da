"""A latency distribution trigger from a script, on the simulated server's
manual clock with a set link delay: a stream of a time-tagged unicast frame
and an untagged broadcast frame sent by one port reaches a trigger on
another, which measures the delay in one bucket of its range; a range the
server refuses changes nothing; every ResultGet gives a new snapshot and the
one before is stale, as is a removed trigger."""

import pytest

SECOND = 1000000000
DELAY = 250000  # 250 us
UNICAST_100 = "001122334455" + "02" * 6 + "0800" + "00" * 86
BROADCAST_60 = "ff" * 6 + "02" * 6 + "0800" + "00" * 46


def test_latency_distribution_measures_the_link_delay(root, control, control_sim, ls):
    control.request(f"link-delay {DELAY}")
    server = root.ServerAdd(control_sim.host, control_sim.port)
    sender = server.InterfaceGetByName("trunk-1-1").PortCreate()
    receiver = server.InterfaceGetByName("trunk-1-2").PortCreate()
    tracker = receiver.RxLatencyDistributionAdd()
    assert tuple(tracker.RangeGet()) == (0, SECOND)
    assert (tracker.BucketWidthGet(), tracker.BucketCountGet()) == (SECOND // 1000, 1000)
    tracker.FilterSet("not ether broadcast")
    assert [t.FilterGet() for t in receiver.RxLatencyDistributionGet()] == ["not ether broadcast"]

    stream = sender.TxStreamAdd()
    stream.NumberOfFramesSet(4)
    stream.InterFrameGapSet(1000000)
    tagged = stream.FrameAdd()
    tagged.BytesSet(UNICAST_100)
    tag = tagged.FrameTagTimeGet()
    tag.Enable(True)
    tracker.FrameTagSet(tag)
    stream.FrameAdd().BytesSet(BROADCAST_60)
    stream.Start()
    control.advance(SECOND)

    snapshot = tracker.ResultGet()
    assert (snapshot.PacketCountGet(), snapshot.PacketCountInvalidGet(), snapshot.PacketCountValidGet()) == (2, 0, 2)
    assert (snapshot.LatencyMinimumGet(), snapshot.LatencyAverageGet(), snapshot.LatencyMaximumGet()) == (DELAY,) * 3
    assert snapshot.JitterGet() == 0
    buckets = snapshot.PacketCountBucketsGet()
    assert len(buckets) == 1000 and buckets[0] == 2 and sum(buckets) == 2
    # The counter interface's own method hands out the same list.
    assert list(ls.ResultLatencyDistribution.PacketCountBucketsGet(snapshot)) == list(buckets)

    with pytest.raises(ls.ConfigError, match="Invalid range boundaries"):
        tracker.RangeSet(5, 5)
    assert tuple(tracker.RangeGet()) == (0, SECOND)
    tracker.RangeSet(200000, 300000)  # 1000 buckets of 100 ns; the counting restarts
    assert (tracker.RangeMinimumGet(), tracker.RangeMaximumGet(), tracker.BucketWidthGet()) == (200000, 300000, 100)
    stream.Start()
    control.advance(SECOND)

    measured = tracker.ResultGet()
    with pytest.raises(ReferenceError):
        snapshot.PacketCountGet()  # replaced by the newer one
    assert list(measured.PacketCountBucketsGet()).index(2) == (DELAY - 200000) // 100
    history = tracker.ResultHistoryGet()
    latest = history.CumulativeLatestGet()
    assert latest.LatencyAverageGet() == DELAY and sum(latest.PacketCountBucketsGet()) == 2
    assert len(history.CumulativeCompletedGet()) == history.CumulativeLengthGet() - 1

    receiver.RxLatencyDistributionRemove(tracker)
    assert len(receiver.RxLatencyDistributionGet()) == 0
    with pytest.raises(ReferenceError):
        tracker.RangeGet()
    with pytest.raises(ReferenceError):
        measured.PacketCountBucketsGet()
