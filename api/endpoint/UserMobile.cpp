/*
 * Holds a user's name and device identifier exactly as given at construction. Initialize registers
 * only the name as an attribute, and neither getter sends anything.
 */
#include "api/endpoint/UserMobile.h"

#include "api/endpoint/Gatherwell.h"

namespace API {

UserMobile::UserMobile(Gatherwell* gatherwell, const std::string& identifier, const std::string& name)
    : AbstractObject(gatherwell, "UserMobile"), fName(name), fIdentifier(identifier) {}

UserMobile::~UserMobile() = default;

bool UserMobile::Initialize() {
    RegisterAttribute("Name", &UserMobile::NameGet);
    return AbstractObject::Initialize();
}

bool UserMobile::Finalize() { return AbstractObject::Finalize(); }

const std::string& UserMobile::NameGet() const { return fName; }

const std::string& UserMobile::UUIDGet() const { return fIdentifier; }

}  // namespace API
