#pragma once
// The one logger of the process: filters lines by level and hands each line,
// with its level, to a sink that the host program may install.

#include <iosfwd>
#include <sstream>
#include <string>
#include <utility>

#include <boost/function.hpp>

namespace Morvanta {
namespace Logging {

enum LogLevel : int { TRACE = 0, INFO = 1, WARNING = 2, ERROR = 3, CRITICAL = 4 };

const char* ToString(LogLevel level);
std::ostream& operator<<(std::ostream& os, LogLevel level);
// Exact, case-sensitive; throws std::logic_error "invalid enumerator: <text>".
LogLevel ParseLogLevel(const std::string& text);

class LoggerImpl;

class Logger {
public:
    using Line = std::pair<LogLevel, std::string>;
    using Sink = boost::function<void(const Line&)>;

    static Logger& Instance();

    void setFlushFunction(const Sink& sink);
    void setTreshold(LogLevel level);
    LogLevel getTreshold() const;
    bool isAllowed(LogLevel level) const;
    void flush(const Line& line);
    void log(LogLevel level, const std::string& text);

    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

private:
    friend class LoggerImpl;
    Logger();
    ~Logger();
    LoggerImpl* fImpl;
};

namespace Detail {

void SetTreshold(LogLevel level);
LogLevel GetTreshold();
bool IsAllowed(LogLevel level);

class LogHelper {
public:
    explicit LogHelper(LogLevel level) : fLevel(level) {}
    ~LogHelper();
    std::ostream& ss() { return fStream; }

    LogHelper(const LogHelper&) = delete;
    LogHelper& operator=(const LogHelper&) = delete;

private:
    LogLevel fLevel;
    std::ostringstream fStream;
};

}  // namespace Detail
}  // namespace Logging
}  // namespace Morvanta

// Builds the line only when its level passes the threshold:
//   LS_LOG(WARNING, "text " << value);
#define LS_LOG(level, expr)                                                                  \
    do {                                                                                     \
        if (::Morvanta::Logging::Detail::IsAllowed(::Morvanta::Logging::level)) {            \
            ::Morvanta::Logging::Detail::LogHelper lsLogHelper_(::Morvanta::Logging::level); \
            lsLogHelper_.ss() << expr;                                                       \
        }                                                                                    \
    } while (0)
