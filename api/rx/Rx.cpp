/*
 * Passes owner and type to AbstractObject. On Initialize, it empties the concrete class's filter
 * before the base registration.
 */
#include "api/rx/Rx.h"

namespace API {

Rx::Rx(AbstractObject& owner, const std::string& type) : AbstractObject(owner, type) {}

Rx::~Rx() = default;

bool Rx::Initialize() {
    FilterSet("");
    return AbstractObject::Initialize();
}

bool Rx::Finalize() { return AbstractObject::Finalize(); }

}  // namespace API
