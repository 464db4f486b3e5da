#pragma once
// An output of the API logging facility. A channel can put the local date and
// time in front of each line; derived channels say where the line goes.

#include <string>
#include <vector>

namespace API {
namespace Logging {

class LoadspringLogger;

namespace Channel {

class LogChannel {
public:
    // Time stamps on, format "%x %X".
    LogChannel();
    virtual bool IsOpen() const = 0;
    // Leaves every logger that lists the channel.
    virtual ~LogChannel();
    virtual void LogToChannel(const std::string& line) = 0;

    LogChannel(const LogChannel&) = delete;
    LogChannel& operator=(const LogChannel&) = delete;

    LogChannel& EnableTimestamp();
    LogChannel& DisableTimestamp();
    bool IsTimestampEnabled() const { return fTimestamp; }

    // Passes "<local time> - text" (or the text alone without time stamps) to
    // LogToChannel.
    void Log(const std::string& text);

    // The current local time in the channel's format, at most 79 characters.
    std::string getLocalTime() const;

private:
    friend class ::API::Logging::LoadspringLogger;
    void RememberLogger(LoadspringLogger* logger);
    void ForgetLogger(LoadspringLogger* logger);

    bool fTimestamp;
    std::string fTimeFormat;
    std::vector<LoadspringLogger*> fLoggers;  // each logger that lists this channel, once
};

}  // namespace Channel
}  // namespace Logging
}  // namespace API
