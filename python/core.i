/* Object model foundation: exceptions, units and time text, the base of API
 * objects and capabilities. (The API logger of api/core is for native
 * programs only.) */

%{
#include "api/core/AbstractObject.h"
#include "api/core/AbstractRefreshableResult.h"
#include "api/core/Capability.h"
#include "api/core/CapabilityValue.h"
#include "api/core/DataRate.h"
#include "api/core/DataSize.h"
#include "api/core/Duration.h"
#include "api/core/Exceptions.h"
#include "api/core/ResultDataType.h"
#include "api/core/TimeUnit.h"
#include "api/core/Utilities.h"
%}

/* Help texts of this area's classes: what each stands for, the call that
 * makes it, its main operations. */
%feature("docstring") API::AbstractObject
"The base of every object of the tree (servers, ports, streams, results...):
made by its owner, never by a script. `AbstractObject.ParentGet` gives the
owner, `AbstractObject.DescriptionGet` a readable description,
`AbstractObject.Refresh` reads the object's values anew where it has any.";
%feature("docstring") API::AbstractRefreshableResult
"The base of the result objects (snapshots, histories, session informations),
made by the ResultGet and ResultHistoryGet calls of their owners, such as
`Stream.ResultGet`. Refresh() fetches new values; `Loadspring.ResultsRefresh`
refreshes several in one request per server.";
%feature("docstring") API::Capability
"One capability of a test port or an endpoint device, made by
`LoadspringPort.CapabilityGetByName` or `LoadspringPort.CapabilityListGet`
(and the same calls of `Roamlet`). Its name, description, the version that
added it and its value (`Capability.ValueGet`).";
%feature("docstring") API::CapabilityValue
"The value of a capability, made by `Capability.ValueGet`:
`CapabilityValue.TypeGet` says which of BooleanGet, IntegerGet or StringGet
holds it (CapabilityValue_Type_BOOLEAN, _INTEGER, _STRING).";
%feature("docstring") API::Duration
"A span of time, kept in nanoseconds. Scripts make one with
`Duration(nanoseconds)`; results hand them out too. Read it in any unit
(NanosecondsGet ... SecondsGet); str() gives a readable text.";
%feature("docstring") API::DataSize
"An amount of bytes. Scripts make one with `DataSize(bytes)`. Read it in bytes
or binary multiples (BytesGet, KibiBytesGet, MebiBytesGet, GibiBytesGet);
str() gives a readable text.";
%feature("docstring") API::DataRate
"A data rate, handed out by results such as
`HTTPResultSnapshot.AverageDataSpeedGet`: read in bytes or bits per second
(ByteRateGet, BitRateGet, KbpsGet, MbpsGet, GbpsGet); str() gives a readable
text.";

/* Object lists of this area. */
%ls_object_list(AbstractObjectList, API::AbstractObject)
%ls_object_list(AbstractRefreshableResultList, API::AbstractRefreshableResult)
%ls_object_list(CapabilityList, API::Capability)

/* ------------------------------------------------------------------------
 * Exceptions: API::Exception as LoadspringAPIException, and the public
 * classes under their own names. They are Python exceptions; str() of one
 * is its message.
 * ------------------------------------------------------------------------ */

%exceptionclass API::Exception;
%rename(LoadspringAPIException) API::Exception;
%ls_script_constructor(API::Exception, Exception)

%extend API::Exception {
%pythoncode %{
    def __str__(self):
        return self.what()

    def __repr__(self):
        return "%s(%r)" % (type(self).__name__, self.what())

    @property
    def args(self):
        """(message,), as Python's own exceptions hold their message; a
        script may assign others."""
        assigned = self.__dict__.get("_assigned_args")
        return assigned if assigned is not None else (self.what(),)

    @args.setter
    def args(self, value):
        self.__dict__["_assigned_args"] = tuple(value)
%}
}

/* When each class is raised; help() and pydoc show it. */
%feature("docstring") API::Exception
"Base of every error the API raises. str(e), e.args[0] and getMessage() give
the message; getInfo() gives the detail of this occurrence (the value at
fault, the server's own text). Catch this to catch any API error.";
%feature("docstring") API::DomainError
"Raised when the request cannot be done as asked: the configuration, the
state of an object or the network refused it. Base of most API errors.";
%feature("docstring") API::TechnicalError
"Raised for a fault of the server or of the library itself rather than of
the request: a server error that has no API class, an internal failure.";
%feature("docstring") API::ConfigError
"Raised when a value or call is refused: a bad address, a value out of
range, an unknown enumeration text, a layer not set yet or set twice, or a
setting the server refused. Nothing was changed.";
%feature("docstring") API::InitializationError
"Raised when a protocol of a test port could not be brought up (DHCP, router
solicitation, address resolution, a TCP connection).";
%feature("docstring") API::InProgressError
"Raised when an object is busy (running) and cannot be changed now; stop it
first.";
%feature("docstring") API::UnsupportedFeature
"Raised when the server does not offer a command the call needs (a server
older than this client); the info names the command.";
%feature("docstring") API::LoadspringServerIncompatible
"Raised by ServerAdd when the host runs a test server of the older major
version, which this client cannot drive.";
%feature("docstring") API::LoadspringServerUnreachable
"Raised by ServerAdd when it cannot connect (refused, timed out, unknown
host), and by any call on a connection that was lost; the info is the
server's host:port.";
%feature("docstring") API::GatherwellUnreachable
"Raised when a meeting server cannot be connected, or its connection was
lost; the info is its host:port.";
%feature("docstring") API::ResponseTimeout
"Raised when the server did not answer within the time allowed.";
%feature("docstring") API::TCPConnectionAborted
"Raised when a TCP session of a test port was aborted.";
%feature("docstring") API::TCPConnectionResetByPeer
"Raised when a TCP session of a test port was reset by its peer.";
%feature("docstring") API::PortNumberAlreadyUsed
"Raised when a TCP or UDP port number is already in use on the test port.";
%feature("docstring") API::AddressResolutionFailed
"Raised when address resolution (ARP, neighbour discovery) got no answer.";
%feature("docstring") API::DHCPFailed
"Raised when the DHCP exchange of a test port fails (no offer, no
acknowledgement, no free address); the info is the server's reason.";
%feature("docstring") API::RouterRequired
"Raised when a destination is outside the port's subnet and no gateway is
set.";
%feature("docstring") API::RouterSolicitationFailed
"Raised when no router answered the IPv6 router solicitation.";
%feature("docstring") API::TCPAlreadyConnected
"Raised when a TCP session is connected already.";
%feature("docstring") API::TCPConnectionRefused
"Raised when the remote end refused a TCP connection.";
%feature("docstring") API::TCPConnectionTimeout
"Raised when a TCP connection attempt timed out.";

namespace API {
class Exception {
public:
    /// An error without code or info; its message is the default server text.
    Exception();
    /// An error with `info` as its detail.
    Exception(const std::string& info);
    virtual ~Exception();
    /// The message, the same text as getMessage().
    const char* what() const;
    /// The message: the text of the error's code with its info filled in.
    std::string getMessage() const;
    /// The additional info of this occurrence (the detail, such as the value at fault).
    std::string getInfo() const;
};
}

/* The public classes are declared by the table of api/core/Exceptions.h
 * (each base before its subclasses); scripts construct them with or without
 * an info text. The table is known only once the header is read, so the
 * constructors scripts call are added to the classes afterwards (those of
 * the header stay unwrapped, like every constructor in the areas). */
%define %ls_exception_constructors(NAME, BASE)
%ls_script_constructor(API::NAME, NAME)
%extend API::NAME {
  /// The error without info; its message is the text of its class.
  NAME() { return new API::NAME(); }
  /// The error with `info` as its detail, filled into its message.
  NAME(const std::string &info) { return new API::NAME(info); }
%pythoncode %{
    __repr__ = LoadspringAPIException.__repr__
%}
}
%enddef

%include "api/core/Exceptions.h"
LS_API_PUBLIC_EXCEPTIONS(%ls_exception_constructors)

/* ------------------------------------------------------------------------
 * Values: units. A value returned by reference is handed out as a copy,
 * so it never depends on the lifetime of the object it came from.
 * ------------------------------------------------------------------------ */

%define %ls_value_class(TYPE, NAME)
%ls_script_constructor(TYPE, NAME)
%typemap(out) const TYPE & {
  $result = SWIG_NewPointerObj(new TYPE(*$1), $descriptor(TYPE *), SWIG_POINTER_OWN);
}
%extend TYPE {
%pythoncode %{
    def __str__(self):
        return self.toString()
%}
}
%enddef

%ls_value_class(API::Duration, Duration)
%ls_value_class(API::DataSize, DataSize)
%ls_value_class(API::DataRate, DataRate)

/* A rate's parts are for native callers; scripts read the rate itself. */
%ignore API::DataRate::SizeGet;
%ignore API::DataRate::DurationGet;

%include "api/core/Duration.h"
%include "api/core/DataSize.h"
%include "api/core/DataRate.h"

/* ------------------------------------------------------------------------
 * Time units (the time text conversion is for native callers)
 * ------------------------------------------------------------------------ */

%include "api/core/TimeUnit.h"

namespace API {
/// Readable form of a compiler type name; the name unchanged when it cannot be read.
std::string Demangle(const char* name);
}

/* ------------------------------------------------------------------------
 * API objects
 * ------------------------------------------------------------------------ */

%ignore API::AbstractObject::ParentGet() const;
/* The object id serves the handles' liveness check, not scripts. */
%ignore API::AbstractObject::ObjectIdGet;

%include "api/core/AbstractObject.h"
%include "api/core/ResultDataType.h"

%include "api/core/AbstractRefreshableResult.h"

/* ------------------------------------------------------------------------
 * Capabilities (owned by their port or device)
 * ------------------------------------------------------------------------ */

namespace Morvanta {
namespace Communication {
enum class CapabilityType : std::int32_t { Unknown = 0 };
}
}

%ignore API::Capability::Update;
%ignore API::CapabilityValue::Update;
/* The stream output of the value type is a module function, __lshift__ (the
 * module's other stream operators stay native, see loadspring.i). It is no
 * operator slot: a wrong argument raises as in any function instead of
 * giving NotImplemented. */
%rename(__lshift__) API::operator<<(std::ostream&, CapabilityValue::Type);
%feature("python:maybecall", "0") API::operator<<(std::ostream&, CapabilityValue::Type);

%include "api/core/CapabilityValue.h"
%include "api/core/Capability.h"

