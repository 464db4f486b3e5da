"""Receive triggers from a script, on the simulated server's manual clock: a
stream of a broadcast and a unicast frame sent by one port reaches a trigger
on another, which counts what its filter matches; a filter the server cannot
compile is refused; a clear starts the count again; a removed trigger's handle
is stale."""

import pytest

SECOND = 1000000000
UNICAST_100 = "001122334455" + "02" * 6 + "0800" + "00" * 86
BROADCAST_60 = "ff" * 6 + "02" * 6 + "0800" + "00" * 46


def test_triggers_count_what_their_filters_match(root, control, control_sim, ls):
    server = root.ServerAdd(control_sim.host, control_sim.port)
    sender = server.InterfaceGetByName("trunk-1-1").PortCreate()
    receiver = server.InterfaceGetByName("trunk-1-2").PortCreate()
    everything = receiver.RxTriggerBasicAdd()
    broadcast = receiver.RxTriggerBasicAdd()
    broadcast.FilterSet("ether broadcast")
    assert [t.FilterGet() for t in receiver.RxTriggerBasicGet()] == ["", "ether broadcast"]
    with pytest.raises(ls.ConfigError, match="Bad filter"):
        broadcast.FilterSet("ether dst nonsense(")
    assert broadcast.FilterGet() == "ether broadcast"

    stream = sender.TxStreamAdd()
    stream.NumberOfFramesSet(4)
    stream.InterFrameGapSet(1000000)
    stream.FrameAdd().BytesSet(UNICAST_100)
    stream.FrameAdd().BytesSet(BROADCAST_60)
    stream.Start()
    control.advance(SECOND)

    counted = broadcast.ResultGet()
    assert (counted.PacketCountGet(), counted.ByteCountGet(), counted.FramesizeMaximumGet()) == (2, 120, 60)
    everything.ResultGet().Refresh()
    assert (everything.ResultGet().PacketCountGet(), everything.ResultGet().ByteCountGet()) == (4, 320)
    history = broadcast.ResultHistoryGet()
    assert history.CumulativeLatestGet().PacketCountGet() == 2
    # Each entry tells which list it is in.
    assert {entry.TypeGet() for entry in history.CumulativeGet()} == {ls.ResultDataType_Cumulative}
    assert {entry.TypeGet() for entry in history.IntervalGet()} == {ls.ResultDataType_Interval}

    broadcast.ResultClear()
    counted.Refresh()
    assert counted.PacketCountGet() == 0
    stream.Start()
    control.advance(SECOND)
    counted.Refresh()
    assert counted.PacketCountGet() == 2

    receiver.RxTriggerBasicRemove(broadcast)
    assert len(receiver.RxTriggerBasicGet()) == 1
    with pytest.raises(ReferenceError):
        broadcast.FilterGet()
    with pytest.raises(ReferenceError):
        counted.PacketCountGet()
