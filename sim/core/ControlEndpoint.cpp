#include "sim/core/ControlEndpoint.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <thread>
#include <tuple>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/write.hpp>

#include "rpc/Pack.h"
#include "rpc/RecursiveAttribute.h"
#include "rpc/RemoteId.h"
#include "sim/access/DhcpArea.h"
#include "sim/access/PppoeArea.h"
#include "sim/capture/CaptureArea.h"
#include "sim/capture/PacketDumpArea.h"
#include "sim/core/SimServer.h"
#include "sim/multicast/MulticastArea.h"
#include "sim/port/PortResultsArea.h"
#include "sim/stream/FrameArea.h"
#include "sim/stream/StreamArea.h"
#include "sim/stream/Traffic.h"
#include "sim/stream/StreamResultsArea.h"
#include "types/ResultRecords.h"

namespace loadspring {
namespace sim {

using boost::asio::ip::tcp;
using Morvanta::RPC::RemoteId;
using Tree = Morvanta::RPC::RecursiveAttribute;

namespace {

// A request line longer than this closes the connection.
constexpr std::size_t kLongestLine = 1 << 20;
// Lists nested deeper than this are refused.
constexpr int kDeepestTree = 64;
// How often a waiting request looks at the journal again.
constexpr std::chrono::milliseconds kWaitPoll{5};

// Reads a tree in the text form of RecursiveAttribute::toString.
class TreeParser {
public:
    explicit TreeParser(const std::string& text) : fText(text) {}

    Tree parseAll() {
        Tree tree = parse(0);
        skipSpace();
        if (fAt != fText.size()) fail("text after the tree");
        return tree;
    }

private:
    [[noreturn]] void fail(const std::string& what) const {
        throw std::invalid_argument("bad tree at character " + std::to_string(fAt + 1) + ": " + what);
    }
    void skipSpace() {
        while (fAt < fText.size() && fText[fAt] == ' ') ++fAt;
    }
    bool take(char c) {
        skipSpace();
        if (fAt < fText.size() && fText[fAt] == c) {
            ++fAt;
            return true;
        }
        return false;
    }
    void expect(char c) {
        if (!take(c)) fail(std::string("expected '") + c + "'");
    }
    bool takeWord(const char* word) {
        skipSpace();
        const std::string w(word);
        if (fText.compare(fAt, w.size(), w) != 0) return false;
        fAt += w.size();
        return true;
    }

    // ELEMENT[, ELEMENT...]] after the opening bracket.
    template <class T, class Read>
    std::vector<T> elements(Read read) {
        std::vector<T> values;
        if (take(']')) return values;
        do {
            values.push_back(read());
        } while (take(','));
        expect(']');
        return values;
    }

    Tree parse(int depth) {
        if (depth > kDeepestTree) fail("lists nested too deep");
        if (take('[')) return Tree(elements<Tree>([&] { return parse(depth + 1); }));
        if (takeWord("INT32[")) return Tree(elements<int>([&] { return number<int>(); }));
        if (takeWord("INT64[")) return Tree(elements<long long>([&] { return number<long long>(); }));
        if (takeWord("DOUBLE[")) return Tree(elements<double>([&] { return real(); }));
        if (takeWord("STRING[")) return Tree(elements<std::string>([&] { return quoted(); }));
        fail("expected '[', INT32[, INT64[, DOUBLE[ or STRING[");
    }

    template <class T>
    T number() {
        skipSpace();
        const std::size_t start = fAt;
        if (fAt < fText.size() && fText[fAt] == '-') ++fAt;
        while (fAt < fText.size() && fText[fAt] >= '0' && fText[fAt] <= '9') ++fAt;
        const std::string digits = fText.substr(start, fAt - start);
        if (digits.empty() || digits == "-") fail("expected an integer");
        long long value = 0;
        try {
            value = std::stoll(digits);
        } catch (const std::out_of_range&) {
            fail("integer out of range");
        }
        if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max())
            fail("integer out of range");
        return static_cast<T>(value);
    }

    double real() {
        skipSpace();
        const char* begin = fText.c_str() + fAt;
        char* end = nullptr;
        const double value = std::strtod(begin, &end);
        if (end == begin) fail("expected a number");
        fAt += static_cast<std::size_t>(end - begin);
        return value;
    }

    std::string quoted() {
        expect('"');
        std::string value;
        for (;;) {
            if (fAt >= fText.size()) fail("unterminated text");
            const char c = fText[fAt++];
            if (c == '"') return value;
            if (c != '\\') {
                value += c;
                continue;
            }
            if (fAt >= fText.size()) fail("unterminated text");
            const char escaped = fText[fAt++];
            if (escaped == '"' || escaped == '\\') {
                value += escaped;
            } else if (escaped == 'x' && fAt + 2 <= fText.size() &&
                       std::isxdigit(static_cast<unsigned char>(fText[fAt])) &&
                       std::isxdigit(static_cast<unsigned char>(fText[fAt + 1]))) {
                value += static_cast<char>(std::stoi(fText.substr(fAt, 2), nullptr, 16));
                fAt += 2;
            } else {
                fail("unknown escape");
            }
        }
    }

    const std::string& fText;
    std::size_t fAt = 0;
};

// The words of a request line, and the rest of it.
class Words {
public:
    explicit Words(const std::string& line) : fLine(line) {}

    bool done() const { return fAt >= fLine.size(); }
    std::string next(const char* what) {
        if (done()) throw std::invalid_argument(std::string("missing ") + what);
        const std::size_t end = std::min(fLine.find(' ', fAt), fLine.size());
        std::string word = fLine.substr(fAt, end - fAt);
        fAt = end + 1;
        return word;
    }
    std::string rest() {
        std::string text = done() ? std::string() : fLine.substr(fAt);
        fAt = fLine.size();
        return text;
    }
    void end() const {
        if (!done()) throw std::invalid_argument("unexpected text: " + fLine.substr(fAt));
    }

private:
    const std::string& fLine;
    std::size_t fAt = 0;
};

long long Integer(const std::string& text, const char* what) {
    std::size_t used = 0;
    long long value = 0;
    try {
        value = std::stoll(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (text.empty() || used != text.size())
        throw std::invalid_argument(std::string("not an integer for ") + what + ": " + text);
    return value;
}

// Waits and delays: at most a day, so that no deadline overflows.
std::chrono::milliseconds Milliseconds(const std::string& text, const char* what) {
    const long long value = Integer(text, what);
    if (value < 0 || value > 86400000LL)
        throw std::invalid_argument(std::string("not 0 to 86400000 milliseconds for ") + what + ": " + text);
    return std::chrono::milliseconds(value);
}

RemoteId IdOf(const std::string& text) {
    if (!text.empty() && text.find_first_not_of("0123456789") == std::string::npos)
        return RemoteId(Integer(text, "the id"));
    return RemoteId(text);
}

// Two hexadecimal digits per byte, nothing else.
std::vector<std::uint8_t> HexBytes(const std::string& text) {
    if (text.size() % 2 != 0 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        throw std::invalid_argument("not hexadecimal bytes: " + text);
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < text.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
    return bytes;
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

// A JSON string; bytes outside printable ASCII are escaped one by one, so
// the line stays valid whatever a client sent.
std::string Json(const std::string& text) {
    std::string json = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            json += '\\';
            json += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7f) {
            json += static_cast<char>(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            json += escaped;
        }
    }
    return json + "\"";
}

// A JSON object, one member after the other (values already in JSON).
class JsonObject {
public:
    JsonObject& add(const char* key, const std::string& json) {
        fText += (fText.empty() ? "{" : ", ") + Json(key) + ": " + json;
        return *this;
    }
    JsonObject& add(const char* key, long long value) { return add(key, std::to_string(value)); }
    JsonObject& add(const char* key, bool value) { return add(key, std::string(value ? "true" : "false")); }
    std::string text() const { return fText.empty() ? "{}" : fText + "}"; }

private:
    std::string fText;
};

std::string Hex(const std::vector<unsigned char>& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char b : bytes) {
        hex += digits[b >> 4];
        hex += digits[b & 0xf];
    }
    return hex;
}

// One line: no line breaks in an error text.
std::string OneLine(std::string text) {
    for (char& c : text) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    return text;
}

Morvanta::Communication::Port::Snapshot SnapshotOf(const std::string& text) {
    Morvanta::Communication::Port::Snapshot snapshot;
    Unpack(TreeParser(text).parseAll(), snapshot);
    return snapshot;
}

// [keys, values] of equal length.
template <class K, class V>
std::tuple<std::vector<K>, std::vector<V>> PairsOf(const std::string& text) {
    std::tuple<std::vector<K>, std::vector<V>> pairs;
    Morvanta::RPC::Unpack(TreeParser(text).parseAll(), pairs);
    if (std::get<0>(pairs).size() != std::get<1>(pairs).size()) throw std::invalid_argument("unpaired counters");
    return pairs;
}

// Two snapshots on one line: the first ends where its brackets close.
std::pair<std::string, std::string> SplitTrees(const std::string& text) {
    int depth = 0;
    bool inText = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inText) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inText = false;
            }
        } else if (c == '"') {
            inText = true;
        } else if (c == '[') {
            ++depth;
        } else if (c == ']' && --depth == 0) {
            return {text.substr(0, i + 1), text.substr(i + 1)};
        }
    }
    throw std::invalid_argument("expected two trees");
}

}  // namespace

// ---- the requests ---------------------------------------------------------------------------------

class ControlEndpoint::Impl {
public:
    // A wait that the caller finishes, blocking or polling.
    struct Wait {
        std::string command;
        std::size_t count;
        std::chrono::milliseconds timeout;
    };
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

    Answer answer(const std::string& line) {
        try {
            return answerOrThrow(line);
        } catch (const std::exception& e) {
            return Answer{"error " + OneLine(e.what()), std::nullopt};
        }
    }

    Answer answerOrThrow(const std::string& line) {
        Words words(line);
        const std::string request = words.next("request");
        if (request == "journal") {
            const std::string command = words.rest();
            const std::vector<SimServer::Request> requests = command.empty() ? sim.journal() : sim.requests(command);
            std::string json = "[";
            for (const SimServer::Request& r : requests) {
                if (json.size() > 1) json += ", ";
                json += "{\"order\": " + std::to_string(r.order) + ", \"connection\": " + std::to_string(r.connection) +
                        ", \"command\": " + Json(r.command) + ", \"args\": " + Json(r.args.toString()) + "}";
            }
            return ok(json + "]");
        }
        if (request == "clear-journal") return done(words, [&] { sim.clearJournal(); });
        if (request == "wait") {
            Wait wait;
            wait.command = words.next("command");
            wait.count = static_cast<std::size_t>(Positive(words.next("count"), "the count"));
            wait.timeout = Milliseconds(words.next("timeout"), "the timeout");
            words.end();
            return Answer{std::string(), wait};
        }
        if (request == "fault") return fault(words);
        if (request == "clear-faults") return done(words, [&] { sim.clearFaults(); });
        if (request == "release") {
            const std::string command = words.next("command");
            words.end();
            return ok(std::to_string(sim.release(command)));
        }
        if (request == "release-all") {
            words.end();
            return ok(std::to_string(sim.releaseAll()));
        }
        if (request == "hide") {
            const std::string command = words.next("command");
            return done(words, [&] { sim.hideCommand(command); });
        }
        if (request == "hide-batch") {
            const std::string on = words.next("on or off");
            if (on != "on" && on != "off") throw std::invalid_argument("expected on or off: " + on);
            return done(words, [&] { sim.hideBatchForms(on == "on"); });
        }
        if (request == "clock") {
            words.end();
            return ok(std::to_string(sim.clock().now()));
        }
        if (request == "advance") {
            const long long nanoseconds = Integer(words.next("nanoseconds"), "the nanoseconds");
            words.end();
            if (nanoseconds < 0) throw std::invalid_argument("the clock does not go back");
            if (nanoseconds > std::numeric_limits<std::int64_t>::max() / 2 - sim.clock().now())
                throw std::invalid_argument("the clock would run out of range");
            sim.clock().advance(nanoseconds);
            return ok(std::to_string(sim.clock().now()));
        }
        if (request == "counters" || request == "sample" || request == "running") return counters(request, words);
        if (request == "stream-status") return streamStatus(words);
        if (request == "stream") return streamSettings(words);
        if (request == "frame") return frameSettings(words);
        if (request == "querier" || request == "query" || request == "membership" || request == "multicast-counters") {
            return multicastRequest(request, words);
        }
        if (request == "dhcp-server") return dhcpServer(words);
        if (request == "pppoe-concentrator") return concentrator(words);
        if (request == "link-delay" || request == "drop" || request == "swap") return receivePath(request, words);
        if (request == "inject-frame" || request == "capture-fill") return capture(request, words);
        if (request == "dump-defaults" || request == "dump-frame" || request == "dump-raw") {
            return packetDump(request, words);
        }
        if (request == "tx-counters" || request == "tx-sizes" || request == "tx-no-interval") {
            return transmit(request, words);
        }
        throw std::invalid_argument("unknown request: " + request);
    }

    Answer fault(Words& words) {
        const std::string command = words.next("command");
        const std::string calls = words.next("calls");
        const int count = calls == "*" ? SimServer::kEveryCall : static_cast<int>(Positive(calls, "the calls"));
        const std::string kind = words.next("kind");
        SimServer::Fault fault;
        if (kind == "error") {
            std::vector<std::string> types = Split(words.next("type names"), ',');
            fault = SimServer::Fault::error(std::move(types), words.rest());
        } else if (kind == "code") {
            const long long code = Integer(words.next("code"), "the code");
            if (code < std::numeric_limits<int>::min() || code > std::numeric_limits<int>::max())
                throw std::invalid_argument("code out of range");
            const std::string result = words.rest();
            fault = SimServer::Fault::resultCode(static_cast<int>(code),
                                                 result.empty() ? Tree() : TreeParser(result).parseAll());
        } else if (kind == "raw") {
            fault = SimServer::Fault::rawReply(TreeParser(words.rest()).parseAll());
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
        sim.inject(command, std::move(fault), count);
        return ok(std::string());
    }

    Answer counters(const std::string& request, Words& words) {
        if (!portResults) throw std::invalid_argument("no port results here");
        const RemoteId port = IdOf(words.next("port id"));
        const std::string rest = words.rest();
        if (request == "counters") {
            portResults->setCounters(port, SnapshotOf(rest));
        } else if (request == "running" && rest == "none") {
            portResults->clearRunningSample(port);
        } else {
            const auto trees = SplitTrees(rest);
            const auto interval = SnapshotOf(trees.first);
            const auto cumulative = SnapshotOf(trees.second);
            if (request == "sample") {
                portResults->addClosedSample(port, interval, cumulative);
            } else {
                portResults->setRunningSample(port, interval, cumulative);
            }
        }
        return ok(std::string());
    }

    Answer transmit(const std::string& request, Words& words) {
        if (!txResults) throw std::invalid_argument("no transmit results here");
        const RemoteId owner = IdOf(words.next("stream or frame id"));
        if (request == "tx-no-interval") {
            words.end();
            txResults->leaveOutIntervalDuration(owner);
            return ok(std::string());
        }
        const std::string rest = words.rest();
        if (request == "tx-counters") {
            const auto map = PairsOf<int, long long>(rest);
            txResults->setCountersOf(owner, std::get<0>(map), std::get<1>(map));
        } else {
            const auto trees = SplitTrees(rest);
            Morvanta::Communication::Frame::CounterMap counters;
            Unpack(TreeParser(trees.first).parseAll(), counters);
            std::map<int, long long> sizes;
            Morvanta::RPC::Unpack(TreeParser(trees.second).parseAll(), sizes);
            txResults->setSizeModifierResult(owner, std::move(counters), std::move(sizes));
        }
        return ok(std::string());
    }

    Answer multicastRequest(const std::string& request, Words& words) {
        if (!multicast) throw std::invalid_argument("no multicast here");
        if (request == "multicast-counters") {
            const RemoteId id = IdOf(words.next("protocol or session id"));
            words.end();
            std::string json;
            for (const auto& [counter, value] : multicast->counters(id)) {
                json += (json.empty() ? "{" : ", ") + Json(std::to_string(counter)) + ": " + std::to_string(value);
            }
            return ok(json.empty() ? "{}" : json + "}");
        }
        const std::string name = words.next("igmp or mld");
        if (name != "igmp" && name != "mld") throw std::invalid_argument("expected igmp or mld: " + name);
        const MulticastArea::Family family = name == "igmp" ? MulticastArea::Family::IGMP : MulticastArea::Family::MLD;
        if (request == "querier") {
            const long long version = Integer(words.next("version"), "the version");
            const long long interval = Integer(words.next("interval"), "the interval");
            words.end();
            if (version < 1 || version > (family == MulticastArea::Family::IGMP ? 3 : 2))
                throw std::invalid_argument("no such " + name + " version: " + std::to_string(version));
            if (interval < 1000000) throw std::invalid_argument("the query interval is below 1 ms");
            multicast->setQuerier(family, static_cast<int>(version), interval);
            return ok(std::string());
        }
        words.end();
        if (request == "query") {
            multicast->queryNow(family);
            return ok(std::string());
        }
        std::string json = "[";
        for (const auto& [port, group] : multicast->membership(family)) {
            if (json.size() > 1) json += ", ";
            json += JsonObject().add("port", Json(port.toString())).add("group", Json(group)).text();
        }
        return ok(json + "]");
    }

    Answer dhcpServer(Words& words) {
        if (!dhcp) throw std::invalid_argument("no DHCP server here");
        const std::string version = words.next("v4 or v6");
        if (version != "v4" && version != "v6") throw std::invalid_argument("expected v4 or v6: " + version);
        const std::string setting = words.next("silence or pool");
        DhcpArea::Silence silence = DhcpArea::Silence::None;
        long long pool = 0;
        if (setting == "silence") {
            const std::string which = words.next("none, first or second");
            if (which == "first") {
                silence = DhcpArea::Silence::FirstAnswer;
            } else if (which == "second") {
                silence = DhcpArea::Silence::SecondAnswer;
            } else if (which != "none") {
                throw std::invalid_argument("expected none, first or second: " + which);
            }
        } else if (setting == "pool") {
            pool = Integer(words.next("pool size"), "the pool size");
            if (pool < 0 || pool > 65536) throw std::invalid_argument("no such pool size: " + std::to_string(pool));
        } else {
            throw std::invalid_argument("expected silence or pool: " + setting);
        }
        words.end();
        const auto apply = [&](auto server) {
            if (setting == "silence") {
                server.silence = silence;
            } else {
                server.poolSize = static_cast<int>(pool);
            }
            return server;
        };
        if (version == "v4") {
            dhcp->setServer4(apply(dhcp->server4()));
        } else {
            dhcp->setServer6(apply(dhcp->server6()));
        }
        return ok(std::string());
    }

    Answer concentrator(Words& words) {
        if (!pppoe) throw std::invalid_argument("no access concentrator here");
        PppoeArea::Concentrator settings = pppoe->concentrator();
        const std::string setting = words.next("silent, fail-next or services");
        if (setting == "silent") {
            const std::string on = words.next("on or off");
            if (on != "on" && on != "off") throw std::invalid_argument("expected on or off: " + on);
            settings.silent = on == "on";
        } else if (setting == "fail-next") {
            settings.failNext = true;
        } else if (setting == "services") {
            settings.serviceNames = {};
            for (const std::string& name : Split(words.rest(), ' ')) {
                if (!name.empty()) settings.serviceNames.insert(name);
            }
        } else {
            throw std::invalid_argument("expected silent, fail-next or services: " + setting);
        }
        if (setting != "services") words.end();
        pppoe->setConcentrator(std::move(settings));
        return ok(std::string());
    }

    Answer streamStatus(Words& words) {
        if (!streams) throw std::invalid_argument("no streams here");
        namespace Wire = Morvanta::Communication::Stream;
        const RemoteId stream = IdOf(words.next("stream id"));
        std::map<Wire::RuntimeStatusId, int> codes;
        for (const Wire::RuntimeStatusId id :
             {Wire::RuntimeStatusId::TransmitStatus, Wire::RuntimeStatusId::TransmitErrorStatus,
              Wire::RuntimeStatusId::TransmitErrorSource}) {
            codes[id] = static_cast<int>(Integer(words.next("status code"), "a status code"));
        }
        words.end();
        if (!streams->setRuntimeStatus(stream, codes)) throw std::invalid_argument("no such stream");
        return ok(std::string());
    }

    Answer receivePath(const std::string& request, Words& words) {
        if (!traffic) throw std::invalid_argument("no traffic here");
        if (request == "link-delay") {
            const long long delay = Integer(words.next("nanoseconds"), "the nanoseconds");
            if (delay < 0) throw std::invalid_argument("a link delay is not negative");
            return done(words, [&] { sim.onLoop([&] { traffic->setLinkDelay(delay); }); });
        }
        const RemoteId stream = IdOf(words.next("stream id"));
        const long long k = Integer(words.next("frame number"), "the frame number");
        if (k < 0) throw std::invalid_argument("frame numbers start at 0");
        return done(words, [&] {
            sim.onLoop([&] { request == "drop" ? traffic->dropFrame(stream, k) : traffic->swapFrames(stream, k); });
        });
    }

    Answer capture(const std::string& request, Words& words) {
        if (!captures) throw std::invalid_argument("no captures here");
        const RemoteId id = IdOf(words.next(request == "inject-frame" ? "port id" : "capture id"));
        if (request == "inject-frame") {
            const std::vector<std::uint8_t> frame = HexBytes(words.next("frame bytes"));
            bool badCrc = false;
            if (!words.done()) {
                const std::string flag = words.next("bad-crc");
                if (flag != "bad-crc") throw std::invalid_argument("expected bad-crc: " + flag);
                badCrc = true;
            }
            return done(words, [&] { captures->inject(id, frame, badCrc); });
        }
        const long long count = Integer(words.next("count"), "the count");
        const long long size = words.done() ? 60 : Integer(words.next("size"), "the size");
        if (count < 0 || count > 1000000) throw std::invalid_argument("not 0 to 1000000 frames");
        if (size < 0 || size > 1000000) throw std::invalid_argument("not 0 to 1000000 bytes");
        return done(words,
                    [&] { captures->fill(id, static_cast<std::size_t>(count), static_cast<std::size_t>(size)); });
    }

    Answer packetDump(const std::string& request, Words& words) {
        if (!packetDumps) throw std::invalid_argument("no packet dumps here");
        if (request == "dump-defaults") {
            const long long length = Integer(words.next("snapshot length"), "the snapshot length");
            if (length < 1 || length > std::numeric_limits<int>::max()) {
                throw std::invalid_argument("snapshot length out of range");
            }
            const std::string filter = words.rest();
            return done(words, [&] { packetDumps->setDefaults(filter, static_cast<int>(length)); });
        }
        const RemoteId id = IdOf(words.next("dump id"));
        const std::vector<std::uint8_t> bytes = HexBytes(words.next("bytes"));
        if (request == "dump-frame") return done(words, [&] { packetDumps->record(id, bytes); });
        return done(words, [&] { packetDumps->appendRaw(id, std::string(bytes.begin(), bytes.end())); });
    }

    Answer streamSettings(Words& words) {
        if (!streams) throw std::invalid_argument("no streams here");
        const RemoteId id = IdOf(words.next("stream id"));
        words.end();
        const std::optional<StreamArea::Stream> found = streams->find(id);
        if (!found) throw std::invalid_argument("no such stream");
        const StreamArea::Stream& s = *found;
        using Timing = StreamArea::Stream::Timing;
        const char* timing = s.timing == Timing::MultipleBurst        ? "multiple-burst"
                             : s.timing == Timing::NormalDistribution ? "normal-distribution"
                                                                      : "regular";
        return ok(JsonObject()
                      .add("port", Json(s.port.toString()))
                      .add("numberOfFrames", static_cast<long long>(s.numberOfFrames))
                      .add("interFrameGap", static_cast<long long>(s.interFrameGap))
                      .add("initialTimeToWait", static_cast<long long>(s.initialTimeToWait))
                      .add("timing", Json(timing))
                      .add("interBurstGap", static_cast<long long>(s.interBurstGap))
                      .add("burstSize", static_cast<long long>(s.burstSize))
                      .add("variance", static_cast<long long>(s.variance))
                      .add("running", s.running)
                      .add("transmitting", streams->transmitting(id))
                      .add("counterClears", static_cast<long long>(s.counterClears))
                      .text());
    }

    Answer frameSettings(Words& words) {
        if (!frames) throw std::invalid_argument("no frames here");
        const RemoteId id = IdOf(words.next("frame id"));
        words.end();
        const std::optional<FrameArea::Frame> found = frames->find(id);
        if (!found) throw std::invalid_argument("no such frame");
        const FrameArea::Frame& f = *found;
        using Kind = FrameArea::SizeModifier;
        const char* size = f.sizeModifier.kind == Kind::Growing  ? "growing"
                           : f.sizeModifier.kind == Kind::Random ? "random"
                                                                 : "none";
        return ok(JsonObject()
                      .add("stream", Json(f.stream.toString()))
                      .add("bytes", Json(Hex(f.bytes)))
                      .add("l3AutoChecksum", f.l3AutoChecksum)
                      .add("l3AutoLength", f.l3AutoLength)
                      .add("l4AutoChecksum", f.l4AutoChecksum)
                      .add("l4AutoLength", f.l4AutoLength)
                      .add("sizeModifier", Json(size))
                      .add("minimum", f.sizeModifier.minimum)
                      .add("maximum", f.sizeModifier.maximum)
                      .add("step", f.sizeModifier.step)
                      .add("iteration", f.sizeModifier.iteration)
                      .add("counterClears", static_cast<long long>(f.counterClears))
                      .text());
    }

    static long long Positive(const std::string& text, const char* what) {
        const long long value = Integer(text, what);
        if (value <= 0) throw std::invalid_argument(std::string("not a positive number for ") + what + ": " + text);
        return value;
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
        Connection(Impl& owner, tcp::socket socket)
            : fOwner(owner), fSocket(std::move(socket)), fBuffer(kLongestLine), fTimer(owner.loop) {}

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
            std::string line(boost::asio::buffers_begin(fBuffer.data()),
                             boost::asio::buffers_begin(fBuffer.data()) + static_cast<std::ptrdiff_t>(length) - 1);
            fBuffer.consume(length);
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
            if (fOwner.sim.waitFor(fWait.command, fWait.count, std::chrono::milliseconds(0))) {
                write("ok true");
                return;
            }
            if (std::chrono::steady_clock::now() >= fDeadline) {
                write("ok false");
                return;
            }
            auto self = shared_from_this();
            fTimer.expires_after(kWaitPoll);
            fTimer.async_wait([self](const boost::system::error_code& error) {
                if (!error) self->poll();
            });
        }

        void write(const std::string& reply) {
            auto self = shared_from_this();
            auto text = std::make_shared<std::string>(reply + "\n");
            boost::asio::async_write(fSocket, boost::asio::buffer(*text),
                                     [self, text](const boost::system::error_code& error, std::size_t) {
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

    void accept() {
        acceptor.async_accept([this](const boost::system::error_code& error, tcp::socket socket) {
            if (error) return;  // closed
            std::make_shared<Connection>(*this, std::move(socket))->read();
            accept();
        });
    }

    SimServer& sim;
    PortResultsArea* portResults = nullptr;
    StreamArea* streams = nullptr;
    FrameArea* frames = nullptr;
    Traffic* traffic = nullptr;
    CaptureArea* captures = nullptr;
    PacketDumpArea* packetDumps = nullptr;
    MulticastArea* multicast = nullptr;
    DhcpArea* dhcp = nullptr;
    PppoeArea* pppoe = nullptr;
    StreamResultsArea* txResults = nullptr;
    tcp::endpoint endpoint;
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

void ControlEndpoint::setPortResults(PortResultsArea& area) { fImpl->portResults = &area; }
void ControlEndpoint::setStreams(StreamArea& area) { fImpl->streams = &area; }
void ControlEndpoint::setFrames(FrameArea& area) { fImpl->frames = &area; }

void ControlEndpoint::setTraffic(Traffic& traffic) { fImpl->traffic = &traffic; }
void ControlEndpoint::setCaptures(CaptureArea& area) { fImpl->captures = &area; }
void ControlEndpoint::setPacketDumps(PacketDumpArea& area) { fImpl->packetDumps = &area; }
void ControlEndpoint::setTransmitResults(StreamResultsArea& area) { fImpl->txResults = &area; }
void ControlEndpoint::setMulticast(MulticastArea& area) { fImpl->multicast = &area; }
void ControlEndpoint::setAccess(DhcpArea& dhcp, PppoeArea& pppoe) {
    fImpl->dhcp = &dhcp;
    fImpl->pppoe = &pppoe;
}

void ControlEndpoint::start() {
    if (fImpl->acceptor.is_open()) throw std::logic_error("ControlEndpoint: start called twice");
    fImpl->acceptor.open(fImpl->endpoint.protocol());
    fImpl->acceptor.set_option(tcp::acceptor::reuse_address(true));
    fImpl->acceptor.bind(fImpl->endpoint);
    fImpl->acceptor.listen();
    fImpl->port = fImpl->acceptor.local_endpoint().port();
    fImpl->accept();
    fImpl->thread = std::thread([this] { fImpl->loop.run(); });
}

void ControlEndpoint::stop() {
    if (!fImpl->thread.joinable()) return;
    fImpl->loop.stop();
    fImpl->thread.join();
}

std::uint16_t ControlEndpoint::port() const { return fImpl->port; }

std::string ControlEndpoint::handle(const std::string& line) {
    const Impl::Answer answer = fImpl->answer(line);
    if (!answer.wait) return answer.reply;
    return fImpl->sim.waitFor(answer.wait->command, answer.wait->count, answer.wait->timeout) ? "ok true" : "ok false";
}

}  // namespace sim
}  // namespace loadspring
