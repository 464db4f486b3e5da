"""Fixtures of the Python binding tests.

The package is imported from the build tree (PYTHONPATH=<build>/python, set by
CTest). The simulated servers are the built programs named by LS_SIM
(loadspring-sim) and LS_USERS_SIM (a variant whose interfaces have users);
without those variables they are looked up in <repo>/build.
"""

import os
import signal
import subprocess
import sys
from pathlib import Path

import pytest

REPO = Path(__file__).resolve().parents[2]


def _program(variable, name):
    path = os.environ.get(variable) or str(REPO / "build" / name)
    if not os.access(path, os.X_OK):
        pytest.skip(f"{name} not built ({variable} unset and {path} missing)")
    return path


class RunningSim:
    """A simulated server process; `host` and `port` of its test server."""

    def __init__(self, command):
        self.process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                         text=True)
        line = self.process.stdout.readline()
        if not line.startswith("test-server "):
            self.stop()
            raise RuntimeError(f"{command[0]} did not start: {line!r} {self.process.stderr.read()!r}")
        self.host, port = line.split()[1].rsplit(":", 1)
        self.port = int(port)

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


@pytest.fixture(scope="session")
def users_sim():
    running = RunningSim([_program("LS_USERS_SIM", "python/ls-users-sim")])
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


@pytest.fixture
def server(root, sim):
    return root.ServerAdd(sim.host, sim.port)


def run_python(code, *args, timeout=60):
    """Runs `code` in a new interpreter (for what ends the process-wide root)."""
    return subprocess.run([sys.executable, "-c", code, *map(str, args)], capture_output=True,
                          text=True, timeout=timeout)
