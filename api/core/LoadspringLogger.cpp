/*
 * Keeps the per-level switches and an unowned list of channels for the API logger. Each level call
 * is bounds-checked through CheckedLevel before it indexes the switch or name table. Log formats
 * one "[NAME] text" line and hands it to each open channel. AddLogChannel and RemoveLogChannel
 * update both sides of the link, and the destructor tells each remaining channel to drop its
 * pointer to the logger.
 */
#include "api/core/LoadspringLogger.h"

#include <algorithm>
#include <stdexcept>

#include "api/core/LogChannel.h"

namespace API {
namespace Logging {

namespace Detail {
// Indexed by the enum value, so the order must match LogLevel: WARNING = 2 gives "WARNING".
const char* const logLevelName[LoadspringLogger::kLevelCount] = {"DEPRECATED", "ERROR", "WARNING",
                                                                 "INFO",       "DEBUG", "TRACE"};
}  // namespace Detail

namespace {

constexpr bool kInitiallyEnabled[LoadspringLogger::kLevelCount] = {true, true, true, false, false, false};

// Guards every table access; for example, static_cast<LogLevel>(6) throws "log level out of range:
// 6".
int CheckedLevel(LoadspringLogger::LogLevel level) {
    const int value = static_cast<int>(level);
    if (value < 0 || value >= LoadspringLogger::kLevelCount)
        throw std::out_of_range("LoadspringLogger: log level out of range: " + std::to_string(value));
    return value;
}

// The process-wide logger is built while the library loads.
[[maybe_unused]] LoadspringLogger& gLoadedInstance = LoadspringLogger::GetInstance();

}  // namespace

LoadspringLogger::LoadspringLogger() {
    std::copy(std::begin(kInitiallyEnabled), std::end(kInitiallyEnabled), fEnabled);
}

LoadspringLogger::~LoadspringLogger() {
    for (Channel::LogChannel* channel : fChannels) channel->ForgetLogger(this);
}

LoadspringLogger& LoadspringLogger::GetInstance() {
    static LoadspringLogger instance;
    return instance;
}

std::string LoadspringLogger::LogLevelName(LogLevel level) { return Detail::logLevelName[CheckedLevel(level)]; }

void LoadspringLogger::Enable(LogLevel level) { fEnabled[CheckedLevel(level)] = true; }
void LoadspringLogger::Disable(LogLevel level) { fEnabled[CheckedLevel(level)] = false; }
bool LoadspringLogger::IsEnabled(LogLevel level) const { return fEnabled[CheckedLevel(level)]; }

void LoadspringLogger::AddLogChannel(Channel::LogChannel& channel) {
    fChannels.push_back(&channel);
    channel.RememberLogger(this);
}

void LoadspringLogger::RemoveLogChannel(Channel::LogChannel& channel) {
    ForgetChannel(&channel);
    channel.ForgetLogger(this);
}

void LoadspringLogger::ForgetChannel(Channel::LogChannel* channel) {
    fChannels.erase(std::remove(fChannels.begin(), fChannels.end(), channel), fChannels.end());
}

void LoadspringLogger::Log(LogLevel level, const std::string& text) {
    const int value = CheckedLevel(level);
    // The level is checked first, so an out-of-range level throws even when there are no channels.
    if (fChannels.empty()) return;
    const std::string line = std::string("[") + Detail::logLevelName[value] + "] " + text;
    // By index: a channel may leave the list while it writes.
    for (std::size_t i = 0; i < fChannels.size(); ++i) {
        Channel::LogChannel* channel = fChannels[i];
        // A closed channel is skipped, not removed from the list.
        if (channel->IsOpen()) channel->Log(line);
    }
}

}  // namespace Logging
}  // namespace API
