#pragma once
// The HTTP data (headers and payload together) that an HTTP client captured
// on the server, as one local copy fetched when the object is built
// ("HTTP.Client.GetCapture" [client id], awaited); the object never asks the
// server again, and Refresh() changes nothing. It has no server object of
// its own: Finalize sends nothing and only drops the copy. The HTTP client
// builds a new one on every request and keeps the newest.

#include <cstddef>
#include <memory>
#include <string>

#include "api/core/AbstractObject.h"
#include "api/core/Proxy.h"

namespace API {

class HTTPCaptureOwner;

class CapturedHTTPData : public AbstractObject, public proxy::Proxiable<CapturedHTTPData> {
public:
    /// A description child of the client; fetches the captured bytes. An
    /// error of the request (API::UnsupportedFeature on a server without the
    /// command) leaves no object.
    explicit CapturedHTTPData(HTTPCaptureOwner& client);
    ~CapturedHTTPData() override;

    /// Registers "Size" (the byte count as a data size: "177 B", "1.50 KiB").
    bool Initialize() override;
    /// Drops the held bytes; sends nothing.
    bool Finalize() override;

    /// The number of bytes held.
    size_t HttpSizeGet() const;
    /// The bytes held, unchanged (zero bytes included).
    const std::string& HttpBytesGet() const;
    /// Writes the bytes held, unchanged, to the file (created or truncated).
    /// A file that cannot be opened or written raises ConfigError
    /// "Invalid argument: Could not open <name>" (or "Could not write <name>").
    void HttpBytesSave(const std::string& fileName);

private:
    std::unique_ptr<const std::string> fData;
};

}  // namespace API
