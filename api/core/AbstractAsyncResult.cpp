/*
 * Defines out of line the destructors of the batched refreshes and the empty AcceptResults of the
 * one that carries nothing.
 */
#include "api/core/AbstractAsyncResult.h"

namespace API {

AbstractAsyncResult::~AbstractAsyncResult() = default;

namespace Detail {

AsyncNoResult::~AsyncNoResult() = default;

void AsyncNoResult::AcceptResults() {}

}  // namespace Detail
}  // namespace API
