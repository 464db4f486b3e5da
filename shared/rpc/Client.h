#pragma once
// One connection to one server: the event loop with its input/output thread,
// the message client, the server's command list and the exception mapper.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "rpc/Exception.h"
#include "rpc/Expected.h"
#include "rpc/Future.h"
#include "rpc/Pack.h"
#include "rpc/RecursiveAttribute.h"
#include "rpc/TypeName.h"

namespace Morvanta {
namespace RPC {

using ResultCode = int;
constexpr ResultCode kResultOk = 100;
constexpr ResultCode kResultError = 101;

// Splits a reply tree into [code, result].
std::pair<ResultCode, RecursiveAttribute> Extract(const RecursiveAttribute& reply);
// The error a code-101 result describes: [type names, message].
Exception ExtractException(const RecursiveAttribute& result);

namespace Detail {

// Reads a reply [code 100, LIST of E] one element at a time, so that it never
// lives whole as a tree; `expected` elements are room made ahead. False (and
// `elements` empty) for any other reply: an error, another shape, bytes that
// do not decode. Throws nothing and calls no exception mapper, so any thread
// may run it.
template <class E>
bool TryReadResultList(const std::string& body, std::size_t expected, std::vector<E>& elements) noexcept {
    try {
        elements.clear();
        elements.reserve(expected);
        const RecursiveAttribute reply =
            DeserializeSplit(body.data(), body.size(), 1, [&elements](RecursiveAttribute&& node) {
                E element{};
                Unpack(node, element);
                elements.push_back(std::move(element));
            });
        const std::pair<ResultCode, RecursiveAttribute> parts = Extract(reply);
        if (parts.first == kResultOk && parts.second.values<RecursiveAttribute>() != nullptr) return true;
    } catch (...) {
    }
    std::vector<E>().swap(elements);
    return false;
}

}  // namespace Detail

class Client {
public:
    using ExceptionMapper = std::function<void()>;
    using Callback = std::function<void(Expected<std::string>)>;

    class ConnectionError : public Exception {
    public:
        ConnectionError(const std::string& host, int port) {
            setMessage(host + ":" + std::to_string(port));
            addTypeName("ConnectionError");
        }
    };
    class ConnectionTimeout : public ConnectionError {
    public:
        ConnectionTimeout(const std::string& host, int port) : ConnectionError(host, port) {
            addTypeName("ConnectionTimeout");
        }
    };
    class BadResultCode : public Exception {
    public:
        explicit BadResultCode(ResultCode code) {
            setMessage(std::to_string(static_cast<std::uint32_t>(code)));
            addTypeName("BadResultCode");
        }
    };

    // Installs a mapper for its own lifetime and puts the previous one back.
    class ScopedExceptionMapper {
    public:
        ScopedExceptionMapper(const Client& client, ExceptionMapper mapper)
            : fClient(client), fPrevious(client.setExceptionMapper(std::move(mapper))) {}
        ~ScopedExceptionMapper() { fClient.setExceptionMapper(std::move(fPrevious)); }
        ScopedExceptionMapper(const ScopedExceptionMapper&) = delete;
        ScopedExceptionMapper& operator=(const ScopedExceptionMapper&) = delete;

    private:
        const Client& fClient;
        ExceptionMapper fPrevious;
    };

    // Connects within `timeoutSeconds` (below 1 means 10) and loads the command
    // list, whose wait is bounded by the same timeout. A connect or command
    // list that runs out of time throws ConnectionTimeout; a refused connect,
    // a failed lookup or a connection closed before the list arrived throws
    // ConnectionError.
    Client(const std::string& host, std::uint16_t port, int timeoutSeconds);
    ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    const std::string& host() const;
    std::uint16_t port() const;

    bool hasCommandImpl(const std::string& name) const;
    // Whether the server's command list names Cmd.
    template <class Cmd>
    bool hasCommand() const {
        return hasCommandImpl(Detail::CommandName<Cmd>());
    }
    ReplyFuture sendImpl(const std::string& name, RecursiveAttribute argument) const;
    // Runs on the thread that receives a reply body, before the body is handed
    // to its waiter, and may take it (decode it ahead of the waiter). It must
    // not throw; what it leaves in `body` is what the waiter gets.
    using ReplyPreparer = std::function<void(std::string& body)>;
    ReplyFuture sendImpl(const std::string& name, RecursiveAttribute argument, ReplyPreparer prepare) const;
    // sendImpl and a wait without a deadline for the reply body.
    std::string sendAndWait(const std::string& name, RecursiveAttribute argument) const;
    std::uint32_t sendImplWithPersistentCallback(const std::string& name, RecursiveAttribute argument,
                                                 Callback callback) const;
    void removePersistentCallback(std::uint32_t id) const;

    // Exception mapper: replaced and read under a lock, called outside it.
    ExceptionMapper setExceptionMapper(ExceptionMapper mapper) const;
    void setDefaultExceptionMapper() const;
    static void DefaultExceptionMapper();
    [[noreturn]] void rethrow_mapped_exception() const;

    template <class T>
    T deserialize_maybe_result(const std::string& body) const;
    // deserialize_maybe_result<std::vector<E>> for a reply whose result is a
    // list of E (one record per object of a batch; `expected` of them, a
    // hint): each element is read and unpacked in turn, so the reply never
    // lives whole as a tree. Any other reply (an error, another shape, bytes
    // that do not decode) is read whole, with what that throws.
    template <class E>
    std::vector<E> deserialize_result_list(const std::string& body, std::size_t expected) const;

    // ---- command templates ------------------------------------------------------
    template <class Cmd, class... Args>
    typename Cmd::result_type send(Args&&... args) const {
        return do_send<Cmd, typename Cmd::result_type>(typename Cmd::argument_type(std::forward<Args>(args)...));
    }

    template <class Cmd, class R = typename Cmd::result_type>
    R do_send(typename Cmd::argument_type&& arguments) const {
        return deserialize_maybe_result<R>(sendAndWait(Detail::CommandName<Cmd>(), Pack(std::move(arguments))));
    }

    template <class Cmd, class R = typename Cmd::result_type>
    Future<R> do_send_async(typename Cmd::argument_type&& arguments) const {
        ReplyFuture reply = sendImpl(Detail::CommandName<Cmd>(), Pack(std::move(arguments)));
        return Future<R>(std::move(reply),
                         [this](const std::string& body) { return deserialize_maybe_result<R>(body); });
    }

    template <class Cmd, class... Args>
    Future<typename Cmd::result_type> send_async(Args&&... args) const {
        return do_send_async<Cmd>(typename Cmd::argument_type(std::forward<Args>(args)...));
    }

    // Sends without waiting; the reply and every error are dropped. The shared
    // exception mapper is not touched: this send uses the default one.
    template <class Cmd, class... Args>
    void send_no_return(Args&&... args) const noexcept {
        try {
            sendUnmapped(Detail::CommandName<Cmd>(), Pack(typename Cmd::argument_type(std::forward<Args>(args)...)));
        } catch (...) {
        }
    }

    // The batched form of a command: its name followed by "/Batch", with the
    // argument packed as given.
    template <class Cmd>
    ReplyFuture sendBatch(RecursiveAttribute argument) const {
        return sendImpl(Detail::BatchCommandName<Cmd>(), std::move(argument));
    }

    // sendBatch for a command whose batched result is a list of E, one per
    // object (`expected` of them, a hint), decoded by get() with what
    // deserialize_result_list throws. With `whereReceived`, a well-formed
    // reply is decoded by the thread that receives it, while the caller may
    // be busy with other connections; get() then only hands the records over.
    template <class Cmd, class E>
    Future<std::vector<E>> sendRecordBatch(RecursiveAttribute argument, std::size_t expected,
                                           bool whereReceived) const {
        struct Decoded {
            std::vector<E> records;
            bool done = false;
        };
        if (!whereReceived) {
            ReplyFuture reply = sendImpl(Detail::BatchCommandName<Cmd>(), std::move(argument));
            return Future<std::vector<E>>(std::move(reply), [this, expected](const std::string& body) {
                return deserialize_result_list<E>(body, expected);
            });
        }
        auto decoded = std::make_shared<Decoded>();
        ReplyFuture reply =
            sendImpl(Detail::BatchCommandName<Cmd>(), std::move(argument), [decoded, expected](std::string& body) {
                if (!Detail::TryReadResultList(body, expected, decoded->records)) return;
                decoded->done = true;
                std::string().swap(body);
            });
        return Future<std::vector<E>>(std::move(reply), [this, decoded, expected](const std::string& body) {
            if (decoded->done) return std::move(decoded->records);
            return deserialize_result_list<E>(body, expected);
        });
    }

    // A raw named request; for tools and tests that build their own arguments.
    ReplyFuture sendNamed(const std::string& name, RecursiveAttribute argument) const {
        return sendImpl(name, std::move(argument));
    }

    class Impl;

private:
    void sendUnmapped(const std::string& name, RecursiveAttribute argument) const;
    [[noreturn]] void throwDecodedError(const RecursiveAttribute& result) const;

    std::unique_ptr<Impl> fImpl;
};

namespace Detail {

template <class T>
struct ResultReader {
    static T read(const RecursiveAttribute& result) {
        T value{};
        Unpack(result, value);
        return value;
    }
};
template <>
struct ResultReader<void> {
    static void read(const RecursiveAttribute&) {}
};

}  // namespace Detail

template <class T>
T Client::deserialize_maybe_result(const std::string& body) const {
    const std::pair<ResultCode, RecursiveAttribute> reply = Extract(Deserialize(body));
    if (reply.first == kResultOk) return Detail::ResultReader<T>::read(reply.second);
    if (reply.first == kResultError) throwDecodedError(reply.second);
    throw BadResultCode(reply.first);
}

template <class E>
std::vector<E> Client::deserialize_result_list(const std::string& body, std::size_t expected) const {
    std::vector<E> elements;
    if (Detail::TryReadResultList(body, expected, elements)) return elements;
    return deserialize_maybe_result<std::vector<E>>(body);
}

}  // namespace RPC
}  // namespace Morvanta
