#pragma once
// The API logging facility: six named levels with an on/off switch each, and a
// list of output channels that every line is written to.
//
// The logger does not own its channels. A channel leaves every logger that
// lists it when it is destroyed, and a logger that is destroyed first lets its
// channels forget it, so neither is left with a dangling pointer. No locks: a
// logger and its channels are used from one thread at a time.

#include <string>
#include <vector>

namespace API {
namespace Logging {

namespace Channel {
class LogChannel;
}

class LoadspringLogger {
public:
    // Fixed underlying type: any int converts to it, so a value outside the
    // table can reach the level operations (which refuse it) without harm.
    enum LogLevel : int { DEPRECATED = 0, ERROR = 1, WARNING = 2, INFO = 3, DEBUG = 4, TRACE = 5 };
    static constexpr int kLevelCount = 6;

    // No channels; DEPRECATED, ERROR and WARNING enabled, the others disabled.
    LoadspringLogger();
    virtual ~LoadspringLogger();

    LoadspringLogger(const LoadspringLogger&) = delete;
    LoadspringLogger& operator=(const LoadspringLogger&) = delete;

    // The process-wide logger, ready when the library is loaded.
    static LoadspringLogger& GetInstance();

    // The level operations refuse a value outside the six levels with
    // std::out_of_range.
    static std::string LogLevelName(LogLevel level);
    void Enable(LogLevel level);
    void Disable(LogLevel level);
    bool IsEnabled(LogLevel level) const;

    // Appends the channel (a channel added twice is listed twice).
    void AddLogChannel(Channel::LogChannel& channel);
    // Removes every occurrence of the channel, keeping the order of the others.
    void RemoveLogChannel(Channel::LogChannel& channel);
    // The channels in the order they were added.
    const std::vector<Channel::LogChannel*>& GetLogChannels() const { return fChannels; }

    // Writes "[LEVEL] text" to every open channel, in list order. The level
    // switches are not consulted: a caller that filters asks IsEnabled first.
    void Log(LogLevel level, const std::string& text);

private:
    friend class Channel::LogChannel;
    void ForgetChannel(Channel::LogChannel* channel);

    bool fEnabled[kLevelCount];
    std::vector<Channel::LogChannel*> fChannels;
};

namespace Detail {
// Level names indexed by LoadspringLogger::LogLevel.
extern const char* const logLevelName[LoadspringLogger::kLevelCount];
}  // namespace Detail

}  // namespace Logging
}  // namespace API
