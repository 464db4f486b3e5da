/*
 * Stores the owning port and forwards the lifecycle calls to AbstractObject; the only logic is the
 * address check, which accepts either family.
 */
#include "api/port/Layer3Configuration.h"

#include "api/port/LoadspringPort.h"
#include "types/IPv4Address.h"
#include "types/IPv6Address.h"

namespace API {

Layer3Configuration::Layer3Configuration(LoadspringPort& port, const std::string& type)
    : AbstractObject(port, type), fPort(&port) {}

Layer3Configuration::~Layer3Configuration() = default;

bool Layer3Configuration::Initialize() { return AbstractObject::Initialize(); }
bool Layer3Configuration::Finalize() { return AbstractObject::Finalize(); }

LoadspringPort* Layer3Configuration::PortGet() { return fPort; }
const LoadspringPort* Layer3Configuration::PortGet() const { return fPort; }

bool Layer3Configuration::IsValidLayer3Address(const std::string& address) {
    // The check short-circuits, so the IPv6 parser runs only when the IPv4 check fails; a
    // ParseError it throws is not caught here.
    return Morvanta::IPv4Address::IsValidAddress(address) || Morvanta::IPv6Address::IsValidAddress(address);
}

}  // namespace API
