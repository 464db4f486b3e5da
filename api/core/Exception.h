#pragma once
// The base of every error the library raises on its own account.
//
// RemoteException holds four texts: the server that reported the error, a
// code (the most detailed class name known for it), the additional info of
// this occurrence and the composed message. API::Exception adds the public
// name and composes its message from the error message table, keyed by code.

#include <exception>
#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>

class RemoteException : public std::runtime_error {
public:
    // The text is split at its first tab: code before it, additional info after it.
    RemoteException(const std::string& server, const std::string& text);
    RemoteException(const std::string& server, const std::string& code, const std::string& info);
    RemoteException(const RemoteException&) = default;
    RemoteException& operator=(const RemoteException&) = default;
    ~RemoteException() override;

    const char* what() const noexcept override;

    const std::string& GetServer() const { return fServer; }
    const std::string& GetCode() const { return fCode; }
    const std::string& GetAdditionalInfo() const { return fAdditionalInfo; }

    // The server; then a tab and the code when it is not empty; then a tab and
    // the info when it is not empty.
    static std::string CreateExceptionString(const std::string& server, const std::string& code,
                                             const std::string& info);

protected:
    std::string fServer;
    std::string fCode;
    std::string fAdditionalInfo;
    std::string fMessage;
};

namespace API {

namespace Detail {

// The server text of every error built locally: the machine's name for itself.
const std::string& DefaultServerText();

// Text form of an info value: standard stream output with default flags.
template <class T>
std::string InfoText(const T& value) {
    std::ostringstream stream;
    stream << value;
    return stream.str();
}
inline std::string InfoText(const std::string& text) { return text; }
inline std::string InfoText(const char* text) { return text ? std::string(text) : std::string(); }

// Keeps the info-value constructor templates away from exception objects, so
// that copying (or slicing) an exception never tries to print it.
template <class T>
using EnableIfInfo = std::enable_if_t<!std::is_base_of<std::exception, std::decay_t<T>>::value, int>;

}  // namespace Detail

class Exception : public RemoteException {
public:
    // Default server text, empty code, info and public name; the message is the server text.
    Exception();
    // Default server text, empty code and public name, the value's text form as info.
    template <class T, Detail::EnableIfInfo<T> = 0>
    explicit Exception(const T& info)
        : RemoteException(Detail::DefaultServerText(), std::string(), Detail::InfoText(info)) {}
    Exception(const Exception&) = default;
    Exception& operator=(const Exception&) = default;
    ~Exception() override;

    const char* what() const noexcept override;

    // Each setter stores its field and recomputes the message from the table.
    void setServer(const std::string& server);
    void setPublicName(const std::string& name);   // public name and code
    void setPrivateName(const std::string& name);  // code only
    void setInfo(const std::string& info);
    void updateMessage();

    std::string getMessage() const { return fMessage; }
    std::string getInfo() const { return fAdditionalInfo; }
    const std::string& getPublicName() const { return fPublicName; }

private:
    std::string fPublicName;
};

}  // namespace API
