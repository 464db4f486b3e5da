#pragma once
// The self-description of an API object: its type name, its parent, its
// ordered children and its named attributes. Each attribute is a getter that
// produces text; the plain-text printer (MetaDataPlainTextPrinter) prints the
// attributes in byte-wise name order, then the children in list order.
//
// Classes register their attributes in Initialize():
//
//     RegisterAttribute("Name", &LoadspringPort::NameGet);          // const member getter
//     RegisterAttribute("MDL", [this] { return fImpl->mdl; });      // callable without arguments

#include <algorithm>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_set>
#include <utility>
#include <vector>

namespace API {

namespace Detail {

// Text form of an attribute value: the standard stream output with default
// flags (integers in decimal, doubles with six significant digits, enums
// through their own operator<<), with these exceptions:
//   bool               "1" or "0"
//   text               unchanged
//   list of values     the elements' texts joined by ", "; empty list: empty text
template <class T>
std::string ToText(const T& value) {
    std::ostringstream stream;
    stream << value;
    return stream.str();
}
inline std::string ToText(const std::string& value) { return value; }
inline std::string ToText(bool value) { return value ? "1" : "0"; }
template <class T, class A>
std::string ToText(const std::vector<T, A>& values) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i != 0) text += ", ";
        text += ToText(values[i]);
    }
    return text;
}

// The stored text getter of one attribute: calls F and returns its value as text.
template <class F>
class Adaptor {
public:
    explicit Adaptor(F function) : fFunction(std::move(function)) {}
    std::string operator()() const { return ToText(fFunction()); }

private:
    F fFunction;
};

template <class F>
using EnableIfNullary = std::enable_if_t<std::is_invocable<const F&>::value, int>;

}  // namespace Detail

// The name of an object or attribute, kept once per process: objects of one
// class share their names. Reads as the text it names.
class MetaDataName {
public:
    MetaDataName() : MetaDataName(std::string()) {}
    MetaDataName(const std::string& name);                               // NOLINT: a name is made from its text
    MetaDataName(const char* name) : MetaDataName(std::string(name)) {}  // NOLINT

    const std::string& str() const { return *fName; }
    operator const std::string&() const { return *fName; }  // NOLINT
    const char* c_str() const { return fName->c_str(); }

    friend bool operator==(const MetaDataName& a, const MetaDataName& b) { return a.fName == b.fName; }
    friend bool operator!=(const MetaDataName& a, const MetaDataName& b) { return a.fName != b.fName; }
    friend bool operator==(const MetaDataName& a, const std::string& b) { return *a.fName == b; }
    friend bool operator!=(const MetaDataName& a, const std::string& b) { return *a.fName != b; }
    friend bool operator==(const std::string& a, const MetaDataName& b) { return a == *b.fName; }
    friend bool operator!=(const std::string& a, const MetaDataName& b) { return a != *b.fName; }
    friend bool operator<(const MetaDataName& a, const MetaDataName& b) { return *a.fName < *b.fName; }
    friend std::ostream& operator<<(std::ostream& out, const MetaDataName& name) { return out << *name.fName; }

private:
    const std::string* fName;
};

class MetaData;

// The children of an object in list order. Read like a standard sequence;
// only the object changes it. Children released first to last leave from the
// front at no cost.
class MetaDataChildren {
public:
    using value_type = MetaData*;
    using const_iterator = MetaData* const*;
    using iterator = const_iterator;
    using size_type = std::size_t;

    MetaDataChildren() = default;
    MetaDataChildren(std::initializer_list<MetaData*> children) : fItems(children) {}
    MetaDataChildren(const MetaDataChildren& other) : fItems(other.begin(), other.end()) {}
    MetaDataChildren(MetaDataChildren&& other) noexcept : fItems(std::move(other.fItems)), fHead(other.fHead) {
        other.fItems.clear();
        other.fHead = 0;
    }
    MetaDataChildren& operator=(const MetaDataChildren& other) {
        if (this != &other) {
            fItems.assign(other.begin(), other.end());
            fHead = 0;
        }
        return *this;
    }
    MetaDataChildren& operator=(MetaDataChildren&& other) noexcept {
        if (this != &other) {
            fItems = std::move(other.fItems);
            fHead = other.fHead;
            other.fItems.clear();
            other.fHead = 0;
        }
        return *this;
    }

    const_iterator begin() const { return fItems.data() + fHead; }
    const_iterator end() const { return fItems.data() + fItems.size(); }
    std::size_t size() const { return fItems.size() - fHead; }
    bool empty() const { return size() == 0; }
    MetaData* operator[](std::size_t index) const { return fItems[fHead + index]; }
    MetaData* front() const { return fItems[fHead]; }
    MetaData* back() const { return fItems.back(); }

    friend bool operator==(const MetaDataChildren& a, const MetaDataChildren& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }
    friend bool operator!=(const MetaDataChildren& a, const MetaDataChildren& b) { return !(a == b); }

private:
    friend class MetaData;

    void push_back(MetaData* child) { fItems.push_back(child); }
    // Removes the entry at `position` (one of this sequence's iterators).
    void erase(const_iterator position);

    std::vector<MetaData*> fItems;
    std::size_t fHead = 0;  // entries before it have left from the front
};

// The named attribute getters of an object, ordered by the byte values of the
// names ("Timestamp" < "Timestamp.First"); each entry reads as a pair of the
// name and its getter.
class MetaDataAttributes {
public:
    using Getter = std::function<std::string()>;
    using value_type = std::pair<MetaDataName, Getter>;
    using const_iterator = std::vector<value_type>::const_iterator;
    using iterator = const_iterator;

    const_iterator begin() const { return fEntries.begin(); }
    const_iterator end() const { return fEntries.end(); }
    std::size_t size() const { return fEntries.size(); }
    bool empty() const { return fEntries.empty(); }
    const_iterator find(const std::string& name) const;
    std::size_t count(const std::string& name) const { return find(name) == end() ? 0 : 1; }
    // The getter of `name`; throws std::out_of_range when there is none.
    const Getter& at(const std::string& name) const;

private:
    friend class MetaData;

    std::vector<value_type>::iterator lowerBound(const std::string& name);
    void set(const std::string& name, Getter getter);
    void erase(const std::string& name);

    std::vector<value_type> fEntries;
};

class MetaData {
public:
    using Getter = MetaDataAttributes::Getter;
    using AttributeMap = MetaDataAttributes;
    using Children = MetaDataChildren;

    // Registers the new object as the last child of `parent` (none when null).
    MetaData(MetaData* parent, const std::string& name);
    // Leaves the parent's children list. Children still listed (which their
    // owners normally released already) are detached, so that none of them
    // refers to this object afterwards.
    virtual ~MetaData();

    MetaData(const MetaData&) = delete;
    MetaData& operator=(const MetaData&) = delete;

    // Appends `child`; throws std::runtime_error "RegisterChild: object already
    // registered." when it is listed already (the list is then unchanged).
    void RegisterChild(MetaData* child);
    // Removes `child`, keeping the order of the others; an absent child is ignored.
    void UnregisterChild(MetaData* child);

    // Stores (or replaces) the getter of `name`.
    void RegisterAttributeImpl(const std::string& name, Getter getter);

    // A const member getter of class C: the object is viewed as a C through a
    // checked cast (std::bad_cast when it is none) each time the getter runs.
    template <class T, class C>
    void RegisterAttribute(const std::string& name, T (C::*getter)() const) {
        MetaData* self = this;
        auto call = [self, getter]() -> T {
            const C& object = dynamic_cast<const C&>(*self);
            return (object.*getter)();
        };
        RegisterAttributeImpl(name, Detail::Adaptor<decltype(call)>(std::move(call)));
    }

    // Any callable without arguments; a copy of it is stored.
    template <class F, Detail::EnableIfNullary<F> = 0>
    void RegisterAttribute(const std::string& name, const F& callable) {
        RegisterAttributeImpl(name, Detail::Adaptor<F>(callable));
    }

    // Removes the getter of `name`; an absent name is ignored.
    void UnregisterAttribute(const std::string& name);

    const std::string& GetMetaDataName() const { return fName; }
    MetaData* GetMetaDataParent() { return fParent; }
    const MetaData* GetMetaDataParent() const { return fParent; }
    const Children& GetMetaDataChildren() const { return fChildren; }
    const AttributeMap& GetAttributeGetters() const { return fAttributes; }

    // True when `child` is in the children list right now.
    bool HasMetaDataChild(const MetaData* child) const;

    // Calls `visit` for each child in list order. The list is copied first, so
    // `visit` may create or remove children: a child created meanwhile is not
    // visited, and one removed before its turn is skipped.
    template <class Visit>
    void ForEachMetaDataChild(Visit&& visit) const {
        const Children children = fChildren;
        std::size_t next = 0;  // where the next child sits while the list is unchanged
        for (MetaData* child : children) {
            if (next < fChildren.size() && fChildren[next] == child) {
                ++next;
            } else {
                const auto it = std::find(fChildren.begin(), fChildren.end(), child);
                if (it == fChildren.end()) continue;
                next = static_cast<std::size_t>(it - fChildren.begin()) + 1;
            }
            visit(*child);
        }
    }

    // Depth-first search below this object (the object itself is not tested):
    // a child of type T is a candidate, appended when `accept` returns true,
    // and the search does not descend below it; any other child is searched.
    template <class T, class Predicate>
    void GetChildrenByType(std::vector<T*>& found, Predicate accept) const {
        for (MetaData* child : fChildren) {
            if (T* candidate = dynamic_cast<T*>(child)) {
                if (accept(candidate)) found.push_back(candidate);
            } else {
                child->GetChildrenByType<T>(found, accept);
            }
        }
    }
    template <class T>
    std::vector<T*> GetChildrenByType() const {
        std::vector<T*> found;
        GetChildrenByType<T>(found, [](T*) { return true; });
        return found;
    }

private:
    // Lists longer than this also keep a set of their children, for look-ups
    // that do not depend on how many there are (a capture's snapshot holds its
    // frames as children, 100,000 and more); shorter ones are searched.
    static constexpr std::size_t kIndexedChildren = 16;

    MetaData* fParent;
    MetaDataName fName;
    Children fChildren;
    std::unique_ptr<std::unordered_set<const MetaData*>> fChildIndex;  // null while the list is short
    AttributeMap fAttributes;
};

}  // namespace API
