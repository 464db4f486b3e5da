#include "api/port/EthernetConfiguration.h"

#include <regex.h>

#include "api/core/Exceptions.h"
#include "api/core/RegexHelper.h"
#include "api/core/Utilities.h"
#include "api/port/LoadspringPort.h"
#include "types/PortCommands.h"
#include "rpc/Client.h"

namespace API {

namespace {

struct EncodingText {
    EthernetEncoding value;
    const char* text;
};
// In the order the parser tries them.
const EncodingText kEncodings[] = {{EthernetEncoding::DIX, "DIX"}, {EthernetEncoding::SNAP, "SNAP"}};

}  // namespace

std::string ConvertEthernetEncodingToString(EthernetEncoding encoding) {
    for (const EncodingText& entry : kEncodings)
        if (entry.value == encoding) return entry.text;
    throw InvalidEnumException<EthernetEncoding>(encoding);
}

EthernetEncoding ParseEthernetEncoding(std::string text) {
    const std::string lower = StringToLower(text);
    for (const EncodingText& entry : kEncodings)
        if (StringToLower(entry.text) == lower) return entry.value;
    throw PrivateExceptions::ParseEnumException("EthernetEncoding: " + text);
}

struct EthernetConfiguration::Impl {
    explicit Impl(LoadspringPort& port) : port(port), client(port.getClient()), remoteId(port.getRemoteId()) {}

    LoadspringPort& port;
    const Morvanta::RPC::Client& client;
    const Morvanta::RPC::RemoteId remoteId;
    std::string mac;
    EthernetEncoding encoding = EthernetEncoding::DIX;
};

EthernetConfiguration::EthernetConfiguration(LoadspringPort* port)
    : Layer2Configuration(port, "EthernetConfiguration"), fImpl(new Impl(*port)) {}

EthernetConfiguration::~EthernetConfiguration() = default;

bool EthernetConfiguration::Initialize() {
    RegisterAttribute("MAC", &EthernetConfiguration::AddressGet);
    return Layer2Configuration::Initialize();
}

bool EthernetConfiguration::Finalize() { return Layer2Configuration::Finalize(); }

void EthernetConfiguration::AddressSet(const std::string& mac) {
    fImpl->client.send<Morvanta::Communication::Port::SetMAC>(fImpl->remoteId, mac);
    fImpl->mac = mac;
}

std::string EthernetConfiguration::AddressGet() const { return fImpl->mac; }
void EthernetConfiguration::MacSet(const std::string& mac) { AddressSet(mac); }
std::string EthernetConfiguration::MacGet() const { return AddressGet(); }

void EthernetConfiguration::TypeSet(EthernetEncoding encoding) { fImpl->encoding = encoding; }
EthernetEncoding EthernetConfiguration::TypeGet() const { return fImpl->encoding; }

bool EthernetConfiguration::IsValidMacAddress(const std::string& text) {
    // A text with a zero byte matches nothing (RegexHelper), so no text is
    // accepted for a prefix of it.
    static const RegexHelper fMacRegex(
        "^(([0-9a-f]{1,2}[.:-]){5}[0-9a-f]{1,2}|([0-9a-f]{4}[.:-]){2}[0-9a-f]{4}|[0-9a-f]{12})$",
        REG_EXTENDED | REG_ICASE);
    return fMacRegex.matches(text);
}

}  // namespace API
