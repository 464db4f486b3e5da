#pragma once
// The base of every API object: description metadata (parent, children,
// named attributes), an optional destruction observer, an entry in the set of
// live objects, and a per-process object id.
//
// Life cycle: the constructor makes the object the last child of its parent;
// the parent wraps it in an owning handle (ChildObject, usually through a
// ChildList) and calls Initialize(), where the class registers its
// description attributes; the handle calls Finalize() once, just before it
// deletes the object.
//
// API objects take no locks: they are used on one thread at a time.

#include <cstdint>
#include <string>

#include "api/core/CountedInstance.h"
#include "api/core/MetaData.h"
#include "api/core/WithBackReference.h"

namespace API {

enum class DescriptionFormat { PlainText = 0 };

class AbstractObject : public MetaData, public WithBackReference, public CountedInstance {
public:
    /// Becomes the last child of `parent` (a root when null) and takes the next object id.
    AbstractObject(AbstractObject* parent, const std::string& type);
    AbstractObject(AbstractObject& parent, const std::string& type);
    ~AbstractObject() override;

    AbstractObject(const AbstractObject&) = delete;
    AbstractObject& operator=(const AbstractObject&) = delete;

    /// Called by the parent right after wrapping the object in its handle.
    /// Every class implements both; the base bodies do nothing and return true.
    virtual bool Initialize() = 0;
    /// Called by the owning handle just before deletion (destroy commands,
    /// releasing children that must go first).
    virtual bool Finalize() = 0;
    /// Fetches this object's server state; nothing by default.
    virtual void RefreshImpl();

    /// The parent as an API object, or null.
    AbstractObject* ParentGet();
    const AbstractObject* ParentGet() const;

    /// RefreshImpl() of this object, then Refresh() of each child in list
    /// order (depth first, parent before children). The first error ends the
    /// walk and reaches the caller.
    void Refresh();

    /// Refresh(), then the plain-text description of this object and its subtree.
    std::string DescriptionGet(DescriptionFormat format);
    /// The same as DescriptionGet(DescriptionFormat_PlainText).
    std::string DescriptionGet();

    /// Unique among the objects alive at one time; increases with every object built.
    std::uint32_t ObjectIdGet() const { return fObjectId; }

private:
    std::uint32_t fObjectId;
};

}  // namespace API
