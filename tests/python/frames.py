"""Frames the traffic tests send, as hex text: Ethernet II with the IPv4 type,
from 02:02:02:02:02:02, the rest zero."""


def ethernet(destination, size):
    """A frame of `size` bytes to the `destination` MAC (12 hex digits)."""
    return destination + "02" * 6 + "0800" + "00" * (size - 14)


UNICAST_100 = ethernet("001122334455", 100)
BROADCAST_60 = ethernet("ff" * 6, 60)
