#include "api/multicast/MLDMulticastListenerSessionInfo.h"

#include "api/multicast/MLDMulticastListenerSession.h"

namespace API {

namespace {

const Detail::CounterRow kRows[] = {
    {100, "Rx"},
    {101, "RxListenerQueries"},
    {102, "RxVersion1ListenerReports"},
    {200, "Tx"},
    {201, "TxVersion1ListenerReports"},
    {202, "TxVersion1ListenerDones"},
    {203, "TxVersion2ListenerReports"},
};

}  // namespace

MLDMulticastListenerSessionInfo::MLDMulticastListenerSessionInfo(MLDMulticastListenerSession& session)
    : MulticastInfo(session, "MLDMulticastListenerSessionInfo", kRows, std::size(kRows)) {}

MLDMulticastListenerSessionInfo::~MLDMulticastListenerSessionInfo() = default;

}  // namespace API
