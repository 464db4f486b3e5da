#pragma once
// Weak references to API objects.
//
// A class T that can be referred to weakly derives from proxy::Proxiable<T>.
// A proxy::Proxy<T> points at such an object without owning it; when the
// object is destroyed, every proxy that points at it becomes null. Access
// through a null proxy throws std::logic_error "Proxy Subject is null.".
//
// Hold a Proxy (or a ProxyList) wherever an object refers to another object
// that may be destroyed first (groups, owners of schedules, captures):
//
//     proxy::Proxy<Stream> fStream{stream};
//     if (Stream* s = fStream.get()) s->Start();   // skipped when gone
//     fStream->Start();                            // throws when gone
//
// No locks: subjects and their proxies are used on one thread at a time.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace proxy {

template <class T>
class Proxy;

template <class T>
class Proxiable {
public:
    Proxiable() = default;
    // A copy of a subject starts without watchers of its own.
    Proxiable(const Proxiable&) {}
    Proxiable& operator=(const Proxiable&) { return *this; }

    // Clears every proxy that still points here.
    ~Proxiable() {
        if (fFirst != nullptr) fFirst->fSubject = nullptr;
        if (fMore) {
            for (Proxy<T>* p : *fMore) p->fSubject = nullptr;
        }
    }

    // Number of proxies currently pointing at this object.
    std::size_t ProxyCount() const { return (fFirst != nullptr ? 1 : 0) + (fMore ? fMore->size() : 0); }

private:
    friend class Proxy<T>;

    // Slot 0 is fFirst, slot n the n-th of fMore. The slots stay packed: the
    // last proxy takes the slot one leaves, so leaving takes constant time.
    void Watch(Proxy<T>* proxy) {
        if (fFirst == nullptr) {
            fFirst = proxy;
            proxy->fSlot = 0;
            return;
        }
        if (!fMore) fMore.reset(new std::vector<Proxy<T>*>());
        fMore->push_back(proxy);
        proxy->fSlot = fMore->size();
    }
    void Unwatch(Proxy<T>* proxy) noexcept {
        Proxy<T>* last = fMore && !fMore->empty() ? fMore->back() : nullptr;
        if (last == nullptr) {
            fFirst = nullptr;  // the only one
            return;
        }
        fMore->pop_back();
        if (last == proxy) return;
        if (proxy->fSlot == 0) {
            fFirst = last;
        } else {
            (*fMore)[proxy->fSlot - 1] = last;
        }
        last->fSlot = proxy->fSlot;
    }

    // Most objects are watched by one proxy at a time (their refresh), held
    // here; more are listed on the heap, made when first needed and kept.
    Proxy<T>* fFirst = nullptr;
    std::unique_ptr<std::vector<Proxy<T>*>> fMore;
};

template <class T>
class Proxy {
public:
    Proxy() noexcept = default;
    explicit Proxy(T* subject) { attach(subject); }
    Proxy(const Proxy& other) { attach(other.fSubject); }
    // Moving leaves the source empty.
    Proxy(Proxy&& other) {
        attach(other.fSubject);
        other.detach();
    }
    Proxy& operator=(const Proxy& other) {
        reset(other.fSubject);
        return *this;
    }
    Proxy& operator=(Proxy&& other) {
        if (this != &other) {
            reset(other.fSubject);
            other.detach();
        }
        return *this;
    }
    Proxy& operator=(T* subject) {
        reset(subject);
        return *this;
    }
    ~Proxy() { detach(); }

    // Points at `subject` (null clears).
    void reset(T* subject = nullptr) {
        if (subject == fSubject) return;
        detach();
        attach(subject);
    }

    // The subject, or null when it is gone or was never set.
    T* get() const noexcept { return fSubject; }
    bool IsNull() const noexcept { return fSubject == nullptr; }
    explicit operator bool() const noexcept { return fSubject != nullptr; }

    // The subject; throws std::logic_error "Proxy Subject is null." when none.
    T* Get() const {
        if (!fSubject) throw std::logic_error("Proxy Subject is null.");
        return fSubject;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    friend bool operator==(const Proxy& a, const Proxy& b) { return a.fSubject == b.fSubject; }
    friend bool operator!=(const Proxy& a, const Proxy& b) { return a.fSubject != b.fSubject; }
    friend bool operator==(const Proxy& a, const T* b) { return a.fSubject == b; }
    friend bool operator!=(const Proxy& a, const T* b) { return a.fSubject != b; }

private:
    friend class Proxiable<T>;

    static Proxiable<T>& base(T* subject) {
        static_assert(std::is_base_of<Proxiable<T>, T>::value, "Proxy<T> needs T to derive from proxy::Proxiable<T>");
        return *subject;
    }

    void attach(T* subject) {
        if (!subject) return;
        base(subject).Watch(this);
        fSubject = subject;
    }
    void detach() noexcept {
        if (!fSubject) return;
        base(fSubject).Unwatch(this);
        fSubject = nullptr;
    }

    T* fSubject = nullptr;
    std::size_t fSlot = 0;  // this proxy's place among the subject's (see Proxiable)
};

// An ordered list of weak references, for groups of objects that may be
// destroyed while they are listed. Entries whose subject is gone stay in the
// list until Prune(); Live() skips them.
template <class T>
class ProxyList {
public:
    // Appends `subject` unless it is already listed; returns true when added.
    bool Add(T* subject) {
        if (!subject || Contains(subject)) return false;
        fEntries.emplace_back(subject);
        return true;
    }
    // Removes the first entry of `subject`; returns true when one was removed.
    bool Remove(const T* subject) {
        auto it =
            std::find_if(fEntries.begin(), fEntries.end(), [subject](const Proxy<T>& p) { return p.get() == subject; });
        if (subject == nullptr || it == fEntries.end()) return false;
        fEntries.erase(it);
        return true;
    }
    bool Contains(const T* subject) const {
        return subject != nullptr && std::any_of(fEntries.begin(), fEntries.end(),
                                                 [subject](const Proxy<T>& p) { return p.get() == subject; });
    }
    // The subjects still alive, in the order they were added.
    std::vector<T*> Live() const {
        std::vector<T*> live;
        live.reserve(fEntries.size());
        for (const Proxy<T>& p : fEntries) {
            if (T* subject = p.get()) live.push_back(subject);
        }
        return live;
    }
    // Number of entries whose subject is gone.
    std::size_t GoneCount() const {
        return static_cast<std::size_t>(
            std::count_if(fEntries.begin(), fEntries.end(), [](const Proxy<T>& p) { return p.IsNull(); }));
    }
    // Drops the entries whose subject is gone; returns how many were dropped.
    std::size_t Prune() {
        const std::size_t before = fEntries.size();
        fEntries.erase(std::remove_if(fEntries.begin(), fEntries.end(), [](const Proxy<T>& p) { return p.IsNull(); }),
                       fEntries.end());
        return before - fEntries.size();
    }
    void Clear() { fEntries.clear(); }
    // Entries, gone ones included.
    std::size_t Size() const { return fEntries.size(); }
    bool Empty() const { return fEntries.empty(); }

private:
    std::vector<Proxy<T>> fEntries;
};

}  // namespace proxy
