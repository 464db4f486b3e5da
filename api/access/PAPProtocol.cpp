/*
 * Implements PAP credentials as state held on the client side: Impl keeps the optional peer id and
 * password, and both setters go through Impl::set, which stores the new value and sends SetConfig
 * only once both values are present. The getters read the stored values and never send.
 */
#include "api/access/PAPProtocol.h"

#include <optional>
#include <utility>

#include "api/access/PPPProtocol.h"
#include "api/core/SecretMask.h"
#include "types/PPPCommands.h"

namespace API {

class PAPProtocol::Impl {
public:
    // Stores `value` in `slot`, then sends both values when the other one is
    // present, on `link`; a failed send puts back what the slot held.
    void set(PPPProtocol& link, std::optional<std::string>& slot, const std::string& value) {
        std::optional<std::string> previous = std::exchange(slot, value);
        // Example: PeerIDSet("u") alone only stores the id; a later PasswordSet("p") sends ("u",
        // "p").
        if (!peerId || !password) return;
        try {
            link.Send<Morvanta::Communication::PPP::PAP::SetConfig>(*peerId, *password);
        } catch (...) {
            // Puts back the old value, whether it was set or absent, so the getters keep matching
            // what the server last accepted.
            slot = std::move(previous);
            throw;
        }
    }

    std::optional<std::string> peerId;
    std::optional<std::string> password;
};

PAPProtocol::PAPProtocol(PPPProtocol& link) : PPPAuthProtocol(link, "PAP"), fImpl(new Impl) {}

PAPProtocol::~PAPProtocol() = default;

bool PAPProtocol::Initialize() {
    // A lambda wraps the getter so the description shows MaskedSecret's text rather than the
    // password itself.
    RegisterAttribute("Password", [this] { return MaskedSecret(PasswordGet()); });
    RegisterAttribute("PeerID", &PAPProtocol::PeerIDGet);
    return AbstractObject::Initialize();
}

void PAPProtocol::PeerIDSet(const std::string& peerId) { fImpl->set(*GetPPPProtocol(), fImpl->peerId, peerId); }
// An unset value reads as empty, the same as a value set to empty text.
std::string PAPProtocol::PeerIDGet() const { return fImpl->peerId.value_or(std::string()); }
void PAPProtocol::PasswordSet(const std::string& password) { fImpl->set(*GetPPPProtocol(), fImpl->password, password); }
std::string PAPProtocol::PasswordGet() const { return fImpl->password.value_or(std::string()); }

}  // namespace API
