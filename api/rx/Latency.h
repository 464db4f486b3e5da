#pragma once
// The base of every latency receiver (the basic latency trigger, the latency
// distribution trigger and their endpoint counterparts): a tagged receiver
// that reads the time tag of the frames it receives. It adds nothing to
// TaggedRx; it groups the latency receivers under one type.

#include <string>

#include "api/rx/TaggedRx.h"

namespace API {

class Latency : public TaggedRx {
public:
    // `type` names the concrete class ("LatencyBasic", ...).
    Latency(AbstractObject& owner, const std::string& type);
    ~Latency() override;

    bool Initialize() override = 0;
    bool Finalize() override = 0;
};

}  // namespace API
