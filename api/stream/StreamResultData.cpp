/*
 * Out-of-line default destructor for one stream result entry.
 */
#include "api/stream/StreamResultData.h"

namespace API {

StreamResultData::~StreamResultData() = default;

}  // namespace API
