#pragma once
// What the transmit result families of streams, frames and frame size
// modifiers share: the traffic counters of api/core/TrafficResultFamily.h,
// the frame sizes in 32 bits (the low 32 bits of the counters, read as
// signed) and the rules of ReplacingHistory (an entry lacking the interval
// asks its history when it is read, OnRead).
//
// A family table derives from it and from its area's command table, and
// adds its class and description names and its history owner.

#include "api/core/TrafficResultFamily.h"

namespace API {

template <class CounterId>
struct TransmitResultFamily : TrafficResultFamily<CounterId, true> {};

}  // namespace API
