#pragma once
// A local file written from scratch: opened in binary mode, created or
// truncated, whose failures are raised rather than lost. Internal to the
// library: the pcap writer, the packet dump's download and the captured HTTP
// data write their files through it.
//
// Errors are API::PrivateExceptions::InvalidArgumentException with the file
// name exactly as given: "Could not open <name>" by the constructor, "Could
// not write <name>" by write(), Flush() and Close(). The destructor closes the
// file and ignores errors.

#include <cstddef>
#include <fstream>
#include <string>

namespace API {
namespace Detail {

class OutputFile {
public:
    explicit OutputFile(const std::string& fileName);
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Appends `length` bytes at `data` unchanged.
    void write(const void* data, std::size_t length);
    // Writes out what the stream buffers.
    void Flush();
    // Writes out what is buffered and closes the file; the file is complete
    // once this returns.
    void Close();

    const std::string& FileNameGet() const { return fFileName; }

private:
    void Check(bool ok) const;

    const std::string fFileName;
    std::ofstream fStream;
};

}  // namespace Detail
}  // namespace API
