/*
 * Implements the CHAP handle: setting the secret sends it over the owning PPP link's connection
 * and then stores it, and the "Secret" attribute shows it only through MaskedSecret.
 */
#include "api/access/CHAPProtocol.h"

#include "api/access/PPPProtocol.h"
#include "api/core/SecretMask.h"
#include "types/PPPCommands.h"

namespace API {

CHAPProtocol::CHAPProtocol(PPPProtocol& link) : PPPAuthProtocol(link, "CHAP") {}

CHAPProtocol::~CHAPProtocol() = default;

bool CHAPProtocol::Initialize() {
    RegisterAttribute("Secret", [this] { return MaskedSecret(SecretGet()); });
    return AbstractObject::Initialize();
}

void CHAPProtocol::SecretSet(const std::string& secret) {
    GetPPPProtocol()->Send<Morvanta::Communication::PPP::CHAP::SetSecret>(secret);
    // Stored only after the send returns, so a send that raises keeps the previous secret.
    fSecret = secret;
}

std::string CHAPProtocol::SecretGet() const { return fSecret; }

}  // namespace API
