#pragma once
// The base of every receive object of a port or an endpoint device: an API
// object that applies a receive filter (a BPF filter text) to the frames its
// owner receives. The concrete class holds the connection and the remote id
// and sends its own commands; this base sends nothing itself.
//
// Initialize hands an empty text to the object's own FilterSet, so every
// receive object starts with an empty filter, then registers the object.

#include <string>

#include "api/core/AbstractObject.h"

namespace API {

class Rx : public AbstractObject {
public:
    // `owner` becomes the parent; `type` names the concrete class ("TriggerBasic", ...).
    Rx(AbstractObject& owner, const std::string& type);
    ~Rx() override;

    /// FilterSet("") of the concrete class, then the object's registration.
    bool Initialize() override = 0;
    bool Finalize() override = 0;

    /// Sets the receive filter, a BPF filter text; the empty text takes every frame.
    virtual void FilterSet(const std::string& filter) = 0;
    /// The receive filter last set.
    virtual std::string FilterGet() const = 0;
};

}  // namespace API
