/*
 * Holds only the out-of-line destructor of the history entry type.
 */
#include "api/stream/FrameResultData.h"

namespace API {

FrameResultData::~FrameResultData() = default;

}  // namespace API
