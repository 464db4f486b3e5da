/*
 * Appends log lines to one file and flushes after each line. The stored name tracks the last
 * requested file even when opening it failed.
 */
#include "api/core/FileLogChannel.h"

#include <exception>
#include <iostream>

namespace API {
namespace Logging {
namespace Channel {

FileLogChannel::FileLogChannel() = default;

FileLogChannel::FileLogChannel(const std::string& name) : fFileName(name) {
    if (!name.empty()) fFile.open(name, std::ios::out | std::ios::app);
}

// A destructor must not let an exception escape, so failures while closing are reported to
// standard error instead.
FileLogChannel::~FileLogChannel() {
    try {
        if (fFile.is_open()) fFile.close();
    } catch (const std::exception& e) {
        std::cerr << "LoadspringLogger::Log() : Error while closing `" << fFileName << "' : `" << e.what() << "'"
                  << std::endl;
    } catch (...) {
        std::cerr << "LoadspringLogger::Log() : Unknown Error while closing `" << fFileName << "'" << std::endl;
    }
}

bool FileLogChannel::IsOpen() const { return fFile.is_open(); }

void FileLogChannel::LogToChannel(const std::string& line) {
    if (!fFile.is_open()) return;
    fFile << line << '\n';
    fFile.flush();
}

void FileLogChannel::OpenLogFile(const std::string& name) {
    CloseLogFile();
    if (!name.empty()) fFile.open(name, std::ios::out | std::ios::app);
    fFileName = name;
}

void FileLogChannel::CloseLogFile() {
    if (!fFile.is_open()) return;
    fFile.close();
    // Resets the stream's error flags so it is usable for the next open.
    fFile.clear();
    fFileName.clear();
}

}  // namespace Channel
}  // namespace Logging
}  // namespace API
