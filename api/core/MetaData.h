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
#include <deque>
#include <functional>
#include <map>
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

class MetaData {
public:
    using Getter = std::function<std::string()>;
    // Ordered by the byte values of the names ("Timestamp" < "Timestamp.First").
    using AttributeMap = std::map<std::string, Getter>;
    // A deque: children released first to last leave from the front at no cost.
    using Children = std::deque<MetaData*>;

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
    MetaData* fParent;
    std::string fName;
    Children fChildren;
    // The same children, for look-ups that do not depend on how many there are
    // (a capture's snapshot holds its frames as children, 100,000 and more).
    std::unordered_set<const MetaData*> fChildSet;
    AttributeMap fAttributes;
};

}  // namespace API
