// The HTTP server's session informations, one per client id.

#include <utility>

#include "api/http/HTTPServer.h"
#include "api/http/HTTPSessionInfo.h"
#include "types/HTTPSessionInfoCommands.h"

namespace API {

HTTPSessionInfo* HTTPServer::HttpSessionInfoGet(const std::string& clientId) {
    const auto found = fSessions.find(clientId);
    if (found != fSessions.end()) return found->second.get();
    // A failed Initialize releases the new session information (its destroy command goes out).
    HTTPSessionInfo::OwnerHooks hooks;
    hooks.role = HTTPSessionInfo::Server;
    hooks.serverClientId = clientId;
    hooks.release = [this, clientId] { HttpSessionInfoDestroy(clientId); };
    ChildObject<HTTPSessionInfo> session(new HTTPSessionInfo(
        *this, getClient(), Send<Morvanta::Communication::HTTP::SessionInfo::CreateServerInfoForClient>(clientId),
        std::move(hooks)));
    session->Initialize();
    return fSessions.emplace(clientId, std::move(session)).first->second.get();
}

void HTTPServer::HttpSessionInfoDestroy(const std::string& clientId) {
    const auto found = fSessions.find(clientId);
    if (found != fSessions.end()) fSessions.erase(found);
}

}  // namespace API
