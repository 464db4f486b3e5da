#include "api/core/Exceptions.h"

#include "api/core/PrivateExceptions.h"

// One out-of-line destructor per class anchors its type information in the
// library, so that an error thrown here is caught by its class anywhere.
#define LS_API_DEFINE_DESTRUCTOR(NAME, BASE) NAME::~NAME() = default;

namespace API {

LS_API_PUBLIC_EXCEPTIONS(LS_API_DEFINE_DESTRUCTOR)

namespace PrivateExceptions {
LS_API_PRIVATE_EXCEPTIONS(LS_API_DEFINE_DESTRUCTOR)
}  // namespace PrivateExceptions

}  // namespace API
