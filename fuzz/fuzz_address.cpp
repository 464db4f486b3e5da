// Feeds arbitrary text to the address parsers. Every accepted text must print
// in a form that parses back to the same bytes, a refused IPv6 text must
// leave the value all zero, and the IP parser must agree with the two
// version parsers it is built from.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "types/IPAddress.h"
#include "types/IPv4Address.h"
#include "types/IPv6Address.h"
#include "types/MACAddress.h"

using Morvanta::IPAddress;
using Morvanta::IPv4Address;
using Morvanta::IPv6Address;
using Morvanta::MACAddress;

namespace {

[[noreturn]] void Fail(const char* what, const std::string& text) {
    std::fprintf(stderr, "fuzz_address: %s (text of %zu bytes)\n", what, text.size());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    IPv4Address v4;
    const bool v4Accepted = v4.assign(text);
    if (v4Accepted != IPv4Address::IsValidAddress(text)) Fail("IPv4 assign and IsValidAddress disagree", text);
    if (v4Accepted) {
        IPv4Address again(1, 2, 3, 4);
        if (!again.assign(v4.toString()) || again != v4) Fail("IPv4 text form does not parse back", text);
    }

    IPv6Address::Bytes ones;
    ones.fill(0xff);
    IPv6Address v6(ones);
    bool v6Accepted = false;
    try {
        v6Accepted = v6.assign(text);
    } catch (const IPv6Address::ParseError&) {
        if (!text.empty()) Fail("IPv6 ParseError from assign for a non-empty text", text);
    }
    if (v6Accepted) {
        if (IPv6Address::FromString(v6.toString()) != v6) Fail("IPv6 text form does not parse back", text);
    } else if (!text.empty() && v6 != IPv6Address()) {
        Fail("refused IPv6 text left bytes behind", text);
    }

    MACAddress mac;
    if (mac.assign(text)) {
        MACAddress again;
        if (!again.assign(mac.toString()) || again != mac) Fail("MAC text form does not parse back", text);
    }

    try {
        const IPAddress ip(text);
        if (v6Accepted) {
            if (ip != IPAddress(v6)) Fail("IP value differs from the IPv6 parse", text);
        } else if (!v4Accepted || ip != IPAddress(v4)) {
            Fail("IP value differs from the IPv4 parse", text);
        }
        if (IPAddress(ip.toString()) != ip) Fail("IP text form does not parse back", text);
    } catch (const IPAddress::ParseError&) {
        if (v4Accepted || v6Accepted) Fail("IP refused a text a version parser accepted", text);
    } catch (const IPv6Address::ParseError&) {
        if (!text.empty()) Fail("IP raised IPv6 ParseError for a non-empty text", text);
    }
    return 0;
}
