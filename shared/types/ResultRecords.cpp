#include "types/ResultRecords.h"

#include <chrono>

namespace Morvanta {
namespace Communication {
namespace Stream {

RuntimeStatusResult::RuntimeStatusResult()
    : timestamp(std::chrono::duration_cast<std::chrono::nanoseconds>(
                    std::chrono::system_clock::now().time_since_epoch())
                    .count()),
      status{{RuntimeStatusId::TransmitStatus, static_cast<int>(TransmitStatus::Inactive)},
             {RuntimeStatusId::TransmitErrorStatus, static_cast<int>(TransmitErrorStatus::None)},
             {RuntimeStatusId::TransmitErrorSource, static_cast<int>(TransmitErrorSource::None)}} {}

void RuntimeStatusResult::setActive(bool active) {
    status[RuntimeStatusId::TransmitStatus] =
        static_cast<int>(active ? TransmitStatus::Active : TransmitStatus::Inactive);
}

void RuntimeStatusResult::setError(TransmitErrorStatus errorStatus, TransmitErrorSource errorSource) {
    status[RuntimeStatusId::TransmitErrorStatus] = static_cast<int>(errorStatus);
    status[RuntimeStatusId::TransmitErrorSource] = static_cast<int>(errorSource);
}

}  // namespace Stream
}  // namespace Communication
}  // namespace Morvanta
