#pragma once
// What every transmit stream offers, whichever object it lives on: its
// frame count, inter-frame gap and initial wait, and its transmit results.
// Times are nanoseconds.

#include <cstdint>

namespace API {

class StreamResultHistory;
class StreamResultSnapshot;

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
    /// The stream's transmit result snapshot: built (and filled) on the first
    /// call, the same object afterwards.
    virtual StreamResultSnapshot* ResultGet() = 0;
    /// The stream's transmit result history: built (and filled) on the first
    /// call, the same object afterwards.
    virtual StreamResultHistory* ResultHistoryGet() = 0;
    /// Clears the stream's transmit counters on the server, then its result
    /// snapshot and history on the client side.
    virtual void ResultClear() = 0;
};

}  // namespace API
