"""A stream's timing modifiers from a script: each handed out as its own
class, the empty slot's error, replacement and the handles of released
modifiers, against the simulated server."""

import pytest

import loadspringll as ls


def test_timing_modifiers_of_a_stream(server):
    stream = server.InterfaceGetByName("trunk-1-1").PortCreate().TxStreamAdd()
    with pytest.raises(RuntimeError) as raised:
        stream.ModifierTimingGet()
    assert str(raised.value) == "std::runtime_error: API::ChildObject<API::AbstractModifier>*: value not set."

    burst = stream.MultipleBurstModifierAdd()
    assert (burst.BurstSizeGet(), burst.InterBurstGapGet()) == (100, 1000000000)
    burst.BurstSizeSet(10)
    burst.InterBurstGapSet(5000000000)
    with pytest.raises(ls.ConfigError):
        burst.BurstSizeSet(0)
    assert (burst.BurstSizeGet(), burst.InterBurstGapGet()) == (10, 5000000000)
    held = stream.ModifierTimingGet()
    assert type(held) is ls.MultipleBurstModifier and isinstance(held, ls.AbstractModifier)
    assert held.BurstSizeGet() == 10
    assert "BurstSize" in burst.DescriptionGet()

    normal = stream.NormalDistributionTimingModifierAdd()
    with pytest.raises(ReferenceError):
        burst.BurstSizeGet()
    normal.VarianceSet(5)
    held = stream.ModifierTimingGet()
    assert type(held) is ls.NormalDistributionTimingModifier and held.VarianceGet() == 5

    stream.ModifierTimingDestroy()
    with pytest.raises(ReferenceError):
        normal.VarianceGet()
    with pytest.raises(RuntimeError):
        stream.ModifierTimingGet()
    assert ls.ModifierType_MultiBurst == 2 and ls.ModifierType_NormalDistributionTiming == 3


def test_stream_size_modifiers_of_a_stream(server):
    port = server.InterfaceGetByName("trunk-1-1").PortCreate()
    stream = port.TxStreamAdd()
    assert stream.ModifierFrameGet() is None
    frames = [stream.FrameAdd(), stream.FrameAdd()]

    growing = stream.GrowingSizeModifierAdd()
    assert (growing.MinimumGet(), growing.MaximumGet(), growing.StepGet(), growing.IterationGet()) == (
        ls.FrameSizeModifier_DEFAULT_MIN_SIZE, ls.FrameSizeModifier_DEFAULT_MAX_SIZE,
        ls.FrameSizeModifierGrowing_DEFAULT_STEP_SIZE, ls.FrameSizeModifierGrowing_DEFAULT_ITERATION)
    growing.StepSet(4)
    assert [frame.ModifierSizeGet().StepGet() for frame in frames] == [4, 4]
    with pytest.raises(ls.ConfigError) as raised:
        growing.StepSet(2 ** 32 + 4)
    assert "Value outside of allowed range" in str(raised.value)
    assert growing.StepGet() == 4
    held = stream.ModifierFrameGet()
    assert type(held) is ls.StreamGrowingSizeModifier and isinstance(held, ls.SizeModifier)

    later = stream.FrameAdd()
    assert later.ModifierSizeGet() is None
    growing.ReCommitValues(later)
    assert type(later.ModifierSizeGet()) is ls.FrameSizeModifierGrowing and later.ModifierSizeGet().StepGet() == 4

    random = stream.RandomSizeModifierAdd()
    with pytest.raises(ReferenceError):
        growing.StepGet()
    assert type(stream.ModifierFrameGet()) is ls.StreamRandomSizeModifier
    assert not hasattr(random, "ReCommitValues")
    assert [type(frame.ModifierSizeGet()) for frame in frames] == [ls.FrameSizeModifierRandom] * 2

    stream.ModifierFrameDestroy()
    assert stream.ModifierFrameGet() is None
    with pytest.raises(ReferenceError):
        random.MinimumGet()
    assert type(frames[0].ModifierSizeGet()) is ls.FrameSizeModifierRandom
    assert ls.ModifierType_GrowingSize == 0 and ls.ModifierType_RandomSize == 1
