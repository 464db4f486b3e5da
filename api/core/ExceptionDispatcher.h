#pragma once
// Translates the errors of one server connection into API exceptions.
//
// A registry maps an error type name (exact, case-sensitive) to a handler that
// throws the API exception for it. An error is looked up by its type names
// from the most derived to the base, so an error class the library does not
// know comes out as the API class of its nearest known base. Every exception
// thrown here carries the connection's host as its server.
//
// A connection owns one dispatcher, installs it on its client once its set-up
// is done, and puts the client's default mapper back before it goes away:
//
//     fDispatcher.install(client);          // from now on errors are API exceptions
//     ...
//     client.setDefaultExceptionMapper();   // in Finalize
//
// The installed mapper shares the registry, so a mapper call still running on
// the client's input/output thread never outlives what it reads.

#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "api/core/Exceptions.h"
#include "rpc/Client.h"
#include "rpc/Exception.h"
#include "types/ServerErrors.h"

// The server errors every connection knows, in registration order:
// X(class of Morvanta::Communication, API class). The key of each is the
// type name that a default-built wire error reports as its own.
#define LS_API_SERVER_ERRORS(X)                                                     \
    X(TechnicalError, ::API::TechnicalError)                                        \
    X(DomainError, ::API::DomainError)                                              \
    X(ConfigError, ::API::ConfigError)                                              \
    X(InitializationError, ::API::InitializationError)                              \
    X(InProgressError, ::API::InProgressError)                                      \
    X(AddressResolutionFailed, ::API::AddressResolutionFailed)                      \
    X(DHCPFailed, ::API::DHCPFailed)                                                \
    X(RouterRequired, ::API::RouterRequired)                                        \
    X(RouterSolicitationFailed, ::API::RouterSolicitationFailed)                    \
    X(TCPAlreadyConnected, ::API::TCPAlreadyConnected)                              \
    X(TCPConnectionRefused, ::API::TCPConnectionRefused)                            \
    X(TCPConnectionTimeout, ::API::TCPConnectionTimeout)                            \
    X(TCPConnectionResetByPeer, ::API::TCPConnectionResetByPeer)                    \
    X(TCPConnectionAborted, ::API::TCPConnectionAborted)                            \
    X(PortNumberAlreadyUsed, ::API::PortNumberAlreadyUsed)                          \
    X(BadIPAddress, ::API::PrivateExceptions::BadIPAddress)                         \
    X(BadIPv4Address, ::API::PrivateExceptions::BadIPv4Address)                     \
    X(BadIPv6Address, ::API::PrivateExceptions::BadIPv6Address)                     \
    X(BadMACAddress, ::API::PrivateExceptions::BadMACAddress)                       \
    X(IncompleteConfig, ::API::PrivateExceptions::IncompleteConfig)                 \
    X(InvalidConfig, ::API::PrivateExceptions::InvalidConfig)                       \
    X(UnsupportedConfig, ::API::PrivateExceptions::UnsupportedConfig)               \
    X(NotAllowed, ::API::PrivateExceptions::NotAllowed)                             \
    X(ProtocolInUse, ::API::PrivateExceptions::ProtocolInUse)                       \
    X(SessionAlreadyExists, ::API::PrivateExceptions::SessionAlreadyExists)         \
    X(ConfigAttemptedDuringRun, ::API::PrivateExceptions::ConfigAttemptedDuringRun) \
    X(HTTPRestartNotAllowed, ::API::PrivateExceptions::HTTPRestartNotAllowed)       \
    X(DuplicateAddressDetected, ::API::PrivateExceptions::DuplicateAddressDetected) \
    X(SessionUnavailable, ::API::PrivateExceptions::SessionUnavailable)             \
    X(InvalidWindowScaleFactor, ::API::PrivateExceptions::InvalidWindowScaleFactor) \
    X(InvalidRequestSize, ::API::PrivateExceptions::InvalidRequestSize)             \
    X(InvalidRequestURI, ::API::PrivateExceptions::InvalidRequestURI)               \
    X(InvalidPortNumber, ::API::PrivateExceptions::InvalidPortNumber)               \
    X(InvalidCongestionAvoider, ::API::PrivateExceptions::InvalidCongestionAvoider) \
    X(InvalidRangeBoundaries, ::API::PrivateExceptions::InvalidRangeBoundaries)     \
    X(BadFilter, ::API::PrivateExceptions::BadFilter)                               \
    X(UnsupportedRxCounter, ::API::PrivateExceptions::UnsupportedRxCounter)         \
    X(FrameSizeExceedsMDL, ::API::PrivateExceptions::FrameSizeExceedsMDL)           \
    X(FrameTooSmall, ::API::PrivateExceptions::FrameTooSmall)                       \
    X(BadFrameLength, ::API::PrivateExceptions::BadFrameLength)                     \
    X(InvalidDestination, ::API::PrivateExceptions::InvalidDestination)             \
    X(MaxVLANCountExceeded, ::API::PrivateExceptions::MaxVLANCountExceeded)         \
    X(PPPoEDiscoveryTimeout, ::API::PrivateExceptions::PPPoEDiscoveryTimeout)       \
    X(PPPoEServiceNameError, ::API::PrivateExceptions::PPPoEServiceNameError)       \
    X(UnknownMobileDevice, ::API::PrivateExceptions::UnknownMobileDevice)           \
    X(OnlyOneFrameAllowed, ::API::PrivateExceptions::OnlyOneFrameAllowed)           \
    X(DeviceAlreadyLocked, ::API::PrivateExceptions::DeviceAlreadyLocked)           \
    X(DeviceNotLocked, ::API::PrivateExceptions::DeviceNotLocked)                   \
    X(DeviceUnavailable, ::API::PrivateExceptions::DeviceUnavailable)               \
    X(MaxNumberOfDevicesLocked, ::API::PrivateExceptions::MaxNumberOfDevicesLocked) \
    X(UnsupportedOSError, ::API::PrivateExceptions::UnsupportedOSError)             \
    X(SystemError, ::API::PrivateExceptions::SystemError)

namespace API {
namespace Detail {

class ExceptionDispatcher {
public:
    // Called with the error and the connection's host; must throw.
    using Handler = std::function<void(const Morvanta::RPC::Exception& error, const std::string& host)>;

    // The error a lost or refused connection becomes.
    enum class Unreachable { LoadspringServer, Gatherwell };

    // Registers the server errors, the client's connection error (as the
    // chosen unreachable error) and the unknown command (as UnsupportedFeature).
    ExceptionDispatcher(std::string host, Unreachable unreachable);
    ExceptionDispatcher(const ExceptionDispatcher&) = delete;
    ExceptionDispatcher& operator=(const ExceptionDispatcher&) = delete;
    ~ExceptionDispatcher();

    const std::string& host() const;
    bool hasDispatcher(const std::string& typeName) const;
    // The registered type names, in registration order.
    std::vector<std::string> names() const;

    // Registration adds or replaces the entry of a name. It is refused with
    // std::logic_error once the mapper has been handed out, since the mapper
    // may then be reading the registry on another thread.
    void register_handler(const std::string& typeName, Handler handler);

    // The entry of `typeName` throws an ApiError built from the error's message.
    template <class ApiError>
    void register_exception(const std::string& typeName) {
        register_handler(typeName, [](const Morvanta::RPC::Exception& error, const std::string& host) {
            ApiError translated(error.getMessage());
            translated.setServer(host);
            throw translated;
        });
    }

    // Keyed by the most derived type name of a default-built Wire error.
    template <class Wire, class ApiError>
    void register_exception() {
        register_exception<ApiError>(LastTypeName(Wire()));
    }

    // Throws the API exception of the first registered name, most derived
    // first; with none, logs a WARNING and throws API::TechnicalError.
    [[noreturn]] void translate_and_rethrow_rpc_exception(const Morvanta::RPC::Exception& error) const;

    // The client's mapper: inside the handling of an error, rethrows it
    // translated when it is a Morvanta::RPC::Exception, unchanged otherwise.
    Morvanta::RPC::Client::ExceptionMapper mapper() const;

    // Installs mapper() on the client; returns the mapper it replaces.
    Morvanta::RPC::Client::ExceptionMapper install(const Morvanta::RPC::Client& client) const;

    // The most derived type name of an error; std::logic_error when it has none.
    static const std::string& LastTypeName(const Morvanta::RPC::Exception& error);

private:
    struct Registry;
    std::shared_ptr<Registry> fRegistry;
};

}  // namespace Detail
}  // namespace API
