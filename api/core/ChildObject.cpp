/*
 * Runs the release of a child API object for its handle: it logs, calls Finalize, logs and drops
 * any error that escapes, and then deletes the child. The handle's pointer type_info names the
 * handle in every log line.
 */
#include "api/core/ChildObject.h"

#include <exception>

#include "api/core/Utilities.h"
#include "rpc/Logging.h"

namespace API {
namespace Detail {

namespace {

std::string ClassName(const std::type_info& type) {
    const char* name = type.name();
    if (*name == '*') ++name;
    return Demangle(name);
}

}  // namespace

std::string HandleTypeName(const std::type_info& handlePointerType) { return ClassName(handlePointerType); }

void ReleaseChild(AbstractObject* child, const std::type_info& handlePointerType) noexcept {
    if (!child) return;
    // The outer try stops a throwing log call inside a handler from escaping a noexcept function.
    try {
        try {
            LS_LOG(TRACE, "Finalizing " << ClassName(handlePointerType));
            child->Finalize();
        } catch (const std::exception& e) {
            LS_LOG(WARNING, ClassName(handlePointerType)
                                << ": Caught " << ClassName(typeid(e)) << "(" << e.what() << ") during finalize");
        } catch (...) {
            LS_LOG(ERROR, ClassName(handlePointerType) << ": Caught unknown exception during finalize.");
        }
    } catch (...) {
        // the log line itself failed; the child is deleted all the same
    }
    delete child;
}

}  // namespace Detail
}  // namespace API
