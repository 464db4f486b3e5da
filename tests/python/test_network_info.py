"""An endpoint device's network information and network information
monitors against loadspring-sim (real-time clock; the sim's default network:
"lo" and a Wi-Fi "wlan0" with one link, sampled once a second)."""

import pytest

DEVICE = "6f1c2a40-0000-4000-8000-000000000001"


def test_interfaces_links_and_the_connection(ls, meeting):
    info = meeting.DeviceGet(DEVICE).DeviceInfoGet().NetworkInfoGet()
    interfaces = info.InterfaceGet()
    assert [i.NameGet() for i in interfaces] == ["lo", "wlan0"]
    lo, wlan = interfaces
    assert lo.TypeGet() == ls.NetworkInterfaceType_Loopback
    assert ls.NetworkInterfaceTypeToString(wlan.TypeGet()) == "WiFi"
    assert info.SSIDGet() == wlan.WiFiSsidGet() == "SimNet"
    assert info.IPv4Get() == wlan.IPv4Get()[0]
    assert lo.WiFiRssiGet() == -127 and lo.SpeedGet() == -1
    (link,) = wlan.WiFiLinkGet()
    assert link.FrequencyBandGet() == ls.WiFiBand_Band_5_GHz
    assert link.StateGet() == ls.WiFiLinkState_Active
    assert "Frequency Band: 5 GHz" in info.DescriptionGet()

    # A refresh rebuilds the links: the old handle goes stale, the interface stays.
    info.Refresh()
    with pytest.raises(ReferenceError):
        link.RssiGet()
    assert wlan.WiFiLinkGet()[0].RssiGet() == -52


def test_monitor_samples_and_stale_handles(ls, meeting):
    device_info = meeting.DeviceGet(DEVICE).DeviceInfoGet()
    monitor = device_info.NetworkInfoMonitorAdd()
    history = monitor.ResultHistoryGet()
    assert history.IntervalLengthGet() == 0
    assert history.SamplingIntervalDurationGet() == 1000000000
    history.Refresh()
    sample = history.IntervalLatestGet()
    assert history.IntervalGetByTime(sample.TimestampGet()) is not None
    assert [i.NameGet() for i in sample.InterfaceGet()] == ["lo", "wlan0"]
    interface = sample.InterfaceGet()[0]
    with pytest.raises(ls.DomainError):
        history.IntervalGetByIndex(history.IntervalLengthGet())

    history.Clear()
    with pytest.raises(ReferenceError):
        sample.TimestampGet()
    with pytest.raises(ReferenceError):
        interface.NameGet()
    ls.LS().ResultsRefresh([history])
    sample = history.IntervalGetByIndex(0)
    with pytest.raises(ls.ConfigError, match="Invalid sampling interval 0"):
        history.SamplingIntervalDurationSet(0)
    history.SamplingIntervalDurationSet(2000000000)
    assert history.IntervalLengthGet() == 0
    with pytest.raises(ReferenceError):
        sample.IntervalDurationGet()

    assert len(device_info.NetworkInfoMonitorGet()) == 1
    device_info.NetworkInfoMonitorRemove(monitor)
    assert len(device_info.NetworkInfoMonitorGet()) == 0
    with pytest.raises(ReferenceError):
        monitor.ResultHistoryGet()
    with pytest.raises(ReferenceError):
        history.IntervalLengthGet()
