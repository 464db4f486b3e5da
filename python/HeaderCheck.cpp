// Compiles the hand-written support headers of the binding with the project's
// warnings (the generated wrapper that includes them is built without).

#include "Handles.h"

#include "api/core/DataSize.h"
#include "api/core/LogChannel.h"

namespace loadspring {
namespace python {

// One instantiation per branch of IdentityOf.
template ObjectIdentity IdentityOf<API::AbstractObject>(API::AbstractObject*);
template ObjectIdentity IdentityOf<const API::AbstractObject>(const API::AbstractObject*);
template ObjectIdentity IdentityOf<API::Logging::Channel::LogChannel>(API::Logging::Channel::LogChannel*);
template ObjectIdentity IdentityOf<API::DataSize>(API::DataSize*);
template struct ObjectHandle<API::AbstractObject>;

}  // namespace python
}  // namespace loadspring
