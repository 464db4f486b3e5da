#pragma once
// A setting of a server object that the client keeps a copy of: asked of the
// server once, on the first Get, and kept; a Set sends the value and keeps it
// only after the server accepted it, so a refused value never stays here.
//
//     ServerValue<int> id;                                   // unknown until asked
//     int IDGet() { return id.Get([&] { return Send<GetId>(); }); }
//     void IDSet(int v) { id.Set(v, [&](int x) { Send<SetId>(x); }); }
//     int PriorityGet() { return priority.Get(remote, &Remote::getPriority); }
//
// A value known from the start (ServerValue<std::string> mac{""}) is never
// asked: Get returns the last accepted one.

#include <functional>
#include <optional>
#include <utility>

namespace API {

template <class T>
class ServerValue {
public:
    ServerValue() = default;
    explicit ServerValue(T initial) : fValue(std::move(initial)) {}

    // The kept value; `ask()` fetches it when there is none yet. A failing
    // ask keeps nothing, so the next Get asks again.
    template <class Ask>
    const T& Get(Ask&& ask) {
        if (!fValue) fValue = std::forward<Ask>(ask)();
        return *fValue;
    }
    // The same with `(source.*get)()` as the ask.
    template <class Source, class Getter>
    const T& Get(Source& source, Getter get) {
        return Get([&source, get] { return std::invoke(get, source); });
    }
    // The kept value of one known from the start (or already asked).
    const T& Get() const { return fValue.value(); }

    // `send(value)` first; the value is kept only when it returns.
    template <class Send>
    void Set(T value, Send&& send) {
        std::forward<Send>(send)(static_cast<const T&>(value));
        fValue = std::move(value);
    }

    // The same with `(target.*set)(value)` as the send.
    template <class Target, class Setter>
    void Set(T value, Target& target, Setter set) {
        Set(std::move(value), [&target, set](const T& accepted) { std::invoke(set, target, accepted); });
    }

    bool Known() const { return fValue.has_value(); }

private:
    std::optional<T> fValue;
};

}  // namespace API
