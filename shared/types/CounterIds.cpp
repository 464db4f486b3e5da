/*
 * Defines the name table of each counter-id area and the areas' conversion and stream functions.
 * Each LS_COUNTER_ID_NAMES line expands one id list from CounterIds.h into (enumerator,
 * stringified name) rows and wraps them with the area's unknown-id text in a CounterIdTable. Every
 * per-area function below forwards to CounterIdName, which picks the table by its argument's enum
 * type, so an id's text depends only on these rows and that unknown text.
 */
#include "types/CounterIds.h"

#include <ostream>

namespace Morvanta {
namespace Communication {

// One area: its name table, built from the area's id list, and the text of
// an id without a row. The tables are constant-initialised.
#define LS_COUNTER_ID_ROW(Name, value) {Id::Name, #Name},
// #Name stringifies the enumerator, so a name is exactly its spelling, underscores included:
// MultiClient's State_Closed is named "State_Closed". The expansion is an explicit specialisation,
// so each Enum may appear in only one LS_COUNTER_ID_NAMES line, and its function-local statics
// give one table per area.
#define LS_COUNTER_ID_NAMES(Enum, LIST, unknown)                              \
    template <>                                                               \
    const CounterIdTable<Enum>& CounterIdNames<Enum>() {                      \
        using Id = Enum;                                                      \
        static constexpr CounterIdRow<Id> rows[] = {LIST(LS_COUNTER_ID_ROW)}; \
        static constexpr CounterIdTable<Id> table(rows, unknown);             \
        return table;                                                         \
    }

// Frame, Stream and Trigger expand the same LS_COUNTER_IDS_FRAME list but are distinct enum types
// with their own tables, differing only in the unknown text. Id 175 is in none of them, giving
// "Frame.CounterId(175)", "UNKNOWN" and "Trigger::CounterId(175)". The numbered texts cast the id
// to a signed 32-bit value, so a SizeDistribution id of -1 prints as "CounterId(-1)".
LS_COUNTER_ID_NAMES(Capture::StatusInfoId, LS_STATUS_INFO_IDS_CAPTURE, NumberedUnknownId("StatusInfoId("))
LS_COUNTER_ID_NAMES(Frame::CounterId, LS_COUNTER_IDS_FRAME, NumberedUnknownId("Frame.CounterId("))
LS_COUNTER_ID_NAMES(Stream::CounterId, LS_COUNTER_IDS_FRAME, FixedUnknownId("UNKNOWN"))
LS_COUNTER_ID_NAMES(Trigger::CounterId, LS_COUNTER_IDS_FRAME, NumberedUnknownId("Trigger::CounterId("))
LS_COUNTER_ID_NAMES(SizeDistribution::CounterId, LS_COUNTER_IDS_SIZE_DISTRIBUTION, NumberedUnknownId("CounterId("))
LS_COUNTER_ID_NAMES(OutOfSequence::CounterId, LS_COUNTER_IDS_OUT_OF_SEQUENCE, NumberedUnknownId("CounterId("))
LS_COUNTER_ID_NAMES(Latency::Basic::CounterId, LS_COUNTER_IDS_LATENCY_BASIC, NumberedUnknownId("CounterId("))
LS_COUNTER_ID_NAMES(Latency::Tracker::CounterId, LS_COUNTER_IDS_LATENCY_TRACKER, NumberedUnknownId("CounterId("))
LS_COUNTER_ID_NAMES(InterfaceMonitor::CounterId, LS_COUNTER_IDS_INTERFACE_MONITOR, NumberedUnknownId("CounterId("))
LS_COUNTER_ID_NAMES(HTTP::MultiClient::CounterId, LS_COUNTER_IDS_HTTP_MULTI_CLIENT, NumberedUnknownId("CounterId("))
LS_COUNTER_ID_NAMES(HTTP::SessionInfo::CounterId, LS_COUNTER_IDS_HTTP_SESSION, NumberedUnknownId("CounterId("))
LS_COUNTER_ID_NAMES(TCP::SessionInfo::CounterId, LS_COUNTER_IDS_TCP_SESSION, NumberedUnknownId("CounterId("))

#undef LS_COUNTER_ID_NAMES
#undef LS_COUNTER_ID_ROW

// ---- the areas' own spellings of the same lookup ------------------------------------

namespace Capture {
// Each wrapper only forwards to CounterIdName, so a change to an area's rows or unknown text
// reaches all of that area's wrappers.
std::string ConvertStatusInfoId(StatusInfoId id) { return CounterIdName(id); }
std::ostream& operator<<(std::ostream& os, StatusInfoId id) { return os << CounterIdName(id); }
}  // namespace Capture

namespace Frame {
std::string ConvertCounterId(CounterId id) { return CounterIdName(id); }
std::ostream& operator<<(std::ostream& os, CounterId id) { return os << CounterIdName(id); }
}  // namespace Frame

namespace Stream {
// Stream's pair take the id by const reference, as declared; the result is the same as by value.
std::string ConvertCounterId(const CounterId& id) { return CounterIdName(id); }
std::ostream& operator<<(std::ostream& os, const CounterId& id) { return os << CounterIdName(id); }
}  // namespace Stream

namespace Trigger {
std::string ConvertTriggerCounterId(CounterId id) { return CounterIdName(id); }
std::ostream& operator<<(std::ostream& os, CounterId id) { return os << CounterIdName(id); }
}  // namespace Trigger

namespace SizeDistribution {
std::string ConvertCounterId(CounterId id) { return CounterIdName(id); }
std::ostream& operator<<(std::ostream& os, CounterId id) { return os << CounterIdName(id); }
}  // namespace SizeDistribution

namespace OutOfSequence {
std::string ConvertCounterId(CounterId id) { return CounterIdName(id); }
std::ostream& operator<<(std::ostream& os, CounterId id) { return os << CounterIdName(id); }
}  // namespace OutOfSequence

namespace Latency {
namespace Basic {
std::string ConvertCounterId(CounterId id) { return CounterIdName(id); }
std::ostream& operator<<(std::ostream& os, CounterId id) { return os << CounterIdName(id); }
}  // namespace Basic
namespace Tracker {
std::string ConvertCounterId(CounterId id) { return CounterIdName(id); }
std::ostream& operator<<(std::ostream& os, CounterId id) { return os << CounterIdName(id); }
}  // namespace Tracker
}  // namespace Latency

namespace InterfaceMonitor {
// InterfaceMonitor has only this conversion, and the HTTP and TCP areas have only stream
// operators; CounterIdName works for every area that has a table.
std::string ConvertCounterId(const CounterId& id) { return CounterIdName(id); }
}  // namespace InterfaceMonitor

namespace HTTP {
namespace MultiClient {
std::ostream& operator<<(std::ostream& os, CounterId id) { return os << CounterIdName(id); }
}  // namespace MultiClient
namespace SessionInfo {
std::ostream& operator<<(std::ostream& os, CounterId id) { return os << CounterIdName(id); }
}  // namespace SessionInfo
}  // namespace HTTP

namespace TCP {
namespace SessionInfo {
std::ostream& operator<<(std::ostream& os, CounterId id) { return os << CounterIdName(id); }
}  // namespace SessionInfo
}  // namespace TCP

}  // namespace Communication
}  // namespace Morvanta
