#include "api/core/MetaData.h"

#include <algorithm>
#include <stdexcept>

namespace API {

MetaData::MetaData(MetaData* parent, const std::string& name) : fParent(parent), fName(name) {
    if (fParent) fParent->RegisterChild(this);
}

MetaData::~MetaData() {
    if (fParent) fParent->UnregisterChild(this);
    // A child that outlives this object must not reach back into it.
    for (MetaData* child : fChildren) child->fParent = nullptr;
}

void MetaData::RegisterChild(MetaData* child) {
    if (HasMetaDataChild(child)) throw std::runtime_error("RegisterChild: object already registered.");
    fChildren.push_back(child);
    fChildSet.insert(child);
}

void MetaData::UnregisterChild(MetaData* child) {
    if (fChildSet.erase(child) == 0) return;
    fChildren.erase(std::find(fChildren.begin(), fChildren.end(), child));
}

bool MetaData::HasMetaDataChild(const MetaData* child) const { return fChildSet.count(child) != 0; }

void MetaData::RegisterAttributeImpl(const std::string& name, Getter getter) { fAttributes[name] = std::move(getter); }

void MetaData::UnregisterAttribute(const std::string& name) { fAttributes.erase(name); }

}  // namespace API
