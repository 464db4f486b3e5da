#include "api/access/CHAPProtocol.h"

#include "api/access/PPPProtocol.h"
#include "api/core/SecretMask.h"
#include "types/PPPCommands.h"

namespace API {

class CHAPProtocol::Impl {
public:
    std::string secret;
};

CHAPProtocol::CHAPProtocol(PPPProtocol& link) : PPPAuthProtocol(link, "CHAP"), fImpl(new Impl) {}

CHAPProtocol::~CHAPProtocol() = default;

bool CHAPProtocol::Initialize() {
    RegisterAttribute("Secret", [this] { return MaskedSecret(SecretGet()); });
    return AbstractObject::Initialize();
}

void CHAPProtocol::SecretSet(const std::string& secret) {
    GetPPPProtocol()->Send<Morvanta::Communication::PPP::CHAP::SetSecret>(secret);
    fImpl->secret = secret;
}

std::string CHAPProtocol::SecretGet() const { return fImpl->secret; }

}  // namespace API
