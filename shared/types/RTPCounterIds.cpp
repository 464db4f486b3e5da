/*
 * Gives each RTP inbound and outbound counter id a printable name. The id lists of
 * types/RTPCommands.h expand into constant rows, and the two stream operators print through those
 * tables, falling back to a numbered name for ids the lists lack.
 */
#include <ostream>

#include "types/RTPCommands.h"

namespace Morvanta {
namespace Communication {

// Each list entry becomes a row pairing the enumerator with its own spelling, e.g. X(max_seq, 1)
// gives {Id::max_seq, "max_seq"}.
#define LS_RTP_COUNTER_ID_ROW(Name, value) {Id::Name, #Name},

template <>
const CounterIdTable<RTP::InboundResultId>& CounterIdNames<RTP::InboundResultId>() {
    using Id = RTP::InboundResultId;
    static constexpr CounterIdRow<Id> rows[] = {LS_COUNTER_IDS_RTP_INBOUND(LS_RTP_COUNTER_ID_ROW)};
    static constexpr CounterIdTable<Id> table(rows, NumberedUnknownId("InboundResultId("));
    return table;
}

template <>
const CounterIdTable<RTP::OutboundResultId>& CounterIdNames<RTP::OutboundResultId>() {
    using Id = RTP::OutboundResultId;
    static constexpr CounterIdRow<Id> rows[] = {LS_COUNTER_IDS_RTP_OUTBOUND(LS_RTP_COUNTER_ID_ROW)};
    static constexpr CounterIdTable<Id> table(rows, NumberedUnknownId("OutboundResultId("));
    return table;
}

#undef LS_RTP_COUNTER_ID_ROW

namespace RTP {
std::ostream& operator<<(std::ostream& os, InboundResultId id) { return os << CounterIdName(id); }
std::ostream& operator<<(std::ostream& os, OutboundResultId id) { return os << CounterIdName(id); }
}  // namespace RTP

}  // namespace Communication
}  // namespace Morvanta
