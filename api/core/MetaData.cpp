#include "api/core/MetaData.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>

namespace API {

namespace {

// Every name given so far, kept to the end of the process (a set's entries
// stay where they are). Names come from the classes' own tables, so the set
// stays small. Objects may be built on several threads at once.
struct NamePool {
    std::mutex lock;
    std::unordered_set<std::string> names;
};

NamePool& Names() {
    static NamePool* pool = new NamePool();  // never destroyed: objects of statics may outlive it
    return *pool;
}

}  // namespace

MetaDataName::MetaDataName(const std::string& name) {
    NamePool& pool = Names();
    const std::lock_guard<std::mutex> guard(pool.lock);
    fName = &*pool.names.insert(name).first;
}

void MetaDataChildren::erase(const_iterator position) {
    const std::size_t index = static_cast<std::size_t>(position - fItems.data());
    if (index == fHead) {
        ++fHead;
        // The entries that left from the front are dropped once they are as
        // many as those listed, so each entry is moved once on average.
        if (fHead == fItems.size()) {
            fItems.clear();
            fHead = 0;
        } else if (fHead >= 16 && 2 * fHead >= fItems.size()) {
            fItems.erase(fItems.begin(), fItems.begin() + static_cast<std::ptrdiff_t>(fHead));
            fHead = 0;
        }
        return;
    }
    fItems.erase(fItems.begin() + static_cast<std::ptrdiff_t>(index));
}

std::vector<MetaDataAttributes::value_type>::iterator MetaDataAttributes::lowerBound(const std::string& name) {
    return std::lower_bound(fEntries.begin(), fEntries.end(), name,
                            [](const value_type& entry, const std::string& key) { return entry.first.str() < key; });
}

MetaDataAttributes::const_iterator MetaDataAttributes::find(const std::string& name) const {
    const auto it =
        std::lower_bound(fEntries.begin(), fEntries.end(), name,
                         [](const value_type& entry, const std::string& key) { return entry.first.str() < key; });
    return it != fEntries.end() && it->first.str() == name ? it : fEntries.end();
}

const MetaDataAttributes::Getter& MetaDataAttributes::at(const std::string& name) const {
    const auto it = find(name);
    if (it == end()) throw std::out_of_range("no attribute " + name);
    return it->second;
}

void MetaDataAttributes::set(const std::string& name, Getter getter) {
    auto it = lowerBound(name);
    if (it != fEntries.end() && it->first.str() == name) {
        it->second = std::move(getter);
        return;
    }
    // Objects register a handful of attributes once: the table grows in
    // small steps, so little of it stands empty.
    if (fEntries.size() == fEntries.capacity()) {
        const std::size_t at = static_cast<std::size_t>(it - fEntries.begin());
        fEntries.reserve(fEntries.size() + 1 + fEntries.size() / 4);
        it = fEntries.begin() + static_cast<std::ptrdiff_t>(at);
    }
    fEntries.emplace(it, MetaDataName(name), std::move(getter));
}

void MetaDataAttributes::erase(const std::string& name) {
    const auto it = lowerBound(name);
    if (it != fEntries.end() && it->first.str() == name) fEntries.erase(it);
}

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
    if (fChildIndex) {
        fChildIndex->insert(child);
    } else if (fChildren.size() >= kIndexedChildren) {
        fChildIndex.reset(new std::unordered_set<const MetaData*>(fChildren.begin(), fChildren.end()));
        fChildIndex->insert(child);
    }
    try {
        fChildren.push_back(child);
    } catch (...) {
        if (fChildIndex) fChildIndex->erase(child);
        throw;
    }
}

void MetaData::UnregisterChild(MetaData* child) {
    if (fChildIndex && fChildIndex->erase(child) == 0) return;
    if (fChildren.empty()) return;
    const auto it =
        fChildren.front() == child ? fChildren.begin() : std::find(fChildren.begin(), fChildren.end(), child);
    if (it == fChildren.end()) return;
    fChildren.erase(it);
    if (fChildren.empty()) fChildIndex.reset();
}

bool MetaData::HasMetaDataChild(const MetaData* child) const {
    if (fChildIndex) return fChildIndex->count(child) != 0;
    return std::find(fChildren.begin(), fChildren.end(), child) != fChildren.end();
}

void MetaData::RegisterAttributeImpl(const std::string& name, Getter getter) {
    fAttributes.set(name, std::move(getter));
}

void MetaData::UnregisterAttribute(const std::string& name) { fAttributes.erase(name); }

}  // namespace API
