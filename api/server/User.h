#pragma once
// One entry of a shared test server's list of who uses which test interface:
// a client identification as the server lists it, and the test interface it
// was listed for. Data only: no remote object, no command.
//
// The test-server connection owns its users and rebuilds them on every
// UsersGet; in the description tree a user is listed below its test interface.

#include <string>

#include "api/core/AbstractObject.h"
#include "api/core/Proxy.h"

namespace API {

class LoadspringInterface;

class User : public AbstractObject, public proxy::Proxiable<User> {
public:
    User(LoadspringInterface* interface, const std::string& name);
    ~User() override;

    /// Registers "Name".
    bool Initialize() override;
    bool Finalize() override;

    /// The text exactly as the server listed it.
    const std::string& NameGet() const;
    /// The test interface the user works on.
    LoadspringInterface* InterfaceGet() const;

private:
    const std::string fName;
    LoadspringInterface* const fInterface;
};

}  // namespace API
