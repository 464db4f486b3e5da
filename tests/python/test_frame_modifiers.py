"""Field and size modifiers of frames from a script: adding the incremental
and the random field modifier, their values and the server's refusals, the frame's one slot, destroying it
and the handles of released modifiers, against the simulated server."""

import pytest

import loadspringll as ls


def test_incremental_field_modifier_of_a_frame(server):
    frame = server.InterfaceGetByName("trunk-1-1").PortCreate().TxStreamAdd().FrameAdd()
    assert list(frame.ModifierFieldIncrementalGet()) == []

    modifier = frame.ModifierFieldIncrementalAdd()
    assert isinstance(modifier, ls.FrameFieldModifierIncremental)
    assert isinstance(modifier, ls.FrameFieldModifier)
    assert int(modifier.FrameGet().this) == int(frame.this)
    assert (modifier.OffsetGet(), modifier.LengthGet(), modifier.InitialValueGet(), modifier.MinimumGet(),
            modifier.MaximumGet(), modifier.StepGet()) == (56, 2, 0, 0, 65535, 1)
    held = frame.ModifierFieldIncrementalGet()
    assert isinstance(held, ls.FrameModifierFieldIncrementalList)
    assert [int(m.this) for m in held] == [int(modifier.this)]

    modifier.OffsetSet(14)
    modifier.InitialValueSet(1 << 40)
    modifier.MaximumSet(1000)  # the server moves the initial value into the range
    assert (modifier.OffsetGet(), modifier.InitialValueGet(), modifier.MaximumGet()) == (14, 1000, 1000)
    for refused in (lambda: modifier.LengthSet(8), lambda: modifier.StepSet(0), lambda: modifier.MinimumSet(1000)):
        with pytest.raises(ls.ConfigError):
            refused()
    assert (modifier.LengthGet(), modifier.StepGet(), modifier.MinimumGet()) == (2, 1, 0)

    with pytest.raises(RuntimeError, match="UnsupportedConfig"):
        frame.ModifierFieldIncrementalAdd()

    frame.ModifierFieldIncrementalDestroy(modifier)
    assert list(frame.ModifierFieldIncrementalGet()) == []
    with pytest.raises(ReferenceError):
        modifier.OffsetGet()
    with pytest.raises(ReferenceError):
        held[0].StepGet()
    assert frame.ModifierFieldIncrementalAdd().StepGet() == 1


def test_random_field_modifier_shares_the_frames_one_slot(server):
    frame = server.InterfaceGetByName("trunk-1-1").PortCreate().TxStreamAdd().FrameAdd()
    modifier = frame.ModifierFieldRandomAdd()
    assert isinstance(modifier, ls.FrameFieldModifierRandom)
    assert (modifier.OffsetGet(), modifier.LengthGet(), modifier.MinimumGet(), modifier.MaximumGet()) == (
        56, 2, 0, 65535)
    held = frame.ModifierFieldRandomGet()
    assert isinstance(held, ls.FrameModifierFieldRandomList)
    assert [int(m.this) for m in held] == [int(modifier.this)]
    assert list(frame.ModifierFieldIncrementalGet()) == []

    modifier.MinimumSet(-(1 << 40))
    assert modifier.MinimumGet() == -(1 << 40)
    with pytest.raises(ls.ConfigError):
        modifier.MaximumSet(-(1 << 40))
    with pytest.raises(RuntimeError, match="UnsupportedConfig"):
        frame.ModifierFieldIncrementalAdd()

    frame.ModifierFieldRandomDestroy(modifier)
    with pytest.raises(ReferenceError):
        modifier.MinimumGet()
    assert list(frame.ModifierFieldRandomGet()) == []


def test_size_modifiers_of_a_frame(server):
    port = server.InterfaceGetByName("trunk-1-1").PortCreate()
    frame = port.TxStreamAdd().FrameAdd()
    assert frame.ModifierSizeGet() is None

    growing = frame.ModifierSizeGrowingSet()
    assert isinstance(frame.ModifierSizeGet(), ls.FrameSizeModifierGrowing)
    assert (growing.MinimumGet(), growing.MaximumGet(), growing.StepGet(), growing.IterationGet()) == (60, 1514, 1, 1)
    growing.StepSet(4)
    with pytest.raises(ls.ConfigError):
        growing.MinimumSet(59)
    with pytest.raises(ls.ConfigError):
        growing.IterationSet(0)  # refused by the server
    assert (growing.MinimumGet(), growing.StepGet(), growing.IterationGet()) == (60, 4, 1)

    random = frame.ModifierSizeRandomSet()
    with pytest.raises(ReferenceError):
        growing.StepGet()
    assert frame.ModifierSizeGrowingGet() is None
    assert isinstance(frame.ModifierSizeRandomGet(), ls.FrameSizeModifierRandom)
    random.MaximumSet(100)
    assert (random.MinimumGet(), random.MaximumGet()) == (60, 100)
    frame.ModifierSizeRandomDestroy(random)
    assert frame.ModifierSizeGet() is None
    with pytest.raises(ReferenceError):
        random.MaximumGet()
