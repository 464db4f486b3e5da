#include "rpc/Logging.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <ostream>
#include <stdexcept>

namespace Morvanta {
namespace Logging {

namespace {
const char* const kLevelNames[] = {"TRACE", "INFO", "WARNING", "ERROR", "CRITICAL"};
}

const char* ToString(LogLevel level) {
    const int v = static_cast<int>(level);
    return (v >= 0 && v <= 4) ? kLevelNames[v] : "UNKNOWN";
}

std::ostream& operator<<(std::ostream& os, LogLevel level) { return os << ToString(level); }

LogLevel ParseLogLevel(const std::string& text) {
    for (int v = 0; v <= 4; ++v) {
        if (text == kLevelNames[v]) return static_cast<LogLevel>(v);
    }
    throw std::logic_error("invalid enumerator: " + text);
}

class LoggerImpl {
public:
    std::atomic<int> threshold{WARNING};
    // Replaced under the mutex and called outside it, so a sink may be
    // installed while other threads log.
    std::mutex sinkMutex;
    std::shared_ptr<const Logger::Sink> sink;
    // Set once the logger is gone, so that lines logged later during process
    // exit are dropped instead of reaching a released sink.
    static std::atomic<bool> destroyed;
};

std::atomic<bool> LoggerImpl::destroyed{false};

Logger::Logger() : fImpl(new LoggerImpl) {}

Logger::~Logger() {
    LoggerImpl::destroyed.store(true);
    delete fImpl;
    fImpl = nullptr;
}

Logger& Logger::Instance() {
    static Logger instance;
    return instance;
}

void Logger::setFlushFunction(const Sink& sink) {
    std::shared_ptr<const Sink> next = sink ? std::make_shared<const Sink>(sink) : nullptr;
    std::lock_guard<std::mutex> lock(fImpl->sinkMutex);
    fImpl->sink.swap(next);
}  // the old sink is released here, outside the lock
void Logger::setTreshold(LogLevel level) { fImpl->threshold.store(level, std::memory_order_relaxed); }
LogLevel Logger::getTreshold() const { return static_cast<LogLevel>(fImpl->threshold.load(std::memory_order_relaxed)); }
bool Logger::isAllowed(LogLevel level) const {
    return static_cast<int>(level) >= fImpl->threshold.load(std::memory_order_relaxed);
}

void Logger::flush(const Line& line) {
    if (!fImpl) return;
    std::shared_ptr<const Sink> sink;
    {
        std::lock_guard<std::mutex> lock(fImpl->sinkMutex);
        sink = fImpl->sink;
    }
    if (sink) (*sink)(line);
}

void Logger::log(LogLevel level, const std::string& text) { flush(Line(level, text)); }

namespace Detail {

void SetTreshold(LogLevel level) { Logger::Instance().setTreshold(level); }
LogLevel GetTreshold() { return Logger::Instance().getTreshold(); }
bool IsAllowed(LogLevel level) {
    if (LoggerImpl::destroyed.load(std::memory_order_relaxed)) return false;
    return Logger::Instance().isAllowed(level);
}

LogHelper::~LogHelper() {
    if (LoggerImpl::destroyed.load(std::memory_order_relaxed)) return;
    try {
        Logger::Instance().log(fLevel, fStream.str());
    } catch (...) {
        // a sink must not throw; a line is never worth an exception out of a destructor
    }
}

}  // namespace Detail
}  // namespace Logging
}  // namespace Morvanta
