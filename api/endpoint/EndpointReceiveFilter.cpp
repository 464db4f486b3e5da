#include "api/endpoint/EndpointReceiveFilter.h"

#include <locale>
#include <sstream>

#include "api/core/PrivateExceptions.h"
#include "types/IPv4Address.h"

namespace API {
namespace Detail {

std::string EndpointFilterText(const std::string& address, int sourcePort, int destinationPort) {
    // The parsed address goes into the text, never the caller's spelling:
    // blanks, signs, repeated dots or line breaks that the parser tolerates
    // must not reach a filter expression.
    std::string source;
    if (!address.empty()) {
        Morvanta::IPv4Address parsed;
        if (!parsed.assign(address)) throw PrivateExceptions::BadIPv4Address(address);
        source = parsed.toString();
    }
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << " ip src " << source << " && udp src " << sourcePort << " && udp dst " << destinationPort;
    return text.str();
}

}  // namespace Detail
}  // namespace API
