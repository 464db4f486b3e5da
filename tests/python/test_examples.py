"""The example scripts a script author starts from, run against loadspring-sim
as a user would run them (the access and capture examples have their own
tests beside their areas', and the install check runs the quick start from
an installed package)."""

import subprocess
import sys
from pathlib import Path

import pytest

EXAMPLES = Path(__file__).resolve().parents[2] / "examples"


@pytest.mark.parametrize("script, expected", [
    ("quickstart.py", ["connected to "]),
    ("stream_demo.py", ["counters agree"]),
    ("triggers.py", ["a bad filter is refused: Bad filter", "every frame        100 frames,   7000 bytes",
                     "ether broadcast     50 frames,   3000 bytes", "counts as sent"]),
    ("latency.py", ["tagged frames: 50 received, latency minimum ", "all frames: 100 received, 50 with a time tag, "
                    "50 without"]),
    ("multicast.py", ["IGMPv2 235.0.0.1: 1 report sent; the protocol sent 1", "from 2001:db8::1, 2001:db8::2: 1 "
                      "listener report sent", "after the leave: 2 messages sent in all"]),
])
def test_example_runs_against_the_sim(sim, script, expected):
    result = subprocess.run([sys.executable, str(EXAMPLES / script), sim.host, str(sim.port)], capture_output=True,
                            text=True, timeout=60)
    assert (result.returncode, result.stderr) == (0, "")
    for text in expected:
        assert text in result.stdout, result.stdout


@pytest.mark.parametrize("script", ["quickstart.py", "stream_demo.py", "triggers.py", "latency.py", "multicast.py", "access.py"])
def test_example_says_when_the_server_is_unreachable(script):
    result = subprocess.run([sys.executable, str(EXAMPLES / script), "127.0.0.1", "1"], capture_output=True,
                            text=True, timeout=60)
    assert result.returncode == 1
    assert result.stderr.startswith("cannot reach the test server: ")
