#pragma once
// What a port's default capabilities depend on beyond the port itself, handed
// to the port by the test interface that creates it. Each is asked for only
// when the capabilities are first built, so a port whose capabilities are
// never listed costs no request for them.

#include <functional>
#include <string>

namespace API {

struct PortCapabilityInputs {
    // The server's version text, "<major>.<minor>.<rest>".
    std::function<std::string()> serverVersion;
    // The server's series text ("7300", ...).
    std::function<std::string()> serverSeries;
    // The type text of the physical interface the port is on: "trunk",
    // "nontrunk" or "usb".
    std::function<std::string()> interfaceType;
};

}  // namespace API
