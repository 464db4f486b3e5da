/*
 * Keeps one reported capability in a separately allocated Impl. Each typed constructor hands the
 * wire capability to Build, which copies its texts and creates the CapabilityValue child. The
 * getters and Update reach that Impl through ImplGet. Finalize detaches the Impl, after which
 * every accessor raises std::logic_error, and the destructor releases whatever is still held.
 */
#include "api/core/Capability.h"

#include <stdexcept>
#include <utility>

#include "api/core/ChildObject.h"

namespace API {

// All state lives here so that Finalize can drop it in one step; `value` is the owning handle of
// the value child.
struct Capability::Impl {
    Morvanta::Communication::CapabilityType type;
    std::string name;
    std::string description;
    std::string versionAdded;
    ChildObject<CapabilityValue> value;
};

Capability::Capability(AbstractObject* parent, const Morvanta::Communication::Capability<bool>& capability)
    : AbstractObject(parent, "Capability") {
    Build(capability);
}

Capability::Capability(AbstractObject* parent, const Morvanta::Communication::Capability<long long>& capability)
    : AbstractObject(parent, "Capability") {
    Build(capability);
}

Capability::Capability(AbstractObject* parent, const Morvanta::Communication::Capability<std::string>& capability)
    : AbstractObject(parent, "Capability") {
    Build(capability);
}

// Without Finalize the implementation goes here, releasing the value first.
Capability::~Capability() { fImpl.reset(); }

template <class T>
void Capability::Build(const Morvanta::Communication::Capability<T>& capability) {
    // Filled locally and stored only at the end, so a throwing step leaves fImpl unset rather than
    // half built.
    auto impl = std::make_unique<Impl>();
    impl->type = capability.getType();
    impl->name = Morvanta::Communication::CapabilityToName(capability.getType());
    impl->description = capability.getDescription();
    impl->versionAdded = capability.getVersionAdded();
    // The value child gets this capability as parent, and T picks the matching CapabilityValue
    // constructor.
    impl->value = ChildObject<CapabilityValue>(new CapabilityValue(this, capability.getValue()));
    impl->value->Initialize();  // on failure `impl` releases the value through its handle
    fImpl = std::move(impl);
}

bool Capability::Initialize() {
    RegisterAttribute("Name", &Capability::NameGet);
    RegisterAttribute("Description", &Capability::CapabilityDescriptionGet);
    RegisterAttribute("Version Added", &Capability::VersionAddedGet);
    return AbstractObject::Initialize();
}

bool Capability::Finalize() {
    // Moved out before the reset, so fImpl is already null while the value child is finalized and
    // deleted.
    std::unique_ptr<Impl> detached = std::move(fImpl);
    detached.reset();
    return AbstractObject::Finalize();
}

Capability::Impl& Capability::ImplGet() const {
    if (!fImpl) throw std::logic_error("Capability: used after Finalize.");
    return *fImpl;
}

Morvanta::Communication::CapabilityType Capability::TypeGet() const { return ImplGet().type; }
std::string Capability::NameGet() const { return ImplGet().name; }
std::string Capability::CapabilityDescriptionGet() const { return ImplGet().description; }
std::string Capability::VersionAddedGet() const { return ImplGet().versionAdded; }
CapabilityValue* Capability::ValueGet() const { return ImplGet().value.Get(); }

// Only the description, the version and the value change, and ImplGet raises after Finalize. The
// value keeps its type: a boolean report of true on an integer value sets that integer to 1.
template <class T>
void Capability::UpdateFrom(const Morvanta::Communication::Capability<T>& capability) {
    Impl& impl = ImplGet();
    impl.description = capability.getDescription();
    impl.versionAdded = capability.getVersionAdded();
    impl.value.Get()->Update(capability.getValue());
}

void Capability::Update(const Morvanta::Communication::Capability<bool>& capability) { UpdateFrom(capability); }
void Capability::Update(const Morvanta::Communication::Capability<long long>& capability) { UpdateFrom(capability); }
void Capability::Update(const Morvanta::Communication::Capability<std::string>& capability) { UpdateFrom(capability); }

}  // namespace API
