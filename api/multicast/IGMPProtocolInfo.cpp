/*
 * Binds the IGMP protocol object's counters to names: the constructor passes the protocol, the
 * type name IGMPProtocolInfo and the table below to the MulticastInfo base, which answers every
 * getter through Count.
 */
#include "api/multicast/IGMPProtocolInfo.h"

#include "api/multicast/IGMPProtocol.h"

namespace API {

namespace {

using Id = Morvanta::Communication::IGMP::ProtocolInfo::CounterId;

// Sixteen rows, one for each counter getter in IGMPProtocolInfo.h. Next to the session table it
// adds the report totals and the per-version query and leave counters.
const StatisticsRow<Id> kRows[] = {
    {Id::Rx, "Rx"},
    {Id::RxQueries, "RxQueries"},
    {Id::RxReports, "RxReports"},
    {Id::RxVersion1Queries, "RxVersion1Queries"},
    {Id::RxVersion1Reports, "RxVersion1Reports"},
    {Id::RxVersion2Queries, "RxVersion2Queries"},
    {Id::RxVersion2Reports, "RxVersion2Reports"},
    {Id::RxVersion2Leaves, "RxVersion2Leaves"},
    {Id::RxVersion3Queries, "RxVersion3Queries"},
    {Id::RxVersion3Reports, "RxVersion3Reports"},
    {Id::Tx, "Tx"},
    {Id::TxReports, "TxReports"},
    {Id::TxVersion1Reports, "TxVersion1Reports"},
    {Id::TxVersion2Reports, "TxVersion2Reports"},
    {Id::TxVersion2Leaves, "TxVersion2Leaves"},
    {Id::TxVersion3Reports, "TxVersion3Reports"},
};

}  // namespace

IGMPProtocolInfo::IGMPProtocolInfo(IGMPProtocol& protocol) : MulticastInfo(protocol, "IGMPProtocolInfo", kRows) {}

IGMPProtocolInfo::~IGMPProtocolInfo() = default;

}  // namespace API
