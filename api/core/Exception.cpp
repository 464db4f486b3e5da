/*
 * Builds the library's errors. RemoteException splits a server's text into a code and info and
 * joins them with tabs into its message. API::Exception rebuilds its message from the error
 * message table each time a setter changes a field.
 */
#include "api/core/Exception.h"

#include "api/core/ErrorMessages.h"

RemoteException::RemoteException(const std::string& server, const std::string& text)
    : std::runtime_error("RemoteException"), fServer(server) {
    // Only the first tab splits: "Busy\tport\t80" gives code "Busy" and info "port\t80".
    const std::string::size_type tab = text.find('\t');
    if (tab == std::string::npos) {
        fCode = text;
    } else {
        fCode = text.substr(0, tab);
        fAdditionalInfo = text.substr(tab + 1);
    }
    fMessage = CreateExceptionString(fServer, fCode, fAdditionalInfo);
}

RemoteException::RemoteException(const std::string& server, const std::string& code, const std::string& info)
    : std::runtime_error("RemoteException"),
      fServer(server),
      fCode(code),
      fAdditionalInfo(info),
      fMessage(CreateExceptionString(server, code, info)) {}

RemoteException::~RemoteException() = default;

const char* RemoteException::what() const noexcept { return fMessage.c_str(); }

std::string RemoteException::CreateExceptionString(const std::string& server, const std::string& code,
                                                   const std::string& info) {
    std::string text = server;
    if (!code.empty()) text.append("\t").append(code);
    // Empty parts are left out, so an error with no code and no info shows just the server name.
    if (!info.empty()) text.append("\t").append(info);
    return text;
}

namespace API {

namespace Detail {

const std::string& DefaultServerText() {
    static const std::string text("localhost");
    return text;
}

}  // namespace Detail

// The base constructor stores a message made of the server alone. It stays until a setter calls
// updateMessage.
Exception::Exception() : RemoteException(Detail::DefaultServerText(), std::string()) {}

Exception::~Exception() = default;

const char* Exception::what() const noexcept { return fMessage.c_str(); }

// The message is built from the code and info only; neither the server nor the public name appears
// in it.
void Exception::updateMessage() { fMessage = GetErrorMessage(fCode, fAdditionalInfo); }

void Exception::setServer(const std::string& server) {
    fServer = server;
    updateMessage();
}

void Exception::setPublicName(const std::string& name) {
    fPublicName = name;
    fCode = name;
    updateMessage();
}

void Exception::setPrivateName(const std::string& name) {
    fCode = name;
    updateMessage();
}

void Exception::setInfo(const std::string& info) {
    fAdditionalInfo = info;
    updateMessage();
}

}  // namespace API
