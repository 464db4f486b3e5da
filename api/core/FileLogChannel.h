#pragma once
// A log channel that appends lines to a file.

#include <fstream>
#include <string>

#include "api/core/LogChannel.h"

namespace API {
namespace Logging {
namespace Channel {

class FileLogChannel : public LogChannel {
public:
    // No file: the channel is closed.
    FileLogChannel();
    // Opens the file for appending (created when missing). A file that cannot
    // be opened leaves the channel closed; nothing is raised.
    explicit FileLogChannel(const std::string& name);
    ~FileLogChannel() override;

    bool IsOpen() const override;
    // Writes the line and a line feed and flushes; dropped when closed.
    void LogToChannel(const std::string& line) override;

    // Closes the current file, then opens the named one for appending unless
    // the name is empty; the name is stored in any case.
    void OpenLogFile(const std::string& name);
    void SetFileName(std::string name) { OpenLogFile(name); }
    // When a file is open: closes it and empties the stored name.
    void CloseLogFile();
    void Close() { CloseLogFile(); }

    const std::string& GetFileName() const { return fFileName; }

private:
    std::string fFileName;
    std::ofstream fFile;
};

}  // namespace Channel
}  // namespace Logging
}  // namespace API
