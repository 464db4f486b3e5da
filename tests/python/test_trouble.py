"""Scripts in trouble: Ctrl-C while a call waits or fails, a connection lost
during a call, addresses the API refuses, and how its exceptions read.

The Ctrl-C cases run a script in a child interpreter and send it SIGINT, as a
terminal would; they wait in real time and are marked slow."""

import queue
import signal
import subprocess
import sys
import textwrap
import threading
import time

import pytest

import loadspringll as ls
from loadspringll import _loadspring

from conftest import run_python

needs_hooks = pytest.mark.skipif(not hasattr(_loadspring, "_signal_then_raise_for_test"),
                                 reason="module built without LS_PYTHON_TEST_HOOKS")

# How long Ctrl-C may take to reach a waiting script; the library checks every
# 20 ms, the rest is slack for a loaded machine.
INTERRUPT_WITHIN = 1.0

# The start of each child script: a connection to the sim given as arguments,
# a port on it, Ctrl-C raising KeyboardInterrupt (also when the test runner
# ignores SIGINT), and `step`, which says a word and waits for the test's go.
PRELUDE = """
import signal, sys
import loadspringll as ls
signal.signal(signal.SIGINT, signal.default_int_handler)
server = ls.LS().ServerAdd(sys.argv[1], int(sys.argv[2]))
port = server.InterfaceGetByName("trunk-1-1").PortCreate()

def say(*words):
    print(*words, flush=True)

def step(word):
    say(word)
    sys.stdin.readline()
"""


class Script:
    """A child interpreter running PRELUDE and `body` against the sim."""

    def __init__(self, body, sim):
        code = PRELUDE + textwrap.dedent(body)
        self.process = subprocess.Popen([sys.executable, "-c", code, sim.host, str(sim.port)],
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE, text=True)
        # Lines are read by a thread, so that a script that hangs fails the
        # test instead of blocking it.
        self.lines = queue.Queue()
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        for line in self.process.stdout:
            self.lines.put(line.rstrip("\n"))

    def line(self, timeout=20):
        """The script's next line; "" when none came in time."""
        try:
            return self.lines.get(timeout=timeout)
        except queue.Empty:
            return ""

    def go(self):
        self.process.stdin.write("\n")
        self.process.stdin.flush()

    def interrupt(self):
        """Sends SIGINT; the script's next line and how long it took to come."""
        sent = time.monotonic()
        self.process.send_signal(signal.SIGINT)
        line = self.line()
        return line, time.monotonic() - sent

    def finish(self):
        """The exit code and standard error once the script ended."""
        self.process.stdin.close()
        try:
            code = self.process.wait(timeout=30)
        finally:
            if self.process.poll() is None:
                self.process.kill()
                self.process.wait()
        error = self.process.stderr.read()
        self.reader.join()
        self.process.stdout.close()
        self.process.stderr.close()
        return code, error


@pytest.fixture
def script(control_sim):
    started = []

    def start(body):
        started.append(Script(body, control_sim))
        return started[-1]

    yield start
    for child in started:
        if child.process.poll() is None:
            child.process.kill()
            child.process.wait()


@pytest.mark.slow
def test_ctrl_c_interrupts_a_call_waiting_for_a_held_back_reply(script, control):
    child = script("""
        step("ready")
        try:
            port.MDLSet(9000)
            say("returned")
        except KeyboardInterrupt:
            say("interrupted")
        step("again")
        say("mdl", port.MDLGet())
    """)
    assert child.line() == "ready"
    control.fault("Port.SetMDL", "withhold")
    child.go()
    control.wait("Port.SetMDL")
    line, took = child.interrupt()
    assert line == "interrupted"
    assert took < INTERRUPT_WITHIN
    assert child.line() == "again"
    # The abandoned request's reply comes late: it is dropped, and the next
    # call reads its own reply on the same connection.
    assert control.release("Port.SetMDL") == 1
    child.go()
    assert child.line() == "mdl 9000"
    assert child.finish() == (0, "")


@pytest.mark.slow
def test_ctrl_c_interrupts_a_long_wait_between_its_polls(script, control):
    # The request stays Connecting on the sim's manual clock: the wait polls
    # and pauses for ten minutes unless Ctrl-C ends it.
    child = script("""
        client = port.ProtocolHttpClientAdd()
        client.RemoteAddressSet("10.0.0.99")
        client.RequestStart()
        step("ready")
        try:
            client.WaitUntilFinished(600 * 1000000000)
            say("returned")
        except KeyboardInterrupt:
            say("interrupted")
        say("status", ls.ConvertHTTPRequestStatusToString(client.RequestStatusGet()))
    """)
    assert child.line() == "ready"
    control.clear_journal()
    child.go()
    control.wait("HTTP.Client.GetRequestStatus", 3)  # past its first pauses
    line, took = child.interrupt()
    assert line == "interrupted"
    assert took < INTERRUPT_WITHIN
    assert child.line() == "status Connecting"
    assert child.finish() == (0, "")


@pytest.mark.slow
def test_ctrl_c_during_a_dhcp_exchange_that_fails(script, control):
    child = script("""
        port.Layer2EthIISet()
        dhcp = port.Layer3IPv4Set().ProtocolDhcpGet()
        step("ready")
        try:
            dhcp.Perform()
            say("returned")
        except KeyboardInterrupt:
            say("interrupted")
        except ls.DHCPFailed as error:
            say("failed", error)
        step("again")
        say("mdl", port.MDLGet())
    """)
    assert child.line() == "ready"
    # A silent DHCP server: the exchange fails, and its reply is held 800 ms.
    control.request("dhcp-server v4 silence first")
    control.fault("DHCPv4.Perform", "delay", 800)
    child.go()
    control.wait("DHCPv4.Perform")
    line, took = child.interrupt()
    assert line == "interrupted"
    assert took < INTERRUPT_WITHIN
    assert child.line() == "again"
    time.sleep(1.0)  # the failure reply arrives meanwhile and is dropped
    child.go()
    assert child.line().startswith("mdl ")
    assert child.finish() == (0, "")


# Ctrl-C that arrives while a call runs which then fails: the script's own
# handler runs first; when it raises, that is what the script gets (not the
# API error), and nothing is left pending to go off inside str() or repr().
SIGNAL_THEN_FAIL = """
import signal, sys
import loadspringll as ls
from loadspringll import _loadspring
seen = []
if sys.argv[1] == "default":
    signal.signal(signal.SIGINT, signal.default_int_handler)
else:
    signal.signal(signal.SIGINT, lambda *ignored: seen.append("handled"))
try:
    _loadspring._signal_then_raise_for_test(sys.argv[2])
except KeyboardInterrupt:
    print("KeyboardInterrupt")
except ls.LoadspringAPIException as error:
    print(*seen, str(error), repr(error), sep="|")
except RuntimeError as error:
    print(*seen, str(error), sep="|")
print("after")
"""


@needs_hooks
@pytest.mark.parametrize("handler, error, printed", [
    ("default", "DHCPFailed", "KeyboardInterrupt"),
    ("default", "LoadspringServerUnreachable", "KeyboardInterrupt"),
    ("default", "logic_error", "KeyboardInterrupt"),
    ("record", "DHCPFailed", "handled|DHCP failed: test info|DHCPFailed('DHCP failed: test info')"),
    ("record", "logic_error", "handled|std::logic_error: test info"),
])
def test_a_signal_during_a_failing_call_runs_the_scripts_handler(handler, error, printed):
    result = run_python(SIGNAL_THEN_FAIL, handler, error)
    assert (result.returncode, result.stdout, result.stderr) == (0, printed + "\nafter\n", "")


def test_a_connection_lost_during_a_call_names_the_server(control, control_sim, root):
    server = root.ServerAdd(control_sim.host, control_sim.port)
    endpoint = f"127.0.0.1:{control_sim.port}"
    control.fault("Server.GetCurrentTimestamp", "close")
    with pytest.raises(RuntimeError) as pending:
        server.TimestampGet()
    # The request in flight fails with the message layer's own error; a note
    # (printed under it in a traceback) says which server and why.
    assert str(pending.value) == "Morvanta::RPC::MessageProtocol::MessageClient::ConnectionError: ConnectionError"
    assert pending.value.__notes__ == [
        f"Loadspring server {endpoint}: connection lost: the server closed the connection"]
    # Later calls on that connection: unreachable, saying it was lost.
    with pytest.raises(ls.LoadspringServerUnreachable) as later:
        server.TimestampGet()
    assert str(later.value) == f"Connection with the Loadspring server lost: {endpoint}"
    assert later.value.getInfo() == endpoint


@pytest.fixture
def port(control_sim, root):
    server = root.ServerAdd(control_sim.host, control_sim.port)
    port = server.InterfaceGetByName("trunk-1-1").PortCreate()
    port.Layer2EthIISet()
    return port


# Every call that takes an address text, with a text it refuses. Where the
# address is checked here, the error is ConfigError "Bad IP address: ..."; the
# multicast groups and sources keep their parse errors, with a note giving the
# refused text.
BAD_ADDRESSES = [
    ("Layer3IPv4Set", None, lambda l3: l3.IpSet("abc"), ls.ConfigError, "Bad IP address: abc", None),
    ("Layer3IPv4Set", None, lambda l3: l3.GatewaySet("1.2.3"), ls.ConfigError, "Bad IP address: 1.2.3", None),
    ("Layer3IPv6Set", None, lambda l3: l3.GatewaySet("g::1"), ls.ConfigError, "Bad IP address: g::1", None),
    ("Layer3IPv4Set", lambda l3: l3.ProtocolIgmpGet(), lambda igmp: igmp.SessionV2Add("1.2.3"), RuntimeError,
     "Morvanta::IPv4Address::ParseError: IPv4Address.ParseError", "Bad IPv4 address: '1.2.3'"),
    ("Layer3IPv4Set", lambda l3: l3.ProtocolIgmpGet().SessionV3Add("232.0.0.1"),
     lambda session: session.MulticastListen(ls.MulticastSourceFilter_Include, ["10.0.0.1", "10.0.0"]),
     RuntimeError, "Morvanta::IPv4Address::ParseError: IPv4Address.ParseError", "Bad IPv4 address: '10.0.0'"),
    ("Layer3IPv6Set", lambda l3: l3.ProtocolMldGet(), lambda mld: mld.SessionV1Add("1.2.3.4"), RuntimeError,
     "Morvanta::IPv6Address::ParseError: IPv6Address.ParseError", "Bad IPv6 address: '1.2.3.4'"),
]


@pytest.mark.parametrize("layer3, target, call, exception, text, note", BAD_ADDRESSES)
def test_bad_addresses_raise_the_apis_errors(control, port, layer3, target, call, exception, text, note):
    l3 = getattr(port, layer3)()
    subject = target(l3) if target else l3
    control.clear_journal()
    with pytest.raises(exception) as error:
        call(subject)
    assert type(error.value) is exception
    assert str(error.value) == text
    assert getattr(error.value, "__notes__", [None]) == [note]
    assert control.journal() == []  # refused before anything was sent


PUBLIC = ["LoadspringAPIException", "DomainError", "TechnicalError", "ConfigError", "InitializationError",
          "InProgressError", "UnsupportedFeature", "LoadspringServerIncompatible", "LoadspringServerUnreachable",
          "GatherwellUnreachable", "ResponseTimeout", "TCPConnectionAborted", "TCPConnectionResetByPeer",
          "PortNumberAlreadyUsed", "AddressResolutionFailed", "DHCPFailed", "RouterRequired",
          "RouterSolicitationFailed", "TCPAlreadyConnected", "TCPConnectionRefused", "TCPConnectionTimeout"]


@pytest.mark.parametrize("name", PUBLIC)
def test_exceptions_read_like_pythons_own(name):
    cls = getattr(ls, name)
    error = cls("7")
    message = error.getMessage()
    assert str(error) == error.args[0] == message and error.args == (message,)
    assert repr(error) == f"{name}({message!r})"
    # Each class says when it is raised.
    doc = (cls.__doc__ or "").strip()
    assert doc.startswith("Raised " if name != "LoadspringAPIException" else "Base of every error")
    assert "proxy" not in doc
    # args can be replaced, as on any exception.
    error.args = ("other",)
    assert error.args == ("other",) and str(error) == message


@needs_hooks
def test_raised_exceptions_carry_their_message_in_args():
    with pytest.raises(ls.ConfigError) as error:
        _loadspring._raise_for_test("ParseEnumException")
    assert error.value.args == ("Failed to parse enum string: test info",)
    assert repr(error.value) == "ConfigError('Failed to parse enum string: test info')"
    # And a traceback shows the class and the message, as Python prints its own.
    result = run_python("from loadspringll import _loadspring\n_loadspring._raise_for_test('DHCPFailed')")
    assert result.stderr.rstrip().splitlines()[-1] == "loadspringll.loadspring.DHCPFailed: DHCP failed: test info"
