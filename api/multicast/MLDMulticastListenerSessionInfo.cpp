/*
 * Binds an MLD listener session's counters to names: the constructor gives the MulticastInfo base
 * the session, the type name MLDMulticastListenerSessionInfo and the table below.
 */
#include "api/multicast/MLDMulticastListenerSessionInfo.h"

#include "api/multicast/MLDMulticastListenerSession.h"

namespace API {

namespace {

using Id = Morvanta::Communication::MLD::SessionInfo::CounterId;

// Seven rows, one for each counter getter of the header; each text is the getter name without
// "Get".
const StatisticsRow<Id> kRows[] = {
    {Id::Rx, "Rx"},
    {Id::RxListenerQueries, "RxListenerQueries"},
    {Id::RxVersion1ListenerReports, "RxVersion1ListenerReports"},
    {Id::Tx, "Tx"},
    {Id::TxVersion1ListenerReports, "TxVersion1ListenerReports"},
    {Id::TxVersion1ListenerDones, "TxVersion1ListenerDones"},
    {Id::TxVersion2ListenerReports, "TxVersion2ListenerReports"},
};

}  // namespace

MLDMulticastListenerSessionInfo::MLDMulticastListenerSessionInfo(MLDMulticastListenerSession& session)
    : MulticastInfo(session, "MLDMulticastListenerSessionInfo", kRows) {}

MLDMulticastListenerSessionInfo::~MLDMulticastListenerSessionInfo() = default;

}  // namespace API
