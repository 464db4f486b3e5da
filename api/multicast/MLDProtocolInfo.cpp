/*
 * Binds the MLD protocol's counter ids to attribute names and hands the table to the shared
 * MulticastInfo base. That base creates the server object, takes the first snapshot and registers
 * one attribute per row.
 */
#include "api/multicast/MLDProtocolInfo.h"

#include "api/multicast/MLDProtocol.h"

namespace API {

namespace {

using Id = Morvanta::Communication::MLD::ProtocolInfo::CounterId;

// Each row's name becomes an attribute at Initialize. The getters read counts from the snapshot by
// id whether or not a row exists, and an id the snapshot lacks raises.
const StatisticsRow<Id> kRows[] = {
    {Id::Rx, "Rx"},
    {Id::RxListenerQueries, "RxListenerQueries"},
    {Id::RxListenerReports, "RxListenerReports"},
    {Id::RxVersion1ListenerQueries, "RxVersion1ListenerQueries"},
    {Id::RxVersion1ListenerReports, "RxVersion1ListenerReports"},
    {Id::RxVersion1ListenerDones, "RxVersion1ListenerDones"},
    {Id::RxVersion2ListenerQueries, "RxVersion2ListenerQueries"},
    {Id::RxVersion2ListenerReports, "RxVersion2ListenerReports"},
    {Id::Tx, "Tx"},
    {Id::TxListenerReports, "TxListenerReports"},
    {Id::TxVersion1ListenerReports, "TxVersion1ListenerReports"},
    {Id::TxVersion1ListenerDones, "TxVersion1ListenerDones"},
    {Id::TxVersion2ListenerReports, "TxVersion2ListenerReports"},
};

}  // namespace

// The row count is deduced by the base constructor template, so adding a row here needs no count
// elsewhere.
MLDProtocolInfo::MLDProtocolInfo(MLDProtocol& protocol) : MulticastInfo(protocol, "MLDProtocolInfo", kRows) {}

MLDProtocolInfo::~MLDProtocolInfo() = default;

}  // namespace API
