#pragma once
// Helpers shared by the value-tree, packing, wire and framing tests.

#include <cstdio>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace wiretest {

// "08 02 1A 01 05" from bytes, and back.
inline std::string Hex(const std::string& bytes) {
    std::string out;
    char buf[4];
    for (unsigned char c : bytes) {
        std::snprintf(buf, sizeof buf, "%02X", c);
        if (!out.empty()) out += ' ';
        out += buf;
    }
    return out;
}

inline std::string Bytes(const std::string& hex) {
    std::istringstream in(hex);
    std::string out;
    unsigned value = 0;
    while (in >> std::hex >> value) out += static_cast<char>(value);
    return out;
}

// How a reader call ended: "ok", "bad_cast", "out_of_range" or "error: <what>".
inline std::string Outcome(const std::function<void()>& call) {
    try {
        call();
        return "ok";
    } catch (const std::bad_cast&) {
        return "bad_cast";
    } catch (const std::out_of_range&) {
        return "out_of_range";
    } catch (const std::exception& e) {
        return std::string("error: ") + e.what();
    }
}

// "ok" or the error's what() text.
inline std::string WhatOf(const std::function<void()>& call) {
    try {
        call();
        return "ok";
    } catch (const std::exception& e) {
        return e.what();
    }
}

}  // namespace wiretest
