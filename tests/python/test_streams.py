"""Transmit streams from a script: adding and removing them on a port, their
settings and the server's refusals, start and stop, schedule groups, and the
handles of released streams, against the simulated server."""

import pytest

import loadspringll as ls


def test_stream_settings_are_kept_once_the_server_accepted_them(server):
    port = server.InterfaceGetByName("trunk-1-1").PortCreate()
    stream = port.TxStreamAdd()
    streams = port.TxStreamGet()
    assert isinstance(streams, ls.StreamList)
    assert [int(s.this) for s in streams] == [int(stream.this)]
    assert isinstance(stream, ls.AbstractStream)
    assert (stream.NumberOfFramesGet(), stream.InterFrameGapGet(), stream.InitialTimeToWaitGet()) == (100, 10000000, 0)

    stream.NumberOfFramesSet(-1)
    stream.InterFrameGapSet(5000000000)
    stream.InitialTimeToWaitSet(1000)
    assert (stream.NumberOfFramesGet(), stream.InterFrameGapGet(), stream.InitialTimeToWaitGet()) == (-1, 5000000000, 1000)

    for refuse in (lambda: stream.NumberOfFramesSet(-2), lambda: stream.InterFrameGapSet(0),
                   lambda: stream.InitialTimeToWaitSet(-1)):
        with pytest.raises(ls.ConfigError):
            refuse()
    assert (stream.NumberOfFramesGet(), stream.InterFrameGapGet(), stream.InitialTimeToWaitGet()) == (-1, 5000000000, 1000)

    stream.Start()
    stream.Stop()
    stream.ResultClear()
    assert "InterPacketGap" in stream.DescriptionGet()


def test_streams_in_a_schedule_group_and_released_handles(server):
    port = server.InterfaceGetByName("trunk-1-1").PortCreate()
    first = port.TxStreamAdd()
    second = port.TxStreamAdd()
    group = ls.LS().ScheduleGroupCreate()
    group.MembersAdd(first)
    group.MembersAdd(second)
    assert group.MembersLengthGet() == 2
    group.Prepare()
    group.Start()
    group.Stop()

    port.TxStreamRemove(first)
    assert [int(s.this) for s in port.TxStreamGet()] == [int(second.this)]
    assert group.MembersLengthGet() == 1
    with pytest.raises(ReferenceError):
        first.NumberOfFramesGet()
    group.MembersRemove(second)
    assert group.MembersLengthGet() == 0


def test_run_time_status_of_a_new_stream(server):
    stream = server.InterfaceGetByName("trunk-1-1").PortCreate().TxStreamAdd()
    status = stream.StatusGet()
    assert int(stream.StatusGet().this) == int(status.this)
    assert status.StatusGet() == ls.StreamRuntimeStatus_transmit_status_INACTIVE
    assert status.ErrorStatusGet() == ls.StreamRuntimeStatus_transmit_error_status_NONE
    assert status.ErrorSourceGet() == ls.StreamRuntimeStatus_transmit_error_source_NONE
    assert status.RefreshTimestampGet() > 0
    status.Refresh()
    ls.LS().ResultsRefresh([status])
    assert ls.ConvertRuntimeTransmitStatus(status.StatusGet()) == "Inactive"
    assert ls.ConvertRuntimeTransmitErrorSource(ls.StreamRuntimeStatus_transmit_error_source_INTERFACE_HARDWARE) == "Interface"
    with pytest.raises(RuntimeError) as error:
        ls.ConvertRuntimeTransmitErrorSource(4)
    assert str(error.value).endswith("API::StreamRuntimeStatus::transmit_error_source: 4")


def test_frames_of_a_stream(server):
    stream = server.InterfaceGetByName("trunk-1-1").PortCreate().TxStreamAdd()
    first = stream.FrameAdd()
    second = stream.FrameAdd()
    frames = stream.FrameGet()
    assert isinstance(frames, ls.FrameList)
    assert [int(f.this) for f in frames] == [int(first.this), int(second.this)]
    assert first.BytesGet() == "00" * 60

    first.BytesSet("0xFF 0xff 00")
    assert first.BytesGet() == "ffff00"
    with pytest.raises(ls.ConfigError):
        first.BytesSet("abc")
    with pytest.raises(ls.ConfigError):
        first.BytesSet("ff" * 1515)  # beyond the port's MDL
    assert first.BytesGet() == "ffff00"

    first.L4AutoChecksumEnable(True)
    assert first.IsL4AutoChecksumEnabled() and not first.L3AutoLengthGet()
    first.ResultClear()

    stream.FrameDestroy(first)
    assert [int(f.this) for f in stream.FrameGet()] == [int(second.this)]
    with pytest.raises(ReferenceError):
        first.BytesGet()


def test_run_time_status_follows_the_server(root, control, control_sim):
    server = root.ServerAdd(control_sim.host, control_sim.port)
    stream = server.InterfaceGetByName("trunk-1-1").PortCreate().TxStreamAdd()
    stream.Start()
    stream_id = control.journal("Stream.Start")[-1]["args"]
    stream_id = stream_id[len("[INT64["):stream_id.index("]")]
    control.request(f"stream-status {stream_id} 2 1 2")
    status = stream.StatusGet()
    assert status.StatusGet() == ls.StreamRuntimeStatus_transmit_status_ACTIVE
    assert status.ErrorStatusGet() == ls.StreamRuntimeStatus_transmit_error_status_OUT_OF_RESOURCES
    assert status.ErrorSourceGet() == ls.StreamRuntimeStatus_transmit_error_source_SCHEDULING_CONFLICT

    control.request(f"stream-status {stream_id} 1 0 0")
    assert status.StatusGet() == ls.StreamRuntimeStatus_transmit_status_ACTIVE  # until refreshed
    status.Refresh()
    assert status.StatusGet() == ls.StreamRuntimeStatus_transmit_status_INACTIVE


def test_frames_and_modifiers_hand_out_their_owners_until_they_go(server):
    port = server.InterfaceGetByName("trunk-1-1").PortCreate()
    stream = port.TxStreamAdd()
    sized = stream.GrowingSizeModifierAdd()  # before the frames, so that theirs stay their own
    timing = stream.MultipleBurstModifierAdd()
    frame = stream.FrameAdd()
    growing = frame.ModifierSizeGrowingSet()
    other = stream.FrameAdd()
    random = other.ModifierSizeRandomSet()
    owners = [
        (frame.StreamGet, ls.Stream, stream),
        (growing.FrameGet, ls.Frame, frame),
        (random.FrameGet, ls.Frame, other),
        (random.StreamGet, ls.Stream, stream),
        (timing.GetLoadspringStream, ls.Stream, stream),
        (sized.GetLoadspringStream, ls.Stream, stream),
    ]
    for getter, cls, owner in owners:
        got = getter()
        assert type(got) is cls and int(got.this) == int(owner.this)

    # A child that goes leaves its owner's handle usable.
    held = other.StreamGet()
    stream.FrameDestroy(other)
    for getter in (other.StreamGet, random.FrameGet, random.StreamGet):
        with pytest.raises(ReferenceError):
            getter()
    assert held.NumberOfFramesGet() == 100

    # An owner that goes takes its children, and the handles they gave, with it.
    port.TxStreamRemove(stream)
    for getter, _, _ in owners:
        with pytest.raises(ReferenceError):
            getter()
    with pytest.raises(ReferenceError):
        held.NumberOfFramesGet()
