/*
 * Stores the port pointer handed in by the port itself and forwards Initialize and Finalize to
 * AbstractObject; address handling is left to the derived class.
 */
#include "api/port/Layer2Configuration.h"

#include "api/port/LoadspringPort.h"

namespace API {

Layer2Configuration::Layer2Configuration(LoadspringPort* port, const std::string& type)
    : AbstractObject(port, type), fPort(port) {}

Layer2Configuration::~Layer2Configuration() = default;

bool Layer2Configuration::Initialize() { return AbstractObject::Initialize(); }
bool Layer2Configuration::Finalize() { return AbstractObject::Finalize(); }

LoadspringPort* Layer2Configuration::PortGet() { return fPort; }

}  // namespace API
