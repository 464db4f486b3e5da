"""IGMP and MLD from scripts against loadspring-sim: joins and listens counted
by the statistics, schedules acting at their start, stale handles and the end
of a script that still holds a schedule."""

import pytest

import loadspringll as ls
from conftest import run_python


def released(call):
    with pytest.raises(ReferenceError):
        call()


@pytest.fixture
def ports(root, control_sim):
    """Ports on a sim of the test's own whose clock stands still, so that no
    general query of the router lands between an action and its count."""
    server = root.ServerAdd(control_sim.host, control_sim.port)
    made = []

    def make(layer3):
        interface = server.InterfaceGetByName("trunk-1-1")
        port = interface.PortCreate()
        port.Layer2EthIISet()
        made.append((interface, port))
        return getattr(port, layer3)()

    yield make
    for interface, port in made:
        interface.PortDestroy(port)


def test_an_igmpv2_join_and_an_mldv2_listen_are_counted(ports):
    igmp = ports("Layer3IPv4Set").ProtocolIgmpGet()
    session = igmp.SessionV2Add("235.0.0.1")
    assert session.VersionGet() == ls.IGMPVersion_IGMPv2
    session.Join()
    info = session.SessionInfoGet()
    assert info.TxVersion2ReportsGet() == 1 and info.TxGet() == 1
    assert igmp.ProtocolInfoGet().TxReportsGet() == 1

    mld = ports("Layer3IPv6Set").ProtocolMldGet()
    listener = mld.SessionV2Add("ff15::1")
    listener.MulticastListen(ls.MulticastSourceFilter_Include, ["2001:db8::1", "2001:db8::2"])
    assert listener.SourceFilterModeGet() == ls.MulticastSourceFilter_Include
    assert list(listener.SourceListGet()) == ["2001:db8::1", "2001:db8::2"]
    assert listener.MulticastAddressGet() == "ff15:0000:0000:0000:0000:0000:0000:0001"
    counters = listener.SessionInfoGet()
    assert counters.TxVersion2ListenerReportsGet() == 1
    ls.LS().ResultsRefresh([counters, info])
    assert counters.RefreshTimestampGet() > 0
    assert "TxVersion2ListenerReports: 1" in counters.DescriptionGet()


def test_enumerations_are_integers_with_their_texts():
    assert ls.ParseIGMPVersion("3") == ls.IGMPVersion_IGMPv3
    assert ls.IGMPVersionToString(ls.IGMPVersion_IGMPv1) == "1"
    assert ls.ParseMulticastFilter("EXCLUDE") == ls.MulticastSourceFilter_Exclude
    assert ls.MulticastFilterToString(ls.MulticastSourceFilter_Include) == "include"
    assert ls.MLDVersionToString(ls.ParseMLDVersion("2")) == "2"
    with pytest.raises(ls.ConfigError):
        ls.ParseMLDVersion("MLDv2")


def test_a_join_schedule_without_wait_acts_at_its_start(ports):
    session = ports("Layer3IPv4Set").ProtocolIgmpGet().SessionV1Add("224.1.1.1")
    join = ls.IGMPJoin(session)
    assert join.InitialTimeToWaitGet() == 0
    group = ls.LS().ScheduleGroupCreate()
    group.MembersAdd(join)
    group.Prepare()
    group.Start()
    assert session.SessionInfoGet().TxVersion1ReportsGet() == 1
    listen = ls.IGMPIPMulticastListen(ports("Layer3IPv4Set").ProtocolIgmpGet().SessionV3Add("232.0.0.1"))
    listen.MulticastSourcesSet(["10.0.0.1"])
    assert listen.SourceFilterGet() == ls.MulticastSourceFilter_Exclude
    assert list(listen.MulticastSourcesGet()) == ["10.0.0.1"]
    with pytest.raises(TypeError):
        ls.IGMPJoin(listen)


def test_released_protocol_children_raise_reference_errors(ports):
    mld = ports("Layer3IPv6Set").ProtocolMldGet()
    v1 = mld.SessionV1Add("ff15::1")
    v2 = mld.SessionV2Add("ff15::2")
    info = v1.SessionInfoGet()
    start = ls.MLDv1StartListening(v1)
    mld.SessionDestroy(v2)  # either version
    released(v2.SourceListGet)
    v1.SessionInfoDestroy(info)
    released(info.RxGet)
    statistics = mld.ProtocolInfoGet()
    mld.ProtocolInfoDestroy(statistics)
    released(statistics.TxGet)
    mld.SessionDestroy(v1)
    released(v1.ListeningStart)
    with pytest.raises(RuntimeError, match="owner of this schedule was destroyed"):
        start.Start()


def test_a_released_port_takes_its_protocols(server):
    interface = server.InterfaceGetByName("trunk-1-3")
    port = interface.PortCreate()
    port.Layer2EthIISet()
    igmp = port.Layer3IPv4Set().ProtocolIgmpGet()
    session = igmp.SessionV3Add("232.0.0.1")
    listen = ls.IGMPIPMulticastListen(session)
    interface.PortDestroy(port)
    released(lambda: igmp.SessionV1Add("224.0.0.9"))
    released(session.SourceListGet)
    with pytest.raises(RuntimeError):
        listen.SourceFilterSet(ls.MulticastSourceFilter_Include)
    assert list(listen.MulticastSourcesGet()) == []


def test_a_script_ending_with_a_schedule_held_reports_no_leak(sim):
    result = run_python("""
import sys
import loadspringll as ls
server = ls.LS().ServerAdd(sys.argv[1], int(sys.argv[2]))
port = server.InterfaceGetByName("trunk-1-2").PortCreate()
port.Layer2EthIISet()
session = port.Layer3IPv4Set().ProtocolIgmpGet().SessionV2Add("235.0.0.2")
leave = ls.IGMPLeave(session)
print("ok")
""", sim.host, sim.port)
    assert result.returncode == 0, result.stderr
    assert result.stdout.split() == ["ok"]
    assert "Leak" not in result.stderr and "Leak" not in result.stdout


def test_the_router_answers_the_control_endpoint(ports, control):
    from conftest import ControlError

    session = ports("Layer3IPv4Set").ProtocolIgmpGet().SessionV2Add("235.0.0.1")
    listener = ports("Layer3IPv6Set").ProtocolMldGet().SessionV1Add("ff15::1")
    assert control.request("membership igmp") == []
    session.Join()
    listener.ListeningStart()
    assert [entry["group"] for entry in control.request("membership igmp")] == ["235.0.0.1"]
    assert len(control.request("membership mld")) == 1

    args = control.journal("IGMP.Join")[-1]["args"]
    session_id = args[len("[INT64["):args.index("]")]
    before = control.request(f"multicast-counters {session_id}")
    control.request("query igmp")
    after = control.request(f"multicast-counters {session_id}")
    assert sum(after.values()) > sum(before.values())  # the query came in, the report went out
    assert session.SessionInfoGet().RxQueriesGet() >= 1
    assert control.request("multicast-counters 999999") == {}

    control.request("querier igmp 2 1000000000")
    control.request("querier mld 1 1000000000")
    for bad in ("querier igmp 4 1000000000", "querier mld 3 1000000000", "querier igmp 2 10",
                "query pim", "membership"):
        with pytest.raises(ControlError):
            control.request(bad)
