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
