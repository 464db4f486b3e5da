/*
 * Keeps a frame tag's fixed type, and its format and metrics read on demand, in a private Data
 * block. The block lives from construction until Finalize. Every accessor goes through data(),
 * which throws logic_error once the block is gone. FormatGet and MetricsGet call the concrete
 * tag's GetFormat or GetMetrics only when nothing is kept, then return the kept object.
 */
#include "api/stream/FrameTag.h"

#include <stdexcept>

#include "api/core/ResultHolder.h"
#include "api/stream/FrameTagFormat.h"
#include "api/stream/FrameTagMetrics.h"

namespace API {

class FrameTag::Data {
public:
    explicit Data(FrameTagType type) : type(type) {}

    const FrameTagType type;
    // Released last to first: the metrics, then the format.
    ResultHolder<FrameTagFormat> format;
    ResultHolder<FrameTagMetrics> metrics;
};

FrameTag::FrameTag(AbstractObject& parent, const std::string& type, FrameTagType tagType)
    : AbstractObject(parent, type), fData(new Data(tagType)) {}

FrameTag::~FrameTag() = default;

bool FrameTag::Initialize() {
    RegisterAttribute("Type", [this] { return ConvertFrameTagTypeToString(TypeGet()); });
    RegisterAttribute("Position", [this] { return std::to_string(PositionGet()); });
    return AbstractObject::Initialize();
}

bool FrameTag::Finalize() {
    // Dropping the block releases both kept objects, and any later accessor or destroy call
    // throws.
    fData.reset();
    return AbstractObject::Finalize();
}

FrameTag::Data& FrameTag::data() const {
    if (!fData) throw std::logic_error("FrameTag used after it was finalized");
    return *fData;
}

FrameTagType FrameTag::TypeGet() const { return data().type; }

FrameTagFormat* FrameTag::FormatGet() {
    ResultHolder<FrameTagFormat>& format = data().format;
    // GetFormat runs only on the first call, or the first after FormatDestroy; later calls just
    // Peek.
    if (!format.IsSet()) format.Get(this, GetFormat());
    return format.Peek();
}

FrameTagMetrics* FrameTag::MetricsGet() {
    ResultHolder<FrameTagMetrics>& metrics = data().metrics;
    // Unlike the format, the tag is handed to the holder twice here.
    if (!metrics.IsSet()) metrics.Get(this, this, GetMetrics());
    return metrics.Peek();
}

// This goes through FormatGet, so it also keeps a format object if none was kept.
std::string FrameTag::FormatStringGet() { return FormatGet()->FormatStringGet(); }

// Both destroy calls go through data(), so after Finalize they throw instead of doing nothing.
void FrameTag::FormatDestroy() { data().format.Reset(); }
void FrameTag::MetricsDestroy() { data().metrics.Reset(); }

}  // namespace API
