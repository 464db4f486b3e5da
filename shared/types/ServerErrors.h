#pragma once
// The error classes that client and server share. What identifies an error
// on the wire is its list of type names, base first: every class appends its
// own name once its base is built, so the list runs from "TechnicalError" or
// "DomainError" down to the class itself (the root Exception adds nothing).
// what() gives the last name; the message is getMessage().

#include <sstream>
#include <type_traits>

#include "rpc/Exception.h"

namespace Morvanta {
namespace Communication {

class Exception : public RPC::Exception {
public:
    Exception() = default;
    ~Exception() override = default;

protected:
    // The message is the value's text-stream form (a number in decimal).
    template <class T>
    void setMessageFrom(const T& value) {
        std::ostringstream text;
        text << value;
        setMessage(text.str());
    }
};

// One error class: its name and its base. Besides the default constructor
// every class can be built from one value with a text-stream output, which
// becomes the message. Other errors are not taken as values, so copying
// from a derived error still copies.
#define LS_SERVER_ERROR(Name, Base)                                                              \
    class Name : public Base {                                                                   \
    public:                                                                                      \
        Name() { addTypeName(#Name); }                                                           \
        template <class T, class = std::enable_if_t<!std::is_base_of<std::exception, T>::value>> \
        explicit Name(const T& message) {                                                        \
            setMessageFrom(message);                                                             \
            addTypeName(#Name);                                                                  \
        }                                                                                        \
        ~Name() override = default;                                                              \
    }

LS_SERVER_ERROR(TechnicalError, Exception);
LS_SERVER_ERROR(DomainError, Exception);

LS_SERVER_ERROR(ConfigError, DomainError);
LS_SERVER_ERROR(InitializationError, DomainError);
LS_SERVER_ERROR(InProgressError, DomainError);
LS_SERVER_ERROR(TCPConnectionAborted, DomainError);
LS_SERVER_ERROR(TCPConnectionResetByPeer, DomainError);

LS_SERVER_ERROR(AddressResolutionFailed, InitializationError);
LS_SERVER_ERROR(DHCPFailed, InitializationError);
LS_SERVER_ERROR(RouterRequired, InitializationError);
LS_SERVER_ERROR(RouterSolicitationFailed, InitializationError);
LS_SERVER_ERROR(TCPAlreadyConnected, InitializationError);
LS_SERVER_ERROR(TCPConnectionRefused, InitializationError);
LS_SERVER_ERROR(TCPConnectionTimeout, InitializationError);
LS_SERVER_ERROR(PPPoEDiscoveryTimeout, InitializationError);

LS_SERVER_ERROR(ConfigAttemptedDuringRun, InProgressError);

LS_SERVER_ERROR(PortNumberAlreadyUsed, ConfigError);
LS_SERVER_ERROR(BadIPAddress, ConfigError);
LS_SERVER_ERROR(BadMACAddress, ConfigError);
LS_SERVER_ERROR(IncompleteConfig, ConfigError);
LS_SERVER_ERROR(InvalidConfig, ConfigError);
LS_SERVER_ERROR(UnsupportedConfig, ConfigError);
LS_SERVER_ERROR(NotAllowed, ConfigError);
LS_SERVER_ERROR(ProtocolInUse, ConfigError);
LS_SERVER_ERROR(SessionAlreadyExists, ConfigError);
LS_SERVER_ERROR(HTTPRestartNotAllowed, ConfigError);
LS_SERVER_ERROR(DuplicateAddressDetected, ConfigError);
LS_SERVER_ERROR(SessionUnavailable, ConfigError);
LS_SERVER_ERROR(InvalidWindowScaleFactor, ConfigError);
LS_SERVER_ERROR(InvalidRequestSize, ConfigError);
LS_SERVER_ERROR(InvalidRequestURI, ConfigError);
LS_SERVER_ERROR(InvalidPortNumber, ConfigError);
LS_SERVER_ERROR(InvalidCongestionAvoider, ConfigError);
LS_SERVER_ERROR(InvalidRangeBoundaries, ConfigError);
LS_SERVER_ERROR(BadFilter, ConfigError);
LS_SERVER_ERROR(UnsupportedRxCounter, ConfigError);
LS_SERVER_ERROR(FrameSizeExceedsMDL, ConfigError);
LS_SERVER_ERROR(FrameTooSmall, ConfigError);
LS_SERVER_ERROR(BadFrameLength, ConfigError);
LS_SERVER_ERROR(InvalidDestination, ConfigError);
LS_SERVER_ERROR(MaxVLANCountExceeded, ConfigError);
LS_SERVER_ERROR(PPPoEServiceNameError, ConfigError);
LS_SERVER_ERROR(UnknownMobileDevice, ConfigError);
LS_SERVER_ERROR(OnlyOneFrameAllowed, ConfigError);
LS_SERVER_ERROR(DeviceAlreadyLocked, ConfigError);
LS_SERVER_ERROR(DeviceNotLocked, ConfigError);
LS_SERVER_ERROR(DeviceUnavailable, ConfigError);
LS_SERVER_ERROR(MaxNumberOfDevicesLocked, ConfigError);
LS_SERVER_ERROR(UnsupportedOSError, ConfigError);
LS_SERVER_ERROR(SystemError, ConfigError);

LS_SERVER_ERROR(BadIPv4Address, BadIPAddress);
LS_SERVER_ERROR(BadIPv6Address, BadIPAddress);

#undef LS_SERVER_ERROR

}  // namespace Communication
}  // namespace Morvanta
