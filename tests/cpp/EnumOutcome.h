#pragma once
// What an enumeration's conversion gave: its text, or "<error class>: <info>"
// for the parse error and the server-side error classes.

#include <functional>
#include <string>

#include "api/core/Exceptions.h"

namespace enumtest {

inline std::string Outcome(const std::function<std::string()>& call) {
    try {
        return call();
    } catch (const API::PrivateExceptions::ParseEnumException& e) {
        return "ParseEnumException: " + e.getInfo();
    } catch (const RemoteException& e) {
        return e.GetCode() + ": " + e.GetAdditionalInfo();
    }
}

}  // namespace enumtest
