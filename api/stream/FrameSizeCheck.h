#pragma once
// The size check of frame sizes, shared by the frame's and the stream's size
// modifiers. Not part of the public API.
//
// A size below 60 bytes raises API::PrivateExceptions::FrameTooSmall; any
// other size asks the port for its maximum MDL ("Port.GetMaximumMDL", on
// every call, nothing cached) and one above it raises FrameSizeExceedsMDL.
// Both carry the size under test in decimal. The size's type decides how a
// negative value reads: a signed size is too small, an unsigned one (the
// stream-level check) is a very large size.

#include <string>

#include "api/core/Exceptions.h"
#include "api/port/LoadspringPort.h"

namespace API {
namespace Detail {

constexpr int kSmallestFrameSize = 60;

template <class Size>
void CheckFrameSize(const LoadspringPort& port, Size size) {
    if (size < static_cast<Size>(kSmallestFrameSize)) throw PrivateExceptions::FrameTooSmall(std::to_string(size));
    if (size > static_cast<Size>(port.MDLMaximumGet())) {
        throw PrivateExceptions::FrameSizeExceedsMDL(std::to_string(size));
    }
}

}  // namespace Detail
}  // namespace API
