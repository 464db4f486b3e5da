#pragma once
// What every transmit stream offers, whichever object it lives on: its
// frame count, inter-frame gap and initial wait, and clearing its counters.
// Times are nanoseconds.

#include <cstdint>

namespace API {

class AbstractStream {
public:
    virtual ~AbstractStream() = default;

    /// The number of frames a run transmits; -1: until the stream is stopped.
    virtual std::int64_t NumberOfFramesGet() const = 0;
    /// Sets the number of frames a run transmits; -1: until stopped.
    virtual void NumberOfFramesSet(std::int64_t count) = 0;
    /// The gap from one frame to the next, in nanoseconds.
    virtual std::int64_t InterFrameGapGet() const = 0;
    /// Sets the gap from one frame to the next, in nanoseconds.
    virtual void InterFrameGapSet(std::int64_t gap) = 0;
    /// The wait from the start to the first frame, in nanoseconds.
    virtual std::int64_t InitialTimeToWaitGet() const = 0;
    /// Sets the wait from the start to the first frame, in nanoseconds.
    virtual void InitialTimeToWaitSet(std::int64_t wait) = 0;
    /// Clears the stream's transmit counters on the server.
    virtual void ResultClear() = 0;
};

}  // namespace API
