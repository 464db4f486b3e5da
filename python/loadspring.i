/* The extension module _loadspring of the package loadspringll.
 *
 * This file is the module's frame: the exception translation, the value
 * containers, the module constants and the read-only variables of `cvar`,
 * and one %include line per area. Each area of the API has its own
 * interface file, which holds its C++ includes, its object lists and its
 * help texts. The enumerators' constants stay here, in the module's fixed
 * order (the areas' own enumerator constants are not generated, see
 * %rename below).
 *
 * The generated module initialisation is turned into a multi-phase one by
 * postprocess.py. The help texts of the wrappers are the doc comments (///)
 * of the API headers, translated by SWIG's -doxygen: every script-facing
 * declaration carries one saying its meaning, defaults and units.
 */

%module(package="loadspringll") loadspring

%begin %{
/* The containers API methods return by value are handed out as the
 * module's list types (owned by the script), not as tuples. */
#define SWIG_PYTHON_EXTRA_NATIVE_CONTAINERS
%}

%{
#include <cstdint>
#include <exception>
#include <string>
#include <typeinfo>

#include "api/core/ErrorMessages.h"
#include "api/core/Exceptions.h"
#include "api/core/Utilities.h"
#include "rpc/Exception.h"
#include "rpc/Interrupt.h"
#include "rpc/MessageClient.h"
#include "types/IPAddress.h"
#include "types/IPv4Address.h"
#include "types/IPv6Address.h"
#include "types/MACAddress.h"
%}

/* ------------------------------------------------------------------------
 * Exception translation
 *
 * Every wrapper catches what its API call throws and hands it to
 * SetPythonException. The public exception classes of the table in
 * api/core/Exceptions.h (LS_API_PUBLIC_EXCEPTIONS) are translated: the most
 * derived of them that the exception is an instance of decides, and a heap
 * copy of the exception (as that class) becomes the value of the Python
 * exception of that class. Any other standard exception becomes
 * RuntimeError "<dynamic type>: <what()>", anything else RuntimeError
 * "C++ anonymous exception".
 * ------------------------------------------------------------------------ */

%{
/* Raises a copy of `error` as an E, owned by the new Python object, as the
 * Python class registered for `type` (the Python class of E). */
template <class E>
static void LsRaiseApiException(const E &error, swig_type_info *type) {
  E *copy = new E(error);
  PyObject *value = SWIG_NewPointerObj(copy, type, SWIG_POINTER_OWN);
  if (!value) { /* the error of the failed creation stands */
    delete copy;
    return;
  }
  SWIG_Python_Raise(value, type->str, type); /* takes the reference */
}

/* One translated class: whether an exception is one, and its raise. */
struct LsTranslatedException {
  bool (*matches)(const API::Exception &);
  void (*raise)(const API::Exception &);
};

#define LS_TRANSLATED_EXCEPTION(NAME, BASE)                                                     \
  {[](const API::Exception &error) { return dynamic_cast<const API::NAME *>(&error) != nullptr; }, \
   [](const API::Exception &error) {                                                            \
     LsRaiseApiException<API::NAME>(dynamic_cast<const API::NAME &>(error), SWIGTYPE_p_API__##NAME); \
   }},

/* The table's order: each base before its subclasses. */
static const LsTranslatedException kLsTranslatedExceptions[] = {
    LS_API_PUBLIC_EXCEPTIONS(LS_TRANSLATED_EXCEPTION)};
#undef LS_TRANSLATED_EXCEPTION

/* Raises `error` as the most derived translated class it is an instance of
 * (the table read from its end); false when it is none of them. */
static bool LsRaiseTranslated(const API::Exception &error) {
  const std::size_t count = sizeof(kLsTranslatedExceptions) / sizeof(kLsTranslatedExceptions[0]);
  for (std::size_t index = count; index-- > 0;) {
    if (kLsTranslatedExceptions[index].matches(error)) {
      kLsTranslatedExceptions[index].raise(error);
      return true;
    }
  }
  return false;
}

/* Some native errors keep a fixed, terse text (the class name) while they
 * know more: the lost connection its server and cause, the refused address
 * its text. That goes into a note of the Python exception, which tracebacks
 * print below the error line. Empty: nothing to add. */
static std::string LsNoteFor(const std::exception &error) {
  using Morvanta::RPC::MessageProtocol::MessageClient;
  if (const auto *lost = dynamic_cast<const MessageClient::ConnectionError *>(&error))
    return "Loadspring server " + lost->describe();
  if (const auto *bad = dynamic_cast<const Morvanta::IPv4Address::ParseError *>(&error))
    return API::GetErrorMessage("BadIPv4Address", "'" + bad->text() + "'");
  if (const auto *bad = dynamic_cast<const Morvanta::IPv6Address::ParseError *>(&error))
    return API::GetErrorMessage("BadIPv6Address", "'" + bad->text() + "'");
  if (const auto *bad = dynamic_cast<const Morvanta::IPAddress::ParseError *>(&error))
    return API::GetErrorMessage("BadIPAddress", "'" + bad->text() + "'");
  if (const auto *bad = dynamic_cast<const Morvanta::MACAddress::ParseError *>(&error))
    return API::GetErrorMessage("BadMACAddress", "'" + bad->text() + "'");
  /* A wire-side error raised on the client (a ranged value refused before
   * sending): its own message, such as the refused value. */
  if (const auto *wire = dynamic_cast<const Morvanta::RPC::Exception *>(&error)) return wire->getMessage();
  return std::string();
}

/* Adds `note` to the Python error just set; a failure leaves the error as it was. */
static void LsAddNote(const std::string &note) {
  PyObject *type = nullptr, *value = nullptr, *traceback = nullptr;
  PyErr_Fetch(&type, &value, &traceback);
  PyErr_NormalizeException(&type, &value, &traceback);
  PyObject *result = value ? PyObject_CallMethod(value, "add_note", "s", note.c_str()) : nullptr;
  if (result) {
    Py_DECREF(result);
  } else {
    PyErr_Clear();
  }
  PyErr_Restore(type, value, traceback);
}

/* Translates the exception being handled into the Python error.
 *
 * A Python error already set wins: it is the KeyboardInterrupt (or whatever
 * the script's signal handler raised) that ended a wait of the call, and the
 * native error that unwound the call from there is dropped. So does a signal
 * that arrived while the call ran: its handler runs here, before any API
 * error is raised, and when the handler raises, that is what the script
 * gets. A signal is thus never left pending for the first bytecode of the
 * script's except clause (or of str() of the exception) to trip over. */
static void SetPythonException() {
  if (PyErr_Occurred() || PyErr_CheckSignals() != 0) return;
  try {
    throw;
  } catch (const Morvanta::RPC::Interrupted &) {
    /* Interrupted without a Python error: the wait was cut short all the same. */
    PyErr_SetNone(PyExc_KeyboardInterrupt);
  } catch (const std::exception &error) {
    const API::Exception *apiError = dynamic_cast<const API::Exception *>(&error);
    if (apiError && LsRaiseTranslated(*apiError)) return;
    const char *name = typeid(error).name();
    if (*name == '*') ++name;
    const std::string text = API::Demangle(name) + ": " + error.what();
    PyErr_SetString(PyExc_RuntimeError, text.c_str());
    const std::string note = LsNoteFor(error);
    if (!note.empty()) LsAddNote(note);
  } catch (...) {
    PyErr_SetString(PyExc_RuntimeError, "C++ anonymous exception");
  }
}
%}

/* A call that returns normally after a signal handler raised during one of
 * its waits (an error a finalization swallowed, say) still fails with it. */
%exception {
  try {
    $action
  } catch (...) {
    SetPythonException();
    SWIG_fail;
  }
  if (PyErr_Occurred()) SWIG_fail;
}

/* ------------------------------------------------------------------------
 * Ctrl-C
 *
 * Wrappers hold the interpreter lock for the whole call, the waits for
 * server replies included. The library's waits sleep in short slices and
 * ask this check after each one (rpc/Interrupt.h); the check runs the
 * Python signal handlers that are due, on the main thread only, as the
 * interpreter would between two bytecodes. When a handler raises
 * (KeyboardInterrupt by default), the wait throws and the call unwinds;
 * SetPythonException then leaves the handler's error in place. The request
 * the wait was for is abandoned: its reply is dropped when it comes, and the
 * connection stays usable.
 * ------------------------------------------------------------------------ */

%{
static bool LsInterruptCheck() {
  /* Only on a thread that holds the interpreter lock: the library's own
   * threads wait too, and after finalisation there is nothing to ask. */
  if (!Py_IsInitialized() || !PyGILState_Check()) return false;
  if (PyErr_Occurred()) return true;
  return PyErr_CheckSignals() != 0;
}

static void LsRemoveInterruptCheck() { Morvanta::RPC::SetInterruptCheck(nullptr); }
%}

%init %{
  if (Morvanta::RPC::SetInterruptCheck(&LsInterruptCheck) == nullptr) Py_AtExit(&LsRemoveInterruptCheck);
%}

/* ------------------------------------------------------------------------
 * Enumerations
 *
 * Enumerator constants are not generated where the enumerations are
 * declared: the table of module constants below lists them, in the
 * module's order, as EnumName_Value (nested: ClassName_EnumName_Value).
 * ------------------------------------------------------------------------ */

%rename("$ignore", %$isenumitem) "";

/* Default arguments are filled in by the wrapper: one wrapper per method, so
 * that a wrong argument is reported by its position. The feature is given to
 * each declaration with default arguments, not to all: SWIG makes the Python
 * method take (self, *args), and signatures.py gives it back its parameters
 * and defaults from its calling form. signatures.py stops the build when a
 * declaration with default arguments lacks it (SWIG would make one overload
 * per default instead). */
%feature("compactdefaultargs") API::Loadspring::ServerAdd;
/* Its defaults are named constants, which SWIG's signature leaves blank. */
%feature("autodoc", "ServerAdd(Loadspring self, std::string const & host, int port=9002, "
                    "std::int64_t timeout=Loadspring_DefaultTimeout) -> LoadspringServer") API::Loadspring::ServerAdd;
%feature("compactdefaultargs") API::Loadspring::GatherwellAdd;
%feature("autodoc", "GatherwellAdd(Loadspring self, std::string const & host, int port=9101, "
                    "std::int64_t timeout=Loadspring_DefaultTimeout) -> Gatherwell") API::Loadspring::GatherwellAdd;
%feature("compactdefaultargs") API::HTTPClient::CaptureEnable;
%feature("compactdefaultargs") API::HTTPClient::LatencyEnable;
%feature("compactdefaultargs") API::Duration::Duration;
%feature("compactdefaultargs") API::DataSize::DataSize;
%feature("docstring") swig::SwigPyIterator
"The iterator of the module's lists and mappings, made by iter() of a list
(for example of the `StringList` that `LoadspringServer.InterfaceNamesGet`
returns); scripts use it as any Python iterator.";
%feature("compactdefaultargs") swig::SwigPyIterator::incr;
%feature("compactdefaultargs") swig::SwigPyIterator::decr;

/* The Python methods list their parameters with the C++ types as
 * annotations; signatures.py turns them into the Python types (its table
 * PYTHON_TYPES), so that help() and inspect.signature show how to call them,
 * and writes each method's forms at the top of its help text. */
%feature("python:annotations", "c");

/* What API objects do among themselves is not for scripts: the life cycle
 * steps the owners run, the client and remote id of server objects, private
 * implementations, the batched refresh (a family's owner builds the batch and
 * hands each result its record), assignment. The stream operators of the
 * value types are their toString methods; the one of the capability value
 * type is the module function __lshift__ (core.i). */
%ignore *::Initialize;
%ignore *::Finalize;
%ignore *::RefreshImpl;
%ignore *::getClient;
%ignore *::getRemoteId;
%ignore Impl;
%ignore *::AppendToBatch;
%ignore *::AcceptResult;
%ignore *::operator=;
%ignore API::operator<<;
%ignore API::operator<;
%ignore API::operator==;

/* Bases that are the object model's own business (description data, back
 * references, instance counting, weak-reference support, client holders) are
 * not exposed; the classes derived from them are, without them.
 * swigwarnings.py lets SWIG's warnings about these bases, and only these,
 * pass: an unknown base of any other kind fails the build, since the methods
 * scripts would inherit from it would be missing. */

%include <stdint.i>
%include <std_string.i>
%include "handles.i"

/* ------------------------------------------------------------------------
 * Value containers
 * ------------------------------------------------------------------------ */

%include <std_pair.i>
%include <std_map.i>

%feature("docstring") std::vector<unsigned char>
"A list of bytes (integers 0..255), as results hand them out (for example
`CapturedFrame.BufferGet`); behaves as a Python list.";
%feature("docstring") std::vector<int>
"A list of integers, as results hand them out (for example
`HTTPMultiClient.LocalPortRangeGet`); behaves as a Python list.";
%feature("docstring") std::vector<int64_t>
"A list of 64-bit integers, as results hand them out (for example
`LatencyDistributionResultSnapshot.PacketCountBucketsGet`); behaves as a Python list.";
%feature("docstring") std::vector<std::string>
"A list of texts, as the API hands them out (for example
`LoadspringServer.InterfaceNamesGet`); behaves as a Python list, and a method
that takes one also takes any sequence of str.";
%feature("docstring") std::pair<int64_t, int64_t>
"A pair of 64-bit integers (first, second). Methods that return a pair hand
out a tuple (for example `LatencyDistribution.RangeGet`).";
%feature("docstring") std::map<int64_t, std::string>
"A mapping from integers to texts, as results hand it out (for example
`DHCPv4SessionInfo.DHCPOptionGet`); behaves as a Python dict.";
%template(Buffer) std::vector<unsigned char>;
%template(IntegerList) std::vector<int>;
%template(Int64List) std::vector<int64_t>;
%template(StringList) std::vector<std::string>;
%template(Int64Pair) std::pair<int64_t, int64_t>;
%template(Int64StringMap) std::map<int64_t, std::string>;

/* ------------------------------------------------------------------------
 * Object lists (%ls_object_list, handles.i): one per class whose objects
 * API functions hand out or take in lists. Each area's interface file
 * declares the lists of its own classes at its top, before the areas that
 * hand them out; a list that an area hands out before its class's area can
 * come (that area needs the owner's bases) sits with the area that hands it
 * out. The areas are included in that order below.
 * ------------------------------------------------------------------------ */

/* ------------------------------------------------------------------------
 * Module constants, part 1 (before cvar)
 * ------------------------------------------------------------------------ */

%constant int MORVANTA_ARCHLIB_HAVE_COMPAT_WARNINGS = 0;
%constant int MORVANTA_COMPAT_HAS_CXX0X = 0;
%constant int MORVANTA_COMPAT_HAS_CPP0X = 0;
%constant int MORVANTA_COMPAT_HAS_CXX11 = 0;

/* The variable object `cvar` takes its place in the module here; its
 * variables are added after the constants. */
%init %{
  globals = SWIG_globals();
  if (!globals) {
    PyErr_SetString(PyExc_TypeError, "Failure to create SWIG globals.");
    return NULL;
  }
  PyDict_SetItemString(md, "cvar", globals);
%}

/* ------------------------------------------------------------------------
 * The areas
 *
 * Scripts construct values (the units, exceptions and containers); every
 * object of the tree is built by its owner and handed out by it. So no
 * constructor is wrapped from here on, and no default one is made up: the
 * value classes name theirs with %ls_script_constructor.
 * ------------------------------------------------------------------------ */

%rename("$ignore", %$isconstructor) "";
%nodefaultctor;

%define %ls_script_constructor(CLASS, NAME)
%rename("%s") CLASS::NAME;
%enddef

/* One line per area. An area comes after the areas of its base classes
 * (streams are schedulable, captures are receivers, PPPoE clients are
 * layer 2.5 configurations) and before the areas that hand out lists of its
 * objects (the port lists streams, receivers, captures, VLAN tags and PPPoE
 * clients; the endpoint devices list their streams, receivers and HTTP
 * clients). */
%include "core.i"
%include "server.i"
%include "stream.i"
%include "rx.i"
%include "capture.i"
%include "tcp.i"
%include "http.i"
%include "session.i"
%include "layer25.i"
%include "access.i"
%include "port.i"
%include "results.i"
%include "multicast.i"
%include "endpoint.i"

%clearnodefaultctor;

/* ------------------------------------------------------------------------
 * Module constants, part 2: the enumerators of the exposed enumerations, in
 * the module's order. An area that joins the module adds its lines at its
 * enumerations' places.
 * ------------------------------------------------------------------------ */

%define %ls_constant(NAME, VALUE)
%constant long long NAME = static_cast<long long>(VALUE);
%enddef

%ls_constant(ResultDataType_Cumulative, API::ResultDataType::Cumulative)
%ls_constant(ResultDataType_Interval, API::ResultDataType::Interval)
%ls_constant(FrameTagType_TimeStamp, API::FrameTagType::TimeStamp)
%ls_constant(FrameTagType_SequenceNumber, API::FrameTagType::SequenceNumber)
%ls_constant(TimeStampFormat_Microseconds, API::TimeStampFormat::Microseconds)
%ls_constant(TimeStampFormat_Microseconds_CRC, API::TimeStampFormat::Microseconds_CRC)
%ls_constant(TimeStampFormat_TenNanoseconds, API::TimeStampFormat::TenNanoseconds)
%ls_constant(SequenceNumberFormat_SequenceNumber_0, API::SequenceNumberFormat::SequenceNumber_0)
%ls_constant(SequenceNumberFormat_SequenceNumber_0_CRC, API::SequenceNumberFormat::SequenceNumber_0_CRC)
%ls_constant(LinkStatus_Offline, API::LinkStatus::Offline)
%ls_constant(LinkStatus_Online, API::LinkStatus::Online)
%ls_constant(LinkStatus_Unplugged, API::LinkStatus::Unplugged)
%ls_constant(LinkStatus_Unknown, API::LinkStatus::Unknown)
%ls_constant(LinkType_Ethernet, API::LinkType::Ethernet)
%ls_constant(LinkType_USB, API::LinkType::USB)
%ls_constant(PhysicalInterfaceType_Trunk, API::PhysicalInterfaceType::Trunk)
%ls_constant(PhysicalInterfaceType_NonTrunk, API::PhysicalInterfaceType::NonTrunk)
%ls_constant(PhysicalInterfaceType_NonTrunkUSB, API::PhysicalInterfaceType::NonTrunkUSB)
/* IGMPVersion_, MLDVersion_, MulticastSourceFilter_: multicast area;
 * RetransmissionPolicy_: access area */
%ls_constant(IGMPVersion_IGMPv1, API::IGMPVersion::IGMPv1)
%ls_constant(IGMPVersion_IGMPv2, API::IGMPVersion::IGMPv2)
%ls_constant(IGMPVersion_IGMPv3, API::IGMPVersion::IGMPv3)
%ls_constant(MLDVersion_MLDv1, API::MLDVersion::MLDv1)
%ls_constant(MLDVersion_MLDv2, API::MLDVersion::MLDv2)
%ls_constant(MulticastSourceFilter_Exclude, API::MulticastSourceFilter::Exclude)
%ls_constant(MulticastSourceFilter_Include, API::MulticastSourceFilter::Include)
%ls_constant(RetransmissionPolicy_Unknown, API::RetransmissionPolicy::Unknown)
%ls_constant(RetransmissionPolicy_RfcSuggested, API::RetransmissionPolicy::RfcSuggested)
%ls_constant(RetransmissionPolicy_FixedTiming, API::RetransmissionPolicy::FixedTiming)
%ls_constant(TimeUnit_Seconds, API::TimeUnit::Seconds)
%ls_constant(TimeUnit_Milliseconds, API::TimeUnit::Milliseconds)
%ls_constant(TimeUnit_Microseconds, API::TimeUnit::Microseconds)
%ls_constant(TimeUnit_Nanoseconds, API::TimeUnit::Nanoseconds)
%ls_constant(DescriptionFormat_PlainText, API::DescriptionFormat::PlainText)
%ls_constant(Loadspring_DefaultTimeout, API::Loadspring::kDefaultTimeout)
%ls_constant(StreamRuntimeStatus_transmit_error_status_UNKNOWN, API::StreamRuntimeStatus::transmit_error_status::UNKNOWN)
%ls_constant(StreamRuntimeStatus_transmit_error_status_NONE, API::StreamRuntimeStatus::transmit_error_status::NONE)
%ls_constant(StreamRuntimeStatus_transmit_error_status_OUT_OF_RESOURCES, API::StreamRuntimeStatus::transmit_error_status::OUT_OF_RESOURCES)
%ls_constant(StreamRuntimeStatus_transmit_error_source_UNKNOWN, API::StreamRuntimeStatus::transmit_error_source::UNKNOWN)
%ls_constant(StreamRuntimeStatus_transmit_error_source_NONE, API::StreamRuntimeStatus::transmit_error_source::NONE)
%ls_constant(StreamRuntimeStatus_transmit_error_source_INTERFACE_HARDWARE, API::StreamRuntimeStatus::transmit_error_source::INTERFACE_HARDWARE)
%ls_constant(StreamRuntimeStatus_transmit_error_source_SCHEDULING_CONFLICT, API::StreamRuntimeStatus::transmit_error_source::SCHEDULING_CONFLICT)
%ls_constant(StreamRuntimeStatus_transmit_error_source_TXUSER, API::StreamRuntimeStatus::transmit_error_source::TXUSER)
%ls_constant(StreamRuntimeStatus_transmit_status_UNKNOWN, API::StreamRuntimeStatus::transmit_status::UNKNOWN)
%ls_constant(StreamRuntimeStatus_transmit_status_INACTIVE, API::StreamRuntimeStatus::transmit_status::INACTIVE)
%ls_constant(StreamRuntimeStatus_transmit_status_ACTIVE, API::StreamRuntimeStatus::transmit_status::ACTIVE)
/* TCPConnectionState_, TCPCongestionAvoidanceAlgorithm_: TCP area;
 * HTTP*: HTTP areas */
%ls_constant(TCPConnectionState_CLOSED, API::TCPConnectionState::CLOSED)
%ls_constant(TCPConnectionState_LISTEN, API::TCPConnectionState::LISTEN)
%ls_constant(TCPConnectionState_SYN_RECEIVED, API::TCPConnectionState::SYN_RECEIVED)
%ls_constant(TCPConnectionState_SYN_SENT, API::TCPConnectionState::SYN_SENT)
%ls_constant(TCPConnectionState_ESTABLISHED, API::TCPConnectionState::ESTABLISHED)
%ls_constant(TCPConnectionState_FIN_WAIT_1, API::TCPConnectionState::FIN_WAIT_1)
%ls_constant(TCPConnectionState_FIN_WAIT_2, API::TCPConnectionState::FIN_WAIT_2)
%ls_constant(TCPConnectionState_CLOSING, API::TCPConnectionState::CLOSING)
%ls_constant(TCPConnectionState_CLOSE_WAIT, API::TCPConnectionState::CLOSE_WAIT)
%ls_constant(TCPConnectionState_LAST_ACK, API::TCPConnectionState::LAST_ACK)
%ls_constant(TCPConnectionState_TIME_WAIT, API::TCPConnectionState::TIME_WAIT)
%ls_constant(TCPCongestionAvoidanceAlgorithm__None, API::TCPCongestionAvoidanceAlgorithm::None)
%ls_constant(TCPCongestionAvoidanceAlgorithm_NewReno, API::TCPCongestionAvoidanceAlgorithm::NewReno)
%ls_constant(TCPCongestionAvoidanceAlgorithm_NewRenoWithCubic, API::TCPCongestionAvoidanceAlgorithm::NewRenoWithCubic)
%ls_constant(TCPCongestionAvoidanceAlgorithm_Sack, API::TCPCongestionAvoidanceAlgorithm::Sack)
%ls_constant(TCPCongestionAvoidanceAlgorithm_SackWithCubic, API::TCPCongestionAvoidanceAlgorithm::SackWithCubic)
%ls_constant(HTTPRequestMethod_Undefined, API::HTTPRequestMethod::Undefined)
%ls_constant(HTTPRequestMethod_Options, API::HTTPRequestMethod::Options)
%ls_constant(HTTPRequestMethod_Get, API::HTTPRequestMethod::Get)
%ls_constant(HTTPRequestMethod_Head, API::HTTPRequestMethod::Head)
%ls_constant(HTTPRequestMethod_Post, API::HTTPRequestMethod::Post)
%ls_constant(HTTPRequestMethod_Put, API::HTTPRequestMethod::Put)
%ls_constant(HTTPRequestMethod_Delete, API::HTTPRequestMethod::Delete)
%ls_constant(HTTPRequestMethod_Trace, API::HTTPRequestMethod::Trace)
%ls_constant(HTTPRequestStatus_Configuration, API::HTTPRequestStatus::Configuration)
%ls_constant(HTTPRequestStatus_Scheduled, API::HTTPRequestStatus::Scheduled)
%ls_constant(HTTPRequestStatus_Connecting, API::HTTPRequestStatus::Connecting)
%ls_constant(HTTPRequestStatus_Running, API::HTTPRequestStatus::Running)
%ls_constant(HTTPRequestStatus_Finished, API::HTTPRequestStatus::Finished)
%ls_constant(HTTPRequestStatus_Stopped, API::HTTPRequestStatus::Stopped)
%ls_constant(HTTPRequestStatus_Error, API::HTTPRequestStatus::Error)
%ls_constant(HTTPMultiClientStatus_Configuration, API::HTTPMultiClientStatus::Configuration)
%ls_constant(HTTPMultiClientStatus_Scheduled, API::HTTPMultiClientStatus::Scheduled)
%ls_constant(HTTPMultiClientStatus_Running, API::HTTPMultiClientStatus::Running)
%ls_constant(HTTPMultiClientStatus_Finished, API::HTTPMultiClientStatus::Finished)
%ls_constant(HTTPMultiClientStatus_Stopped, API::HTTPMultiClientStatus::Stopped)
%ls_constant(HTTPRequestType_Size, API::HTTPRequestType::Size)
%ls_constant(HTTPRequestType_Duration, API::HTTPRequestType::Duration)
%ls_constant(HTTPSessionInfo_Role_Client, API::HTTPSessionInfo::Client)
%ls_constant(HTTPSessionInfo_Role_Server, API::HTTPSessionInfo::Server)
%ls_constant(HTTPMultiServerStatus_Stopped, API::HTTPMultiServerStatus::Stopped)
%ls_constant(HTTPMultiServerStatus_Started, API::HTTPMultiServerStatus::Started)
%ls_constant(HTTPClient_RequestStartType_Direct, API::HTTPClient::RequestStartType::Direct)
%ls_constant(HTTPClient_RequestStartType_Scheduled, API::HTTPClient::RequestStartType::Scheduled)
%ls_constant(HTTPServerStatus_Running, API::HTTPServerStatus::Running)
%ls_constant(HTTPServerStatus_Stopped, API::HTTPServerStatus::Stopped)
%ls_constant(HTTPServerStatus_Error, API::HTTPServerStatus::Error)
%ls_constant(HTTPServerStatus_Unknown, API::HTTPServerStatus::Unknown)
%ls_constant(EthernetEncoding_SNAP, API::EthernetEncoding::SNAP)
%ls_constant(EthernetEncoding_DIX, API::EthernetEncoding::DIX)
%ls_constant(PPPoEStatus_Initial, API::PPPoEStatus::Initial)
%ls_constant(PPPoEStatus_Discovering, API::PPPoEStatus::Discovering)
%ls_constant(PPPoEStatus_Requesting, API::PPPoEStatus::Requesting)
%ls_constant(PPPoEStatus_SessionActive, API::PPPoEStatus::SessionActive)
%ls_constant(PPPoEStatus_Terminated, API::PPPoEStatus::Terminated)
%ls_constant(ModifierType_GrowingSize, API::ModifierType::GrowingSize)
%ls_constant(ModifierType_RandomSize, API::ModifierType::RandomSize)
%ls_constant(ModifierType_MultiBurst, API::ModifierType::MultiBurst)
%ls_constant(ModifierType_NormalDistributionTiming, API::ModifierType::NormalDistributionTiming)
%ls_constant(FrameSizeModifier_DEFAULT_MIN_SIZE, API::FrameSizeModifier::DEFAULT_MIN_SIZE)
%ls_constant(FrameSizeModifier_DEFAULT_MAX_SIZE, API::FrameSizeModifier::DEFAULT_MAX_SIZE)
%ls_constant(FrameSizeModifierGrowing_DEFAULT_ITERATION, API::FrameSizeModifierGrowing::DEFAULT_ITERATION)
%ls_constant(FrameSizeModifierGrowing_DEFAULT_STEP_SIZE, API::FrameSizeModifierGrowing::DEFAULT_STEP_SIZE)
%ls_constant(LoadspringPortResultRxData_CounterType_RxBroadcast, API::LoadspringPortResultRxData::CounterType::RxBroadcast)
%ls_constant(LoadspringPortResultRxData_CounterType_RxUnicast, API::LoadspringPortResultRxData::CounterType::RxUnicast)
%ls_constant(LoadspringPortResultRxData_CounterType_RxAll, API::LoadspringPortResultRxData::CounterType::RxAll)
%ls_constant(ScheduleGroupStatus_Configuration, API::ScheduleGroupStatus::Configuration)
%ls_constant(ScheduleGroupStatus_Prepared, API::ScheduleGroupStatus::Prepared)
%ls_constant(ScheduleGroupStatus_Started, API::ScheduleGroupStatus::Started)
%ls_constant(ScheduleGroupStatus_Stopped, API::ScheduleGroupStatus::Stopped)
%ls_constant(ScheduleGroupStatus_Error, API::ScheduleGroupStatus::Error)
/* LogLevel_: with API::LogLevel */
%ls_constant(LogLevel_Debug, API::LogLevel::Debug)
%ls_constant(LogLevel_Info, API::LogLevel::Info)
%ls_constant(LogLevel_Warning, API::LogLevel::Warning)
%ls_constant(LogLevel_Error, API::LogLevel::Error)
%ls_constant(LogLevel_Critical, API::LogLevel::Critical)
/* DeviceStatus_: endpoint area */
%ls_constant(DeviceStatus_Unavailable, API::DeviceStatus::Unavailable)
%ls_constant(DeviceStatus_Available, API::DeviceStatus::Available)
%ls_constant(DeviceStatus_Reserved, API::DeviceStatus::Reserved)
%ls_constant(DeviceStatus_Starting, API::DeviceStatus::Starting)
%ls_constant(DeviceStatus_Running, API::DeviceStatus::Running)
%ls_constant(CapabilityValue_Type_BOOLEAN, API::CapabilityValue::BOOLEAN)
%ls_constant(CapabilityValue_Type_INTEGER, API::CapabilityValue::INTEGER)
%ls_constant(CapabilityValue_Type_STRING, API::CapabilityValue::STRING)
/* DeviceOsType_, NetworkInterfaceType_, WiFiLinkState_, WiFiBand_: endpoint area */
%ls_constant(DeviceOsType_Android, API::DeviceOsType::Android)
%ls_constant(DeviceOsType_iOS, API::DeviceOsType::iOS)
%ls_constant(DeviceOsType_OSx, API::DeviceOsType::OSx)
%ls_constant(DeviceOsType_Linux, API::DeviceOsType::Linux)
%ls_constant(DeviceOsType_Windows, API::DeviceOsType::Windows)
%ls_constant(DeviceOsType_Unknown, API::DeviceOsType::Unknown)
%ls_constant(NetworkInterfaceType_Unknown, API::NetworkInterfaceType::Unknown)
%ls_constant(NetworkInterfaceType_Loopback, API::NetworkInterfaceType::Loopback)
%ls_constant(NetworkInterfaceType_Ethernet, API::NetworkInterfaceType::Ethernet)
%ls_constant(NetworkInterfaceType_WiFi, API::NetworkInterfaceType::WiFi)
%ls_constant(WiFiLinkState_Unknown, API::WiFiLinkState::Unknown)
%ls_constant(WiFiLinkState_Invalid, API::WiFiLinkState::Invalid)
%ls_constant(WiFiLinkState_Unassociated, API::WiFiLinkState::Unassociated)
%ls_constant(WiFiLinkState_Idle, API::WiFiLinkState::Idle)
%ls_constant(WiFiLinkState_Active, API::WiFiLinkState::Active)
%ls_constant(WiFiBand_Unknown, API::WiFiBand::Unknown)
%ls_constant(WiFiBand_Band_2_4_GHz, API::WiFiBand::Band_2_4_GHz)
%ls_constant(WiFiBand_Band_5_GHz, API::WiFiBand::Band_5_GHz)
%ls_constant(WiFiBand_Band_6_GHz, API::WiFiBand::Band_6_GHz)
%ls_constant(WiFiBand_Band_60_GHz, API::WiFiBand::Band_60_GHz)

/* ------------------------------------------------------------------------
 * Read-only variables (attributes of cvar)
 * ------------------------------------------------------------------------ */

%{
namespace {
const unsigned short MAX_U_INT16 = 65535;
const unsigned int MAX_U_INT32 = 4294967295u;
const unsigned long long MAX_U_INT64 = 18446744073709551615ull;
/* The same as MAX_U_INT16, as scripts have always read it. */
const unsigned int MAX_INT16 = 65535;
const int MAX_INT32 = 2147483647;
const long long MAX_INT64 = 9223372036854775807ll;

/* The library version this module was built with; scripts read
 * Loadspring_APIVersionGet. */
[[maybe_unused]] const std::string VERSION = LS_PYTHON_VERSION;
}  // namespace
%}

%immutable;
unsigned short MAX_U_INT16;
unsigned int MAX_U_INT32;
unsigned long long MAX_U_INT64;
unsigned int MAX_INT16;
int MAX_INT32;
long long MAX_INT64;
%mutable;

/* ------------------------------------------------------------------------
 * Test hooks (LS_PYTHON_TEST_HOOKS, off by default; the test build has them)
 * ------------------------------------------------------------------------ */

#ifdef LS_PYTHON_TEST_HOOKS
%include "testhooks.i"
#endif
