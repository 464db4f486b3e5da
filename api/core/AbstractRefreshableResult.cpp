/*
 * Builds the base of refreshable results: both constructors pass parent and type to AbstractObject
 * and keep the connection client as given, null included, without owning it.
 */
#include "api/core/AbstractRefreshableResult.h"

namespace API {

AbstractRefreshableResult::AbstractRefreshableResult(AbstractObject* parent, const std::string& type,
                                                     const Morvanta::RPC::Client* connection)
    : AbstractObject(parent, type), fConnection(connection) {}

AbstractRefreshableResult::AbstractRefreshableResult(AbstractObject& parent, const std::string& type,
                                                     const Morvanta::RPC::Client* connection)
    : AbstractObject(parent, type), fConnection(connection) {}

AbstractRefreshableResult::~AbstractRefreshableResult() = default;

}  // namespace API
