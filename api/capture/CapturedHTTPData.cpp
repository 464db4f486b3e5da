/*
 * Fetches an HTTP client's captured data once, in the constructor's member initializer. The object
 * then serves or saves that local copy until Finalize drops it.
 */
#include "api/capture/CapturedHTTPData.h"

#include "api/capture/HTTPCaptureOwner.h"
#include "api/capture/OutputFile.h"
#include "api/core/DataSize.h"
#include "types/HTTPClientCommands.h"

namespace API {

namespace {

std::unique_ptr<const std::string> Fetch(const HTTPCaptureOwner& owner) {
    return std::make_unique<const std::string>(
        owner.CaptureClientGet().Send<Morvanta::Communication::HTTP::Client::GetCapture>());
}

}  // namespace

// Fetch runs while fData is being initialized, so a failing request throws before the object
// exists.
CapturedHTTPData::CapturedHTTPData(HTTPCaptureOwner& client)
    : AbstractObject(client.CaptureParentGet(), "CapturedHTTPData"), fData(Fetch(client)) {}

CapturedHTTPData::~CapturedHTTPData() = default;

bool CapturedHTTPData::Initialize() {
    RegisterAttribute("Size", [this] { return DataSize(static_cast<int64_t>(HttpSizeGet())).toString(); });
    return AbstractObject::Initialize();
}

bool CapturedHTTPData::Finalize() {
    fData.reset();
    AbstractObject::Finalize();
    // Returns true whatever the base Finalize reported.
    return true;
}

size_t CapturedHTTPData::HttpSizeGet() const { return HttpBytesGet().size(); }

const std::string& CapturedHTTPData::HttpBytesGet() const {
    static const std::string kNone;
    // After Finalize the static empty string is returned instead, so the size is 0 and a save
    // writes an empty file.
    return fData ? *fData : kNone;
}

void CapturedHTTPData::HttpBytesSave(const std::string& fileName) {
    Detail::OutputFile file(fileName);
    const std::string& bytes = HttpBytesGet();
    file.write(bytes.data(), bytes.size());
    file.Close();
}

}  // namespace API
