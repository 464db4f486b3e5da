#include "api/endpoint/EndpointReceiveFilter.h"

#include <locale>
#include <sstream>

#include "api/core/PrivateExceptions.h"
#include "types/IPv4Address.h"

namespace API {
namespace Detail {

std::string EndpointFilterText(const std::string& address, int sourcePort, int destinationPort) {
    if (!address.empty() && !Morvanta::IPv4Address::IsValidAddress(address)) {
        throw PrivateExceptions::BadIPv4Address(address);
    }
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << " ip src " << address << " && udp src " << sourcePort << " && udp dst " << destinationPort;
    return text.str();
}

}  // namespace Detail
}  // namespace API
