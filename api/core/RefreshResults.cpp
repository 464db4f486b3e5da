/*
 * Keeps a process-wide, mutex-guarded map from dynamic result class to batch refresh function,
 * filled as result objects are built and read when a refresh runs. A refresh across connections
 * goes GroupResultsByConnection, then StartResultsRefresh, which calls RefreshResults once per
 * connection group, then AcceptResultsRefresh. RefreshResults splits a group by class and calls
 * that class's function, or falls back to Refresh() on each object. A thread-local flag, set for
 * the span of StartResultsRefresh, tells those functions where replies get decoded.
 */
#include "api/core/RefreshResults.h"

#include <algorithm>
#include <mutex>
#include <typeinfo>
#include <unordered_map>
#include <utility>

#include "api/core/AbstractRefreshableResult.h"

namespace API {
namespace Detail {

namespace {

// Empty when the library is loaded; filled by the result classes'
// constructors, which scripts may run on several threads at once.
std::mutex gRefreshFunctionsMutex;
// operator[] assignment in RegisterRefreshFunction means a later registration for the same class
// replaces the earlier function.
std::unordered_map<std::type_index, RefreshFunction> gRefreshFunctions;

// A copy: the function may build result objects, whose constructors register
// (and so replace) registry entries while it runs.
RefreshFunction FindRefreshFunction(std::type_index type) {
    const std::lock_guard<std::mutex> lock(gRefreshFunctionsMutex);
    const auto found = gRefreshFunctions.find(type);
    // An empty RefreshFunction stands for "none registered"; RefreshResults tests it with operator
    // bool.
    return found != gRefreshFunctions.end() ? found->second : RefreshFunction();
}

}  // namespace

void RegisterRefreshFunction(std::type_index type, RefreshFunction function) {
    const std::lock_guard<std::mutex> lock(gRefreshFunctionsMutex);
    gRefreshFunctions[type] = std::move(function);
}

bool HasRefreshFunction(std::type_index type) {
    const std::lock_guard<std::mutex> lock(gRefreshFunctionsMutex);
    return gRefreshFunctions.count(type) != 0;
}

std::vector<std::shared_ptr<AbstractAsyncResult>> RefreshResults(
    const Morvanta::RPC::Client& client, const std::vector<AbstractRefreshableResult*>& results) {
    std::vector<std::pair<std::type_index, std::vector<AbstractRefreshableResult*>>> groups;
    for (AbstractRefreshableResult* result : results) {
        // Grouping ends before any function runs, so a null entry throws before any request is
        // sent.
        if (!result) throw std::bad_typeid();
        const std::type_index type(typeid(*result));
        auto group = groups.begin();
        while (group != groups.end() && group->first != type) ++group;
        if (group == groups.end()) {
            groups.emplace_back(type, std::vector<AbstractRefreshableResult*>());
            // emplace_back may reallocate, so the iterator is taken again from end().
            group = groups.end() - 1;
        }
        group->second.push_back(result);
    }

    std::vector<std::shared_ptr<AbstractAsyncResult>> pending;
    pending.reserve(groups.size());
    for (const auto& group : groups) {
        // The lock is released before the call, so constructors that register while the function
        // runs do not block on the non-recursive mutex.
        const RefreshFunction function = FindRefreshFunction(group.first);
        if (function) {
            pending.push_back(function(client, group.second));
        } else {
            for (AbstractRefreshableResult* result : group.second) result->Refresh();
            // Those objects are refreshed synchronously; AsyncNoResult still gives the group an
            // entry in pending.
            pending.push_back(std::make_shared<AsyncNoResult>());
        }
    }
    return pending;
}

std::vector<ConnectionResults> GroupResultsByConnection(const std::vector<AbstractRefreshableResult*>& results) {
    std::vector<ConnectionResults> groups;
    for (AbstractRefreshableResult* result : results) {
        if (result == nullptr) continue;
        const Morvanta::RPC::Client* connection = result->ConnectionClientGet();
        if (connection == nullptr) continue;
        auto group = groups.begin();
        while (group != groups.end() && group->connection != connection) ++group;
        if (group == groups.end()) {
            groups.push_back(ConnectionResults{connection, {}});
            group = groups.end() - 1;
        }
        group->results.push_back(result);
    }
    return groups;
}

namespace {
thread_local bool tDecodeWhereReceived = false;
}  // namespace

// The previous value is restored in the destructor, so nested guards unwind in stack order, also
// when an exception leaves the scope.
DecodeWhereReceived::DecodeWhereReceived(bool on) : fPrevious(tDecodeWhereReceived) { tDecodeWhereReceived = on; }
DecodeWhereReceived::~DecodeWhereReceived() { tDecodeWhereReceived = fPrevious; }
bool DecodeWhereReceived::Active() { return tDecodeWhereReceived; }

std::vector<std::shared_ptr<AbstractAsyncResult>> StartResultsRefresh(const std::vector<ConnectionResults>& groups) {
    // Only groups that will send are counted: one connection with two results plus one with none
    // gives 1, and the flag stays off.
    const auto started = std::count_if(groups.begin(), groups.end(), [](const ConnectionResults& group) {
        return group.connection != nullptr && !group.results.empty();
    });
    // The guard lives until the function returns, so every RefreshResults call below sees the same
    // flag.
    const DecodeWhereReceived decoding(started > 1);
    std::vector<std::shared_ptr<AbstractAsyncResult>> pending;
    for (const ConnectionResults& group : groups) {
        if (group.connection == nullptr || group.results.empty()) continue;
        std::vector<std::shared_ptr<AbstractAsyncResult>> started = RefreshResults(*group.connection, group.results);
        pending.insert(pending.end(), started.begin(), started.end());
    }
    return pending;
}

void AcceptResultsRefresh(const std::vector<std::shared_ptr<AbstractAsyncResult>>& pending) {
    // Replies come in the order their requests went out: each is decoded
    // while the server still makes the later ones.
    for (const auto& batch : pending) {
        // Every reply is received before any is accepted; null entries are skipped.
        if (batch) batch->ReceiveReply();
    }
    for (auto it = pending.rbegin(); it != pending.rend(); ++it) {
        if (*it) (*it)->AcceptResults();
    }
}

}  // namespace Detail
}  // namespace API
