#pragma once
// The base of every refreshable result object: the type by which results are
// handed to the batched refresh (RefreshResults).
//
// A result keeps the client of the connection it belongs to, handed down by
// its owner when it is built; the batched refresh groups results by that
// client and sends each group's requests on it. A result built without one
// (null) is left out of the batched refresh.
//
// A result class registers its batch refresh function (RegisterRefreshFunction)
// in its constructor, so that its class is known before its first object is
// handed to RefreshResults; RefreshableResultImpl does that for the classes
// built on it (ResultSnapshotBase, ResultHistoryBase).

#include <string>

#include "api/core/AbstractObject.h"

namespace Morvanta {
namespace RPC {
class Client;
}
}  // namespace Morvanta

namespace API {

class AbstractRefreshableResult : public AbstractObject {
public:
    // `connection`: the client of the owner's connection, which outlives the
    // result; null: none.
    AbstractRefreshableResult(AbstractObject* parent, const std::string& type, const Morvanta::RPC::Client* connection);
    AbstractRefreshableResult(AbstractObject& parent, const std::string& type, const Morvanta::RPC::Client* connection);
    ~AbstractRefreshableResult() override;

#ifndef SWIG
    // The client handed down at construction (null: none); not for scripts.
    const Morvanta::RPC::Client* ConnectionClientGet() const { return fConnection; }
#endif

private:
    const Morvanta::RPC::Client* fConnection;
};

}  // namespace API
