/*
 * Serves line-based control requests for one or more SimServers over a loopback TCP socket, on a
 * single io_context thread. A line whose first word names a server added by addServer goes to that
 * server; any other line goes to the first server. Built-in verbs such as journal, fault, wait and
 * advance are handled here, and other requests go to the server's registered control verbs. Any
 * thrown exception becomes an "error" reply. A wait gets no reply at once: its connection polls
 * waitFor on a timer until the condition holds or the deadline passes, while handle() blocks the
 * caller instead. addServer must come before start.
 */
#include "sim/core/ControlEndpoint.h"

#include <chrono>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/write.hpp>

#include "rpc/RecursiveAttribute.h"
#include "sim/core/ControlText.h"
#include "sim/core/SimServer.h"

namespace loadspring {
namespace sim {

using boost::asio::ip::tcp;
using Tree = Morvanta::RPC::RecursiveAttribute;
using namespace control;

namespace {

// A request line longer than this closes the connection.
constexpr std::size_t kLongestLine = 1 << 20;
// How often a waiting request looks at the journal again.
constexpr std::chrono::milliseconds kWaitPoll{5};

}  // namespace

// ---- the requests ---------------------------------------------------------------------------------

class ControlEndpoint::Impl {
public:
    // A wait that the caller finishes, blocking or polling.
    struct Wait {
        // The server the wait was routed to, which poll() and handle() ask through waitFor.
        SimServer* server = nullptr;
        std::string command;
        std::size_t count;
        std::chrono::milliseconds timeout;
    };
    // When wait is set, reply is empty and the outcome of the wait decides the reply, "ok true" or
    // "ok false".
    struct Answer {
        std::string reply;
        std::optional<Wait> wait;
    };

    Impl(SimServer& simServer, const std::string& address, std::uint16_t requestedPort)
        : sim(simServer), acceptor(loop) {
        boost::system::error_code error;
        const auto parsed = boost::asio::ip::make_address(address, error);
        if (error || !parsed.is_loopback())
            throw std::invalid_argument("ControlEndpoint: not a loopback address: " + address);
        endpoint = tcp::endpoint(parsed, requestedPort);
    }

    // The requests this endpoint answers for `server`, its own, the areas'
    // and (for the first server) the prefixes of the others, in order.
    std::string KnownRequests(const SimServer& server) const {
        // A std::set keeps the names sorted and without duplicates, so a verb that a server also
        // registers appears only once.
        std::set<std::string> names = {"advance",    "clear-faults", "clear-journal", "clock",       "fault", "hide",
                                       "hide-batch", "journal",      "release",       "release-all", "wait"};
        for (const std::string& verb : server.controlVerbNames()) names.insert(verb);
        // Prefixes are listed only for the first server, because a prefix is recognized only as
        // the first word of a line.
        if (&server == &sim) {
            for (const auto& other : others) names.insert(other.first);
        }
        std::string known;
        for (const std::string& name : names) known += (known.empty() ? "" : " ") + name;
        return known;
    }

    // Catching here turns a bad line into a single "error <message>" reply, so the connection
    // stays usable.
    Answer answer(const std::string& line) {
        try {
            return answerOrThrow(line);
        } catch (const std::exception& e) {
            return Answer{"error " + OneLine(e.what()), std::nullopt};
        }
    }

    Answer answerOrThrow(const std::string& line) {
        Words words(line);
        // The first word is looked up among the prefixes before the built-in verbs. For example,
        // "b clock" asks server "b" for its clock, while "clock" asks the first server, so a
        // prefix named like a built-in verb would shadow it.
        std::string request = words.next("request");
        const auto other = others.find(request);
        if (other == others.end()) return answerOrThrow(sim, request, words, std::string());
        const std::string prefix = request;
        request = words.next("request");
        // The prefix with a trailing space only appears in the unknown-request message.
        return answerOrThrow(*other->second, request, words, prefix + " ");
    }

    // A request to one server; `prefix` is how the line named that server ("" for the first).
    Answer answerOrThrow(SimServer& server, const std::string& request, Words& words, const std::string& prefix) {
        if (request == "journal") {
            // An empty rest returns the whole journal; otherwise only the requests for that
            // command are returned.
            const std::string command = words.rest();
            const std::vector<SimServer::Request> requests =
                command.empty() ? server.journal() : server.requests(command);
            std::string json = "[";
            for (const SimServer::Request& r : requests) {
                // Anything after the opening bracket means an entry is already written, so a
                // separator goes first.
                if (json.size() > 1) json += ", ";
                json += "{\"order\": " + std::to_string(r.order) + ", \"connection\": " + std::to_string(r.connection) +
                        ", \"command\": " + Json(r.command) + ", \"args\": " + Json(r.args.toString()) + "}";
            }
            return ok(json + "]");
        }
        if (request == "clear-journal") return done(words, [&] { server.clearJournal(); });
        if (request == "wait") {
            Wait wait;
            wait.server = &server;
            wait.command = words.next("command");
            wait.count = static_cast<std::size_t>(Positive(words.next("count"), "the count"));
            wait.timeout = Milliseconds(words.next("timeout"), "the timeout");
            words.end();
            // The empty reply is never sent as-is; the caller finishes the wait and replies.
            return Answer{std::string(), wait};
        }
        if (request == "fault") return fault(server, words);
        if (request == "clear-faults") return done(words, [&] { server.clearFaults(); });
        if (request == "release") {
            const std::string command = words.next("command");
            words.end();
            return ok(std::to_string(server.release(command)));
        }
        if (request == "release-all") {
            words.end();
            return ok(std::to_string(server.releaseAll()));
        }
        if (request == "hide") {
            const std::string command = words.next("command");
            return done(words, [&] { server.hideCommand(command); });
        }
        if (request == "hide-batch") {
            const bool hide = OnOff(words.next("on or off"));
            return done(words, [&] { server.hideBatchForms(hide); });
        }
        if (request == "clock") {
            words.end();
            return ok(std::to_string(server.clock().now()));
        }
        if (request == "advance") {
            // Negative steps are refused. The clock may reach at most INT64_MAX/2: when now is 10,
            // the largest allowed step is INT64_MAX/2 - 10.
            const long long nanoseconds = Integer(words.next("nanoseconds"), "the nanoseconds");
            words.end();
            if (nanoseconds < 0) throw std::invalid_argument("the clock does not go back");
            // The check subtracts now instead of adding it, so the comparison itself cannot
            // overflow.
            if (nanoseconds > std::numeric_limits<std::int64_t>::max() / 2 - server.clock().now())
                throw std::invalid_argument("the clock would run out of range");
            server.clock().advance(nanoseconds);
            return ok(std::to_string(server.clock().now()));
        }
        // The rest are the areas' own.
        if (const SimServer::ControlVerb verb = server.controlVerb(request)) return ok(verb(words));
        throw std::invalid_argument("unknown request: " + prefix + request + " (known: " + KnownRequests(server) + ")");
    }

    Answer fault(SimServer& server, Words& words) {
        const std::string command = words.next("command");
        const std::string calls = words.next("calls");
        // "*" injects on every call; otherwise the positive count is narrowed to int.
        const int count = calls == "*" ? SimServer::kEveryCall : static_cast<int>(Positive(calls, "the calls"));
        const std::string kind = words.next("kind");
        SimServer::Fault fault;
        if (kind == "error") {
            // Comma-separated type names come first, and the rest of the line is the message.
            std::vector<std::string> types = Split(words.next("type names"), ',');
            fault = SimServer::Fault::error(std::move(types), words.rest());
        } else if (kind == "code") {
            const long long code = Integer(words.next("code"), "the code");
            // The range check runs before narrowing, so an out-of-range code is rejected instead
            // of wrapping.
            if (code < std::numeric_limits<int>::min() || code > std::numeric_limits<int>::max())
                throw std::invalid_argument("code out of range");
            const std::string result = words.rest();
            fault = SimServer::Fault::resultCode(static_cast<int>(code), result.empty() ? Tree() : ParseTree(result));
        } else if (kind == "raw") {
            fault = SimServer::Fault::rawReply(ParseTree(words.rest()));
        } else if (kind == "delay") {
            fault = SimServer::Fault::delayed(Milliseconds(words.next("delay"), "the delay"));
            words.end();
        } else if (kind == "withhold") {
            fault = SimServer::Fault::withhold();
            words.end();
        } else if (kind == "close") {
            fault = SimServer::Fault::closeConnection();
            words.end();
        } else {
            throw std::invalid_argument("unknown fault: " + kind);
        }
        // The fault is injected only after the whole line has parsed, so a line that throws
        // earlier injects nothing.
        server.inject(command, std::move(fault), count);
        return ok(std::string());
    }

    static Answer ok(const std::string& value) { return Answer{value.empty() ? "ok" : "ok " + value, std::nullopt}; }
    template <class Task>
    static Answer done(Words& words, Task task) {
        words.end();
        task();
        return ok(std::string());
    }

    // ---- the listener and its connections -------------------------------------------------

    class Connection : public std::enable_shared_from_this<Connection> {
    public:
        // The streambuf's maximum size makes a line longer than kLongestLine fail the read, which
        // ends the connection.
        Connection(Impl& owner, tcp::socket socket)
            : fOwner(owner), fSocket(std::move(socket)), fBuffer(kLongestLine), fTimer(owner.loop) {}

        // Each pending handler holds a shared pointer to the connection. Once no handler holds
        // one, the connection and its socket are destroyed.
        void read() {
            auto self = shared_from_this();
            boost::asio::async_read_until(fSocket, fBuffer, '\n',
                                          [self](const boost::system::error_code& error, std::size_t length) {
                                              if (error) return;  // closed, or a line too long
                                              self->serve(length);
                                          });
        }

    private:
        void serve(std::size_t length) {
            // length includes the newline, which the -1 drops. consume(length) removes only this
            // line, so bytes already read past it stay for the next read.
            std::string line(boost::asio::buffers_begin(fBuffer.data()),
                             boost::asio::buffers_begin(fBuffer.data()) + static_cast<std::ptrdiff_t>(length) - 1);
            fBuffer.consume(length);
            // Strips the carriage return sent by clients that end lines with CRLF.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            Answer answer = fOwner.answer(line);
            if (!answer.wait) {
                write(answer.reply);
                return;
            }
            fWait = *answer.wait;
            fDeadline = std::chrono::steady_clock::now() + fWait.timeout;
            poll();
        }

        // Waits on the loop without blocking other connections.
        void poll() {
            // A zero timeout makes waitFor only check, so the loop thread never blocks and other
            // connections keep being served.
            if (fWait.server->waitFor(fWait.command, fWait.count, std::chrono::milliseconds(0))) {
                write("ok true");
                return;
            }
            // The deadline is checked after the condition, so a wait that holds exactly at the
            // deadline still answers "ok true", and a timeout of 0 checks once.
            if (std::chrono::steady_clock::now() >= fDeadline) {
                write("ok false");
                return;
            }
            auto self = shared_from_this();
            fTimer.expires_after(kWaitPoll);
            fTimer.async_wait([self](const boost::system::error_code& error) {
                // On an error such as a cancelled timer, no reply is written and the connection is
                // released.
                if (!error) self->poll();
            });
        }

        void write(const std::string& reply) {
            auto self = shared_from_this();
            // The text lives in a shared pointer captured by the handler, so the buffer outlives
            // the asynchronous write.
            auto text = std::make_shared<std::string>(reply + "\n");
            boost::asio::async_write(fSocket, boost::asio::buffer(*text),
                                     [self, text](const boost::system::error_code& error, std::size_t) {
                                         // The next read starts only after the reply is written,
                                         // so each connection handles one request at a time and
                                         // replies in order.
                                         if (!error) self->read();
                                     });
        }

        Impl& fOwner;
        tcp::socket fSocket;
        boost::asio::streambuf fBuffer;
        boost::asio::steady_timer fTimer;
        Wait fWait;
        std::chrono::steady_clock::time_point fDeadline;
    };

    // Each accepted socket gets its own Connection, and accepting starts again at once. An error,
    // as when the acceptor closes, stops accepting.
    void accept() {
        acceptor.async_accept([this](const boost::system::error_code& error, tcp::socket socket) {
            if (error) return;  // closed
            std::make_shared<Connection>(*this, std::move(socket))->read();
            accept();
        });
    }

    SimServer& sim;
    // The other servers, by the word that begins their requests.
    std::map<std::string, SimServer*> others;
    tcp::endpoint endpoint;
    // Stays 0 until start() reads the bound port.
    std::uint16_t port = 0;
    // Before what uses it; the connections' pending work goes with it.
    boost::asio::io_context loop;
    tcp::acceptor acceptor;
    std::thread thread;
};

// ---- ControlEndpoint ----------------------------------------------------------------------------

ControlEndpoint::ControlEndpoint(SimServer& sim, const std::string& address, std::uint16_t port)
    : fImpl(std::make_unique<Impl>(sim, address, port)) {}

ControlEndpoint::~ControlEndpoint() { stop(); }

void ControlEndpoint::addServer(const std::string& prefix, SimServer& server) {
    // The loop thread reads others without a lock, so the map may change only before that thread
    // exists.
    if (fImpl->thread.joinable()) throw std::logic_error("ControlEndpoint: addServer after start");
    if (prefix.empty() || prefix.find(' ') != std::string::npos)
        throw std::invalid_argument("ControlEndpoint: not one word: " + prefix);
    // Adding a prefix again replaces the server registered under it.
    fImpl->others[prefix] = &server;
}

void ControlEndpoint::start() {
    // The acceptor stays open after stop(), so calling start() again after a stop also throws.
    if (fImpl->acceptor.is_open()) throw std::logic_error("ControlEndpoint: start called twice");
    fImpl->acceptor.open(fImpl->endpoint.protocol());
    // Lets a restarted endpoint bind a port that still has connections in TIME_WAIT.
    fImpl->acceptor.set_option(tcp::acceptor::reuse_address(true));
    fImpl->acceptor.bind(fImpl->endpoint);
    fImpl->acceptor.listen();
    // For a requested port of 0, this records the port the system chose, which port() then
    // reports.
    fImpl->port = fImpl->acceptor.local_endpoint().port();
    fImpl->accept();
    // The pending accept keeps run() from returning until stop() is called.
    fImpl->thread = std::thread([this] { fImpl->loop.run(); });
}

void ControlEndpoint::stop() {
    if (!fImpl->thread.joinable()) return;
    // run() returns without running pending handlers. The connections they hold are released when
    // the loop is destroyed.
    fImpl->loop.stop();
    fImpl->thread.join();
}

std::uint16_t ControlEndpoint::port() const { return fImpl->port; }

// Answers a line on the caller's thread without a socket. A wait here blocks for up to its timeout
// inside waitFor, instead of polling on the loop.
std::string ControlEndpoint::handle(const std::string& line) {
    const Impl::Answer answer = fImpl->answer(line);
    if (!answer.wait) return answer.reply;
    return answer.wait->server->waitFor(answer.wait->command, answer.wait->count, answer.wait->timeout) ? "ok true"
                                                                                                        : "ok false";
}

}  // namespace sim
}  // namespace loadspring
