/*
 * Implements the base of every log channel: Log optionally puts the local time, formatted by
 * strftime, in front of the text and hands the line to the derived channel's LogToChannel. The
 * channel also keeps a list of loggers that list it, without duplicates, which those loggers keep
 * current through RememberLogger and ForgetLogger; on destruction the channel tells each of them
 * to forget it.
 */
#include "api/core/LogChannel.h"

#include <algorithm>
#include <ctime>

#include "api/core/LoadspringLogger.h"

namespace API {
namespace Logging {
namespace Channel {

LogChannel::LogChannel() : fTimestamp(true), fTimeFormat("%x %X") {}

LogChannel::~LogChannel() {
    std::vector<LoadspringLogger*> loggers;
    // With the list moved out first, any call back into ForgetLogger during the loop finds
    // fLoggers already empty, so the vector being walked does not change.
    loggers.swap(fLoggers);
    for (LoadspringLogger* logger : loggers) logger->ForgetChannel(this);
}

LogChannel& LogChannel::EnableTimestamp() {
    fTimestamp = true;
    return *this;
}

LogChannel& LogChannel::DisableTimestamp() {
    fTimestamp = false;
    return *this;
}

void LogChannel::Log(const std::string& text) {
    if (fTimestamp)
        LogToChannel(getLocalTime() + " - " + text);
    else
        LogToChannel(text);
}

std::string LogChannel::getLocalTime() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // POSIX localtime_r; when it fails the stamp is empty and Log passes " - text".
    if (localtime_r(&now, &local) == nullptr) return std::string();
    char buffer[80];
    // strftime returns 0 when the result and its terminator do not fit in the 80 bytes, which also
    // yields an empty stamp.
    const std::size_t length = std::strftime(buffer, sizeof(buffer), fTimeFormat.c_str(), &local);
    return std::string(buffer, length);
}

void LogChannel::RememberLogger(LoadspringLogger* logger) {
    if (std::find(fLoggers.begin(), fLoggers.end(), logger) == fLoggers.end()) fLoggers.push_back(logger);
}

void LogChannel::ForgetLogger(LoadspringLogger* logger) {
    fLoggers.erase(std::remove(fLoggers.begin(), fLoggers.end(), logger), fLoggers.end());
}

}  // namespace Channel
}  // namespace Logging
}  // namespace API
