#pragma once
// The future of a raw reply together with the converter that decodes it; what
// the non-blocking operations of API objects keep.

#include <chrono>
#include <functional>
#include <string>

#include "rpc/ReplyFuture.h"

namespace Morvanta {
namespace RPC {

template <class T>
class Future {
public:
    using Converter = std::function<T(const std::string&)>;

    Future() = default;
    Future(ReplyFuture reply, Converter converter) : fReply(std::move(reply)), fConverter(std::move(converter)) {}
    Future(Future&&) noexcept = default;
    Future& operator=(Future&&) noexcept = default;
    Future(const Future&) = delete;
    Future& operator=(const Future&) = delete;
    ~Future() {
        fConverter = nullptr;  // the converter goes first, then the reply state
    }

    bool valid() const { return fReply.valid(); }
    bool ready() const { return fReply.ready(); }
    template <class Rep, class Period>
    bool wait_for(std::chrono::duration<Rep, Period> d) const {
        return fReply.wait_for(d);
    }

    // Waits without a deadline; a stored error is rethrown unchanged.
    T get() {
        std::string body = fReply.get();
        return fConverter(body);
    }

private:
    ReplyFuture fReply;
    Converter fConverter;
};

}  // namespace RPC
}  // namespace Morvanta
