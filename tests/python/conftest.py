"""Fixtures of the Python binding tests.

The package is imported from the build tree (PYTHONPATH=<build>/python, set by
CTest). The simulated servers are the built programs named by LS_SIM
(loadspring-sim) and LS_USERS_SIM (a variant whose interfaces have users);
without those variables they are looked up in <repo>/build.
"""

import json
import os
import signal
import socket
import subprocess
import sys
from pathlib import Path

import pytest

REPO = Path(__file__).resolve().parents[2]


def pytest_configure(config):
    config.addinivalue_line("markers", "slow: waits in real time; CTest runs these as pytest-slow (label slow)")


def _program(variable, name):
    path = os.environ.get(variable) or str(REPO / "build" / name)
    if not os.access(path, os.X_OK):
        pytest.skip(f"{name} not built ({variable} unset and {path} missing)")
    return path


class RunningSim:
    """A simulated server process; `host` and `port` of its test server,
    `meeting_port` of its meeting server, and `control_port` of its control
    endpoint when `control` started one."""

    def __init__(self, command, control=False, meeting=True):
        self.process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                         text=True)
        line = self.process.stdout.readline()
        if not line.startswith("test-server "):
            self.stop()
            raise RuntimeError(f"{command[0]} did not start: {line!r} {self.process.stderr.read()!r}")
        self.host, port = line.split()[1].rsplit(":", 1)
        self.port = int(port)
        self.meeting_port = None
        if meeting:
            line = self.process.stdout.readline()
            if not line.startswith("meeting-server "):
                self.stop()
                raise RuntimeError(f"{command[0]} printed no meeting server: {line!r}")
            self.meeting_port = int(line.split()[1].rsplit(":", 1)[1])
        self.control_port = None
        while control and self.control_port is None:
            line = self.process.stdout.readline()
            if not line:
                self.stop()
                raise RuntimeError(f"{command[0]} printed no control port")
            if line.startswith("control "):
                self.control_port = int(line.split()[1].rsplit(":", 1)[1])

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.process.stdout.close()
        self.process.stderr.close()


@pytest.fixture(scope="session")
def sim():
    running = RunningSim([_program("LS_SIM", "loadspring-sim"), "--port", "0", "--meeting-port", "0"])
    yield running
    running.stop()


class ControlError(Exception):
    """A request the control endpoint refused; the text is its reason."""


class SimControl:
    """A client of the control endpoint of loadspring-sim (--control-port):
    one request line out, one reply line back ("ok", "ok JSON", "error TEXT").
    See sim/core/ControlEndpoint.h for the requests."""

    def __init__(self, port, host="127.0.0.1"):
        self._socket = socket.create_connection((host, port), timeout=30)
        self._file = self._socket.makefile("rw", encoding="utf-8", newline="\n")

    def close(self):
        self._file.close()
        self._socket.close()

    def request(self, line):
        self._file.write(line + "\n")
        self._file.flush()
        reply = self._file.readline().rstrip("\n")
        if reply.startswith("error "):
            raise ControlError(reply[len("error "):])
        if reply == "ok":
            return None
        if not reply.startswith("ok "):
            raise ControlError(f"unexpected reply {reply!r}")
        return json.loads(reply[len("ok "):])

    def journal(self, command=""):
        return self.request(f"journal {command}".rstrip())

    def clear_journal(self):
        self.request("clear-journal")

    def wait(self, command, count=1, timeout_ms=10000):
        return self.request(f"wait {command} {count} {timeout_ms}")

    def fault(self, command, kind, *arguments, calls=1):
        """kind: error TYPES TEXT | code CODE [TREE] | raw TREE | delay MS | withhold | close;
        calls: how many of the next calls, or "*" for all."""
        self.request(" ".join(["fault", command, str(calls), kind, *map(str, arguments)]))

    def error(self, command, type_names, message, calls=1):
        """An error reply with the chain of type names (base first)."""
        self.fault(command, "error", ",".join(type_names), message, calls=calls)

    def clear_faults(self):
        self.request("clear-faults")

    def release(self, command):
        return self.request(f"release {command}")

    def hide(self, command):
        self.request(f"hide {command}")

    def hide_batch(self, hide=True):
        self.request("hide-batch " + ("on" if hide else "off"))

    def clock(self):
        return self.request("clock")

    def advance(self, nanoseconds):
        return self.request(f"advance {nanoseconds}")

    def inject_frame(self, port_id, hex_bytes, bad_crc=False):
        """Port `port_id` receives the frame now (bytes without the CRC, as hex)."""
        self.request(f"inject-frame {port_id} {hex_bytes}" + (" bad-crc" if bad_crc else ""))

    def capture_fill(self, capture_id, count, size=60):
        """Capture `capture_id` keeps `count` frames of `size` bytes now."""
        self.request(f"capture-fill {capture_id} {count} {size}")

    @staticmethod
    def snapshot(unicast=None, broadcast=None):
        """A port receive sample as a tree: counter id -> value per map."""
        def counter_map(counters):
            counters = counters or {}
            ids = ", ".join(str(i) for i in counters)
            values = ", ".join(str(v) for v in counters.values())
            return f"[INT32[{ids}], INT64[{values}]]"
        return f"[{counter_map(unicast)}, {counter_map(broadcast)}]"


@pytest.fixture
def control_sim():
    """A loadspring-sim of the test's own with its control endpoint and a manual clock."""
    running = RunningSim([_program("LS_SIM", "loadspring-sim"), "--port", "0", "--meeting-port", "0",
                          "--control-port", "0", "--manual-clock"], control=True)
    yield running
    running.stop()


@pytest.fixture
def control(control_sim):
    client = SimControl(control_sim.control_port)
    yield client
    client.close()


@pytest.fixture(scope="session")
def users_sim():
    running = RunningSim([_program("LS_USERS_SIM", "python/ls-users-sim")], meeting=False)
    yield running
    running.stop()


@pytest.fixture
def ls():
    import loadspringll
    return loadspringll


@pytest.fixture
def root(ls):
    """The process-wide root; every connection a test adds is removed after it."""
    root = ls.LS()
    yield root
    ls.LS().ServerRemoveAll()
    ls.LS().GatherwellRemoveAll()


@pytest.fixture
def server(root, sim):
    return root.ServerAdd(sim.host, sim.port)


@pytest.fixture
def meeting(root, sim):
    """A connection to the meeting server of loadspring-sim."""
    return root.GatherwellAdd(sim.host, sim.meeting_port)


def run_python(code, *args, timeout=60):
    """Runs `code` in a new interpreter (for what ends the process-wide root)."""
    return subprocess.run([sys.executable, "-c", code, *map(str, args)], capture_output=True,
                          text=True, timeout=timeout)
