"""Size distribution triggers from a script, on the simulated server's manual
clock: one port sends a frame at growing sizes, a trigger on another counts
the frames per size, below and above the server's range [60, 1514] bytes;
a clear starts the count again; the handles of a removed trigger, of the
triggers of a destroyed port and of their snapshots are stale."""

import pytest

SECOND = 1000000000
BROADCAST_60 = "ff" * 6 + "02" * 6 + "0800" + "00" * 46


def test_frames_are_counted_per_size(root, control, control_sim, ls):
    server = root.ServerAdd(control_sim.host, control_sim.port)
    sender = server.InterfaceGetByName("trunk-1-1").PortCreate()
    sender.MDLSet(sender.MDLMaximumGet())  # frames beyond the range
    receiving = server.InterfaceGetByName("trunk-1-2")
    receiver = receiving.PortCreate()
    trigger = receiver.RxTriggerSizeDistributionAdd()
    unicast = receiver.RxTriggerSizeDistributionAdd()
    unicast.FilterSet("not ether broadcast")
    assert [t.FilterGet() for t in receiver.RxTriggerSizeDistributionGet()] == ["", "not ether broadcast"]
    assert isinstance(receiver.RxTriggerSizeDistributionGet(), ls.TriggerSizeDistributionList)
    with pytest.raises(ls.ConfigError, match="Bad filter"):
        unicast.FilterSet("ether dst nonsense(")

    stream = sender.TxStreamAdd()
    stream.NumberOfFramesSet(6)
    stream.InterFrameGapSet(1000000)
    frame = stream.FrameAdd()
    frame.BytesSet(BROADCAST_60)
    sizes = frame.ModifierSizeGrowingSet()
    sizes.MaximumSet(1560)
    sizes.StepSet(500)  # 60, 560, 1060, 1560, then 60, 560
    stream.Start()
    control.advance(SECOND)

    counted = trigger.ResultGet()
    assert isinstance(counted, ls.ResultCountersSizeDistribution)
    assert [counted.PacketCountGet(size) for size in (60, 560, 1060, 1560, 61)] == [2, 2, 1, 0, 0]
    assert (counted.PacketCountGet(), counted.PacketCountBelowMinimumGet(), counted.PacketCountAboveMaximumGet()) \
        == (6, 0, 1)
    assert (counted.FramesizeMinimumGet(), counted.FramesizeMaximumGet()) == (60, 1560)
    assert "PacketCount.AboveMaximum: 1" in counted.DescriptionGet()
    none = unicast.ResultGet()
    assert none.PacketCountGet() == 0
    with pytest.raises(ls.DomainError):
        none.TimestampFirstGet()

    trigger.ResultClear()
    assert counted.RefreshTimestampGet() == 0
    assert counted.PacketCountGet(60) == 0
    with pytest.raises(ls.DomainError):
        counted.PacketCountGet()
    stream.Start()
    control.advance(SECOND)
    root.ResultsRefresh([counted, none])
    assert counted.PacketCountGet(560) == 2

    receiver.RxTriggerSizeDistributionRemove(trigger)
    assert len(receiver.RxTriggerSizeDistributionGet()) == 1
    with pytest.raises(ReferenceError):
        trigger.FilterGet()
    with pytest.raises(ReferenceError):
        counted.PacketCountGet(60)

    receiving.PortDestroy(receiver)
    with pytest.raises(ReferenceError):
        unicast.FilterGet()
    with pytest.raises(ReferenceError):
        none.PacketCountGet()
