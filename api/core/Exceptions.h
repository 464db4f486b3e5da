#pragma once
// The public API exception classes: the categories and the public detailed
// errors. Every class is one line of the table below.
//
// While an error is built, each class on its path applies its name once its
// base is complete (public classes set public name and code, private ones the
// code only), so that the code ends as the object's own class name and the
// public name as that of its nearest public class. Every class can be built
// without info or from one value whose stream output becomes the info.

#include <string>
#include <type_traits>
#include <typeinfo>

#include "api/core/Exception.h"
#include "api/core/Utilities.h"

// Declares one error class: NAME derives from BASE and applies its own name
// with SETTER (setPublicName or setPrivateName).
#define LS_API_DECLARE_EXCEPTION(NAME, BASE, SETTER)           \
    class NAME : public BASE {                                 \
    public:                                                    \
        NAME() { SETTER(#NAME); }                              \
        template <class T, ::API::Detail::EnableIfInfo<T> = 0> \
        explicit NAME(const T& info) : BASE(info) {            \
            SETTER(#NAME);                                     \
        }                                                      \
        NAME(const NAME&) = default;                           \
        NAME& operator=(const NAME&) = default;                \
        ~NAME() override;                                      \
    };

// The public classes, each base before its subclasses: X(name, base).
#define LS_API_PUBLIC_EXCEPTIONS(X)                  \
    X(DomainError, Exception)                        \
    X(TechnicalError, Exception)                     \
    X(ConfigError, DomainError)                      \
    X(InitializationError, DomainError)              \
    X(InProgressError, DomainError)                  \
    X(UnsupportedFeature, DomainError)               \
    X(LoadspringServerIncompatible, DomainError)     \
    X(LoadspringServerUnreachable, DomainError)      \
    X(GatherwellUnreachable, DomainError)            \
    X(ResponseTimeout, DomainError)                  \
    X(TCPConnectionAborted, DomainError)             \
    X(TCPConnectionResetByPeer, DomainError)         \
    X(PortNumberAlreadyUsed, ConfigError)            \
    X(AddressResolutionFailed, InitializationError)  \
    X(DHCPFailed, InitializationError)               \
    X(RouterRequired, InitializationError)           \
    X(RouterSolicitationFailed, InitializationError) \
    X(TCPAlreadyConnected, InitializationError)      \
    X(TCPConnectionRefused, InitializationError)     \
    X(TCPConnectionTimeout, InitializationError)

namespace API {

#define LS_API_DECLARE_PUBLIC_EXCEPTION(NAME, BASE) LS_API_DECLARE_EXCEPTION(NAME, BASE, setPublicName)
LS_API_PUBLIC_EXCEPTIONS(LS_API_DECLARE_PUBLIC_EXCEPTION)
#undef LS_API_DECLARE_PUBLIC_EXCEPTION

// An integer that names no value of the enumeration E. Not an API::Exception:
// code "InvalidEnumException", info the enumeration's qualified name, ": "
// and the value in decimal; the message is the tab-joined RemoteException form.
template <class E>
class InvalidEnumException : public RemoteException {
    static_assert(std::is_enum<E>::value, "InvalidEnumException needs an enumeration type");

public:
    explicit InvalidEnumException(E value)
        : RemoteException(
              Detail::DefaultServerText(), "InvalidEnumException",
              Demangle(typeid(E).name()) + ": " + std::to_string(+static_cast<std::underlying_type_t<E>>(value))) {}
    ~InvalidEnumException() override = default;
};

}  // namespace API

#include "api/core/PrivateExceptions.h"
