"""What a new user meets first: the package version, connecting to something
that is not a test server, and the simulated server's command line and stop
signals."""

import re
import signal
import subprocess

import pytest

import loadspringll as ls

from conftest import _program


def _start_sim(**popen):
    """loadspring-sim on free ports; returns the process and its two listener lines."""
    process = subprocess.Popen([_program("LS_SIM", "loadspring-sim"), "--port", "0", "--meeting-port", "0"],
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, **popen)
    lines = [process.stdout.readline().split(), process.stdout.readline().split()]
    assert [line[0] for line in lines] == ["test-server", "meeting-server"], lines
    return process, [line[1] for line in lines]


def _stop(process, signal_number=signal.SIGTERM):
    process.send_signal(signal_number)
    try:
        return process.wait(timeout=10)
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
        process.stdout.close()
        process.stderr.close()


def test_version_is_the_library_version():
    assert re.fullmatch(r"\d+\.\d+\.\d+", ls.__version__)
    assert ls.__version__ == ls.LS().APIVersionGet()


def test_connecting_to_the_meeting_server_port_names_the_missing_command_and_keeps_nothing(root):
    process, (_, meeting) = _start_sim()
    try:
        host, port = meeting.rsplit(":", 1)
        with pytest.raises(ls.UnsupportedFeature) as error:
            root.ServerAdd(host, int(port))
        assert error.value.getMessage() == (
            f"Feature not supported by Loadspring server: Server.GetInterfaces, needed to connect, is not offered "
            f"by {meeting} (not a test server, or one too old for this client)")
        assert root.ServerCount() == 0
    finally:
        assert _stop(process) == 0


def test_sim_help_and_bad_arguments():
    sim = _program("LS_SIM", "loadspring-sim")
    shown = subprocess.run([sim, "--help"], capture_output=True, text=True, timeout=10)
    assert (shown.returncode, shown.stderr) == (0, "")
    assert shown.stdout.startswith("usage: loadspring-sim [--bind ADDR] [--port N] [--meeting-port N] [--control-port N] [--manual-clock]\n")
    assert "--meeting-port N" in shown.stdout and "SIGTERM" in shown.stdout
    refused = subprocess.run([sim, "--bogus"], capture_output=True, text=True, timeout=10)
    assert (refused.returncode, refused.stdout) == (2, "")
    assert refused.stderr.startswith("loadspring-sim: unknown argument: --bogus\nusage: loadspring-sim")


@pytest.mark.parametrize("arguments, message", [
    (["--bind", "999.1.1.1"], "loadspring-sim: not an IP address for --bind: 999.1.1.1\n"),
    (["--port", "--meeting-port", "0"], "loadspring-sim: --port needs a value (got the option --meeting-port)\n"),
    (["--meeting-port", "70000"], "loadspring-sim: not a port number for --meeting-port: 70000\n"),
], ids=["bind", "missing-value", "port"])
def test_sim_names_the_argument_it_cannot_use(arguments, message):
    refused = subprocess.run([_program("LS_SIM", "loadspring-sim"), *arguments], capture_output=True, text=True,
                             timeout=10)
    assert (refused.returncode, refused.stdout) == (2, "")
    assert refused.stderr.startswith(message + "usage: loadspring-sim")


def test_sim_names_the_port_it_cannot_listen_on():
    process, (test_server, _) = _start_sim()
    try:
        host, port = test_server.rsplit(":", 1)
        second = subprocess.run([_program("LS_SIM", "loadspring-sim"), "--port", port, "--meeting-port", "0"],
                                capture_output=True, text=True, timeout=10)
        assert second.returncode == 1
        assert second.stderr.startswith(f"loadspring-sim: cannot listen for the test server on {host}:{port}: ")
        assert "in use" in second.stderr
    finally:
        assert _stop(process) == 0


def _ignore_stop_signals():
    # As a shell starts a background job: SIGINT (and here SIGTERM) ignored.
    signal.signal(signal.SIGINT, signal.SIG_IGN)
    signal.signal(signal.SIGTERM, signal.SIG_IGN)


@pytest.mark.parametrize("signal_number", [signal.SIGINT, signal.SIGTERM], ids=["SIGINT", "SIGTERM"])
@pytest.mark.parametrize("inherited", ["default", "ignored"])
def test_sim_stops_on_each_stop_signal(signal_number, inherited):
    process, _ = _start_sim(preexec_fn=_ignore_stop_signals if inherited == "ignored" else None)
    assert _stop(process, signal_number) == 0


def test_rpc_demo_counts_the_commands_unless_asked_for_the_list(sim):
    demo = _program("LS_RPC_DEMO", "rpc-demo")
    brief = subprocess.run([demo, sim.host, str(sim.port)], capture_output=True, text=True, timeout=60)
    assert (brief.returncode, brief.stderr) == (0, "")
    first, timing = brief.stdout.splitlines()
    count = int(re.fullmatch(rf"{re.escape(sim.host)}:{sim.port} offers (\d+) commands "
                             r"\(rpc-demo --list HOST PORT names them\)", first).group(1))
    assert timing.startswith("200 round trips: median ")
    listed = subprocess.run([demo, "--list", sim.host, str(sim.port)], capture_output=True, text=True, timeout=60)
    lines = listed.stdout.splitlines()
    assert lines[0] == f"Commands of {sim.host}:{sim.port} ({count}):"
    assert len(lines) == count + 2 and "  Port.Create" in lines
