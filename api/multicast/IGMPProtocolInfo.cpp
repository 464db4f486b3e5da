#include "api/multicast/IGMPProtocolInfo.h"

#include "api/multicast/IGMPProtocol.h"

namespace API {

namespace {

const Detail::CounterRow kRows[] = {
    {100, "Rx"},
    {101, "RxQueries"},
    {102, "RxReports"},
    {103, "RxVersion1Queries"},
    {104, "RxVersion1Reports"},
    {105, "RxVersion2Queries"},
    {106, "RxVersion2Reports"},
    {107, "RxVersion2Leaves"},
    {108, "RxVersion3Queries"},
    {109, "RxVersion3Reports"},
    {200, "Tx"},
    {201, "TxReports"},
    {202, "TxVersion1Reports"},
    {203, "TxVersion2Reports"},
    {204, "TxVersion2Leaves"},
    {205, "TxVersion3Reports"},
};

}  // namespace

IGMPProtocolInfo::IGMPProtocolInfo(IGMPProtocol& protocol)
    : MulticastInfo(protocol, "IGMPProtocolInfo", kRows, std::size(kRows)) {}

IGMPProtocolInfo::~IGMPProtocolInfo() = default;

}  // namespace API
