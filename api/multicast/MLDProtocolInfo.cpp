#include "api/multicast/MLDProtocolInfo.h"

#include "api/multicast/MLDProtocol.h"

namespace API {

namespace {

const Detail::CounterRow kRows[] = {
    {100, "Rx"},
    {101, "RxListenerQueries"},
    {102, "RxListenerReports"},
    {103, "RxVersion1ListenerQueries"},
    {104, "RxVersion1ListenerReports"},
    {105, "RxVersion1ListenerDones"},
    {106, "RxVersion2ListenerQueries"},
    {107, "RxVersion2ListenerReports"},
    {200, "Tx"},
    {201, "TxListenerReports"},
    {202, "TxVersion1ListenerReports"},
    {203, "TxVersion1ListenerDones"},
    {204, "TxVersion2ListenerReports"},
};

}  // namespace

MLDProtocolInfo::MLDProtocolInfo(MLDProtocol& protocol)
    : MulticastInfo(protocol, "MLDProtocolInfo", kRows, std::size(kRows)) {}

MLDProtocolInfo::~MLDProtocolInfo() = default;

}  // namespace API
