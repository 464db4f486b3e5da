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
%}
}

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

