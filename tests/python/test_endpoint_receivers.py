"""The receive objects of an endpoint device from a script: the filter
settings and their range checks, the range as an Int64Pair, and the handles
that go stale."""

import pytest

DEVICE = "6f1c2a40-0000-4000-8000-000000000001"


def test_filter_settings_and_their_range_checks(ls, meeting):
    device = meeting.DeviceGet(DEVICE)
    device.ScenarioDurationSet(30 * 1000000000)
    adders = [device.RxTriggerBasicAdd, device.RxLatencyBasicAdd, device.RxLatencyDistributionAdd]
    for add in adders:
        receiver = add()
        receiver.FilterSourceAddressSet("10.0.0.2")
        receiver.FilterUdpSourcePortSet(5000)
        receiver.FilterUdpDestinationPortSet(6000)
        receiver.FilterSet("anything")
        assert receiver.FilterGet() == " ip src 10.0.0.2 && udp src 5000 && udp dst 6000"
        assert receiver.DurationGet() == 30 * 1000000000  # the device's scenario duration
        with pytest.raises(RuntimeError, match="^Morvanta::Communication::InvalidConfig"):
            receiver.DurationSet(0)
        with pytest.raises(RuntimeError, match="^Morvanta::Communication::InvalidConfig"):
            receiver.FilterUdpSourcePortSet(-1)
        receiver.FilterSourceAddressSet("not an address")
        with pytest.raises(ls.ConfigError, match="Bad IPv4 address: not an address"):
            receiver.FilterGet()
    assert [len(device.RxTriggerBasicGet()), len(device.RxLatencyBasicGet()),
            len(device.RxLatencyDistributionGet())] == [1, 1, 1]
    meeting.DeviceDestroy(device)


def test_distribution_range_and_stale_handles(ls, meeting):
    device = meeting.DeviceGet(DEVICE)
    tracker = device.RxLatencyDistributionAdd()
    assert tracker.RangeGet() == (0, 1000000000)  # (minimum, maximum), the Int64Pair as a tuple
    tracker.RangeSet(0, 5000000000)
    assert tracker.RangeGet() == (0, 5000000000)
    with pytest.raises(ls.ConfigError):
        tracker.RangeSet(10, 5)
    assert tracker.RangeGet() == (0, 5000000000)
    assert tracker.BucketCountGet() == 1000

    first = tracker.ResultGet()
    first.PacketCountGet()
    tracker.ResultGet().PacketCountGet()
    with pytest.raises(ReferenceError):
        first.PacketCountGet()

    trigger = device.RxTriggerBasicAdd()
    device.RxTriggerBasicRemove(trigger)
    with pytest.raises(ReferenceError):
        trigger.FilterGet()
    latency = device.RxLatencyBasicAdd()
    meeting.DeviceDestroy(device)
    with pytest.raises(ReferenceError):
        latency.DurationGet()
