"""Interface monitors from a script, on the simulated server's manual clock:
a monitor counts what its test interface receives and sends through its
filters, its settings travel and stay, a refused one raises, its history
keeps entries in a list type of its own, and its results go stale with it."""

import pytest

from frames import BROADCAST_60, UNICAST_100

SECOND = 1000000000
MS = 1000000


def test_monitors_count_received_and_sent_frames(ls, root, control_sim, control):
    server = root.ServerAdd(control_sim.host, control_sim.port)
    sending = server.InterfaceGetByName("trunk-1-1")
    receiving = server.InterfaceGetByName("trunk-1-2")
    sender, _ = sending.PortCreate(), receiving.PortCreate()

    tx = sending.InterfaceMonitorCreate()
    rx = server.InterfaceMonitorCreate("trunk-1-2")
    assert (rx.RxFilterGet(), rx.TxFilterGet(), rx.RxEnabledGet(), rx.TxEnabledGet()) == ("", "", True, True)
    with pytest.raises(ls.ConfigError, match="Bad filter"):
        rx.RxFilterSet("ether dst nonsense(")
    assert rx.RxFilterGet() == ""
    rx.RxFilterSet("ether broadcast")
    assert (rx.RxFilterGet(), rx.TxFilterGet()) == ("ether broadcast", "")
    tx.SamplingIntervalDurationSet(100 * MS)
    assert tx.ResultHistoryGet().SamplingIntervalDurationGet() == 100 * MS
    assert "Sampling.Interval: 100000000" in tx.DescriptionGet()
    tx.Start()
    rx.Start()

    stream = sender.TxStreamAdd()
    stream.NumberOfFramesSet(4)
    stream.InterFrameGapSet(MS)
    stream.FrameAdd().BytesSet(UNICAST_100)
    stream.FrameAdd().BytesSet(BROADCAST_60)
    start = control.clock()
    stream.Start()
    control.advance(SECOND // 4)

    received = rx.ResultGet()
    assert (received.RxPacketCountGet(), received.RxByteCountGet()) == (2, 120)
    assert (received.RxFramesizeMinimumGet(), received.RxFramesizeMaximumGet()) == (60, 60)
    assert received.TxPacketCountGet() == 0
    sent = tx.ResultGet()
    assert (sent.TxPacketCountGet(), sent.TxByteCountGet(), sent.TxTimestampFirstGet()) == (4, 320, start)

    history = tx.ResultHistoryGet()  # made before the start, which emptied it
    assert history.IntervalLengthGet() == 0
    history.Refresh()
    intervals = history.IntervalGet()
    assert isinstance(intervals, ls.InterfaceMonitorResultDataList)
    assert [entry.TxPacketCountGet() for entry in intervals] == [4, 0, 0]
    assert history.IntervalLatestGet().TimestampGet() == intervals[2].TimestampGet()
    assert history.CumulativeLatestGet().TxPacketCountGet() == 4
    with pytest.raises(ls.ConfigError):
        history.IntervalGetByIndex(history.IntervalLengthGet())

    # A new start empties the results on the client before the server counts afresh.
    tx.Start()
    assert (sent.TxPacketCountGet(), sent.RefreshTimestampGet(), history.IntervalLengthGet()) == (0, 0, 0)

    control.wait("InterfaceMonitor.Start", count=3)  # not awaited by the client
    control.clear_journal()
    sending.InterfaceMonitorDestroy(tx)
    assert control.journal() == []
    with pytest.raises(ReferenceError):
        sent.TxPacketCountGet()
