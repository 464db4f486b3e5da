/*
 * Each instance is registered with the process-wide LeakChecker when built and removed when
 * destroyed.
 */
#include "api/core/CountedInstance.h"

#include "api/core/LeakChecker.h"

namespace API {

CountedInstance::CountedInstance() { LeakChecker::Instance().Push(this); }

CountedInstance::~CountedInstance() { LeakChecker::Instance().Pop(this); }

}  // namespace API
