/*
 * Turns a Morvanta::RPC::Exception into the matching API exception for one server connection. The
 * constructor fills a shared Registry with name-to-handler entries, and each handler throws an API
 * class stamped with the host. translate looks up the error's type names from the back of its list
 * and falls back to TechnicalError. mapper() seals the registry and hands the client a closure
 * that holds its own shared pointer to it. So registration must finish before the mapper is taken,
 * and the closure keeps the registry alive after the dispatcher is gone.
 */
#include "api/core/ExceptionDispatcher.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <map>
#include <utility>

#include "rpc/Logging.h"

namespace API {
namespace Detail {

// Shared by the dispatcher and every mapper it hands out; handlers and order change only before
// sealed is set.
struct ExceptionDispatcher::Registry {
    explicit Registry(std::string host) : host(std::move(host)) {}

    [[noreturn]] void translate(const Morvanta::RPC::Exception& error) const {
        const std::vector<std::string>& names = error.getTypeNames();
        const std::string mostDerived = names.empty() ? std::string() : names.back();
        // The search runs from the back of the list: with names {"Exception", "DomainError",
        // "Foo"} and no entry for "Foo", the DomainError handler runs and no warning is logged.
        const auto found = std::find_if(names.rbegin(), names.rend(),
                                        [this](const std::string& name) { return handlers.count(name) != 0; });
        if (found != names.rend()) {
            const auto& handler = handlers.at(*found);
            handler(error, host);
            // A handler must throw; one that returns still ends in a TechnicalError below.
        } else {
            LS_LOG(WARNING, "No exception dispatcher for name=" << mostDerived << " value=" << error.getMessage());
        }
        // With no type names at all, mostDerived is empty and the text is just the message in
        // parentheses.
        TechnicalError translated(mostDerived.empty() ? "(" + error.getMessage() + ")"
                                                      : mostDerived + " (" + error.getMessage() + ")");
        translated.setServer(host);
        throw translated;
    }

    const std::string host;
    std::map<std::string, Handler> handlers;
    std::vector<std::string> order;
    std::atomic<bool> sealed{false};
};

namespace {

template <class ApiError>
void ThrowWithHost(const std::string& info, const std::string& host) {
    ApiError translated(info);
    translated.setServer(host);
    throw translated;
}

}  // namespace

// Registration order matters: the connection-error and unknown-command entries come after the
// server errors, so if a key repeats, the later handler replaces the earlier one while the name
// keeps its place in names().
ExceptionDispatcher::ExceptionDispatcher(std::string host, Unreachable unreachable)
    : fRegistry(std::make_shared<Registry>(std::move(host))) {
#define LS_API_REGISTER_SERVER_ERROR(NAME, API_CLASS) register_exception<Morvanta::Communication::NAME, API_CLASS>();
    LS_API_SERVER_ERRORS(LS_API_REGISTER_SERVER_ERROR)
#undef LS_API_REGISTER_SERVER_ERROR

    // The message of a connection error is the client's endpoint, "host:port".
    // The mapper is installed once the connection stands, so on a test-server
    // connection such an error means the connection was lost: it is raised
    // as LoadspringServerUnreachable whose text says so.
    const Morvanta::RPC::Client::ConnectionError connectionError("", 0);
    if (unreachable == Unreachable::Gatherwell) {
        register_handler(LastTypeName(connectionError),
                         [](const Morvanta::RPC::Exception& error, const std::string& host) {
                             ThrowWithHost<GatherwellUnreachable>(error.getMessage(), host);
                         });
    } else {
        register_handler(LastTypeName(connectionError),
                         [](const Morvanta::RPC::Exception& error, const std::string& host) {
                             ThrowWithHost<PrivateExceptions::ConnectionLost>(error.getMessage(), host);
                         });
    }

    // The message of an unknown command is the command's name.
    register_handler(LastTypeName(Morvanta::RPC::UnknownCommand("")),
                     [](const Morvanta::RPC::Exception& error, const std::string& host) {
                         ThrowWithHost<UnsupportedFeature>(error.getMessage() + ". Please update your server.", host);
                     });
}

ExceptionDispatcher::~ExceptionDispatcher() = default;

const std::string& ExceptionDispatcher::host() const { return fRegistry->host; }

bool ExceptionDispatcher::hasDispatcher(const std::string& typeName) const {
    return fRegistry->handlers.count(typeName) != 0;
}

std::vector<std::string> ExceptionDispatcher::names() const { return fRegistry->order; }

void ExceptionDispatcher::register_handler(const std::string& typeName, Handler handler) {
    if (fRegistry->sealed.load()) {
        throw std::logic_error("ExceptionDispatcher: cannot register \"" + typeName +
                               "\" after the exception mapper was handed out.");
    }
    if (!handler) throw std::invalid_argument("ExceptionDispatcher: empty handler for \"" + typeName + "\".");
    const auto inserted = fRegistry->handlers.insert_or_assign(typeName, std::move(handler));
    // insert_or_assign reports second == false for a replaced name, so order keeps one entry per
    // name, at its first position.
    if (inserted.second) fRegistry->order.push_back(typeName);
}

void ExceptionDispatcher::translate_and_rethrow_rpc_exception(const Morvanta::RPC::Exception& error) const {
    fRegistry->translate(error);
}

Morvanta::RPC::Client::ExceptionMapper ExceptionDispatcher::mapper() const {
    // The registry is sealed before the copy is taken, so no registration can run once a closure
    // exists; the closure holds a const view and only reads.
    fRegistry->sealed.store(true);
    std::shared_ptr<const Registry> registry = fRegistry;
    return [registry]() {
        if (!std::current_exception()) return;  // only meaningful while an error is handled
        try {
            // Rethrows the active exception; anything that is not an RPC exception leaves the
            // closure unchanged.
            throw;
        } catch (const Morvanta::RPC::Exception& error) {
            registry->translate(error);
        }
    };
}

Morvanta::RPC::Client::ExceptionMapper ExceptionDispatcher::install(const Morvanta::RPC::Client& client) const {
    return client.setExceptionMapper(mapper());
}

const std::string& ExceptionDispatcher::LastTypeName(const Morvanta::RPC::Exception& error) {
    if (error.getTypeNames().empty()) {
        throw std::logic_error("ExceptionDispatcher: an error without a type name cannot be registered.");
    }
    return error.getTypeNames().back();
}

}  // namespace Detail
}  // namespace API
