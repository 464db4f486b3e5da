#include "api/multicast/IGMPMemberSessionInfo.h"

#include "api/multicast/IGMPMemberSession.h"

namespace API {

namespace {

const Detail::CounterRow kRows[] = {
    {100, "Rx"},
    {101, "RxQueries"},
    {102, "RxVersion1Reports"},
    {103, "RxVersion2Reports"},
    {200, "Tx"},
    {201, "TxVersion1Reports"},
    {202, "TxVersion2Reports"},
    {203, "TxVersion2Leaves"},
    {204, "TxVersion3Reports"},
};

}  // namespace

IGMPMemberSessionInfo::IGMPMemberSessionInfo(IGMPMemberSession& session)
    : MulticastInfo(session, "IGMPMemberSessionInfo", kRows, std::size(kRows)) {}

IGMPMemberSessionInfo::~IGMPMemberSessionInfo() = default;

}  // namespace API
