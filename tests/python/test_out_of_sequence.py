"""The out-of-sequence checker from a script, on the simulated server's manual
clock: a port sends a stream of one sequence-tagged frame, another port's
checker finds no errors until the control endpoint drops and swaps frames on
the way; the checker's tag copies the frame's; a removed checker's handles
are stale."""

import pytest

SECOND = 1000000000
BROADCAST_100 = "ff" * 6 + "02" * 6 + "0800" + "00" * 86


def stream_id(control):
    """The stream's remote id as the journal shows its last setting ("5" of "[INT64[5], ...]")."""
    args = control.journal("Stream.SetNumberOfFrames")[-1]["args"]
    return args[args.index("[", 1) + 1:args.index("]")]


def errors(result):
    return (result.PacketCountGet(), result.PacketCountValidGet(), result.PacketCountInvalidGet(),
            result.PacketCountOutOfSequenceGet(), result.PacketCountMissingGet(),
            result.BiggestSequenceNumberGapGet())


def test_sequence_errors_appear_only_after_a_drop_and_a_swap(root, control, control_sim, ls):
    server = root.ServerAdd(control_sim.host, control_sim.port)
    sender = server.InterfaceGetByName("trunk-1-1").PortCreate()
    receiver = server.InterfaceGetByName("trunk-1-2").PortCreate()
    checker = receiver.RxOutOfSequenceBasicAdd()
    assert [c.FilterGet() for c in receiver.RxOutOfSequenceBasicGet()] == [""]

    stream = sender.TxStreamAdd()
    stream.NumberOfFramesSet(10)
    stream.InterFrameGapSet(1000000)
    frame = stream.FrameAdd()
    frame.BytesSet(BROADCAST_100)
    sequence = frame.FrameTagSequenceGet()
    sequence.Enable(True)
    sequence.PositionSet(12)

    # The checker reads the tag where the frame puts it; a time tag is refused.
    with pytest.raises(ls.ConfigError, match="FrameTag is of incorrect Type"):
        checker.FrameTagSet(frame.FrameTagTimeGet())
    checker.FrameTagSet(sequence)
    assert checker.FrameTagGet().PositionGet() == 12
    assert checker.FrameTagGet().FormatStringGet() == "SequenceNumber-0_CRC"

    stream.Start()
    control.advance(SECOND)
    result = checker.ResultGet()
    assert isinstance(result, ls.ResultOutOfSequence)
    assert errors(result) == (10, 10, 0, 0, 0, 0)

    # Frames 3 and 4 lost, frame 6 overtaken by frame 7.
    checker.ResultClear()
    control.request(f"drop {stream_id(control)} 3")
    control.request(f"drop {stream_id(control)} 4")
    control.request(f"swap {stream_id(control)} 6")
    stream.Start()
    control.advance(SECOND)
    result.Refresh()
    assert errors(result) == (8, 8, 0, 1, 2, 2)
    # Read through the counter interfaces, as any validated result.
    assert ls.ResultValidated.PacketCountValidGet(result) == 8
    assert ls.ResultCounters.ByteCountGet(result) == 800
    latest = checker.ResultHistoryGet().CumulativeLatestGet()
    assert isinstance(latest, ls.OutOfSequenceResultData)
    assert latest.PacketCountMissingGet() == 2
    assert "PacketCount.Missing: 2" in result.DescriptionGet()

    # Entries go with a clear of the checker's results.
    checker.ResultClear()
    with pytest.raises(ReferenceError):
        latest.PacketCountGet()

    receiver.RxOutOfSequenceBasicRemove(checker)
    assert len(receiver.RxOutOfSequenceBasicGet()) == 0
    with pytest.raises(ReferenceError):
        checker.FilterGet()
    with pytest.raises(ReferenceError):
        result.PacketCountMissingGet()
