#include "api/core/ResultCounterInterfaces.h"

namespace API {

// Out-of-line destructors anchor the interfaces' type information in the library.
Result::~Result() = default;
ResultCounters::~ResultCounters() = default;
ResultValidated::~ResultValidated() = default;
ResultLatency::~ResultLatency() = default;
ResultLatencyDistribution::~ResultLatencyDistribution() = default;
ResultOutOfSequence::~ResultOutOfSequence() = default;
ResultCountersSizeDistribution::~ResultCountersSizeDistribution() = default;

}  // namespace API
