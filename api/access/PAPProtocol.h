#pragma once
// The PAP handle of a PPP link: the peer id and password with which the
// server's PPP client authenticates. Both are kept here and sent together
// ("PPP.PAP.SetConfig" [link, peer id, password]) as soon as both are set,
// and again on every later set of either. The handle has no server object.
//
// A set the server refuses puts back the value it replaced (absent when there
// was none) before the error reaches the caller, so what the getters return
// is what the server last accepted, or not yet sent.
//
// The password never shows in a description: "Password" reads as a fixed
// mask when one is set (kSecretMask), empty otherwise. PasswordGet returns it.

#include <memory>
#include <string>

#include "api/access/PPPAuthProtocol.h"
#include "api/core/Proxy.h"

namespace API {

class PAPProtocol : public PPPAuthProtocol, public proxy::Proxiable<PAPProtocol> {
public:
    /// Sends nothing; neither value is set.
    explicit PAPProtocol(PPPProtocol& link);
    ~PAPProtocol() override;

    /// Registers "Password" (masked) and "PeerID".
    bool Initialize() override;

    /// Sets the peer id (user name) sent with the password; sends both once the
    /// password is set too. Any text, the empty one included.
    void PeerIDSet(const std::string& peerId);
    /// The peer id; empty when none was set. Sends nothing.
    std::string PeerIDGet() const;
    /// Sets the password; sends both once the peer id is set too. Any text, the
    /// empty one included. It never shows in descriptions, logs or the server's journal.
    void PasswordSet(const std::string& password);
    /// The password as set; empty when none was set. Sends nothing.
    std::string PasswordGet() const;

#ifdef SWIG
    /// The PPP link the handle belongs to.
    PPPProtocol* GetPPPProtocol();
#endif

    class Impl;

private:
    std::unique_ptr<Impl> fImpl;
};

}  // namespace API
