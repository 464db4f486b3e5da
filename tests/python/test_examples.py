"""The example scripts a script author starts from, run against loadspring-sim
as a user would run them (the access and capture examples have their own
tests beside their areas', and the install check runs the quick start from
an installed package)."""

import re
import subprocess
import sys
from pathlib import Path

import pytest

EXAMPLES = Path(__file__).resolve().parents[2] / "examples"


def run_example(script, *args):
    return subprocess.run([sys.executable, str(EXAMPLES / script), *map(str, args)], capture_output=True,
                          text=True, timeout=60)


@pytest.mark.parametrize("script, expected", [
    ("quickstart.py", ["connected to "]),
    ("stream_demo.py", ["counters agree"]),
    ("triggers.py", ["a bad filter is refused: Bad filter", "every frame        100 frames,   7000 bytes",
                     "ether broadcast     50 frames,   3000 bytes", "counts as sent"]),
    ("latency.py", ["tagged frames: 50 received, latency minimum ", "all frames: 100 received, 50 with a time tag, "
                    "50 without"]),
    ("multicast.py", ["IGMPv2 235.0.0.1: 1 report sent; the protocol sent 1", "from 2001:db8::1, 2001:db8::2: 1 "
                      "listener report sent", "after the leave: 2 messages sent in all"]),
    ("http_demo.py", ["GET http://10.0.0.1:8080/index.html from ", "client status Finished", "client TCP        CLOSED",
                      "history, one sample every 0.5 s:", "both ends agree"]),
    ("http_multi.py", ["flow Finished", "client: 10000000 bytes sent,        0 received, 10 connections, 10 sessions "
                       "finished", "server:        0 bytes sent, 10000000 received, 10 connections, 10 sessions "
                       "finished", "round trip 200 us on average", "in 0.2 s:  4000000 bytes sent, 4 sessions "
                       "finished", "both ends agree"]),
    ("ping.py", ["ping 10.0.0.2 (identifier ", "56 data bytes): 1 sent, 1 answered",
                 "after a loop of 5, 0.2 s apart: 6 sent, 6 answered", "the target saw 6 requests",
                 "(hop limit 128): 1 sent, 1 answered", "every request answered"]),
    ("tunnel_telnet.py", ["sent 281 bytes, 281 came back unchanged", ": ESTABLISHED",
                          "received \"echo wie geht's? \N{EURO SIGN}\\r\\n\"", "every byte came back"]),
    ("meeting_demo.py", ["scenario running: True", "device stream sent 50 frames; the port's trigger "
                         "(udp dst port 5000) counted 50", "+0.25 s: wlan0 SimNet RSSI ",
                         "the port counted every frame"]),
])
def test_example_runs_against_the_sim(sim, script, expected):
    result = run_example(script, sim.host, sim.port, *([sim.meeting_port] if script == "meeting_demo.py" else []))
    assert (result.returncode, result.stderr) == (0, "")
    for text in expected:
        assert text in result.stdout, result.stdout


def test_the_http_examples_intervals_add_up_to_the_total(sim):
    result = run_example("http_demo.py", sim.host, sim.port)
    assert result.returncode == 0, result.stderr
    rows = [tuple(map(int, row)) for row in re.findall(r"(\d+) bytes in the interval, +(\d+) in all", result.stdout)]
    assert len(rows) >= 4, result.stdout
    assert sum(interval for interval, _ in rows) == rows[-1][1], result.stdout


@pytest.mark.parametrize("script", ["quickstart.py", "stream_demo.py", "triggers.py", "latency.py", "multicast.py",
                                    "access.py", "http_demo.py", "http_multi.py", "ping.py", "tunnel_telnet.py",
                                    "meeting_demo.py"])
def test_example_says_when_the_server_is_unreachable(script):
    result = run_example(script, "127.0.0.1", "1")
    assert result.returncode == 1
    assert result.stderr.startswith("cannot reach the test server: ")


def test_the_meeting_example_says_when_the_meeting_server_is_unreachable(sim):
    result = run_example("meeting_demo.py", sim.host, sim.port, "1")
    assert result.returncode == 1
    assert result.stderr.startswith("cannot reach the meeting server: ")
