"""An endpoint device's network information and network information
monitors against loadspring-sim (real-time clock; the sim's default network:
"lo" and a Wi-Fi "wlan0" with one link, sampled once a second), and against
a loadspring-sim of the test's own whose control endpoint sets the network
state and moves the clock both servers keep."""

import json

import pytest

from conftest import ControlError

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


# ---- the network state a test sets through the control endpoint ("meeting network") ----------

def strings(*texts):
    return "STRING[" + ", ".join(json.dumps(t) for t in texts) + "]"


def keyed(values, kind):
    """A keyed map in the wire form [INT32[keys], KIND[values]] (keys ascending)."""
    keys = ", ".join(str(k) for k in sorted(values))
    if kind == "STRING":
        return f"[INT32[{keys}], {strings(*(values[k] for k in sorted(values)))}]"
    return f"[INT32[{keys}], INT64[{', '.join(str(values[k]) for k in sorted(values))}]]"


def link(link_id, band, state, rssi, ap, *, leave_out=None):
    """A Wi-Fi link record; `leave_out` drops one int key, as a faulty device might."""
    ints = {100: rssi, 101: 1200000000, 102: 1100000000, 103: 37, 104: band * 1000000, 105: band, 106: state}
    ints.pop(leave_out, None)
    texts = {100: "02:00:00:00:00:02", 101: ap}
    return f"[INT64[{link_id}], {keyed(ints, 'INT64')}, {keyed(texts, 'STRING')}]"


def interface(type_code, name, ipv4=(), ints=None, texts=None, links=()):
    return (f"[INT32[{type_code}], {strings(name)}, {strings(name.upper())}, {strings('02:00:00:00:00:02')}, "
            f"{strings(*ipv4)}, STRING[], STRING[], {keyed(ints or {}, 'INT64')}, "
            f"{keyed(texts or {}, 'STRING')}, [{', '.join(links)}]]")


def network(*interfaces):
    return f"[[INT32[], INT64[]], [INT32[], STRING[]], [{', '.join(interfaces)}]]"


ETHERNET = interface(200, "eth0", ipv4=["10.1.0.5"])


def lab_wifi(*links):
    return interface(300, "wlan1", ipv4=["10.2.0.9"], ints={100: -61, 102: 37},
                     texts={100: "Lab", 101: "02:00:00:00:aa:01"}, links=links)


LAB = network(ETHERNET, lab_wifi(link(1, 6000, 3, -61, "02:00:00:00:aa:01"),
                                 link(2, 2400, 2, -75, "02:00:00:00:aa:02")))


@pytest.fixture
def controlled_meeting(root, control_sim):
    """A connection to the meeting server of the test's own loadspring-sim (manual clock)."""
    return root.GatherwellAdd(control_sim.host, control_sim.meeting_port)


def test_a_script_reads_the_network_state_the_control_endpoint_set(ls, control, controlled_meeting):
    control.request(f"meeting network {DEVICE} {LAB}")
    assert control.request(f"meeting network {DEVICE}") == LAB
    info = controlled_meeting.DeviceGet(DEVICE).DeviceInfoGet().NetworkInfoGet()
    eth, wlan = info.InterfaceGet()
    assert [(i.NameGet(), i.TypeGet()) for i in (eth, wlan)] == [("eth0", ls.NetworkInterfaceType_Ethernet),
                                                                 ("wlan1", ls.NetworkInterfaceType_WiFi)]
    assert info.IPv4Get() == "10.1.0.5"
    assert (info.SSIDGet(), info.BSSIDGet()) == ("Lab", "02:00:00:00:aa:01")
    assert (wlan.WiFiRssiGet(), wlan.WiFiChannelGet(), wlan.WiFiTxRateGet()) == (-61, 37, -1)
    assert (eth.WiFiSsidGet(), eth.WiFiRssiGet()) == ("", -127)
    links = [(l.LinkIdGet(), l.FrequencyBandGet(), l.StateGet(), l.RssiGet(), l.ApMacGet())
             for l in wlan.WiFiLinkGet()]
    assert links == [(1, ls.WiFiBand_Band_6_GHz, ls.WiFiLinkState_Active, -61, "02:00:00:00:aa:01"),
                     (2, ls.WiFiBand_Band_2_4_GHz, ls.WiFiLinkState_Idle, -75, "02:00:00:00:aa:02")]

    # A link record without its state is refused whole: the script keeps what it read.
    control.request(f"meeting network {DEVICE} " + network(lab_wifi(link(3, 5000, 3, -50, "x", leave_out=106))))
    with pytest.raises(ls.TechnicalError):
        info.Refresh()
    assert [l.LinkIdGet() for l in wlan.WiFiLinkGet()] == [1, 2]

    # Back to the default: interfaces no longer reported stay with their last values.
    control.request(f"meeting network {DEVICE} default")
    info.Refresh()
    assert [i.NameGet() for i in info.InterfaceGet()] == ["eth0", "wlan1", "lo", "wlan0"]
    assert info.SSIDGet() == "SimNet"

    with pytest.raises(ControlError, match="no such device: nobody"):
        control.request(f"meeting network nobody {LAB}")
    with pytest.raises(ControlError, match="unknown request: network"):
        control.request(f"network {DEVICE} {LAB}")


def test_monitor_samples_follow_the_meeting_servers_clock_faults_and_journal(ls, control, controlled_meeting):
    start = control.request("meeting clock")
    device_info = controlled_meeting.DeviceGet(DEVICE).DeviceInfoGet()
    monitor = device_info.NetworkInfoMonitorAdd()
    history = monitor.ResultHistoryGet()
    assert control.request("meeting advance 3000000000") == start + 3000000000
    assert control.clock() == start + 3000000000  # the two servers keep one clock
    history.Refresh()
    assert history.IntervalLengthGet() == 4  # three closed samples, then the running one
    assert [i.NameGet() for i in history.IntervalLatestGet().InterfaceGet()] == ["lo", "wlan0"]

    control.request(f"meeting network {DEVICE} {network(ETHERNET)}")
    control.request("meeting fault MobileDevice.NetworkInfoMonitorHistoryGet 1 error TechnicalError busy")
    with pytest.raises(ls.TechnicalError, match="busy"):
        history.Refresh()
    assert history.IntervalLengthGet() == 4

    control.request("meeting advance 1000000000")
    history.Refresh()
    assert history.IntervalLengthGet() == 5
    # The new sample reports the state set; the one that was running took it
    # in by interface name; the earlier ones keep theirs.
    running = history.IntervalGetByIndex(4)
    assert running.TimestampGet() == start + 4000000000
    assert [(i.NameGet(), i.IPv4Get()[0]) for i in running.InterfaceGet()] == [("eth0", "10.1.0.5")]
    latest = history.IntervalLatestGet()
    assert latest.TimestampGet() == start + 3000000000
    assert [i.NameGet() for i in latest.InterfaceGet()] == ["lo", "wlan0", "eth0"]
    assert [i.NameGet() for i in history.IntervalGetByIndex(2).InterfaceGet()] == ["lo", "wlan0"]
    fetches = control.request("meeting journal MobileDevice.NetworkInfoMonitorHistoryGet")
    assert len(fetches) == 3 and len({f["args"] for f in fetches}) == 1
    assert control.journal() == []  # the test server saw none of it

    device_info.NetworkInfoMonitorRemove(monitor)
    assert control.request("meeting wait MobileDevice.NetworkInfoMonitorDestroy 1 5000") is True
    assert control.wait("MobileDevice.NetworkInfoMonitorDestroy", 1, 0) is False
