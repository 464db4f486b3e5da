#pragma once
// The base of the receive triggers, which count the received frames that
// match their filter. It adds nothing to Rx; it groups the triggers under one type.

#include <string>

#include "api/rx/Rx.h"

namespace API {

class Trigger : public Rx {
public:
    Trigger(AbstractObject& owner, const std::string& type);
    ~Trigger() override;

    bool Initialize() override = 0;
    bool Finalize() override = 0;
};

}  // namespace API
