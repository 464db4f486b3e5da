#pragma once
// Builds a checked value for a setter before anything is sent: a value that
// its type refuses raises, through `errors` (the server connection, whose
// mapper knows the server's errors), the API exception of the type's server
// error (a ranged port below 1:
// API::PrivateExceptions::InvalidConfig "Invalid config: <value>").
//
// `errors` is anything with a [[noreturn]] HandleError(const Morvanta::RPC::Exception&) const
// that raises the API exception for the error (LoadspringServer has one).

#include "rpc/Exception.h"
#include "types/RangedValue.h"

namespace API {

template <class Checked, class Value, class ErrorHandler>
Checked try_instantiate(const ErrorHandler& errors, const Value& value) {
    try {
        return Checked(value);
    } catch (const Morvanta::RPC::Exception& error) {
        errors.HandleError(error);
    }
}

}  // namespace API
