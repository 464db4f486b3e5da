/*
 * Binds an IGMP member session's counters to names: the constructor hands the session, the type
 * name and the table below to the MulticastInfo base.
 */
#include "api/multicast/IGMPMemberSessionInfo.h"

#include "api/multicast/IGMPMemberSession.h"

namespace API {

namespace {

using Id = Morvanta::Communication::IGMP::SessionInfo::CounterId;

// Nine rows, one for each counter getter of the header; each text is the getter name without
// "Get".
const StatisticsRow<Id> kRows[] = {
    {Id::Rx, "Rx"},
    {Id::RxQueries, "RxQueries"},
    {Id::RxVersion1Reports, "RxVersion1Reports"},
    {Id::RxVersion2Reports, "RxVersion2Reports"},
    {Id::Tx, "Tx"},
    {Id::TxVersion1Reports, "TxVersion1Reports"},
    {Id::TxVersion2Reports, "TxVersion2Reports"},
    {Id::TxVersion2Leaves, "TxVersion2Leaves"},
    {Id::TxVersion3Reports, "TxVersion3Reports"},
};

}  // namespace

IGMPMemberSessionInfo::IGMPMemberSessionInfo(IGMPMemberSession& session)
    : MulticastInfo(session, "IGMPMemberSessionInfo", kRows) {}

IGMPMemberSessionInfo::~IGMPMemberSessionInfo() = default;

}  // namespace API
