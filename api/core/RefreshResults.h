#pragma once
// The process-wide registry of batch refresh functions, one per result class,
// the grouped refresh of results that belong to one connection, and the
// pieces of a refresh across connections: group by connection, start every
// group's requests, then accept the pending replies.

#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

#include "api/core/AbstractAsyncResult.h"

namespace Morvanta {
namespace RPC {
class Client;
}
}  // namespace Morvanta

namespace API {

class AbstractRefreshableResult;

namespace Detail {

using RefreshFunction = std::function<std::shared_ptr<AbstractAsyncResult>(
    const Morvanta::RPC::Client&, const std::vector<AbstractRefreshableResult*>&)>;

// Stores (or replaces) the batch refresh function of the result class `type`.
void RegisterRefreshFunction(std::type_index type, RefreshFunction function);
// True when a function is registered for `type`.
bool HasRefreshFunction(std::type_index type);

// Groups `results` by dynamic class (keeping their order within a group; the
// groups in the order their classes first appear) and runs each class's
// function with `client`. Returns the pending batches, which the caller must
// accept. A null entry throws std::bad_typeid. A class without a registered
// function has its objects refreshed one by one (Refresh()), and contributes
// an AsyncNoResult. An error of one group propagates at once.
std::vector<std::shared_ptr<AbstractAsyncResult>> RefreshResults(
    const Morvanta::RPC::Client& client, const std::vector<AbstractRefreshableResult*>& results);

// While one that is on lives on a thread, the batches started there are
// decoded by the thread that receives each reply: a refresh across several
// connections decodes their replies side by side while the caller hands the
// records of the first over. Otherwise the caller decodes, next to where the
// records go (a reply of many records decoded on another thread reaches the
// caller's objects from memory that thread touched last).
class DecodeWhereReceived {
public:
    explicit DecodeWhereReceived(bool on);
    ~DecodeWhereReceived();
    DecodeWhereReceived(const DecodeWhereReceived&) = delete;
    DecodeWhereReceived& operator=(const DecodeWhereReceived&) = delete;
    static bool Active();

private:
    bool fPrevious;
};

// The results of one connection, in the order they were given.
struct ConnectionResults {
    const Morvanta::RPC::Client* connection;  // the client the results were handed
    std::vector<AbstractRefreshableResult*> results;
};

// Groups results by the connection client each was handed when it was built
// (ConnectionClientGet); groups in the order their connections first appear.
// A result without a connection (and a null entry) is left out.
std::vector<ConnectionResults> GroupResultsByConnection(const std::vector<AbstractRefreshableResult*>& results);

// RefreshResults for every group in order, collecting the pending batches:
// every batch request is sent before any batch reply is awaited. (Classes
// whose server lacks the batch form are refreshed object by object, with
// blocking requests, while their group is started.) An error propagates at
// once; batches already started are dropped.
std::vector<std::shared_ptr<AbstractAsyncResult>> StartResultsRefresh(const std::vector<ConnectionResults>& groups);

// Receives every pending batch's reply in the order they were started, then
// accepts them from the last started to the first. The first error ends the
// run and propagates; batches not yet accepted are dropped.
void AcceptResultsRefresh(const std::vector<std::shared_ptr<AbstractAsyncResult>>& pending);

}  // namespace Detail
}  // namespace API
