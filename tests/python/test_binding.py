"""The binding surface: module set-up, constants, cvar, containers, exception
translation and argument conversion errors."""

import ctypes

import pytest

import loadspringll as ls
from loadspringll import _loadspring

from conftest import run_python

# ---------------------------------------------------------------------------
# Module


def test_module_is_created_from_its_definition_by_the_interpreter():
    # Multi-phase initialisation: the entry point hands back the module
    # definition, and the module is named after its import spec.
    entry = ctypes.PyDLL(_loadspring.__file__).PyInit__loadspring
    entry.restype = ctypes.c_void_p  # a borrowed PyModuleDef, not a module
    definition = entry()
    object_type = ctypes.c_void_p.from_address(definition + ctypes.sizeof(ctypes.c_ssize_t)).value
    assert object_type == ctypes.addressof(ctypes.c_char.in_dll(ctypes.pythonapi, "PyModuleDef_Type"))
    assert _loadspring.__name__ == "loadspringll._loadspring"
    assert _loadspring.__doc__ is None


# The module constants in their order (cvar after the first four).
EXPECTED_CONSTANTS = [
    ("MORVANTA_ARCHLIB_HAVE_COMPAT_WARNINGS", 0),
    ("MORVANTA_COMPAT_HAS_CXX0X", 0),
    ("MORVANTA_COMPAT_HAS_CPP0X", 0),
    ("MORVANTA_COMPAT_HAS_CXX11", 0),
    ("ResultDataType_Cumulative", 0),
    ("ResultDataType_Interval", 1),
    ("FrameTagType_TimeStamp", 0),
    ("FrameTagType_SequenceNumber", 1),
    ("TimeStampFormat_Microseconds", 0),
    ("TimeStampFormat_Microseconds_CRC", 1),
    ("TimeStampFormat_TenNanoseconds", 2),
    ("SequenceNumberFormat_SequenceNumber_0", 0),
    ("SequenceNumberFormat_SequenceNumber_0_CRC", 1),
    ("LinkStatus_Offline", 0),
    ("LinkStatus_Online", 1),
    ("LinkStatus_Unplugged", 2),
    ("LinkStatus_Unknown", 3),
    ("LinkType_Ethernet", 0),
    ("LinkType_USB", 1),
    ("PhysicalInterfaceType_Trunk", 0),
    ("PhysicalInterfaceType_NonTrunk", 1),
    ("PhysicalInterfaceType_NonTrunkUSB", 2),
    ("IGMPVersion_IGMPv1", 1),
    ("IGMPVersion_IGMPv2", 2),
    ("IGMPVersion_IGMPv3", 3),
    ("MLDVersion_MLDv1", 1),
    ("MLDVersion_MLDv2", 2),
    ("MulticastSourceFilter_Exclude", 0),
    ("MulticastSourceFilter_Include", 1),
    ("RetransmissionPolicy_Unknown", 0),
    ("RetransmissionPolicy_RfcSuggested", 1),
    ("RetransmissionPolicy_FixedTiming", 2),
    ("TimeUnit_Seconds", 0),
    ("TimeUnit_Milliseconds", 1),
    ("TimeUnit_Microseconds", 2),
    ("TimeUnit_Nanoseconds", 3),
    ("DescriptionFormat_PlainText", 0),
    ("Loadspring_DefaultTimeout", 10000000000),
    ("StreamRuntimeStatus_transmit_error_status_UNKNOWN", -1),
    ("StreamRuntimeStatus_transmit_error_status_NONE", 0),
    ("StreamRuntimeStatus_transmit_error_status_OUT_OF_RESOURCES", 1),
    ("StreamRuntimeStatus_transmit_error_source_UNKNOWN", -1),
    ("StreamRuntimeStatus_transmit_error_source_NONE", 0),
    ("StreamRuntimeStatus_transmit_error_source_INTERFACE_HARDWARE", 1),
    ("StreamRuntimeStatus_transmit_error_source_SCHEDULING_CONFLICT", 2),
    ("StreamRuntimeStatus_transmit_error_source_TXUSER", 3),
    ("StreamRuntimeStatus_transmit_status_UNKNOWN", -1),
    ("StreamRuntimeStatus_transmit_status_INACTIVE", 0),
    ("StreamRuntimeStatus_transmit_status_ACTIVE", 1),
    ("TCPConnectionState_CLOSED", 1),
    ("TCPConnectionState_LISTEN", 2),
    ("TCPConnectionState_SYN_RECEIVED", 3),
    ("TCPConnectionState_SYN_SENT", 4),
    ("TCPConnectionState_ESTABLISHED", 5),
    ("TCPConnectionState_FIN_WAIT_1", 6),
    ("TCPConnectionState_FIN_WAIT_2", 7),
    ("TCPConnectionState_CLOSING", 8),
    ("TCPConnectionState_CLOSE_WAIT", 9),
    ("TCPConnectionState_LAST_ACK", 10),
    ("TCPConnectionState_TIME_WAIT", 11),
    ("TCPCongestionAvoidanceAlgorithm__None", 0),
    ("TCPCongestionAvoidanceAlgorithm_NewReno", 1),
    ("TCPCongestionAvoidanceAlgorithm_NewRenoWithCubic", 2),
    ("TCPCongestionAvoidanceAlgorithm_Sack", 3),
    ("TCPCongestionAvoidanceAlgorithm_SackWithCubic", 4),
    ("HTTPRequestMethod_Undefined", 0),
    ("HTTPRequestMethod_Options", 1),
    ("HTTPRequestMethod_Get", 2),
    ("HTTPRequestMethod_Head", 3),
    ("HTTPRequestMethod_Post", 4),
    ("HTTPRequestMethod_Put", 5),
    ("HTTPRequestMethod_Delete", 6),
    ("HTTPRequestMethod_Trace", 7),
    ("HTTPRequestStatus_Configuration", 0),
    ("HTTPRequestStatus_Scheduled", 1),
    ("HTTPRequestStatus_Connecting", 2),
    ("HTTPRequestStatus_Running", 3),
    ("HTTPRequestStatus_Finished", 4),
    ("HTTPRequestStatus_Stopped", 5),
    ("HTTPRequestStatus_Error", 6),
    ("HTTPMultiClientStatus_Configuration", 0),
    ("HTTPMultiClientStatus_Scheduled", 1),
    ("HTTPMultiClientStatus_Running", 2),
    ("HTTPMultiClientStatus_Finished", 3),
    ("HTTPMultiClientStatus_Stopped", 4),
    ("HTTPRequestType_Size", 0),
    ("HTTPRequestType_Duration", 1),
    ("HTTPSessionInfo_Role_Client", 0),
    ("HTTPSessionInfo_Role_Server", 1),
    ("HTTPMultiServerStatus_Stopped", 0),
    ("HTTPMultiServerStatus_Started", 1),
    ("HTTPClient_RequestStartType_Direct", 0),
    ("HTTPClient_RequestStartType_Scheduled", 1),
    ("HTTPServerStatus_Running", 0),
    ("HTTPServerStatus_Stopped", 1),
    ("HTTPServerStatus_Error", 2),
    ("HTTPServerStatus_Unknown", 3),
    ("EthernetEncoding_SNAP", 0),
    ("EthernetEncoding_DIX", 1),
    ("PPPoEStatus_Initial", 0),
    ("PPPoEStatus_Discovering", 1),
    ("PPPoEStatus_Requesting", 2),
    ("PPPoEStatus_SessionActive", 3),
    ("PPPoEStatus_Terminated", 4),
    ("ModifierType_GrowingSize", 0),
    ("ModifierType_RandomSize", 1),
    ("ModifierType_MultiBurst", 2),
    ("ModifierType_NormalDistributionTiming", 3),
    ("FrameSizeModifier_DEFAULT_MIN_SIZE", 60),
    ("FrameSizeModifier_DEFAULT_MAX_SIZE", 1514),
    ("FrameSizeModifierGrowing_DEFAULT_ITERATION", 1),
    ("FrameSizeModifierGrowing_DEFAULT_STEP_SIZE", 1),
    ("LoadspringPortResultRxData_CounterType_RxBroadcast", 0),
    ("LoadspringPortResultRxData_CounterType_RxUnicast", 1),
    ("LoadspringPortResultRxData_CounterType_RxAll", 2),
    ("ScheduleGroupStatus_Configuration", 0),
    ("ScheduleGroupStatus_Prepared", 1),
    ("ScheduleGroupStatus_Started", 2),
    ("ScheduleGroupStatus_Stopped", 3),
    ("ScheduleGroupStatus_Error", 4),
    ("LogLevel_Debug", 0),
    ("LogLevel_Info", 1),
    ("LogLevel_Warning", 2),
    ("LogLevel_Error", 3),
    ("LogLevel_Critical", 4),
    ("DeviceStatus_Unavailable", 0),
    ("DeviceStatus_Available", 1),
    ("DeviceStatus_Reserved", 2),
    ("DeviceStatus_Starting", 3),
    ("DeviceStatus_Running", 4),
    ("CapabilityValue_Type_BOOLEAN", 0),
    ("CapabilityValue_Type_INTEGER", 1),
    ("CapabilityValue_Type_STRING", 2),
    ("DeviceOsType_Android", 0),
    ("DeviceOsType_iOS", 1),
    ("DeviceOsType_OSx", 2),
    ("DeviceOsType_Linux", 3),
    ("DeviceOsType_Windows", 4),
    ("DeviceOsType_Unknown", 5),
    ("NetworkInterfaceType_Unknown", 0),
    ("NetworkInterfaceType_Loopback", 1),
    ("NetworkInterfaceType_Ethernet", 2),
    ("NetworkInterfaceType_WiFi", 3),
    ("WiFiLinkState_Unknown", 0),
    ("WiFiLinkState_Invalid", 1),
    ("WiFiLinkState_Unassociated", 2),
    ("WiFiLinkState_Idle", 3),
    ("WiFiLinkState_Active", 4),
    ("WiFiBand_Unknown", 0),
    ("WiFiBand_Band_2_4_GHz", 1),
    ("WiFiBand_Band_5_GHz", 2),
    ("WiFiBand_Band_6_GHz", 3),
    ("WiFiBand_Band_60_GHz", 4),
]


def test_constants_are_set_in_order_with_cvar_after_the_compat_flags():
    entries = [(name, value) for name, value in vars(_loadspring).items()
               if name == "cvar" or type(value) is int]
    names = [name for name, _ in entries]
    assert names.index("cvar") == 4
    del entries[4]
    assert entries == EXPECTED_CONSTANTS


@pytest.mark.parametrize("name,value", [
    ("TimeUnit_Microseconds", 2),
    ("Loadspring_DefaultTimeout", 10000000000),
    ("ScheduleGroupStatus_Error", 4),
    ("CapabilityValue_Type_STRING", 2),
    ("LinkStatus_Unknown", 3),
])
def test_constants_reach_the_package(name, value):
    assert getattr(ls, name) == value


def test_enumerators_have_no_other_constants():
    # Only the table's names: no SWIG-style duplicates such as CapabilityValue_BOOLEAN.
    assert not hasattr(_loadspring, "CapabilityValue_BOOLEAN")
    assert not hasattr(_loadspring, "LoadspringLogger_ERROR")
    assert not hasattr(_loadspring, "Loadspring_kDefaultTimeout")


CVAR = [
    ("MAX_U_INT16", 65535),
    ("MAX_U_INT32", 4294967295),
    ("MAX_U_INT64", 18446744073709551615),
    ("MAX_INT16", 65535),
    ("MAX_INT32", 2147483647),
    ("MAX_INT64", 9223372036854775807),
]


@pytest.mark.parametrize("name,value", CVAR)
def test_cvar_values_are_read_only(name, value):
    assert getattr(ls.cvar, name) == value
    with pytest.raises(AttributeError) as error:
        setattr(ls.cvar, name, 1)
    assert str(error.value) == f"Variable {name} is read-only."
    assert getattr(ls.cvar, name) == value


# ---------------------------------------------------------------------------
# Containers


@pytest.mark.parametrize("cls,values", [
    (ls.StringList, ["a", "b", "c"]),
    (ls.IntegerList, [1, -2, 3]),
    (ls.Int64List, [1, 2 ** 40, -(2 ** 62)]),
    (ls.Buffer, [0, 255, 7]),
])
def test_value_lists_are_sequences(cls, values):
    items = cls(values)
    assert len(items) == 3 and bool(items) and not bool(cls())
    assert items[0] == values[0] and items[-1] == values[-1]
    assert list(items[1:]) == values[1:] and isinstance(items[1:], cls)
    assert list(items) == values
    items.append(values[0])
    assert items.size() == 4 and items.back() == values[0]
    with pytest.raises(IndexError):
        items[10]


def test_pair_and_map():
    pair = ls.Int64Pair(1, 2 ** 40)
    assert (pair.first, pair.second) == (pair[0], pair[1]) == (1, 2 ** 40) and len(pair) == 2
    mapping = ls.Int64StringMap()
    mapping[5] = "five"
    mapping[1] = "one"
    assert list(mapping.keys()) == [1, 5] and mapping[5] == "five" and len(mapping) == 2


def test_value_list_refuses_wrong_element_type():
    with pytest.raises(TypeError):
        ls.IntegerList(["x"])


# ---------------------------------------------------------------------------
# Exception translation

# The twenty translated classes, in the translation order.
TRANSLATED = [
    "LoadspringServerUnreachable", "GatherwellUnreachable", "LoadspringServerIncompatible",
    "UnsupportedFeature", "ResponseTimeout", "AddressResolutionFailed", "DHCPFailed", "RouterRequired",
    "RouterSolicitationFailed", "TCPAlreadyConnected", "TCPConnectionRefused", "TCPConnectionTimeout",
    "TCPConnectionResetByPeer", "TCPConnectionAborted", "PortNumberAlreadyUsed", "ConfigError",
    "InitializationError", "InProgressError", "TechnicalError", "DomainError",
]

needs_hooks = pytest.mark.skipif(not hasattr(_loadspring, "_raise_for_test"),
                                 reason="module built without LS_PYTHON_TEST_HOOKS")


@needs_hooks
@pytest.mark.parametrize("name", TRANSLATED)
def test_each_translated_class_is_raised_as_its_own_python_class(name):
    cls = getattr(ls, name)
    with pytest.raises(cls) as error:
        _loadspring._raise_for_test(name)
    exception = error.value
    assert type(exception) is cls
    assert isinstance(exception, ls.LoadspringAPIException) and isinstance(exception, Exception)
    assert exception.getInfo() == "test info"
    assert exception.getMessage() == exception.what() == str(exception)
    assert exception.getMessage() == cls("test info").getMessage()
    assert exception.thisown  # the Python object owns its copy


@needs_hooks
def test_detailed_error_is_raised_as_its_public_class():
    with pytest.raises(ls.ConfigError) as error:
        _loadspring._raise_for_test("ParseEnumException")
    assert type(error.value) is ls.ConfigError
    assert error.value.getMessage() == "Failed to parse enum string: test info"
    assert error.value.getInfo() == "test info"


def test_detailed_error_from_an_api_call():
    with pytest.raises(ls.ConfigError) as error:
        ls.ParseTimeUnitFromString("minutes")
    text = "Failed to parse TimeUnit: minutes. Valid units are: s, ms, us and ns."
    assert error.value.getInfo() == text
    assert error.value.getMessage() == "Failed to parse enum string: " + text


def default_server_text():
    return ls.LoadspringAPIException().getMessage()


def test_invalid_enumeration_value_is_a_runtime_error_with_the_type_name():
    with pytest.raises(RuntimeError) as error:
        ls.ConvertTimeUnitToString(9)
    assert type(error.value) is RuntimeError
    assert str(error.value) == ("API::InvalidEnumException<API::TimeUnit>: "
                                f"{default_server_text()}\tInvalidEnumException\tAPI::TimeUnit: 9")


@needs_hooks
@pytest.mark.parametrize("name,text", [
    ("Exception", "API::Exception: {server}\ttest info"),
    ("InvalidEnumException", "API::InvalidEnumException<API::TimeUnit>: "
                             "{server}\tInvalidEnumException\tAPI::TimeUnit: 7"),
    ("BadResultCode", "Morvanta::RPC::Client::BadResultCode: BadResultCode"),
    ("logic_error", "std::logic_error: test info"),
    ("anonymous", "C++ anonymous exception"),
])
def test_other_errors_are_runtime_errors(name, text):
    with pytest.raises(RuntimeError) as error:
        _loadspring._raise_for_test(name)
    assert type(error.value) is RuntimeError
    assert str(error.value) == text.format(server=default_server_text())


def test_script_made_exceptions():
    base = ls.LoadspringAPIException()
    assert base.getMessage() != "" and base.getInfo() == ""
    error = ls.ConfigError("42")
    assert error.getMessage() == "Config error: 42" and error.getInfo() == "42"
    assert ls.DomainError().getMessage() == "Domain error"
    with pytest.raises(ls.DomainError):
        raise ls.PortNumberAlreadyUsed("9")


# ---------------------------------------------------------------------------
# Argument conversion


def test_argument_type_error_names_wrapper_position_and_type(root):
    with pytest.raises(TypeError) as error:
        root.ServerAdd(5)
    assert str(error.value) == "in method 'Loadspring_ServerAdd', argument 2 of type 'std::string const &'"


def test_null_reference(root):
    with pytest.raises(ValueError) as error:
        root.ServerRemove(None)
    assert str(error.value) == ("invalid null reference in method 'Loadspring_ServerRemove', "
                                "argument 2 of type 'API::LoadspringServer &'")


def test_overflow():
    with pytest.raises(OverflowError) as error:
        ls.Duration(2 ** 70)
    assert str(error.value) == "in method 'new_Duration', argument 1 of type 'int64_t'"


def test_no_matching_overload(root):
    with pytest.raises(TypeError) as error:
        root.DescriptionGet("text")
    assert str(error.value) == (
        "Wrong number or type of arguments for overloaded function 'AbstractObject_DescriptionGet'.\n"
        "  Possible C/C++ prototypes are:\n"
        "    API::AbstractObject::DescriptionGet(API::DescriptionFormat)\n"
        "    API::AbstractObject::DescriptionGet()\n")


# ---------------------------------------------------------------------------
# Values and the root


def test_values_are_owned_copies():
    before = _loadspring._tracked_handle_count() if hasattr(_loadspring, "_tracked_handle_count") else None
    size = ls.DataSize(2048)
    rate = ls.DataRate(size, ls.Duration(1000000000))
    del size  # the rate holds a copy
    assert rate.ByteRateGet() == 2048 and str(rate) == "2.00 KiB/s" and rate.thisown
    assert str(ls.DataSize(2048)) == "2.00 KiB" and str(ls.Duration(1500000000)) == "1.50s"
    if before is not None:
        assert _loadspring._tracked_handle_count() == before


def test_ls_is_the_one_root(root):
    assert int(ls.LS().this) == int(root.this)
    assert root.APIVersionGet() == "2.24.0"
    assert not root.thisown


def test_destroyed_root_is_final():
    result = run_python("""
import loadspringll as ls
root = ls.LS()
ls.Loadspring.DestroyInstance()
ls.Loadspring.DestroyInstance()
for call in (ls.LS, root.APIVersionGet):
    try:
        call()
        print("no error")
    except (RuntimeError, ReferenceError) as error:
        print(type(error).__name__, error)
""")
    assert result.returncode == 0, result.stderr
    lines = result.stdout.splitlines()
    assert lines[0] == "RuntimeError std::runtime_error: LS Instance already destroyed."
    assert lines[1].startswith("ReferenceError in method 'Loadspring_APIVersionGet', argument 1")


# ---------------------------------------------------------------------------
# Surface: what scripts see, class by class, as the API documentation gives
# it (inherited methods included). Operations on objects of areas that are
# not built yet are left out. Constructors, life cycle steps, the object id
# and everything the documentation calls native-only are not in the lists.

OBJECT = ["DescriptionGet", "ParentGet", "Refresh"]
# The receive filter settings of an endpoint device's receivers.
ENDPOINT_RX = ["DurationGet", "DurationSet", "FilterGet", "FilterSet", "FilterSourceAddressGet",
               "FilterSourceAddressSet", "FilterUdpDestinationPortGet", "FilterUdpDestinationPortSet",
               "FilterUdpSourcePortGet", "FilterUdpSourcePortSet"]
HISTORY = ["Clear", "CumulativeGet", "CumulativeGetByIndex", "CumulativeGetByTime", "CumulativeLatestGet",
           "CumulativeLengthGet", "IntervalGet", "IntervalGetByIndex", "IntervalGetByTime", "IntervalLatestGet",
           "IntervalLengthGet", "RefreshTimestampGet", "SamplingBufferLengthGet", "SamplingBufferLengthSet",
           "SamplingIntervalDurationGet", "SamplingIntervalDurationSet"]
EXCEPTION = ["getInfo", "getMessage", "what"]
INTERFACE_MONITOR = ["IntervalDurationGet", "RxByteCountGet", "RxFramesizeMaximumGet", "RxFramesizeMinimumGet",
                     "RxPacketCountGet", "RxTimestampFirstGet", "RxTimestampLastGet", "TimestampGet",
                     "TxByteCountGet", "TxFramesizeMaximumGet", "TxFramesizeMinimumGet", "TxPacketCountGet",
                     "TxTimestampFirstGet", "TxTimestampLastGet"]
SCHEDULE_GROUP_MEMBER = ["SetScheduleGroup", "UnsetScheduleGroup"]
FRAME_TAG = ["FormatDestroy", "FormatGet", "FormatStringGet", "MetricsDestroy", "MetricsGet", "PositionGet",
             "PositionSet", "TypeGet"]
SCHEDULE = OBJECT + SCHEDULE_GROUP_MEMBER + ["InitialTimeToWaitGet", "InitialTimeToWaitSet", "Prepare", "Start", "Stop"]
SCHEDULE_OWNER = OBJECT + ["ScheduleGet", "ScheduleRemove", "ScheduleRemoveAll", "ScheduleStart", "ScheduleStop",
                           "ServerGet"]
ECHO_SESSION = ["DataSizeGet", "DataSizeSet", "EchoLoopCountGet", "EchoLoopCountSet", "EchoLoopIntervalGet",
                "EchoLoopIntervalSet", "EchoLoopStart", "EchoLoopStop", "EchoRequestSend", "IdentifierGet",
                "RemoteAddressGet", "RemoteAddressSet", "SessionInfoGet"]
ECHO_COUNTERS = ["RefreshTimestampGet", "RxEchoRepliesGet", "RxEchoRequestsGet", "TxEchoRepliesGet",
                 "TxEchoRequestsGet"]
MULTICAST_SESSION = SCHEDULE_OWNER + ["MulticastAddressGet", "SessionInfoDestroy", "SessionInfoGet", "VersionGet"]
MULTICAST_LISTEN_SCHEDULE = SCHEDULE + ["MulticastSourcesGet", "MulticastSourcesSet", "SourceFilterGet",
                                        "SourceFilterSet"]
TRANSMIT = ["ByteCountGet", "FramesizeMaximumGet", "FramesizeMinimumGet", "IntervalDurationGet", "PacketCountGet",
            "TimestampFirstGet", "TimestampGet", "TimestampLastGet"]
SIZE_MODIFIER = ["FrameGet", "ResultClear", "ResultGet"]
MODIFIER = OBJECT + ["GetLoadspringStream"]
TAGGED_RX = ["FilterGet", "FilterSet", "FrameTagDefaultSet", "FrameTagGet", "FrameTagSet"]
# The counter interfaces of the results.
RESULT = ["TimestampFirstGet", "TimestampGet", "TimestampLastGet"]
RESULT_COUNTERS = RESULT + ["ByteCountGet", "FramesizeMaximumGet", "FramesizeMinimumGet", "PacketCountGet"]
VALIDATED = ["PacketCountInvalidGet", "PacketCountValidGet"]
LATENCY = RESULT_COUNTERS + VALIDATED + ["JitterGet", "LatencyAverageGet", "LatencyMaximumGet", "LatencyMinimumGet"]
LATENCY_DISTRIBUTION = LATENCY + ["BucketCountGet", "BucketWidthGet", "PacketCountAboveMaximumGet",
                                  "PacketCountBelowMinimumGet", "PacketCountBucketsGet", "RangeMaximumGet",
                                  "RangeMinimumGet"]
OUT_OF_SEQUENCE = VALIDATED + ["BiggestSequenceNumberGapGet", "PacketCountMissingGet", "PacketCountOutOfSequenceGet"]
SIZE_DISTRIBUTION = RESULT_COUNTERS + ["PacketCountAboveMaximumGet", "PacketCountBelowMinimumGet"]

TCP_SESSION_COUNTERS = [
    "CongestionWindowCurrentGet", "CongestionWindowMaximumGet", "CongestionWindowMinimumGet",
    "ConnectionStateGet", "FlightSizeCurrentGet", "FlightSizeMaximumGet", "FlightSizeMinimumGet",
    "IntervalDurationGet", "NumberOfFinReceivedGet", "NumberOfFinSentGet", "NumberOfSynReceivedGet",
    "NumberOfSynSentGet", "ReceiverWindowCurrentGet", "ReceiverWindowMaximumGet", "ReceiverWindowMinimumGet",
    "RetransmissionCountFastGet", "RetransmissionCountSlowGet", "RetransmissionCountTotalGet",
    "RoundTripTimeAverageGet", "RoundTripTimeCurrentGet", "RoundTripTimeMaximumGet", "RoundTripTimeMinimumGet",
    "RxByteCountHeaderGet", "RxByteCountPayloadGet", "RxByteCountTotalGet",
    "RxLocalCongestionNotificationCountGet", "RxRemoteCongestionNotificationCountGet",
    "RxSegmentCountOutOfOrderGet", "RxSegmentCountTotalGet", "RxTimestampLastGet",
    "SlowStartThresholdCurrentGet", "SlowStartThresholdMaximumGet", "SlowStartThresholdMinimumGet",
    "TimestampEstablishedGet", "TimestampFinReceivedGet", "TimestampFinSentGet", "TimestampGet",
    "TimestampSynReceivedGet", "TimestampSynSentGet", "TxByteCountHeaderGet", "TxByteCountPayloadGet",
    "TxByteCountTotalGet", "TxSegmentCountTotalGet", "TxTimestampLastGet"
]
HTTP_MULTI_COUNTERS = [
    "FinishedGet", "RxByteCountGet", "TxByteCountGet", "RxSpeedGet", "TxSpeedGet", "TxTimestampFirstGet",
    "TxTimestampLastGet", "RxTimestampFirstGet", "RxTimestampLastGet", "TcpRxByteCountGet", "TcpTxByteCountGet",
    "TcpRxSpeedGet", "TcpTxSpeedGet", "TcpRxSegmentCountGet", "TcpTxSegmentCountGet", "TcpTxTimestampFirstGet",
    "TcpTxTimestampLastGet", "TcpRxTimestampFirstGet", "TcpRxTimestampLastGet", "RoundTripTimeAverageGet",
    "RoundTripTimeMinimumGet", "RoundTripTimeMaximumGet", "RetransmissionsGet", "IntervalDurationGet",
    "TimestampGet", "ConnectionsAttemptedGet", "ConnectionsEstablishedGet", "ConnectionsAbortedGet",
    "ConnectionsRefusedGet", "SessionsFinishedGet", "SessionsAbortedGet", "SessionsResetByPeerGet",
    "DebugCountersNamesGet", "DebugCountersGetByName"]
HTTP_SESSION_COUNTERS = [
    "AverageDataSpeedGet", "IntervalDurationGet", "JitterGet", "LatencyAverageGet", "LatencyMaximumGet",
    "LatencyMinimumGet", "RxByteCountHeaderGet", "RxByteCountPayloadGet", "RxByteCountRateGet",
    "RxByteCountTotalGet", "RxTimestampFirstGet", "RxTimestampLastGet", "TimestampGet", "TxByteCountHeaderGet",
    "TxByteCountPayloadGet", "TxByteCountRateGet", "TxByteCountTotalGet", "TxTimestampFirstGet",
    "TxTimestampLastGet"
]

SURFACE = {
    "AbstractObject": OBJECT,
    "AbstractRefreshableResult": OBJECT,
    "Capability": OBJECT + ["CapabilityDescriptionGet", "NameGet", "TypeGet", "ValueGet", "VersionAddedGet"],
    "CapabilityValue": OBJECT + ["BooleanGet", "IntegerGet", "StringGet", "TypeGet"],
    "Duration": ["MicrosecondsGet", "MillisecondsGet", "NanosecondsGet", "SecondsGet", "toString"],
    "DataSize": ["BytesGet", "GibiBytesGet", "KibiBytesGet", "MebiBytesGet", "toString"],
    "DataRate": ["BitRateGet", "ByteRateGet", "GbpsGet", "KbpsGet", "MbpsGet", "bitrate", "byterate", "toString"],
    "LoadspringAPIException": EXCEPTION,
    "Loadspring": OBJECT + ["APIVersionGet", "DestroyInstance", "GatherwellAdd", "GatherwellGet",
                            "GatherwellRemove", "GatherwellRemoveAll", "InstanceGet", "PortsStart", "PortsStartAll",
                            "RoamletsPrepare", "RoamletsPrepareAsync", "RoamletsStart", "RoamletsStartAndWait",
                            "PortsStop", "PortsStopAll", "ResultsRefresh", "ScheduleGroupCreate", "ScheduleGroupGet", "SchedulesStart", "SchedulesStop",
                            "ServerAdd", "ServerCount", "ServerGet", "ServerRemove", "ServerRemoveAll"],
    "LoadspringServer": OBJECT + ["InterfaceGetByName", "InterfaceMonitorCreate", "InterfaceMonitorDestroy",
                                  "InterfaceNamesGet", "PacketDumpCreate", "PacketDumpDestroy",
                                  "PhysicalInterfacesGet",
                                  "PhysicalInterfacesGetByType", "PortCreate", "PortDestroy", "PortGet", "PortsStart",
                                  "PortsStartAll", "PortsStop", "PortsStopAll", "ResultsRefreshAll",
                                  "ServiceInfoGet", "TimestampGet", "Update", "UsersGet"],
    "PhysicalInterface": OBJECT + ["GetLoadspringServer", "IdGet", "LinkStatusGet", "LinkTypeGet",
                                   "LoadspringInterfaceCountGet", "LoadspringInterfaceGet", "MacAddressGet", "NameGet",
                                   "ProductNameGet", "TypeGet", "VendorNameGet"],
    "LoadspringInterface": OBJECT + ["GetPhysicalInterface", "InterfaceMonitorCreate", "InterfaceMonitorDestroy",
                                     "NameGet", "PacketDumpCreate", "PacketDumpDestroy",
                                     "PortCountGet", "PortCreate", "PortDestroy",
                                     "PortGet", "PortIdGet", "SpeedGet", "SwitchIdGet"],
    "User": OBJECT + ["InterfaceGet", "NameGet"],
    "Gatherwell": OBJECT + ["DeviceDestroy", "DeviceGet", "DeviceIdentifiersGet", "DeviceListGet",
                            "DeviceListLengthGet", "DevicesPrepare", "DevicesPrepareAsync", "DevicesStart",
                            "DevicesStartAll", "ResultsRefreshAll", "ServiceInfoGet", "TimestampGet", "UsersGet"],
    "GatherwellServiceInfo": OBJECT + ["ConnectionHostGet", "ConnectionIPAddressGet", "ConnectionPortNumberGet",
                                       "ManagementIPAddressGet", "MachineIDGet", "ResolveHostname", "SeriesGet",
                                       "ServiceIDGet", "TypeGet", "VersionGet"],
    "UserMobile": OBJECT + ["NameGet", "UUIDGet"],
    "Roamlet": OBJECT + ["AppVersionGet", "CapabilityGetByName", "CapabilityIsSupported", "CapabilityListGet",
                         "DeviceIdentifierGet", "DeviceInfoGet", "GatherwellGet", "HeartbeatCountGet",
                         "HeartbeatIntervalGet", "HeartbeatIntervalSet", "HeartbeatMaxFailcountGet",
                         "HeartbeatMaxFailcountSet", "HeartbeatTimestampLastGet", "Lock", "LockGet", "LockIsOwner",
                         "LockOwnerGet", "LockTry", "LogClear", "LogGet", "LogLevelGet", "LogLevelSet", "Prepare",
                         "PrepareAsync", "ResultAsyncGet", "ResultClear", "ResultGet", "ScenarioDurationGet",
                         "ScenarioDurationSet", "ScenarioHeartbeatIntervalGet", "ScenarioHeartbeatIntervalSet",
                         "Start", "StartAsync", "StatusGet", "Stop", "StopAsync",
                         "ProtocolHttpClientAdd", "ProtocolHttpClientGet", "ProtocolHttpClientRemove",
                         "RxTriggerBasicAdd", "RxTriggerBasicGet", "RxTriggerBasicRemove",
                         "RxLatencyBasicAdd", "RxLatencyBasicGet", "RxLatencyBasicRemove",
                         "RxLatencyDistributionAdd", "RxLatencyDistributionGet", "RxLatencyDistributionRemove",
                         "TxStreamAdd", "TxStreamGet", "TxStreamRemove"],
    "HTTPClientMobile": OBJECT + [
        "RequestSizeSet", "RequestSizeGet", "RequestDurationSet", "RequestDurationGet", "HttpMethodSet",
        "HttpMethodGet", "LatencyEnable", "TcpPragueEnable", "TcpPragueIsEnabled",
        "HistorySamplingIntervalDurationSet", "HistorySamplingIntervalDurationGet", "LocalPortSet", "LocalPortGet",
        "RemoteAddressSet", "RemoteAddressGet", "RemotePortSet", "RemotePortGet", "RequestRateLimitSet",
        "RequestRateLimitGet", "TypeOfServiceSet", "TypeOfServiceGet", "RestartEnable", "RestartIsEnabled",
        "RequestInitialTimeToWaitSet", "RequestInitialTimeToWaitGet", "ClientIdGet", "ServerIdGet",
        "ServerClientIdGet", "RequestStatusGet", "ErrorMessageGet", "HttpSessionInfoGet", "HttpSessionInfoDestroy",
        "ResultGet", "ResultHistoryGet"],
    "TriggerBasicMobile": OBJECT + ENDPOINT_RX + ["ResultClear", "ResultGet", "ResultHistoryGet"],
    "LatencyBasicMobile": OBJECT + TAGGED_RX + ENDPOINT_RX + ["ResultClear", "ResultGet", "ResultHistoryGet"],
    "LatencyDistributionMobile": OBJECT + TAGGED_RX + ENDPOINT_RX + [
        "BucketCountGet", "BucketWidthGet", "RangeGet", "RangeMaximumGet", "RangeMinimumGet", "RangeSet",
        "ResultClear", "ResultGet", "ResultHistoryGet"],
    "DeviceInfo": OBJECT + ["BatteryLevelGet", "GivenNameGet", "NetworkInfoGet", "NetworkInfoMonitorAdd",
                            "NetworkInfoMonitorGet", "NetworkInfoMonitorRemove", "OsTypeGet", "OsVersionGet",
                            "TypeGet"],
    "NetworkInfo": OBJECT + ["BSSIDGet", "IPv4Get", "IPv6GlobalGet", "IPv6LinkLocalGet", "InterfaceGet", "SSIDGet"],
    "NetworkInterface": OBJECT + ["DisplayNameGet", "IPv4Get", "IPv6GlobalGet", "IPv6LinkLocalGet", "MacGet",
                                  "NameGet", "SpeedGet", "TypeGet", "WiFiBssidGet", "WiFiChannelGet", "WiFiLinkGet",
                                  "WiFiRssiGet", "WiFiRxRateGet", "WiFiSsidGet", "WiFiTxRateGet"],
    "WiFiLink": OBJECT + ["ApMacGet", "ChannelGet", "FrequencyBandGet", "FrequencyGet", "LinkIdGet", "RssiGet",
                          "RxLinkSpeedGet", "StaMacGet", "StateGet", "TxLinkSpeedGet"],
    "NetworkInfoMonitor": OBJECT + ["ResultHistoryGet"],
    "NetworkInfoMonitorResultHistory": OBJECT + ["Clear", "IntervalGet", "IntervalGetByIndex", "IntervalGetByTime",
                                                 "IntervalLatestGet", "IntervalLengthGet", "RefreshTimestampGet",
                                                 "SamplingIntervalDurationGet", "SamplingIntervalDurationSet"],
    "NetworkInfoMonitorResultData": OBJECT + ["InterfaceGet", "IntervalDurationGet", "TimestampGet"],
    "StreamMobile": OBJECT + SCHEDULE_GROUP_MEMBER + ["DestinationAddressGet", "DestinationAddressSet",
                                                      "DestinationPortGet", "DestinationPortSet", "FrameAdd",
                                                      "FrameDestroy", "FrameGet", "InitialTimeToWaitGet",
                                                      "InitialTimeToWaitSet", "InterFrameGapGet", "InterFrameGapSet",
                                                      "NumberOfFramesGet", "NumberOfFramesSet", "ResultClear",
                                                      "ResultGet", "ResultHistoryGet", "SourcePortGet",
                                                      "SourcePortSet", "TypeOfServiceGet", "TypeOfServiceSet"],
    "FrameMobile": OBJECT + ["FrameTagTimeGet", "PayloadGet", "PayloadSet", "ResultClear", "ResultGet",
                             "ResultHistoryGet", "StreamGet"],
    "ServiceInfo": OBJECT + ["MachineIDGet", "ResolveHostname", "SeriesGet", "ServiceIDGet", "TypeGet",
                             "VersionGet"],
    "LoadspringServerServiceInfo": OBJECT + ["ConnectionHostGet", "ConnectionIPAddressGet",
                                             "ConnectionPortNumberGet", "ManagementIPAddressGet", "MachineIDGet",
                                             "ResolveHostname", "SeriesGet", "ServiceIDGet", "TypeGet",
                                             "VersionGet"],
    "SchedulableObject": OBJECT + ["ScheduleGet", "ScheduleRemove", "ScheduleRemoveAll", "ScheduleStart",
                                   "ScheduleStop", "ServerGet"],
    "GroupSchedulableObject": SCHEDULE_GROUP_MEMBER,
    "Schedule": OBJECT + SCHEDULE_GROUP_MEMBER + ["InitialTimeToWaitGet", "InitialTimeToWaitSet", "Prepare",
                                                  "Start", "Stop"],
    "ScheduleGroup": OBJECT + ["MembersAdd", "MembersClear", "MembersGet", "MembersLengthGet", "MembersRemove",
                               "Prepare", "Start", "StatusGet", "Stop"],
    "LoadspringPort": OBJECT + ["CapabilityGetByName", "CapabilityIsSupported", "CapabilityListGet",
                                "GetLoadspringInterface", "InterfaceNameGet", "InterfaceSpeedGet",
                                "InterfaceSwitchIdGet", "Layer25PPPoEAdd", "Layer25PPPoEGet", "Layer25PPPoERemove",
                                "Layer25VlanAdd", "Layer25VlanGet", "Layer25VlanRemove",
                                "Layer2EthIIGet", "Layer2EthIISet", "Layer3IPv4Get", "Layer3IPv4Set",
                                "Layer3IPv6Get", "Layer3IPv6Set", "MDLGet", "MDLMaximumGet", "MDLSet",
                                "ResultClear", "ResultGet", "ResultHistoryGet", "ServerGet", "Start", "Stop",
                                "RxLatencyBasicAdd", "RxLatencyBasicGet", "RxLatencyBasicRemove",
                                "RxLatencyDistributionAdd", "RxLatencyDistributionGet",
                                "RxLatencyDistributionRemove",
                                "RxOutOfSequenceBasicAdd", "RxOutOfSequenceBasicGet",
                                "RxOutOfSequenceBasicRemove",
                                "RxTriggerBasicAdd", "RxTriggerBasicGet", "RxTriggerBasicRemove",
                                "RxTriggerSizeDistributionAdd", "RxTriggerSizeDistributionGet",
                                "RxTriggerSizeDistributionRemove",
                                "RxCaptureBasicAdd", "RxCaptureBasicGet", "RxCaptureBasicRemove",
                                "TxStreamAdd", "TxStreamGet", "TxStreamRemove",
                                "ProtocolHttpClientAdd", "ProtocolHttpClientGet", "ProtocolHttpClientRemove",
                                "ProtocolHttpServerAdd", "ProtocolHttpServerGet", "ProtocolHttpServerRemove",
                                "ProtocolTelnetClientAdd", "ProtocolTelnetClientGet", "ProtocolTelnetClientRemove",
                                "TunnelTcpAdd", "TunnelTcpGet", "TunnelTcpRemove",
                                "ProtocolHttpMultiClientAdd", "ProtocolHttpMultiClientGet",
                                "ProtocolHttpMultiClientRemove", "ProtocolHttpMultiServerAdd",
                                "ProtocolHttpMultiServerGet", "ProtocolHttpMultiServerRemove"],
    "AbstractStream": ["InitialTimeToWaitGet", "InitialTimeToWaitSet", "InterFrameGapGet", "InterFrameGapSet",
                       "NumberOfFramesGet", "NumberOfFramesSet", "ResultClear", "ResultGet",
                       "ResultHistoryGet"],
    "Stream": OBJECT + SCHEDULE_GROUP_MEMBER + ["InitialTimeToWaitGet", "InitialTimeToWaitSet", "InterFrameGapGet",
                                                "InterFrameGapSet", "NumberOfFramesGet", "NumberOfFramesSet",
                                                "FrameAdd", "FrameDestroy", "FrameGet", "ResultClear",
                                                "ResultGet", "ResultHistoryGet", "Start",
                                                "StatusGet", "Stop", "MultipleBurstModifierAdd",
                                                "NormalDistributionTimingModifierAdd", "ModifierTimingGet",
                                                "ModifierTimingDestroy", "GrowingSizeModifierAdd",
                                                "RandomSizeModifierAdd", "ModifierFrameGet", "ModifierFrameDestroy"],
    "Frame": OBJECT + ["BytesGet", "BytesSet", "IsL3AutoChecksumEnabled", "IsL3AutoLengthEnabled",
                       "IsL4AutoChecksumEnabled", "IsL4AutoLengthEnabled", "L3AutoChecksumEnable",
                       "L3AutoChecksumGet", "L3AutoLengthEnable", "L3AutoLengthGet", "L4AutoChecksumEnable",
                       "L4AutoChecksumGet", "L4AutoLengthEnable", "L4AutoLengthGet", "ResultClear",
                       "ResultGet", "ResultHistoryGet",
                       "SetL3AutoChecksum", "SetL3AutoLength", "SetL4AutoChecksum", "SetL4AutoLength",
                       "ModifierFieldIncrementalAdd", "ModifierFieldIncrementalDestroy",
                       "ModifierFieldIncrementalGet", "ModifierFieldRandomAdd", "ModifierFieldRandomDestroy",
                       "ModifierFieldRandomGet", "ModifierSizeGet", "ModifierSizeGrowingDestroy",
                       "ModifierSizeGrowingGet", "ModifierSizeGrowingSet", "ModifierSizeRandomDestroy",
                       "ModifierSizeRandomGet", "ModifierSizeRandomSet", "FrameTagSequenceGet", "FrameTagTimeGet",
                       "StreamGet"],
    "FrameFieldModifier": OBJECT + ["FrameGet", "LengthGet", "LengthSet", "OffsetGet", "OffsetSet"],
    "FrameFieldModifierIncremental": OBJECT + ["FrameGet", "InitialValueGet", "InitialValueSet", "LengthGet", "LengthSet",
                                               "MaximumGet", "MaximumSet", "MinimumGet", "MinimumSet", "OffsetGet",
                                               "OffsetSet", "StepGet", "StepSet"],
    "FrameSizeModifier": OBJECT + SIZE_MODIFIER,
    "FrameSizeModifierGrowing": OBJECT + SIZE_MODIFIER + ["IterationGet", "IterationSet", "MaximumGet",
                                                                 "MaximumSet", "MinimumGet", "MinimumSet", "StepGet",
                                                                 "StepSet"],
    "FrameSizeModifierRandom": OBJECT + SIZE_MODIFIER + ["MaximumGet", "MaximumSet", "MinimumGet", "MinimumSet",
                                                         "StreamGet"],
    "FrameFieldModifierRandom": OBJECT + ["FrameGet", "LengthGet", "LengthSet", "MaximumGet", "MaximumSet", "MinimumGet",
                                          "MinimumSet", "OffsetGet", "OffsetSet"],
    "FrameTag": OBJECT + FRAME_TAG,
    "FrameTagTx": OBJECT + FRAME_TAG + ["Enable", "IsEnabled", "PositionAutomaticSet"],
    "FrameTagRx": OBJECT + FRAME_TAG + ["FormatDefaultSet", "FormatSet", "FormatSetFromString", "MetricsDefaultSet",
                                        "MetricsSet", "PositionDefaultSet"],
    "FrameTagFormat": OBJECT + ["FormatStringGet", "SequenceNumberFormatGet", "TimeStampFormatGet", "TypeGet"],
    "FrameTagMetrics": OBJECT + ["AlignmentGet", "FrameTagGet", "LengthGet"],
    "AbstractModifier": MODIFIER,
    "MultipleBurstModifier": MODIFIER + ["BurstSizeGet", "BurstSizeSet", "InterBurstGapGet", "InterBurstGapSet"],
    "NormalDistributionTimingModifier": MODIFIER + ["VarianceGet", "VarianceSet"],
    "SizeModifier": MODIFIER,
    "StreamGrowingSizeModifier": MODIFIER + ["IterationGet", "IterationSet", "MaximumGet", "MaximumSet", "MinimumGet",
                                             "MinimumSet", "ReCommitValues", "StepGet", "StepSet"],
    "StreamRandomSizeModifier": MODIFIER + ["MaximumGet", "MaximumSet", "MinimumGet", "MinimumSet"],
    "StreamRuntimeStatus": OBJECT + ["ErrorSourceGet", "ErrorStatusGet", "RefreshTimestampGet", "StatusGet"],
    "Layer2Configuration": OBJECT,
    "Layer25Configuration": OBJECT,
    "Layer3Configuration": OBJECT,
    "EthernetConfiguration": OBJECT + ["IsValidMacAddress", "MacGet", "MacSet", "TypeGet", "TypeSet"],
    "VLANTag": OBJECT + ["DropEligibleGet", "DropEligibleSet", "IDGet", "IDSet", "PriorityGet", "PrioritySet",
                         "ProtocolIDGet", "ProtocolIDSet"],
    "IPv4Configuration": OBJECT + ["GatewayGet", "GatewaySet", "GetLoadspringPort", "IpGet", "IpSet",
                                   "IsValidLayer3Address", "NetmaskGet", "NetmaskSet", "ProtocolArp",
                                   "ProtocolArpAsync", "ProtocolGratuitousArpReply", "ProtocolGratuitousArpRequest",
                                   "ProtocolDhcpGet", "ProtocolIcmpGet", "ProtocolIgmpGet", "Resolve", "ResolveAsync", "ServerGet"],
    "IPv6Configuration": OBJECT + ["GatewayAdvertisedGet", "GatewayGet", "GatewayManualGet", "GatewayManualSet",
                                   "GatewaySet", "GetIPv6AddressWithoutNetmask", "IpDhcpGet", "IpLinkLocalGet",
                                   "IpManualAdd", "IpManualClear", "IpManualGet", "IpManualRemove", "IpStatelessGet",
                                   "ProtocolDhcpGet", "ProtocolIcmpGet",
                                   "IsValidLayer3Address", "NeighborDiscovery", "Resolve", "SelectSourceAddressFor",
                                   "ProtocolMldGet", "StatelessAutoconfiguration", "StatelessAutoconfigurationAsync"],
    "PPPoEClient": OBJECT + ["PppGet", "ServerGet", "ServiceNameGet", "ServiceNameSet", "SessionIdGet", "Start",
                             "StartAsync", "StatusGet", "Terminate"],
    "PPPProtocol": OBJECT + ["AuthProtocolChapAdd", "AuthProtocolChapGet", "AuthProtocolPapAdd", "AuthProtocolPapGet",
                             "NcpIpcpAdd", "NcpIpcpGet", "NcpIpv6cpAdd", "NcpIpv6cpGet", "PortGet"],
    "PPPAuthProtocol": OBJECT,
    "PAPProtocol": OBJECT + ["GetPPPProtocol", "PasswordGet", "PasswordSet", "PeerIDGet", "PeerIDSet"],
    "CHAPProtocol": OBJECT + ["GetPPPProtocol", "SecretGet", "SecretSet"],
    "PPPNetworkControlProtocol": OBJECT,
    "IPv4CPProtocol": OBJECT + ["Close", "IpAddressGet", "IpAddressPeerProvided", "IpAddressRemoteGet", "IpAddressSet",
                                "Open"],
    "IPv6CPProtocol": OBJECT + ["Close", "InterfaceIdentifierGet", "InterfaceIdentifierRemoteGet", "Open"],
    "DHCPv4Protocol": OBJECT + ["BroadcastFlagEnable", "BroadcastFlagIsEnabled", "DHCPv4SessionInfoGet",
                                "DiscoverInitialTimeoutGet", "DiscoverInitialTimeoutSet", "DiscoverMaxRetriesGet",
                                "DiscoverMaxRetriesSet", "Perform", "PerformAsync", "Release", "ReleaseEnable",
                                "ReleaseIsEnabled", "RequestInitialTimeoutGet", "RequestInitialTimeoutSet",
                                "RequestMaxRetriesGet", "RequestMaxRetriesSet", "RetransmissionPolicyGet",
                                "RetransmissionPolicySet"],
    "DHCPv4SessionInfo": OBJECT + ["AckTimestampLastGet", "DHCPOptionGet", "DHCPServerAddrGet",
                                   "DiscoverTimestampLastGet", "GiAddrGet", "LeaseTimeGet", "OfferTimestampLastGet",
                                   "RefreshTimestampGet", "RequestTimestampLastGet", "RxGet", "SiAddrGet",
                                   "TransactionIDGet", "TxGet"],
    "DHCPv6Protocol": OBJECT + ["DHCPv6SessionInfoGet", "Perform", "PerformAsync", "Release", "ReleaseEnable",
                                "ReleaseIsEnabled", "RetransmissionPolicyGet", "RetransmissionPolicySet"]
    + [message + setting + direction for message in ("Solicit", "Request", "Confirm", "Renew", "Inform")
       for setting in ("InitialTimeout", "MaxTimeout", "MaxRetries", "MaxDuration") for direction in ("Get", "Set")],
    "DHCPv6SessionInfo": OBJECT + ["AdvertiseTimestampLastGet", "RefreshTimestampGet", "ReplyTimestampLastGet",
                                   "RequestTimestampLastGet", "RxGet", "SolicitTimestampLastGet", "TxGet"],
    "LoadspringPortResultSnapshot": OBJECT + ["Clear", "IntervalDurationGet", "RefreshTimestampGet", "RxAllGet",
                                              "RxBroadcastGet", "RxUnicastGet", "TimestampGet"],
    "LoadspringPortResultHistory": OBJECT + HISTORY,
    "LoadspringPortResultData": OBJECT + ["IntervalDurationGet", "RxAllGet", "RxBroadcastGet", "RxUnicastGet",
                                          "TimestampGet"],
    "LoadspringPortResultRxData": OBJECT + ["ByteCountGet", "ByteCountWithCRCGet", "FramesizeMaximumGet",
                                            "FramesizeMinimumGet", "IntervalDurationGet", "PacketCountGet",
                                            "TimestampFirstGet", "TimestampGet", "TimestampLastGet"],
    "IGMPProtocol": OBJECT + ["ProtocolInfoDestroy", "ProtocolInfoGet", "SessionDestroy", "SessionV1Add",
                              "SessionV2Add", "SessionV3Add"],
    "IGMPMemberSession": MULTICAST_SESSION,
    "IGMPv1MemberSession": MULTICAST_SESSION + ["Join", "Leave"],
    "IGMPv2MemberSession": MULTICAST_SESSION + ["Join", "Leave"],
    "IGMPv3MemberSession": MULTICAST_SESSION + ["MulticastListen", "SourceFilterModeGet", "SourceListGet"],
    "IGMPProtocolInfo": OBJECT + ["RefreshTimestampGet", "RxGet", "RxQueriesGet", "RxReportsGet",
                                  "RxVersion1QueriesGet", "RxVersion1ReportsGet", "RxVersion2LeavesGet",
                                  "RxVersion2QueriesGet", "RxVersion2ReportsGet", "RxVersion3QueriesGet",
                                  "RxVersion3ReportsGet", "TxGet", "TxReportsGet", "TxVersion1ReportsGet",
                                  "TxVersion2LeavesGet", "TxVersion2ReportsGet", "TxVersion3ReportsGet"],
    "IGMPMemberSessionInfo": OBJECT + ["RefreshTimestampGet", "RxGet", "RxQueriesGet", "RxVersion1ReportsGet",
                                       "RxVersion2ReportsGet", "TxGet", "TxVersion1ReportsGet",
                                       "TxVersion2LeavesGet", "TxVersion2ReportsGet", "TxVersion3ReportsGet"],
    "IGMPJoin": SCHEDULE,
    "IGMPLeave": SCHEDULE,
    "IGMPIPMulticastListen": MULTICAST_LISTEN_SCHEDULE,
    "MLDProtocol": OBJECT + ["ProtocolInfoDestroy", "ProtocolInfoGet", "SessionDestroy", "SessionV1Add",
                             "SessionV2Add"],
    "MLDMulticastListenerSession": MULTICAST_SESSION,
    "MLDv1MulticastListenerSession": MULTICAST_SESSION + ["ListeningStart", "ListeningStop"],
    "MLDv2MulticastListenerSession": MULTICAST_SESSION + ["MulticastListen", "SourceFilterModeGet", "SourceListGet"],
    "MLDProtocolInfo": OBJECT + ["RefreshTimestampGet", "RxGet", "RxListenerQueriesGet", "RxListenerReportsGet",
                                 "RxVersion1ListenerDonesGet", "RxVersion1ListenerQueriesGet",
                                 "RxVersion1ListenerReportsGet", "RxVersion2ListenerQueriesGet",
                                 "RxVersion2ListenerReportsGet", "TxGet", "TxListenerReportsGet",
                                 "TxVersion1ListenerDonesGet", "TxVersion1ListenerReportsGet",
                                 "TxVersion2ListenerReportsGet"],
    "MLDMulticastListenerSessionInfo": OBJECT + ["RefreshTimestampGet", "RxGet", "RxListenerQueriesGet",
                                                 "RxVersion1ListenerReportsGet", "TxGet",
                                                 "TxVersion1ListenerDonesGet", "TxVersion1ListenerReportsGet",
                                                 "TxVersion2ListenerReportsGet"],
    "MLDv1StartListening": SCHEDULE,
    "ICMPProtocol": OBJECT + ["PortGet", "ServerGet", "SessionAdd", "SessionDestroy", "SessionGet"],
    "ICMPv6Protocol": OBJECT + ["PortGet", "SessionAdd", "SessionDestroy", "SessionGet"],
    "ICMPEchoSession": OBJECT + ECHO_SESSION + ["EchoStatsClear", "GetICMPProtocol", "TtlGet", "TtlSet",
                                                "TypeOfServiceGet", "TypeOfServiceSet"],
    "ICMPv6EchoSession": OBJECT + ECHO_SESSION + ["EchoStatisticsClear", "HopLimitGet", "HopLimitSet",
                                                  "TrafficClassGet", "TrafficClassSet"],
    "ICMPEchoSessionInfo": OBJECT + ECHO_COUNTERS,
    "ICMPv6EchoSessionInfo": OBJECT + ECHO_COUNTERS,
    "MLDv1StopListening": SCHEDULE,
    "MLDv2IPMulticastListen": MULTICAST_LISTEN_SCHEDULE,
    "StreamResultSnapshot": OBJECT + TRANSMIT + ["RefreshTimestampGet"],
    "StreamResultHistory": OBJECT + HISTORY,
    "StreamResultData": OBJECT + TRANSMIT,
    "FrameResultSnapshot": OBJECT + TRANSMIT + ["RefreshTimestampGet"],
    "FrameResultHistory": OBJECT + HISTORY,
    "FrameResultData": OBJECT + TRANSMIT,
    "FrameSizeModifierResultSnapshot": OBJECT + TRANSMIT + ["PacketCountAboveMaximumGet",
                                                            "PacketCountBelowMinimumGet", "RefreshTimestampGet"],
    "Rx": OBJECT + ["FilterGet", "FilterSet"],
    "Trigger": OBJECT + ["FilterGet", "FilterSet"],
    "TriggerBasic": OBJECT + ["FilterGet", "FilterSet", "ResultClear", "ResultGet", "ResultHistoryGet"],
    "TriggerBasicResultSnapshot": OBJECT + TRANSMIT + ["RefreshTimestampGet"],
    "TriggerBasicResultHistory": OBJECT + HISTORY,
    "TriggerBasicResultData": OBJECT + TRANSMIT + ["TypeGet"],
    "TaggedRx": OBJECT + TAGGED_RX,
    "OutOfSequence": OBJECT + TAGGED_RX + ["ResultClear", "ResultGet", "ResultHistoryGet"],
    "OutOfSequenceResultSnapshot": OBJECT + TRANSMIT + OUT_OF_SEQUENCE + ["RefreshTimestampGet"],
    "OutOfSequenceResultHistory": OBJECT + HISTORY,
    "OutOfSequenceResultData": OBJECT + TRANSMIT + OUT_OF_SEQUENCE,
    "Result": RESULT,
    "ResultCounters": RESULT_COUNTERS,
    "ResultValidated": RESULT_COUNTERS + VALIDATED,
    "ResultLatency": LATENCY,
    "ResultLatencyDistribution": LATENCY_DISTRIBUTION,
    "ResultOutOfSequence": RESULT_COUNTERS + VALIDATED + ["PacketCountOutOfSequenceGet"],
    "ResultCountersSizeDistribution": SIZE_DISTRIBUTION,
    "TriggerSizeDistribution": OBJECT + ["FilterGet", "FilterSet", "ResultClear", "ResultGet"],
    "TriggerSizeDistributionResultSnapshot": OBJECT + SIZE_DISTRIBUTION + ["RefreshTimestampGet"],
    "Latency": OBJECT + TAGGED_RX,
    "LatencyBasic": OBJECT + TAGGED_RX + ["ResultClear", "ResultGet", "ResultHistoryGet"],
    "LatencyBasicResultSnapshot": OBJECT + LATENCY + ["IntervalDurationGet", "RefreshTimestampGet"],
    "LatencyBasicResultHistory": OBJECT + HISTORY,
    "LatencyBasicResultData": OBJECT + LATENCY + ["IntervalDurationGet"],
    "LatencyDistribution": OBJECT + TAGGED_RX + ["BucketCountGet", "BucketWidthGet", "RangeGet",
                                                 "RangeMaximumGet", "RangeMinimumGet", "RangeSet", "ResultClear",
                                                 "ResultGet", "ResultHistoryGet"],
    "LatencyDistributionResultSnapshot": OBJECT + LATENCY_DISTRIBUTION + ["RefreshTimestampGet"],
    "LatencyDistributionResultHistory": OBJECT + HISTORY + ["CumulativeCompletedGet", "IntervalCompletedGet"],
    "LatencyDistributionResultData": OBJECT + LATENCY_DISTRIBUTION + ["IntervalDurationGet"],
    "Capture": OBJECT + ["FileNameRemoteGet", "FilterGet", "FilterSet", "ResultGet", "Start", "Stop"],
    "CaptureRawPacket": OBJECT + ["FileNameRemoteGet", "FilterGet", "FilterSet", "ResultGet", "Start", "Stop"],
    "CaptureResultSnapshot": OBJECT + ["ByteCountGet", "CaptureDurationGet", "Clear", "ErrorCountGet", "FramesGet",
                                       "FramesGetByIndex", "PacketCountGet", "PcapLastFileNameGet", "PcapNanoSave",
                                       "PcapSave", "RefreshTimestampGet", "StateNameGet"],
    "CapturedFrame": OBJECT + ["BufferGet", "BytesGet", "LengthGet", "TimestampGet"],
    "CapturedHTTPData": OBJECT + ["HttpBytesGet", "HttpBytesSave", "HttpSizeGet"],
    "PacketDump": OBJECT + ["FileNameGet", "FileSizeGet", "FilterGet", "FilterSet", "SnapshotLengthGet",
                            "SnapshotLengthSet", "Start", "Stop"],
    "InterfaceMonitor": OBJECT + ["FilterSet", "ResultClear", "ResultGet", "ResultHistoryGet", "RxEnabledGet",
                                  "RxEnabledSet", "RxFilterGet", "RxFilterSet", "SamplingBufferLengthGet",
                                  "SamplingBufferLengthSet", "SamplingIntervalDurationGet",
                                  "SamplingIntervalDurationSet", "Start", "Stop", "TxEnabledGet", "TxEnabledSet",
                                  "TxFilterGet", "TxFilterSet"],
    "InterfaceMonitorResultSnapshot": OBJECT + INTERFACE_MONITOR + ["RefreshTimestampGet"],
    "InterfaceMonitorResultHistory": OBJECT + HISTORY,
    "InterfaceMonitorResultData": OBJECT + INTERFACE_MONITOR,
    "HTTPClient": SCHEDULE_OWNER + SCHEDULE_GROUP_MEMBER + [
        "ClientIdGet", "ErrorMessageGet", "FinishedGet", "HasError", "HasSession", "RequestStart",
        "RequestStatusGet", "RequestStop", "ServerClientIdGet", "ServerIdGet", "WaitUntilConnected",
        "WaitUntilFinished", "RequestRateLimitGet", "RequestRateLimitSet", "RequestPageGet", "RequestPageSet",
        "TypeOfServiceGet", "TypeOfServiceSet", "FlowLabelGet", "FlowLabelSet", "RequestSizeGet", "RequestSizeSet",
        "RequestDurationGet", "RequestDurationSet", "RequestUriGet", "RequestUriSet", "HttpMethodGet",
        "HttpMethodSet", "LocalPortGet", "LocalPortSet", "RemoteAddressGet", "RemoteAddressSet", "RemotePortGet",
        "RemotePortSet", "MaximumSegmentSizeGet", "MaximumSegmentSizeSet", "ReceiveWindowInitialSizeGet",
        "ReceiveWindowInitialSizeSet", "ReceiveWindowScalingEnable", "ReceiveWindowScalingIsEnabled",
        "ReceiveWindowScalingValueGet", "ReceiveWindowScalingValueSet", "SlowStartThresholdGet",
        "SlowStartThresholdSet", "TcpCongestionAvoidanceAlgorithmGet", "TcpCongestionAvoidanceAlgorithmSet",
        "TcpPragueEnable", "TcpPragueIsEnabled", "CaptureEnable", "IsCaptureEnabled", "CaptureGet", "CaptureClear",
        "LatencyEnable", "IsLatencyEnabled", "HistorySamplingIntervalDurationGet",
        "HistorySamplingIntervalDurationSet", "HistorySamplingBufferLengthGet", "HistorySamplingBufferLengthSet",
        "TcpHistorySamplingIntervalDurationGet", "TcpHistorySamplingIntervalDurationSet",
        "TcpHistorySamplingBufferLengthGet", "TcpHistorySamplingBufferLengthSet", "RequestStartTypeGet",
        "RequestStartTypeSet", "RequestInitialTimeToWaitGet", "RequestInitialTimeToWaitSet", "HttpSessionInfoGet", "HttpSessionInfoDestroy",
        "ResultGet", "ResultHistoryGet"],
    "HTTPSessionInfo": OBJECT + ["ErrorMessageGet", "RequestDurationGet", "RequestMethodGet", "RequestSizeGet",
                                 "RequestStatusGet", "RequestTypeGet", "RequestValueGet", "RoleGet",
                                 "ServerClientIdGet", "TcpSessionInfoGet", "ResultGet", "ResultHistoryGet"],
    "TCPSessionInfo": OBJECT + ["CongestionAvoidanceAlgorithmGet", "ConnectionStateGet", "MaximumSegmentSizeGet",
                                "PragueIsEnabled", "ResultGet", "ResultHistoryGet"],
    "TCPResultSnapshot": OBJECT + TCP_SESSION_COUNTERS + ["RefreshTimestampGet"],
    "TCPResultHistory": OBJECT + HISTORY + ["GetTCPSessionInfo"],
    "TCPResultData": OBJECT + TCP_SESSION_COUNTERS,
    "HTTPResultSnapshot": OBJECT + HTTP_SESSION_COUNTERS + ["RefreshTimestampGet"],
    "HTTPResultHistory": OBJECT + HISTORY + ["GetHTTPSessionInfo"],
    "HTTPResultData": OBJECT + HTTP_SESSION_COUNTERS,
    "HTTPServer": OBJECT + [
        "ClientIdentifiersGet", "HasSession", "LoadspringPortGet", "LoadspringServerGet", "Start", "Stop", "StatusGet",
        "PortGet", "PortSet", "MaximumSegmentSizeGet", "MaximumSegmentSizeSet", "ReceiveWindowInitialSizeGet",
        "ReceiveWindowInitialSizeSet", "ReceiveWindowScalingEnable", "ReceiveWindowScalingIsEnabled",
        "ReceiveWindowScalingValueGet", "ReceiveWindowScalingValueSet", "SlowStartThresholdGet",
        "SlowStartThresholdSet", "TcpCongestionAvoidanceAlgorithmGet", "TcpCongestionAvoidanceAlgorithmSet",
        "TcpPragueEnable", "TcpPragueIsEnabled", "SessionStorageEnable", "SessionStorageIsEnabled",
        "HistorySamplingIntervalDurationGet", "HistorySamplingIntervalDurationSet", "HistorySamplingBufferLengthGet",
        "HistorySamplingBufferLengthSet", "TcpHistorySamplingIntervalDurationGet",
        "TcpHistorySamplingIntervalDurationSet", "TcpHistorySamplingBufferLengthGet",
        "TcpHistorySamplingBufferLengthSet", "HttpSessionInfoGet", "HttpSessionInfoDestroy",
        "ResultGet", "ResultHistoryGet"],
    "TCPTunnel": OBJECT + ["LocalPortSet", "RemotePortSet", "RemoteAddressSet", "Start", "Stop"],
    "TelnetClient": OBJECT + ["PortGet", "RemoteAddressSet", "RemoteAddressGet", "RemotePortSet", "RemotePortGet",
                              "LocalPortSet", "LocalPortGet", "Open", "Send", "Receive", "Close",
                              "ConnectionStateGet"],
    "HTTPMultiClient": OBJECT + [
        "Start", "Stop", "FinishedGet", "StatusGet", "LocalPortRangeGet", "LocalPortRangeSet",
        "RemoteAddressGet", "RemoteAddressSet", "RemotePortGet", "RemotePortSet", "DurationGet", "DurationSet",
        "SizeGet", "SizeSet", "SessionDurationGet", "SessionDurationSet", "SessionSizeGet", "SessionSizeSet",
        "SessionRateLimitGet", "SessionRateLimitSet", "MaximumConcurrentRequestsGet", "MaximumConcurrentRequestsSet",
        "CumulativeConnectionLimitGet", "CumulativeConnectionLimitSet", "TypeOfServiceGet", "TypeOfServiceSet",
        "FlowLabelGet", "FlowLabelSet", "InitialTimeToWaitGet", "InitialTimeToWaitSet",
        "MaximumConcurrentConnectionAttemptsGet", "MaximumConcurrentConnectionAttemptsSet",
        "ReceiveWindowScalingValueGet", "ReceiveWindowScalingValueSet", "MaximumSegmentSizeGet",
        "MaximumSegmentSizeSet", "SamplingIntervalDurationGet", "SamplingIntervalDurationSet",
        "SamplingBufferLengthGet", "SamplingBufferLengthSet", "HttpMethodGet", "HttpMethodSet", "TcpPragueEnable",
        "TcpPragueIsEnabled", "ReceiveWindowInitialSizeGet", "ReceiveWindowInitialSizeSet",
        "ReceiveWindowScalingEnable", "ReceiveWindowScalingIsEnabled", "SlowStartThresholdGet",
        "SlowStartThresholdSet", "TcpCongestionAvoidanceAlgorithmGet", "TcpCongestionAvoidanceAlgorithmSet",
        "ResultGet", "ResultHistoryGet"],
    "HTTPMultiResultSnapshot": OBJECT + HTTP_MULTI_COUNTERS + ["RefreshTimestampGet"],
    "HTTPMultiResultData": OBJECT + HTTP_MULTI_COUNTERS,
    "HTTPMultiResultHistory": OBJECT + [
        "CumulativeGet", "CumulativeGetByIndex", "CumulativeLengthGet", "IntervalGet", "IntervalGetByIndex",
        "IntervalLengthGet", "CumulativeGetByTime", "IntervalGetByTime", "CumulativeLatestGet", "IntervalLatestGet",
        "RefreshTimestampGet", "Clear"],
    "HTTPMultiServer": OBJECT + [
        "Start", "Stop", "StatusGet", "PortGet", "PortSet", "MaximumSegmentSizeGet", "MaximumSegmentSizeSet",
        "ReceiveWindowInitialSizeGet", "ReceiveWindowInitialSizeSet", "ReceiveWindowScalingEnable",
        "ReceiveWindowScalingIsEnabled", "ReceiveWindowScalingValueGet", "ReceiveWindowScalingValueSet",
        "SlowStartThresholdGet", "SlowStartThresholdSet", "TcpCongestionAvoidanceAlgorithmGet",
        "TcpCongestionAvoidanceAlgorithmSet", "TcpPragueEnable", "TcpPragueIsEnabled",
        "SamplingIntervalDurationGet", "SamplingIntervalDurationSet", "SamplingBufferLengthGet",
        "SamplingBufferLengthSet", "ResultGet", "ResultHistoryGet"],
}
SURFACE.update({name: EXCEPTION for name in TRANSLATED})

# Module functions of the built areas (the test hooks are checked apart).
FUNCTIONS = [
    "Demangle", "ConvertLinkStatusToString", "ParseLinkStatus", "ConvertLinkTypeToString", "ParseLinkType",
    "ConvertPhysicalInterfaceTypeToString", "ParsePhysicalInterfaceType", "ConvertTimeUnitToString",
    "ParseTimeUnitFromString", "ToNanoseconds", "LS", "ConvertEthernetEncodingToString", "ParseEthernetEncoding",
    "ConvertCounterType", "ConvertScheduleGroupStatusToString", "ConvertRuntimeTransmitStatus",
    "ConvertRuntimeTransmitErrorStatus", "ConvertRuntimeTransmitErrorSource", "ConvertPPPoEStatusToString",
    "ParseIGMPVersion", "IGMPVersionToString", "ParseMulticastFilter", "MulticastFilterToString",
    "ParseMLDVersion", "MLDVersionToString", "__lshift__",
    "ConvertTCPConnectionStateToString", "ParseTCPConnectionStateFromString",
    "ConvertTCPCongestionAvoidanceAlgorithmToString", "ParseTCPCongestionAvoidanceAlgorithmFromString",
    "ConvertHTTPRequestMethodToString", "ParseHTTPRequestMethodFromString", "ConvertHTTPRequestStatusToString",
    "ParseHTTPRequestStatusFromString", "ConvertHTTPRequestTypeToString", "ParseHTTPRequestTypeFromString",
    "ConvertRequestStartTypeToString", "ParseRequestStartType", "ConvertHTTPMultiClientStatusToString",
    "ConvertLogLevelFromString", "ConvertToString", "NetworkInterfaceTypeToString",
]

CONTAINERS = {"Buffer", "IntegerList", "Int64List", "StringList", "Int64Pair", "Int64StringMap", "Layer25VlanList",
              "StreamResultList", "FrameResultDataList", "LoadspringPortResultDataList", "AbstractObjectList", "ScheduleGroupList",
              "AbstractRefreshableResultList", "UserList", "LoadspringServerList", "PhysicalInterfaceList",
              "LoadspringInterfaceList", "LoadspringPortList", "ScheduleList", "StreamList", "FrameList", "CapabilityList",
              "FrameModifierFieldIncrementalList", "FrameModifierFieldRandomList", "Layer25PPPoEList", "PAPProtocolList",
              "CHAPProtocolList", "IPCPProtocolList", "IPv6CPProtocolList", "TriggerBasicList",
              "TriggerBasicResultDataList", "OutOfSequenceList", "OutOfSequenceResultDataList",
              "TriggerSizeDistributionList", "LatencyBasicList", "LatencyBasicResultDataList",
              "LatencyDistributionList", "LatencyDistributionResultDataList", "CaptureRawPacketList",
              "CapturedFrameList", "InterfaceMonitorResultDataList", "HTTPClientList", "HTTPServerList",
              "HTTPMultiClientList", "HTTPMultiServerList", "HTTPMultiDataList",
              "TCPResultDataList", "HTTPResultDataList",
              "GatherwellList", "RoamletList", "UserMobileList",
              "TriggerBasicMobileList", "LatencyBasicMobileList", "LatencyDistributionMobileList", "HTTPClientMobileList",
              "NetworkInterfaceList", "WiFiLinkList",
              "NetworkInfoMonitorList", "NetworkInfoMonitorResultList",
              "ICMPEchoSessionList", "ICMPv6EchoSessionList",
              "TCPTunnelList", "TelnetClientList",
              "StreamMobileList", "FrameMobileList"}

def script_classes():
    import inspect
    module = ls.loadspring
    return {name: cls for name, cls in vars(module).items()
            if inspect.isclass(cls) and cls.__module__ == module.__name__ and not name.startswith("_")}


def public_names(cls):
    # Less what every object, or every Python exception, has.
    common = set(dir(Exception if issubclass(cls, BaseException) else object)) | {"this", "thisown"}
    return {name for name in dir(cls) if not name.startswith("_") and name not in common}


def test_classes_are_those_of_the_documentation():
    assert set(script_classes()) == set(SURFACE) | CONTAINERS | {"SwigPyIterator"}


@pytest.mark.parametrize("name", sorted(SURFACE))
def test_class_offers_its_documented_methods(name):
    cls = script_classes()[name]
    expected = set(SURFACE[name])
    offered = public_names(cls)
    assert offered - expected == set(), "not documented for scripts"
    assert expected - offered == set(), "missing"


# Python bases follow the native ones: each result class derives from the
# counter interface it implements natively.
RESULT_INTERFACES = [
    ("StreamResultSnapshot", "ResultCounters"),
    ("StreamResultData", "ResultCounters"),
    ("FrameResultSnapshot", "ResultCounters"),
    ("FrameResultData", "ResultCounters"),
    ("FrameSizeModifierResultSnapshot", "ResultCountersSizeDistribution"),
    ("TriggerBasicResultSnapshot", "ResultCounters"),
    ("TriggerBasicResultData", "ResultCounters"),
    ("TriggerSizeDistributionResultSnapshot", "ResultCountersSizeDistribution"),
    ("OutOfSequenceResultSnapshot", "ResultOutOfSequence"),
    ("OutOfSequenceResultData", "ResultOutOfSequence"),
    ("LatencyBasicResultSnapshot", "ResultLatency"),
    ("LatencyBasicResultData", "ResultCounters"),
    ("LatencyDistributionResultSnapshot", "ResultLatencyDistribution"),
    ("LatencyDistributionResultData", "ResultCounters"),
    ("NetworkInfoMonitorResultHistory", "AbstractRefreshableResult"),
]


@pytest.mark.parametrize("name,interface", RESULT_INTERFACES)
def test_results_derive_from_their_counter_interfaces(name, interface):
    cls = getattr(ls, name)
    assert issubclass(cls, getattr(ls, interface)) and issubclass(cls, ls.AbstractObject)


def test_module_functions_are_those_of_the_documentation():
    import inspect
    functions = {name for name, value in vars(ls.loadspring).items()
                 if callable(value) and not inspect.isclass(value)
                 and (not name.startswith("_") or (name.startswith("__") and name.endswith("__")))}
    assert functions == set(FUNCTIONS)


def test_stream_output_of_the_capability_value_type_needs_a_native_stream():
    with pytest.raises(ValueError) as error:
        ls.__lshift__(None, ls.CapabilityValue_Type_STRING)
    assert str(error.value) == "invalid null reference in method '__lshift__', argument 1 of type 'std::ostream &'"
    with pytest.raises(TypeError):
        ls.__lshift__(ls.CapabilityValue_Type_STRING)


@needs_hooks
@pytest.mark.parametrize("value,text", [
    (ls.CapabilityValue_Type_BOOLEAN, "Boolean"),
    (ls.CapabilityValue_Type_INTEGER, "Integer"),
    (ls.CapabilityValue_Type_STRING, "String"),
    (7, "Unknown capability value type 7"),
])
def test_stream_output_of_the_capability_value_type_writes_its_text(value, text):
    stream = _loadspring._output_stream_for_test()
    assert int(ls.__lshift__(stream, value)) == int(stream)  # the same stream, for chaining
    assert _loadspring._output_stream_text() == text


def test_native_only_parts_are_not_in_the_module():
    for name in ("LoadspringLogger", "LogChannel", "FileLogChannel", "TimeConvertor"):
        assert not hasattr(_loadspring, name + "_swigregister") and not hasattr(ls, name)
    assert not any(name.startswith("LoadspringLogger_") for name in vars(_loadspring))
    # The logger's levels are not the endpoint devices' API::LogLevel.
    assert {name for name in vars(_loadspring) if name.startswith("LogLevel_")} == {
        "LogLevel_Debug", "LogLevel_Info", "LogLevel_Warning", "LogLevel_Error", "LogLevel_Critical"}


# ---------------------------------------------------------------------------
# Help texts: the doc comments of the API headers are the docstrings.


@pytest.mark.parametrize("method,words", [
    (lambda: ls.Loadspring.ServerAdd, ["timeout", "nanoseconds", "LoadspringServerUnreachable"]),
    (lambda: ls.Loadspring.GatherwellAdd, ["9101", "nanoseconds", "GatherwellUnreachable"]),
    (lambda: ls.Roamlet.Prepare, ["deadline", "heartbeat", "ResponseTimeout"]),
    (lambda: ls.Roamlet.LogLevelSet, ["LogLevel_", "InvalidEnumException"]),
    (lambda: ls.LoadspringPort.MDLSet, ["server judges", "Value outside of allowed range"]),
    (lambda: ls.LoadspringPortResultHistory.SamplingIntervalDurationGet, ["nanoseconds"]),
    (lambda: ls.EthernetConfiguration.IsValidMacAddress, ["twelve hex digits"]),
    (lambda: ls.ScheduleGroup.MembersAdd, ["Configuration"]),
    (lambda: ls.Stream.NumberOfFramesSet, ["-1: until"]),
    (lambda: ls.Stream.InterFrameGapGet, ["nanoseconds", "10 ms"]),
    (lambda: ls.Frame.BytesSet, ["0x", "Value outside of allowed range", "Frame size exceeds"]),
    (lambda: ls.LoadspringPort.TxStreamRemove, ["without waiting"]),
    (lambda: ls.LoadspringPort.RxTriggerBasicAdd, ["created on the server", "empty filter"]),
    (lambda: ls.TriggerBasic.FilterSet, ["BPF filter", "Bad filter"]),
    (lambda: ls.LoadspringPort.RxOutOfSequenceBasicAdd, ["created on the server", "empty filter"]),
    (lambda: ls.OutOfSequence.FilterSet, ["BPF filter", "Bad filter"]),
    (lambda: ls.TaggedRx.FrameTagSet, ["FrameTag is of incorrect Type"]),
    (lambda: ls.OutOfSequenceResultSnapshot.PacketCountValidGet, ["PacketCountInvalidGet", "negative"]),
    (lambda: ls.LoadspringPort.RxTriggerSizeDistributionAdd, ["created on the server", "empty filter"]),
    (lambda: ls.TriggerSizeDistribution.FilterSet, ["BPF filter", "Bad filter"]),
    (lambda: ls.TriggerSizeDistributionResultSnapshot.PacketCountGet, ["0 for a size", "CounterUnavailable"]),
    (lambda: ls.LoadspringPort.RxLatencyDistributionAdd, ["created on the server", "1000 buckets"]),
    (lambda: ls.LatencyDistribution.RangeSet, ["counted in buckets", "nanoseconds", "excluded"]),
    (lambda: ls.HTTPClient.RequestUriSet, ["Invalid request URI", "bad_lexical_cast", "no name resolution"]),
    (lambda: ls.HTTPClient.HttpMethodSet, ["HTTPRequestMethod_", "any letter case", "Failed to parse enum string"]),
    (lambda: ls.HTTPClient.RemotePortSet, ["below 1", 'ConfigError "Invalid config', "65535"]),
    (lambda: ls.HTTPClient.RequestDurationGet, ["nanoseconds", "0 while the request is a size"]),
    (lambda: ls.HTTPClient.HttpSessionInfoGet, ["created on the server", "same object"]),
    (lambda: ls.LoadspringPort.ProtocolHttpClientRemove, ["session information", "schedules", "none awaited"]),
    (lambda: ls.HTTPSessionInfo.ErrorMessageGet, ["reset by peer", "every call"]),
    (lambda: ls.Roamlet.ProtocolHttpClientAdd, ["meeting server", "scenario"]),
    (lambda: ls.HTTPClientMobile.RemotePortSet, ["below 1", "Morvanta::Communication::InvalidConfig", "65535"]),
    (lambda: ls.HTTPClientMobile.RestartEnable, ["opened again", "True or False"]),
    (lambda: ls.HTTPClientMobile.TcpPragueIsEnabled, ["read-back", "every call"]),
    (lambda: ls.HTTPSessionInfo.RequestDurationGet, ["nanoseconds", "0 for a size request"]),
    (lambda: ls.TCPSessionInfo.ConnectionStateGet, ["every call", "InvalidEnumException"]),
    (lambda: ls.TCPSessionInfo.MaximumSegmentSizeGet, ["bytes", "asked once"]),
    (lambda: ls.LatencyDistribution.ResultGet, ["new snapshot", "invalid"]),
    (lambda: ls.LatencyDistributionResultSnapshot.PacketCountBucketsGet, ["bucket order"]),
    (lambda: ls.LoadspringPort.RxLatencyBasicAdd, ["created on the server", "empty", "time-tagged"]),
    (lambda: ls.LatencyBasic.FilterSet, ["BPF filter", "Bad filter"]),
    (lambda: ls.LatencyBasic.FrameTagSet, ["FrameTag is of incorrect Type"]),
    (lambda: ls.LatencyBasicResultSnapshot.JitterGet, ["standard deviation", "nanoseconds"]),
    (lambda: ls.LatencyBasicResultData.IntervalDurationGet, ["history"]),
    (lambda: ls.LoadspringPort.RxCaptureBasicRemove, ["clears the server's recording", "without waiting"]),
    (lambda: ls.CaptureResultSnapshot.PcapSave, ["microsecond", "Could not open"]),
    (lambda: ls.MultipleBurstModifier.InterBurstGapSet, ["kept burst size", "nanoseconds"]),
    (lambda: ls.Stream.ModifierTimingGet, ["value not set"]),
    (lambda: ls.Stream.GrowingSizeModifierAdd, ["Deprecated", "2.3.0", "60, 1514, 1, 1", "Replaces"]),
    (lambda: ls.StreamGrowingSizeModifier.StepSet, ["bytes", "OutOfRange", "writes all four values"]),
    (lambda: ls.FrameTagTx.PositionSet, ["bytes before the end", "end of", "Invalid config"]),
    (lambda: ls.FrameTagRx.FormatSet, ["FrameTagFormat is for different Frame Tag Type"]),
    (lambda: ls.Stream.ResultGet, ["which fetches"]),
    (lambda: ls.Frame.ResultClear, ["on the server", "size modifier"]),
    (lambda: ls.FrameSizeModifierResultSnapshot.PacketCountGet, ["0 for a size"]),
    (lambda: ls.ConvertTimeUnitToString, ['"ms"']),
    (lambda: ls.__lshift__, ["output stream", '"Integer"', "Unknown capability value type"]),
    (lambda: ls.TriggerBasicResultData.TypeGet, ["ResultDataType_Cumulative", "ResultDataType_Interval"]),
    (lambda: ls.PAPProtocol.PasswordSet, ["descriptions"]),
    (lambda: ls.PPPoEClient.Start, ["session id", "PPPoE service name error"]),
    (lambda: ls.DHCPv4Protocol.RetransmissionPolicySet, ["RetransmissionPolicy_FixedTiming", "Invalid argument"]),
    (lambda: ls.DHCPv4Protocol.DiscoverInitialTimeoutSet, ["nanoseconds"]),
    (lambda: ls.DHCPv6Protocol.RenewMaxRetriesSet, ["on the server", "count"]),
    (lambda: ls.DHCPv6Protocol.SolicitInitialTimeoutGet, ["nanoseconds", "RFC 8415"]),
])
def test_methods_carry_their_help_texts(method, words):
    text = method().__doc__ or ""
    for word in words:
        assert word in text


def test_every_documented_method_has_a_help_text():
    lacking = [f"{name}.{method}" for name, methods in SURFACE.items() for method in methods
               if not (getattr(getattr(ls, name), method).__doc__ or "").strip()]
    lacking += [name for name in FUNCTIONS if not (getattr(ls, name).__doc__ or "").strip()]
    assert lacking == []


# ---------------------------------------------------------------------------
# The SWIG run of the build: warnings fail it, except unknown object-model
# bases, so a base whose methods scripts should inherit cannot drop out.

BASE_CASES = [
    ("public MetaData, public proxy::Proxiable<X>, public Morvanta::RPC::ClientObject<X>", 0, ""),
    ("public API::ResultHistory<X>", 1, "Nothing known about base class 'API::ResultHistory< X >'"),
    ("public Getters", 1, "Nothing known about base class 'Getters'"),
]


@pytest.mark.parametrize("bases,status,message", BASE_CASES)
def test_swig_run_fails_on_unknown_bases_other_than_the_object_models(tmp_path, bases, status, message):
    import shutil
    import subprocess
    import sys
    from conftest import REPO
    swig = shutil.which("swig4.0") or shutil.which("swig")
    if swig is None:
        pytest.skip("SWIG not installed")
    interface = tmp_path / "probe.i"
    interface.write_text(f"%module probe\nclass X : {bases} {{ public: int ValueGet(); }};\n")
    result = subprocess.run([sys.executable, str(REPO / "python" / "swigwarnings.py"), swig, "-c++", "-python",
                             "-outdir", str(tmp_path), "-o", str(tmp_path / "probe_wrap.cxx"), str(interface)],
                            capture_output=True, text=True)
    assert result.returncode == status
    assert message in result.stderr
    if status == 0:
        assert result.stderr == ""


def test_module_holds_no_name_the_documentation_does_not_list():
    # Help-text macros of the interface files and other preprocessor names
    # must not turn into module attributes (a simple #define becomes one).
    import inspect
    listed = set(SURFACE) | CONTAINERS | {"SwigPyIterator"} | set(FUNCTIONS) | {"cvar"}
    listed |= {name for name, _ in EXPECTED_CONSTANTS} | {name for name, _ in CVAR}
    for module in (ls.loadspring, _loadspring):
        names = {name for name, value in vars(module).items()
                 if not name.startswith("_") and not inspect.ismodule(value)}
        # The native module also holds the flat functions behind the methods.
        if module is _loadspring:
            names = {name for name in names if not callable(vars(module)[name])}
        assert names - listed == set(), module.__name__
