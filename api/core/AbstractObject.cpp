#include "api/core/AbstractObject.h"

#include <sstream>
#include <typeinfo>

#include "api/core/LeakChecker.h"
#include "api/core/MetaDataPlainTextPrinter.h"

namespace API {

namespace {
// Next object id; plain counter (objects are built on one thread at a time).
std::uint32_t gNextObjectId = 0;
}  // namespace

AbstractObject::AbstractObject(AbstractObject* parent, const std::string& type)
    : MetaData(parent, type), WithBackReference(), CountedInstance(), fObjectId(gNextObjectId++) {
    LeakChecker::Instance().RegisterObjectId(static_cast<const void*>(this), fObjectId);
}

AbstractObject::AbstractObject(AbstractObject& parent, const std::string& type) : AbstractObject(&parent, type) {}

AbstractObject::~AbstractObject() { LeakChecker::Instance().UnregisterObjectId(static_cast<const void*>(this)); }

bool AbstractObject::Initialize() { return true; }

bool AbstractObject::Finalize() { return true; }

void AbstractObject::RefreshImpl() {}

AbstractObject* AbstractObject::ParentGet() { return dynamic_cast<AbstractObject*>(GetMetaDataParent()); }

const AbstractObject* AbstractObject::ParentGet() const {
    return dynamic_cast<const AbstractObject*>(GetMetaDataParent());
}

void AbstractObject::Refresh() {
    RefreshImpl();
    // A refresh may create children (a snapshot creating its owner's history):
    // walk a copy of the list and skip children released meanwhile.
    ForEachMetaDataChild([](MetaData& child) { dynamic_cast<AbstractObject&>(child).Refresh(); });
}

std::string AbstractObject::DescriptionGet(DescriptionFormat) {
    Refresh();
    std::ostringstream stream;
    MetaDataPlainTextPrinter(this, 0).print(stream);
    return stream.str();
}

std::string AbstractObject::DescriptionGet() { return DescriptionGet(DescriptionFormat::PlainText); }

}  // namespace API
