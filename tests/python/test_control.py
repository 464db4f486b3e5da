"""Fault cases through the control endpoint of loadspring-sim: server error
chains, a dropped connection, commands left out of the command list, the
clock and the port counters, each checked on both sides (what the script
got, what the server received)."""

import pathlib
import re
import time

import pytest

import loadspringll as ls

from conftest import ControlError, SimControl


@pytest.fixture
def server(root, control_sim):
    return root.ServerAdd(control_sim.host, control_sim.port)


@pytest.fixture
def port(server):
    return server.InterfaceGetByName("trunk-1-1").PortCreate()


def remote_id(control, command):
    """The first argument of the last request of the command, as the journal shows it ("INT64[5]")."""
    args = control.journal(command)[-1]["args"]
    return args[1:args.index("]") + 1]


# A chain of type names (base first), its message, the Python exception the
# script gets and that exception's text.
ERROR_CHAINS = [
    (["DomainError", "ConfigError", "InvalidConfig"], "MDL too large", ls.ConfigError, "MDL too large"),
    (["DomainError", "InitializationError", "DHCPFailed"], "no lease", ls.DHCPFailed, "no lease"),
    (["DomainError", "InProgressError"], "running", ls.InProgressError, "running"),
    (["TechnicalError"], "disk full", ls.TechnicalError, "disk full"),
    (["DomainError", "NotYetKnownError"], "new", ls.DomainError, "new"),
    (["UnknownCommand"], "Port.SetMDL", ls.UnsupportedFeature, "Port.SetMDL. Please update your server."),
    (["NeverHeardOf"], "odd", ls.TechnicalError, "NeverHeardOf (odd)"),
]


@pytest.mark.parametrize("chain, message, exception, info", ERROR_CHAINS)
def test_server_error_chain_raises_the_matching_exception(control, port, chain, message, exception, info):
    port.MDLGet()
    port_id = remote_id(control, "Port.GetMDL")
    control.error("Port.SetMDL", chain, message)
    with pytest.raises(ls.LoadspringAPIException) as error:
        port.MDLSet(9000)
    assert type(error.value) is exception
    assert error.value.getInfo() == info
    port.MDLSet(1500)  # the fault answered one call only
    assert [r["args"] for r in control.journal("Port.SetMDL")] == [f"[{port_id}, INT32[9000]]",
                                                                   f"[{port_id}, INT32[1500]]"]
    assert port.MDLGet() == 1500


def test_other_result_code_and_malformed_reply(control, port):
    # Neither is a server error, so neither maps to an API exception: the
    # script gets the RPC layer's error as a RuntimeError.
    control.fault("Port.GetMDL", "code", 102, "INT32[1500]")
    with pytest.raises(RuntimeError, match="^Morvanta::RPC::Client::BadResultCode: BadResultCode$"):
        port.MDLGet()
    control.fault("Port.GetMDL", "raw", '[INT32[100], STRING["not a number"]]')
    with pytest.raises(RuntimeError, match="bad_cast"):
        port.MDLGet()
    assert len(control.journal("Port.GetMDL")) == 2
    assert port.MDLGet() == port.MDLGet()


def test_dropped_connection_fails_the_call_then_the_server_is_unreachable(control, control_sim, server, port):
    control.fault("Port.GetMDL", "close")
    # The request in flight fails with the message layer's error, as in C++.
    with pytest.raises(RuntimeError, match="ConnectionError"):
        port.MDLGet()
    with pytest.raises(ls.LoadspringServerUnreachable) as error:
        server.TimestampGet()
    assert error.value.getInfo() == f"127.0.0.1:{control_sim.port}"
    assert control.journal("Server.GetCurrentTimestamp") == []


def test_command_missing_from_the_list_is_not_sent(root, control, control_sim):
    control.hide("Server.GetCurrentTimestamp")
    server = root.ServerAdd(control_sim.host, control_sim.port)
    with pytest.raises(ls.UnsupportedFeature) as error:
        server.TimestampGet()
    assert error.value.getInfo() == "Server.GetCurrentTimestamp. Please update your server."
    assert control.journal("Server.GetCurrentTimestamp") == []


def test_batch_forms_left_out_of_the_command_list(root, control, control_sim):
    control.hide_batch()
    server = root.ServerAdd(control_sim.host, control_sim.port)
    ports = [server.InterfaceGetByName(name).PortCreate() for name in ("trunk-1-1", "trunk-1-2")]
    snapshots = [p.ResultGet() for p in ports]
    control.clear_journal()
    root.ResultsRefresh(snapshots)
    commands = [r["command"] for r in control.journal()]
    assert commands == ["Port.GetCounters", "Port.GetCounters"]


def test_command_left_out_of_the_command_list_is_not_sent(root, control, control_sim):
    control.hide("Server.GetServiceType")
    control.hide("Server.GetSeries")
    server = root.ServerAdd(control_sim.host, control_sim.port)
    control.clear_journal()
    server.ServiceInfoGet().TypeGet()
    commands = [r["command"] for r in control.journal()]
    assert "Server.GetType" in commands and "Server.GetServiceType" not in commands


def test_manual_clock_and_port_counters(control, server, port):
    start = control.clock()
    assert server.TimestampGet() == start
    assert control.advance(2500) == start + 2500
    assert server.TimestampGet() == start + 2500

    port.MDLGet()
    port_number = remote_id(control, "Port.GetMDL")[len("INT64["):-1]
    control.request(f"counters {port_number} " + SimControl.snapshot(unicast={100: 7, 110: 448}))
    unicast = port.ResultGet().RxUnicastGet()
    assert unicast.PacketCountGet() == 7 and unicast.ByteCountGet() == 448
    with pytest.raises(ControlError, match="999"):
        control.request("counters 999 " + SimControl.snapshot())


def test_clock_follows_real_time_without_manual_clock(root, sim):
    server = root.ServerAdd(sim.host, sim.port)
    before = time.time_ns()
    first = server.TimestampGet()
    assert before <= first <= time.time_ns() + 1_000_000_000
    assert server.TimestampGet() > first


def test_control_refuses_bad_requests(control):
    with pytest.raises(ControlError, match="unknown request: reboot"):
        control.request("reboot")
    with pytest.raises(ControlError, match="not a positive number"):
        control.fault("Port.GetMDL", "close", calls=0)
    assert control.request("release-all") == 0


def test_readme_lists_every_control_request(control):
    """The README's control endpoint table names each request the test server
    and the meeting server know."""
    known = set()
    for prefix in ("", "meeting "):
        with pytest.raises(ControlError) as refused:
            control.request(prefix + "reboot")
        known |= set(re.search(r"\(known: ([^)]*)\)", str(refused.value)).group(1).split())
    assert "meeting" in known and "network" in known
    readme = (pathlib.Path(__file__).resolve().parents[2] / "README.md").read_text()
    table = readme.split("| request | effect |", 1)[1].split("\n\n", 1)[0]
    listed = set()
    for row in table.splitlines()[2:]:
        first_cell = row.split(" | ", 1)[0]
        listed.update(item.split()[0] for item in re.findall(r"`([^`]+)`", first_cell))
    listed.discard("...")
    assert known <= listed, sorted(known - listed)
    assert listed <= known, sorted(listed - known)
