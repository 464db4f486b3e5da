/*
 * The virtual destructor is defined out of line and does no extra work.
 */
#include "api/core/ClientHolder.h"

namespace API {

ClientHolder::~ClientHolder() = default;

}  // namespace API
