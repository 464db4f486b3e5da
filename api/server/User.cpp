/*
 * Stores the listed name and its interface, registering only "Name" before the base initializes;
 * the interface is both the parent in the tree and what InterfaceGet returns.
 */
#include "api/server/User.h"

#include "api/server/LoadspringInterface.h"

namespace API {

User::User(LoadspringInterface* interface, const std::string& name)
    : AbstractObject(interface, "User"), fName(name), fInterface(interface) {}

User::~User() = default;

bool User::Initialize() {
    RegisterAttribute("Name", &User::NameGet);
    return AbstractObject::Initialize();
}

bool User::Finalize() { return AbstractObject::Finalize(); }

const std::string& User::NameGet() const { return fName; }

LoadspringInterface* User::InterfaceGet() const { return fInterface; }

}  // namespace API
