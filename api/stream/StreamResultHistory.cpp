/*
 * Builds a stream's counter history from the stream, passing the stream and its remote id to the
 * base.
 */
#include "api/stream/StreamResultHistory.h"

#include "api/stream/Stream.h"

namespace API {

StreamResultHistory::StreamResultHistory(Stream& owner) : ResultHistoryBase(owner, owner.getRemoteId()) {}
StreamResultHistory::~StreamResultHistory() = default;

}  // namespace API
