/*
 * Implements the Ethernet layer 2 configuration. The MAC text goes to the server through the
 * port's Send and is held in a ServerValue, while the frame encoding lives only in Impl and is
 * never sent. The encoding's text forms come from the single kEncodings table, which serves both
 * printing and parsing.
 */
#include "api/port/EthernetConfiguration.h"

#include <regex.h>

#include "api/core/EnumTexts.h"
#include "api/core/Exceptions.h"
#include "api/core/RegexHelper.h"
#include "api/core/ServerValue.h"
#include "api/core/Utilities.h"
#include "api/port/LoadspringPort.h"
#include "types/PortCommands.h"

namespace API {

namespace {

// In the order the parser tries them.
const EnumTexts<EthernetEncoding> kEncodings{{{EthernetEncoding::DIX, "DIX"}, {EthernetEncoding::SNAP, "SNAP"}},
                                             "EthernetEncoding: "};

}  // namespace

std::string ConvertEthernetEncodingToString(EthernetEncoding encoding) { return kEncodings.ToText(encoding); }

EthernetEncoding ParseEthernetEncoding(std::string text) { return kEncodings.Parse(text); }

struct EthernetConfiguration::Impl {
    ServerValue<std::string> mac{std::string()};
    EthernetEncoding encoding = EthernetEncoding::DIX;
};

EthernetConfiguration::EthernetConfiguration(LoadspringPort* port)
    : Layer2Configuration(port, "EthernetConfiguration"), fImpl(new Impl()) {}

EthernetConfiguration::~EthernetConfiguration() = default;

bool EthernetConfiguration::Initialize() {
    // Registered before Layer2Configuration::Initialize runs; the attribute reads the held text
    // through AddressGet, so reading it sends nothing.
    RegisterAttribute("MAC", &EthernetConfiguration::AddressGet);
    return Layer2Configuration::Initialize();
}

bool EthernetConfiguration::Finalize() { return Layer2Configuration::Finalize(); }

void EthernetConfiguration::AddressSet(const std::string& mac) {
    LoadspringPort& port = *PortGet();
    // The lambda captures the port by reference and runs inside mac.Set, while this call is still
    // on the stack.
    fImpl->mac.Set(mac, [&port](const std::string& text) { port.Send<Morvanta::Communication::Port::SetMAC>(text); });
}

std::string EthernetConfiguration::AddressGet() const { return fImpl->mac.Get(); }
// Aliases of AddressSet and AddressGet that share the same held text.
void EthernetConfiguration::MacSet(const std::string& mac) { AddressSet(mac); }
std::string EthernetConfiguration::MacGet() const { return AddressGet(); }

void EthernetConfiguration::TypeSet(EthernetEncoding encoding) { fImpl->encoding = encoding; }
EthernetEncoding EthernetConfiguration::TypeGet() const { return fImpl->encoding; }

// For example "00:1a:2b:3c:4d:5e", "001a.2b3c.4d5e" and "001a2b3c4d5e" all match. Each separator
// is matched on its own, so mixed separators such as "0:1-2.3:4:5" also pass. The regex is
// compiled once, on the first call.
bool EthernetConfiguration::IsValidMacAddress(const std::string& text) {
    // A text with a zero byte matches nothing (RegexHelper), so no text is
    // accepted for a prefix of it.
    static const RegexHelper fMacRegex(
        "^(([0-9a-f]{1,2}[.:-]){5}[0-9a-f]{1,2}|([0-9a-f]{4}[.:-]){2}[0-9a-f]{4}|[0-9a-f]{12})$",
        REG_EXTENDED | REG_ICASE);
    return fMacRegex.matches(text);
}

}  // namespace API
