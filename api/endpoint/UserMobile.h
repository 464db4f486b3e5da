#pragma once
// One (device, client) pair of a shared meeting server's list of who uses
// which endpoint device: the client's name as the server lists it and the
// device identifier. Data only: no remote object, no command. The
// meeting-server connection owns its users and rebuilds them on every UsersGet.

#include <string>

#include "api/core/AbstractObject.h"
#include "api/core/Proxy.h"

namespace API {

class Gatherwell;

class UserMobile : public AbstractObject, public proxy::Proxiable<UserMobile> {
public:
    UserMobile(Gatherwell* gatherwell, const std::string& identifier, const std::string& name);
    ~UserMobile() override;

    /// Registers "Name".
    bool Initialize() override;
    bool Finalize() override;

    /// The name of the client that uses the device, as the server listed it.
    const std::string& NameGet() const;
    /// The identifier (UUID) of the device the client uses.
    const std::string& UUIDGet() const;

private:
    const std::string fName;
    const std::string fIdentifier;
};

}  // namespace API
