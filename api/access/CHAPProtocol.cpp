#include "api/access/CHAPProtocol.h"

#include "api/access/PPPProtocol.h"
#include "api/core/SecretMask.h"
#include "types/PPPCommands.h"

namespace API {

class CHAPProtocol::Impl {
public:
    explicit Impl(PPPProtocol& link) : link(link) {}

    PPPProtocol& link;
    std::string secret;
};

CHAPProtocol::CHAPProtocol(PPPProtocol& link) : PPPAuthProtocol(link, "CHAP"), fImpl(new Impl(link)) {}

CHAPProtocol::~CHAPProtocol() = default;

bool CHAPProtocol::Initialize() {
    RegisterAttribute("Secret", [this] { return MaskedSecret(SecretGet()); });
    return AbstractObject::Initialize();
}

bool CHAPProtocol::Finalize() { return AbstractObject::Finalize(); }

void CHAPProtocol::SecretSet(const std::string& secret) {
    fImpl->link.Send<Morvanta::Communication::PPP::CHAP::SetSecret>(secret);
    fImpl->secret = secret;
}

std::string CHAPProtocol::SecretGet() const { return fImpl->secret; }

PPPProtocol* CHAPProtocol::GetPPPProtocol() { return &fImpl->link; }
const PPPProtocol* CHAPProtocol::GetPPPProtocol() const { return &fImpl->link; }

}  // namespace API
