"""HTTP clients from a script: a request to an address nobody listens on
connects for one round trip and is refused, on the manual clock and in real
time; a client taken out of its port leaves its groups and its handle is
stale."""

import pytest

SECOND = 1000000000


def test_a_request_to_nobody_is_refused_after_one_round_trip(root, control, control_sim, ls):
    server = root.ServerAdd(control_sim.host, control_sim.port)
    client = server.InterfaceGetByName("trunk-1-1").PortCreate().ProtocolHttpClientAdd()
    assert client.RequestStatusGet() == ls.HTTPRequestStatus_Configuration
    with pytest.raises(ls.ConfigError, match="Invalid action for state: Configuration"):
        client.WaitUntilFinished(SECOND)
    client.RequestStart()
    assert client.RequestStatusGet() == ls.HTTPRequestStatus_Connecting
    assert client.WaitUntilConnected(0) is False
    control.advance(SECOND)
    assert client.HasError() and client.FinishedGet()
    assert client.ErrorMessageGet().startswith("TCP connection refused")
    with pytest.raises(ls.TechnicalError, match="Technical error: Error"):
        client.WaitUntilConnected(SECOND)
    with pytest.raises(ls.TCPConnectionRefused):
        client.WaitUntilFinished(SECOND)
    assert ls.ConvertHTTPRequestStatusToString(client.RequestStatusGet()) == "Error"


def test_the_waits_see_the_refusal_in_real_time(root, server, ls):
    port = server.InterfaceGetByName("trunk-1-1").PortCreate()
    client = port.ProtocolHttpClientAdd()
    client.RequestStart()
    with pytest.raises(ls.TCPConnectionRefused):
        client.WaitUntilFinished(5 * SECOND)
    server.PortDestroy(port)


def test_a_removed_client_leaves_its_group_and_its_handle_is_stale(root, server, ls):
    port = server.InterfaceGetByName("trunk-1-1").PortCreate()
    client = port.ProtocolHttpClientAdd()
    group = root.ScheduleGroupCreate()
    group.MembersAdd(client)
    assert group.MembersLengthGet() == 1
    assert [c.ClientIdGet() for c in port.ProtocolHttpClientGet()] == [client.ClientIdGet()]
    port.ProtocolHttpClientRemove(client)
    assert group.MembersLengthGet() == 0
    with pytest.raises(ReferenceError):
        client.RequestStatusGet()
    server.PortDestroy(port)


@pytest.mark.parametrize("convert,parse,value,text", [
    ("ConvertHTTPRequestMethodToString", "ParseHTTPRequestMethodFromString", "HTTPRequestMethod_Put", "PUT"),
    ("ConvertHTTPRequestStatusToString", "ParseHTTPRequestStatusFromString", "HTTPRequestStatus_Running", "Running"),
    ("ConvertHTTPRequestTypeToString", "ParseHTTPRequestTypeFromString", "HTTPRequestType_Duration", "Duration"),
])
def test_request_enumerations_convert_both_ways(ls, convert, parse, value, text):
    assert getattr(ls, convert)(getattr(ls, value)) == text
    assert getattr(ls, parse)(text.lower()) == getattr(ls, value)
    with pytest.raises(ls.ConfigError):
        getattr(ls, parse)(" " + text)
