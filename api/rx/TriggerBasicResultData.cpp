/*
 * Gives the trigger's history entry a destructor compiled with the history type complete.
 */
#include "api/rx/TriggerBasicResultData.h"

#include "api/rx/TriggerBasicResultHistory.h"

namespace API {

TriggerBasicResultData::~TriggerBasicResultData() = default;

}  // namespace API
