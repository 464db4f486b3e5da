#include "sim/http/HTTPClientArea.h"

#include <stdexcept>

#include "sim/core/ObjectStore.h"
#include "types/HTTPCommands.h"

namespace loadspring {
namespace sim {

using RemoteId = HTTPClientArea::RemoteId;
namespace Commands = Morvanta::Communication::HTTP::Client;

namespace {

struct ClientState {
    std::string captured;
};

}  // namespace

struct HTTPClientArea::State {
    explicit State(SimServer& sim) : sim(sim) {}

    SimServer& sim;
    ObjectStore<ClientState> clients{"HTTP client"};

    ClientState& live(const RemoteId& id) {
        ClientState* client = clients.find(id);
        if (client == nullptr) throw std::invalid_argument("HTTPClientArea: no live HTTP client " + id.toString());
        return *client;
    }
};

HTTPClientArea::HTTPClientArea(SimServer& sim) : fState(std::make_shared<State>(sim)) {
    const std::shared_ptr<State> state = fState;
    sim.handle<Commands::GetCapture>(
        [state](SimServer::Call&, const RemoteId& id) { return state->clients.require(id).captured; });
    sim.clearOnReset(state, &State::clients);
}

RemoteId HTTPClientArea::addClient() {
    return fState->sim.onLoop([&] {
        const RemoteId id = fState->sim.newId();
        fState->clients.insert(id, ClientState());
        return id;
    });
}

std::vector<RemoteId> HTTPClientArea::clients() const {
    return fState->sim.onLoop([&] {
        std::vector<RemoteId> ids;
        fState->clients.forEach([&](const RemoteId& id, const ClientState&) { ids.push_back(id); });
        return ids;
    });
}

void HTTPClientArea::setCapture(const RemoteId& client, const std::string& bytes) {
    fState->sim.onLoop([&] { fState->live(client).captured = bytes; });
}

}  // namespace sim
}  // namespace loadspring
