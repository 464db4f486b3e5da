/*
 * Wraps a binary output stream so that each open, write, flush and close checks the stream's state
 * and raises an InvalidArgumentException naming the file on failure.
 */
#include "api/capture/OutputFile.h"

#include "api/core/PrivateExceptions.h"

namespace API {
namespace Detail {

OutputFile::OutputFile(const std::string& fileName) : fFileName(fileName) {
    // trunc drops any earlier contents, so a reused name starts empty.
    fStream.open(fileName, std::ios::binary | std::ios::out | std::ios::trunc);
    if (!fStream.is_open()) throw PrivateExceptions::InvalidArgumentException("Could not open " + fFileName);
}

void OutputFile::write(const void* data, std::size_t length) {
    fStream.write(static_cast<const char*>(data), static_cast<std::streamsize>(length));
    Check(fStream.good());
}

void OutputFile::Flush() {
    fStream.flush();
    Check(fStream.good());
}

void OutputFile::Close() {
    // Flushing first lets a buffered write error surface before the stream is closed.
    Flush();
    fStream.close();
    Check(!fStream.fail());
}

void OutputFile::Check(bool ok) const {
    if (!ok) throw PrivateExceptions::InvalidArgumentException("Could not write " + fFileName);
}

}  // namespace Detail
}  // namespace API
