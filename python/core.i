/* Object model foundation: exceptions, units and time text, the base of API
 * objects, capabilities and the API logger. */

%{
#include "api/core/AbstractObject.h"
#include "api/core/AbstractRefreshableResult.h"
#include "api/core/Capability.h"
#include "api/core/CapabilityValue.h"
#include "api/core/DataRate.h"
#include "api/core/DataSize.h"
#include "api/core/Duration.h"
#include "api/core/Exceptions.h"
#include "api/core/FileLogChannel.h"
#include "api/core/LoadspringLogger.h"
#include "api/core/LogChannel.h"
#include "api/core/ResultDataType.h"
#include "api/core/TimeConvertor.h"
#include "api/core/TimeUnit.h"
#include "api/core/Utilities.h"
%}

/* ------------------------------------------------------------------------
 * Exceptions: API::Exception as LoadspringAPIException, and the public
 * classes under their own names. They are Python exceptions; str() of one
 * is its message.
 * ------------------------------------------------------------------------ */

%exceptionclass API::Exception;
%rename(LoadspringAPIException) API::Exception;

%extend API::Exception {
%pythoncode %{
    def __str__(self):
        return self.what()
%}
}

namespace API {
class Exception {
public:
    Exception();
    Exception(const std::string& info);
    virtual ~Exception();
    const char* what() const;
    std::string getMessage() const;
    std::string getInfo() const;
};
}

%define %ls_exception(NAME, BASE)
namespace API {
class NAME : public BASE {
public:
    NAME();
    NAME(const std::string& info);
    virtual ~NAME();
};
}
%enddef

/* Each base before its subclasses (api/core/Exceptions.h). */
%ls_exception(DomainError, Exception)
%ls_exception(TechnicalError, Exception)
%ls_exception(ConfigError, DomainError)
%ls_exception(InitializationError, DomainError)
%ls_exception(InProgressError, DomainError)
%ls_exception(UnsupportedFeature, DomainError)
%ls_exception(LoadspringServerIncompatible, DomainError)
%ls_exception(LoadspringServerUnreachable, DomainError)
%ls_exception(GatherwellUnreachable, DomainError)
%ls_exception(ResponseTimeout, DomainError)
%ls_exception(TCPConnectionAborted, DomainError)
%ls_exception(TCPConnectionResetByPeer, DomainError)
%ls_exception(PortNumberAlreadyUsed, ConfigError)
%ls_exception(AddressResolutionFailed, InitializationError)
%ls_exception(DHCPFailed, InitializationError)
%ls_exception(RouterRequired, InitializationError)
%ls_exception(RouterSolicitationFailed, InitializationError)
%ls_exception(TCPAlreadyConnected, InitializationError)
%ls_exception(TCPConnectionRefused, InitializationError)
%ls_exception(TCPConnectionTimeout, InitializationError)

/* ------------------------------------------------------------------------
 * Values: units. A value returned by reference is handed out as a copy,
 * so it never depends on the lifetime of the object it came from.
 * ------------------------------------------------------------------------ */

%define %ls_value_class(TYPE)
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

%ls_value_class(API::Duration)
%ls_value_class(API::DataSize)
%ls_value_class(API::DataRate)

%include "api/core/Duration.h"
%include "api/core/DataSize.h"
%include "api/core/DataRate.h"

/* ------------------------------------------------------------------------
 * Time units and time text
 * ------------------------------------------------------------------------ */

%ignore API::TimeConvertor::TimeRegex;
%ignore API::TimeConvertor::TimeOnlyRegex;

%include "api/core/TimeUnit.h"
%include "api/core/TimeConvertor.h"

namespace API {
std::string Demangle(const char* name);
}

/* ------------------------------------------------------------------------
 * API objects
 * ------------------------------------------------------------------------ */

%ignore API::AbstractObject::AbstractObject;
%ignore API::AbstractObject::ParentGet() const;

%include "api/core/AbstractObject.h"
%include "api/core/ResultDataType.h"

%ignore API::AbstractRefreshableResult::AbstractRefreshableResult;
%include "api/core/AbstractRefreshableResult.h"

/* ------------------------------------------------------------------------
 * Capabilities (owned by their port or device)
 * ------------------------------------------------------------------------ */

namespace Morvanta {
namespace Communication {
enum class CapabilityType : std::int32_t { Unknown = 0 };
}
}

%ignore API::Capability::Capability;
%ignore API::Capability::Update;
%ignore API::CapabilityValue::CapabilityValue;
%ignore API::CapabilityValue::Update;

%include "api/core/CapabilityValue.h"
%include "api/core/Capability.h"


/* ------------------------------------------------------------------------
 * The API logger and its channels
 * ------------------------------------------------------------------------ */

%ignore API::Logging::Detail::logLevelName;
%ignore API::Logging::LoadspringLogger::GetLogChannels;
%ignore API::Logging::LoadspringLogger::kLevelCount;
%ignore API::Logging::Channel::LogChannel::getLocalTime;

%include "api/core/LogChannel.h"
%include "api/core/FileLogChannel.h"
%include "api/core/LoadspringLogger.h"
