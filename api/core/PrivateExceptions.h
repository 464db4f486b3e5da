/*
 * Declares the private exception classes from a single X-macro table. Each row names a class and
 * its base, and LS_API_PRIVATE_EXCEPTIONS applies whatever macro it is given to every row, in
 * table order. Here the rows go to LS_API_DECLARE_EXCEPTION together with setPrivateName, so the
 * classes are declared inside API::PrivateExceptions. Because the rows expand in order, a base
 * from the table, such as BadIPAddress, must come before its subclasses, such as BadIPv4Address,
 * or it is not yet declared where they use it. Other code can pass its own macro to the same table
 * to walk the same list.
 */
#pragma once
// The detailed error classes of API::PrivateExceptions: each presents itself
// under its nearest public class (public name) and carries its own name as
// code. Every class is one line of the table below.

#include "api/core/Exceptions.h"

// X(name, base), each base before its subclasses. Bases without a namespace
// are the public classes of API.
#define LS_API_PRIVATE_EXCEPTIONS(X)              \
    X(BadCastException, TechnicalError)           \
    X(NotImplemented, TechnicalError)             \
    X(CounterUnavailable, DomainError)            \
    X(BadFilter, ConfigError)                     \
    X(BadFrameLength, ConfigError)                \
    X(BadIPAddress, ConfigError)                  \
    X(BadMACAddress, ConfigError)                 \
    X(DeviceAlreadyLocked, ConfigError)           \
    X(DeviceNotLocked, ConfigError)               \
    X(DeviceUnavailable, ConfigError)             \
    X(DuplicateAddressDetected, ConfigError)      \
    X(FrameSizeExceedsMDL, ConfigError)           \
    X(FrameTooSmall, ConfigError)                 \
    X(HTTPRestartNotAllowed, ConfigError)         \
    X(IncompleteConfig, ConfigError)              \
    X(InvalidActionForState, ConfigError)         \
    X(InvalidArgumentException, ConfigError)      \
    X(InvalidConfig, ConfigError)                 \
    X(InvalidCongestionAvoider, ConfigError)      \
    X(InvalidDestination, ConfigError)            \
    X(InvalidPortNumber, ConfigError)             \
    X(InvalidRangeBoundaries, ConfigError)        \
    X(InvalidRequestSize, ConfigError)            \
    X(InvalidRequestURI, ConfigError)             \
    X(InvalidWindowScaleFactor, ConfigError)      \
    X(Layer2AlreadySet, ConfigError)              \
    X(Layer2EthIINotSet, ConfigError)             \
    X(Layer2NotSet, ConfigError)                  \
    X(Layer3AlreadySet, ConfigError)              \
    X(Layer3NotSet, ConfigError)                  \
    X(MaxNumberOfDevicesLocked, ConfigError)      \
    X(MaxVLANCountExceeded, ConfigError)          \
    X(NotAllowed, ConfigError)                    \
    X(NullPointerException, ConfigError)          \
    X(OnlyOneFrameAllowed, ConfigError)           \
    X(OutOfRange, ConfigError)                    \
    X(PPPoEServiceNameError, ConfigError)         \
    X(ParseEnumException, ConfigError)            \
    X(ProtocolInUse, ConfigError)                 \
    X(ScheduleNotPrepared, ConfigError)           \
    X(SessionAlreadyExists, ConfigError)          \
    X(SessionUnavailable, ConfigError)            \
    X(SystemError, ConfigError)                   \
    X(UnknownLoadspringInterface, ConfigError)    \
    X(UnknownMobileDevice, ConfigError)           \
    X(UnsupportedConfig, ConfigError)             \
    X(UnsupportedOSError, ConfigError)            \
    X(UnsupportedRxCounter, ConfigError)          \
    X(BadIPv4Address, BadIPAddress)               \
    X(BadIPv6Address, BadIPAddress)               \
    X(PPPoEDiscoveryTimeout, InitializationError) \
    X(ConfigAttemptedDuringRun, InProgressError)  \
    X(ConnectionLost, LoadspringServerUnreachable)

namespace API {
namespace PrivateExceptions {

// Adapts the table's two-column rows to LS_API_DECLARE_EXCEPTION by fixing its third argument to
// setPrivateName. The #undef after the expansion keeps this helper name out of the files that
// include this header.
#define LS_API_DECLARE_PRIVATE_EXCEPTION(NAME, BASE) LS_API_DECLARE_EXCEPTION(NAME, BASE, setPrivateName)
// Expands to one class declaration per row of the table.
LS_API_PRIVATE_EXCEPTIONS(LS_API_DECLARE_PRIVATE_EXCEPTION)
#undef LS_API_DECLARE_PRIVATE_EXCEPTION

}  // namespace PrivateExceptions
}  // namespace API
