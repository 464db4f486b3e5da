#pragma once
// Snapshot-only statistics as a table. A statistics object (the IGMP and MLD
// protocol and session informations, the DHCP session informations) keeps
// the counters of the server's last snapshot, with the server's time of that
// snapshot, and reads them by key. The key is the counter's id in the record
// (an enumerator of the area's CounterId in shared/types) or, for a snapshot
// keyed by text, the counter's name on the wire (a shared constant, such as
// types/DHCPCounterNames.h). One row per counter names its key and its
// description attribute:
//
//     using Id = Morvanta::Communication::IGMP::ProtocolInfo::CounterId;
//     const StatisticsRow<Id> kRows[] = {
//         {Id::Rx, "Rx"},
//         {Id::RxQueries, "RxQueries"}, ...};
//
//     class XInfo : ... {
//         std::int64_t RxGet() const { return fSnapshot.Count(Id::Rx); }   // the getter of a row
//         StatisticsSnapshot<Id, MissingCounter::NotFound> fSnapshot{"XInfo", kRows};
//     };
//
// How the snapshot is fetched (a refreshable result with a batched refresh,
// StatisticsResult.h; a plain object's RefreshImpl; a create command or none)
// stays with the class; the snapshot keeps what a successful reply brought:
//   Replace(timestamp, counters)  replaces the timestamp and every counter
//                                 (keys the reply lacks are gone);
//   Count(key)                    the counter; a missing one raises as the
//                                 class's MissingCounter says;
//   Timestamp()                   the server's time of the snapshot, 0 before
//                                 the first;
//   Register(object)              the description attributes: "Refresh
//                                 timestamp", then one per row, each read
//                                 afresh whenever a description is made;
//   RegisterCounters(object)      the rows' attributes alone (a class that
//                                 shows no refresh timestamp);
//   Release()                     for a holder that is finalized: later
//                                 replies are dropped, the timestamp reads 0
//                                 and reading a counter is a logic error.

#include <cstddef>
#include <map>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "api/core/MetaData.h"
#include "api/core/PrivateExceptions.h"
#include "api/core/ResultFamily.h"

namespace API {

// How a statistics snapshot reports a counter it lacks.
enum class MissingCounter {
    // std::runtime_error "Key not found in stats: <id in decimal>".
    NotFound,
    // API::PrivateExceptions::CounterUnavailable naming the key (a
    // description shows the attribute as unavailable).
    Unavailable,
};

// One counter of a statistics table: its key in the snapshot, its
// description attribute and how the description shows it.
template <class Key>
struct StatisticsRow {
    Key key;
    const char* attribute;
    TextForm form = TextForm::Decimal;
};

namespace Detail {

// The text of a counter's key in the errors of a missing counter.
inline std::string StatisticsKeyText(const std::string& key) { return key; }
template <class Id, std::enable_if_t<std::is_enum<Id>::value, int> = 0>
std::string StatisticsKeyText(Id id) {
    return std::to_string(static_cast<long long>(id));
}

[[noreturn]] void RaiseMissingCounter(MissingCounter rule, const std::string& key);
[[noreturn]] void RaiseReleasedStatistics(const char* owner);

}  // namespace Detail

template <class Key, MissingCounter kMissing = MissingCounter::Unavailable>
class StatisticsSnapshot {
public:
    using Row = StatisticsRow<Key>;
    // A table keyed by names holds them as C strings; the snapshot by std::string.
    using StoredKey = std::conditional_t<std::is_same<Key, const char*>::value, std::string, Key>;
    using Counters = std::map<StoredKey, long long>;

    // `owner` names the holder in the error of a read after Release().
    template <std::size_t N>
    StatisticsSnapshot(const char* owner, const Row (&rows)[N]) : fOwner(owner), fRows(rows), fRowCount(N) {}

    void Replace(long long timestamp, Counters counters) {
        if (fReleased) return;
        fTimestamp = timestamp;
        fCounters = std::move(counters);
    }
    void Release() {
        fReleased = true;
        fCounters.clear();
        fTimestamp = 0;
    }
    long long Count(const StoredKey& key) const {
        if (fReleased) Detail::RaiseReleasedStatistics(fOwner);
        const auto found = fCounters.find(key);
        if (found == fCounters.end()) Detail::RaiseMissingCounter(kMissing, Detail::StatisticsKeyText(key));
        return found->second;
    }
    long long Timestamp() const noexcept { return fTimestamp; }

    void Register(MetaData& object) const {
        object.RegisterAttribute("Refresh timestamp", [this] { return fTimestamp; });
        RegisterCounters(object);
    }
    void RegisterCounters(MetaData& object) const {
        for (std::size_t i = 0; i < fRowCount; ++i) {
            const Row& row = fRows[i];
            if (row.form == TextForm::Decimal) {
                object.RegisterAttribute(row.attribute, [this, &row] { return Count(row.key); });
            } else {
                object.RegisterAttribute(row.attribute,
                                         [this, &row] { return Detail::AttributeText(row.form, Count(row.key)); });
            }
        }
    }

private:
    const char* fOwner;
    const Row* fRows;
    std::size_t fRowCount;
    bool fReleased = false;
    long long fTimestamp = 0;
    Counters fCounters;
};

}  // namespace API
