#pragma once
// The listeners of one kind of event of a simulated server area: other areas
// register a function, the area tells each of them, in the order they came.
//
// Telling works on a copy of the list, so a listener may register further
// listeners. Not locked: the area that holds it serializes the access (the
// server loop).

#include <functional>
#include <utility>
#include <vector>

namespace loadspring {
namespace sim {

template <class... Args>
class Listeners {
public:
    using Listener = std::function<void(const Args&...)>;

    void add(Listener listener) { fListeners.push_back(std::move(listener)); }

    void tell(const Args&... args) const {
        const std::vector<Listener> copy = fListeners;
        for (const Listener& listener : copy) listener(args...);
    }

private:
    std::vector<Listener> fListeners;
};

}  // namespace sim
}  // namespace loadspring
