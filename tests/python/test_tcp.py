"""The TCP enumerations from a script: the connection state parses exactly,
the congestion avoidance algorithm in any letter case, each with its own
refusal."""

import pytest


@pytest.mark.parametrize("convert,parse,value,text,accepted,refused,error", [
    ("ConvertTCPConnectionStateToString", "ParseTCPConnectionStateFromString",
     "TCPConnectionState_SYN_RECEIVED", "SYN_RECEIVED", [], "syn_received",
     "Failed to parse enum string: syn_received"),
    ("ConvertTCPCongestionAvoidanceAlgorithmToString", "ParseTCPCongestionAvoidanceAlgorithmFromString",
     "TCPCongestionAvoidanceAlgorithm_SackWithCubic", "sack-with-cubic", ["SACK-with-Cubic"], "Sack-With-Cubic ",
     "Invalid TCP congestion avoidance algorithm: Sack-With-Cubic "),
])
def test_tcp_enumerations_convert_both_ways(ls, convert, parse, value, text, accepted, refused, error):
    assert getattr(ls, convert)(getattr(ls, value)) == text
    for given in [text] + accepted:
        assert getattr(ls, parse)(given) == getattr(ls, value)
    with pytest.raises(ls.ConfigError) as raised:
        getattr(ls, parse)(refused)
    assert error in str(raised.value)


def test_tcp_enumeration_constants_and_their_range(ls):
    assert ls.TCPCongestionAvoidanceAlgorithm__None == 0
    assert ls.ConvertTCPCongestionAvoidanceAlgorithmToString(ls.TCPCongestionAvoidanceAlgorithm__None) == "none"
    assert not hasattr(ls, "TCPCongestionAvoidanceAlgorithm_None")
    # A value outside the table is no script error class of its own.
    with pytest.raises(RuntimeError, match="API::TCPConnectionState: 12"):
        ls.ConvertTCPConnectionStateToString(12)
