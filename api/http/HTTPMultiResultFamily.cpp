/*
 * Supplies the speed texts that the family's attribute table uses for RxSpeed and TxSpeed, and
 * factories that wrap a client or a server owner in a snapshot or history binding of this family.
 */
#include "api/http/HTTPMultiResultFamily.h"

#include "api/core/ResultBinding.h"
#include "api/http/HTTPMultiClient.h"
#include "api/http/HTTPMultiResults.h"
#include "api/http/HTTPMultiServer.h"

namespace API {

namespace {
// Downcasts without a check: every counter source handed to the speed texts must really be an
// HTTPMultiCounters, or the result is undefined.
const HTTPMultiCounters& Of(const CounterSource<HTTPMultiResultFamily::Id>& c) {
    return static_cast<const HTTPMultiCounters&>(c);
}
}  // namespace

// Formats with the speed object's own toString() instead of the attribute's plain decimal form.
std::string HTTPMultiResultFamily::RxSpeedText(const CounterSource<Id>& c) { return Of(c).RxSpeedGet().toString(); }
std::string HTTPMultiResultFamily::TxSpeedText(const CounterSource<Id>& c) { return Of(c).TxSpeedGet().toString(); }

HTTPMultiResultData::~HTTPMultiResultData() = default;

HTTPMultiResultSnapshot::~HTTPMultiResultSnapshot() = default;
HTTPMultiResultSnapshot* HTTPMultiResultSnapshot::Create(HTTPMultiClient& owner) {
    return new SnapshotBinding<HTTPMultiResultFamily, HTTPMultiClient>(owner);
}
HTTPMultiResultSnapshot* HTTPMultiResultSnapshot::Create(HTTPMultiServer& owner) {
    return new SnapshotBinding<HTTPMultiResultFamily, HTTPMultiServer>(owner);
}

HTTPMultiResultHistory::~HTTPMultiResultHistory() = default;
HTTPMultiResultHistory* HTTPMultiResultHistory::Create(HTTPMultiClient& owner) {
    return new HistoryBinding<HTTPMultiResultFamily, HTTPMultiClient>(owner);
}
HTTPMultiResultHistory* HTTPMultiResultHistory::Create(HTTPMultiServer& owner) {
    return new HistoryBinding<HTTPMultiResultFamily, HTTPMultiServer>(owner);
}

}  // namespace API
