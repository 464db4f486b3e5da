#pragma once
// Readable, stable names for the cases of parameterised tests.

#include <cctype>
#include <string>

namespace testnames {

// `text` as a test name: every character other than a letter or a digit
// becomes '_' (test names allow nothing else); "None" for the empty text.
inline std::string Identifier(const std::string& text) {
    if (text.empty()) return "None";
    std::string name = text;
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
}

}  // namespace testnames
