#pragma once
// The interface of a capture: a receive object (its filter from Rx) that has
// the server record the frames its owner receives and that pass the filter,
// started and stopped by the script, stored on the server under a name of
// its own, and read through its result snapshot.

#include <string>

#include "api/rx/Rx.h"

namespace API {

class CaptureResultSnapshot;

class Capture : public Rx {
public:
    // `owner` becomes the parent; `type` names the concrete class ("CaptureRawPacket").
    Capture(AbstractObject& owner, const std::string& type);
    ~Capture() override;

    bool Initialize() override = 0;
    bool Finalize() override = 0;

    /// The name under which the server stores the recording.
    virtual std::string FileNameRemoteGet() = 0;
    /// Starts recording; the frames recorded before are forgotten.
    virtual void Start() = 0;
    /// Stops recording; what was recorded stays.
    virtual void Stop() = 0;
    /// The capture's result snapshot: made (and filled) on the first call,
    /// the same object afterwards.
    virtual CaptureResultSnapshot* ResultGet() = 0;
};

}  // namespace API
