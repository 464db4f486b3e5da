#pragma once
// The base of every refreshable result object: the type by which results are
// handed to the batched refresh (RefreshResults). It adds no operations.
//
// A result class registers its batch refresh function (RegisterRefreshFunction)
// in its constructor, so that its class is known before its first object is
// handed to RefreshResults; RefreshableResultImpl does that for the classes
// built on it (ResultSnapshotBase, ResultHistoryBase).

#include "api/core/AbstractObject.h"

namespace API {

class AbstractRefreshableResult : public AbstractObject {
public:
    using AbstractObject::AbstractObject;
    ~AbstractRefreshableResult() override;
};

}  // namespace API
