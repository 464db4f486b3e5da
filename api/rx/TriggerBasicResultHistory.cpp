/*
 * Defines the basic trigger's history constructor, built from the owning trigger and its remote
 * id, and its default destructor.
 */
#include "api/rx/TriggerBasicResultHistory.h"

#include "api/rx/TriggerBasic.h"

namespace API {

TriggerBasicResultHistory::TriggerBasicResultHistory(TriggerBasic& owner)
    : ResultHistoryBase(owner, owner.getRemoteId()) {}
TriggerBasicResultHistory::~TriggerBasicResultHistory() = default;

}  // namespace API
