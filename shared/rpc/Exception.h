#pragma once
// Errors that cross the wire: a message plus the error's type names, base first.

#include <exception>
#include <string>
#include <vector>

namespace Morvanta {
namespace RPC {

class Exception : public virtual std::exception {
public:
    Exception() = default;
    Exception(std::string message, std::vector<std::string> typeNames)
        : fMessage(std::move(message)), fTypeNames(std::move(typeNames)) {}
    ~Exception() override = default;

    // The most derived type name; empty when the list is empty.
    const char* what() const noexcept override { return fTypeNames.empty() ? "" : fTypeNames.back().c_str(); }

    const std::string& getMessage() const { return fMessage; }
    const std::vector<std::string>& getTypeNames() const { return fTypeNames; }

protected:
    void setMessage(std::string message) { fMessage = std::move(message); }
    void addTypeName(std::string name) { fTypeNames.push_back(std::move(name)); }

private:
    std::string fMessage;
    std::vector<std::string> fTypeNames;
};

class UnknownCommand : public Exception {
public:
    explicit UnknownCommand(const std::string& command) {
        setMessage(command);
        addTypeName("UnknownCommand");
    }
};

}  // namespace RPC
}  // namespace Morvanta
