/*
 * Stores the owning port given at construction and forwards Initialize and Finalize to
 * AbstractObject; none of its methods contacts the server.
 */
#include "api/port/Layer25Configuration.h"

#include "api/port/LoadspringPort.h"

namespace API {

Layer25Configuration::Layer25Configuration(LoadspringPort& port, const std::string& type)
    : AbstractObject(port, type), fPort(&port) {}

Layer25Configuration::~Layer25Configuration() = default;

bool Layer25Configuration::Initialize() { return AbstractObject::Initialize(); }
bool Layer25Configuration::Finalize() { return AbstractObject::Finalize(); }

LoadspringPort* Layer25Configuration::PortGet() { return fPort; }
const LoadspringPort* Layer25Configuration::PortGet() const { return fPort; }

}  // namespace API
