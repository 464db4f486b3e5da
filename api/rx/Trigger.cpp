/*
 * Gives Trigger's pure Initialize and Finalize bodies that only forward to Rx.
 */
#include "api/rx/Trigger.h"

namespace API {

Trigger::Trigger(AbstractObject& owner, const std::string& type) : Rx(owner, type) {}

Trigger::~Trigger() = default;

bool Trigger::Initialize() { return Rx::Initialize(); }

bool Trigger::Finalize() { return Rx::Finalize(); }

}  // namespace API
