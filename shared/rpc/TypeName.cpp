/*
 * Turns a compiler type name into a command's wire name in three steps: demangle it, drop the
 * namespace prefix, then turn the remaining scope separators into dots.
 */
#include "rpc/TypeName.h"

#include <cstdlib>
#include <memory>

#include <cxxabi.h>

namespace Morvanta {
namespace RPC {

std::string Demangle(const char* name) {
    int status = 0;
    // __cxa_demangle returns malloc'd memory, hence std::free; on failure status is nonzero and
    // the raw name is returned.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    return (status == 0 && readable) ? std::string(readable.get()) : std::string(name);
}

void Replace(std::string& text, const std::string& find, const std::string& replacement) {
    if (find.empty()) return;
    std::string::size_type pos = 0;
    while ((pos = text.find(find, pos)) != std::string::npos) {
        text.replace(pos, find.size(), replacement);
        // Skipping past the inserted text stops a replacement that contains find from being
        // matched again; the empty-find guard above prevents an endless loop at one position.
        pos += replacement.size();
    }
}

std::string CommandNameOf(const char* mangledName) {
    std::string name = Demangle(mangledName);
    Replace(name, "Morvanta::Communication::", "");
    Replace(name, "::", ".");
    return name;
}

}  // namespace RPC
}  // namespace Morvanta
