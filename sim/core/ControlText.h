#pragma once
// What the control endpoint's requests are made of (sim/core/ControlEndpoint.h):
// the words of a request line, the numbers, ids, hexadecimal bytes and value
// trees in them, and the JSON of the replies. The areas' control verbs
// (SimServer::addControlVerb) read their parameters with these, so every
// verb refuses a bad parameter with the same texts.

#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "rpc/Pack.h"
#include "rpc/RecursiveAttribute.h"
#include "rpc/RemoteId.h"

namespace loadspring {
namespace sim {
namespace control {

// The words of a request line, and the rest of it.
class Words {
public:
    explicit Words(const std::string& line) : fLine(line) {}

    bool done() const { return fAt >= fLine.size(); }
    // The next word; "missing <what>" when there is none.
    std::string next(const char* what);
    // The rest of the line (spaces and all); empty when the words are done.
    std::string rest();
    // "unexpected text: ..." when words are left.
    void end() const;

private:
    const std::string& fLine;
    std::size_t fAt = 0;
};

// A tree in the text form of RecursiveAttribute::toString; "bad tree at
// character N: ..." when the text is not one.
Morvanta::RPC::RecursiveAttribute ParseTree(const std::string& text);
// Two trees on one line: the first ends where its brackets close.
std::pair<std::string, std::string> SplitTrees(const std::string& text);
// [keys, values] of equal length.
template <class K, class V>
std::tuple<std::vector<K>, std::vector<V>> PairsOf(const std::string& text) {
    std::tuple<std::vector<K>, std::vector<V>> pairs;
    Morvanta::RPC::Unpack(ParseTree(text), pairs);
    if (std::get<0>(pairs).size() != std::get<1>(pairs).size()) throw std::invalid_argument("unpaired counters");
    return pairs;
}

long long Integer(const std::string& text, const char* what);
// Above zero.
long long Positive(const std::string& text, const char* what);
// Waits and delays: at most a day, so that no deadline overflows.
std::chrono::milliseconds Milliseconds(const std::string& text, const char* what);
// Digits: an integer id; anything else: a text id.
Morvanta::RPC::RemoteId IdOf(const std::string& text);
// Two hexadecimal digits per byte, nothing else.
std::vector<std::uint8_t> HexBytes(const std::string& text);
// "on" or "off".
bool OnOff(const std::string& text);
std::vector<std::string> Split(const std::string& text, char separator);
// One line: no line breaks in an error text.
std::string OneLine(std::string text);

// A JSON string; bytes outside printable ASCII are escaped one by one, so
// the line stays valid whatever a client sent.
std::string Json(const std::string& text);
// Lower-case hexadecimal digits, two per byte.
std::string Hex(const std::vector<unsigned char>& bytes);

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

}  // namespace control
}  // namespace sim
}  // namespace loadspring
