#include "api/core/WithBackReference.h"

namespace API {

WithBackReference::AbstractBackReference::~AbstractBackReference() = default;

void WithBackReference::AbstractBackReference::OnDestroy(WithBackReference*) {}

WithBackReference::~WithBackReference() {
    if (AbstractBackReference* observer = fBackReference.get()) observer->OnDestroy(this);
    // OnDestroy may have cleared or replaced the link; whatever is set now is dropped untold.
    fBackReference.reset();
}

}  // namespace API
