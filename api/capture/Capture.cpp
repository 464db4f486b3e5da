/*
 * Gives the abstract capture its constructor, which passes owner and type straight to Rx, and a
 * defaulted destructor defined out of line.
 */
#include "api/capture/Capture.h"

namespace API {

Capture::Capture(AbstractObject& owner, const std::string& type) : Rx(owner, type) {}

Capture::~Capture() = default;

}  // namespace API
