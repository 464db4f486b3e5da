#pragma once
// The CHAP handle of a PPP link: the secret with which the server's PPP
// client authenticates, sent with "PPP.CHAP.SetSecret" [link, secret] and kept
// once the server accepted it. The handle has no server object.
//
// The secret never shows in a description: "Secret" reads as a fixed mask
// when one is set (kSecretMask), empty otherwise. SecretGet returns it.

#include <string>

#include "api/access/PPPAuthProtocol.h"
#include "api/core/Proxy.h"

namespace API {

class CHAPProtocol : public PPPAuthProtocol, public proxy::Proxiable<CHAPProtocol> {
public:
    /// Sends nothing; no secret is set.
    explicit CHAPProtocol(PPPProtocol& link);
    ~CHAPProtocol() override;

    /// Registers "Secret" (masked).
    bool Initialize() override;

    /// Sends the secret to the server and keeps it once the server
    /// accepted it; a refused secret leaves the previous one. Any text, the
    /// empty one included. It never shows in descriptions, logs or the server's journal.
    void SecretSet(const std::string& secret);
    /// The last secret the server accepted; empty before. Sends nothing.
    std::string SecretGet() const;

#ifdef SWIG
    /// The PPP link the handle belongs to.
    PPPProtocol* GetPPPProtocol();
#endif

private:
    std::string fSecret;
};

}  // namespace API
