/*
 * Gives the history entry a destructor compiled with the history type complete.
 */
#include "api/rx/OutOfSequenceResultData.h"

#include "api/rx/OutOfSequenceResultHistory.h"

namespace API {

OutOfSequenceResultData::~OutOfSequenceResultData() = default;

}  // namespace API
