#pragma once
// One capability of a test port or an endpoint device, as its server reported
// it (or as the owner assumes by default): type, name, description, the
// version that added it, and its value as a child (API::CapabilityValue).
// It presents data its owner fetched and sends no commands; the owner
// creates it from a wire capability, updates it and releases it.

#include <memory>
#include <string>

#include "api/core/AbstractObject.h"
#include "api/core/CapabilityValue.h"
#include "api/core/Proxy.h"
#include "types/Capability.h"

namespace API {

class Capability : public AbstractObject, public proxy::Proxiable<Capability> {
public:
    Capability(AbstractObject* parent, const Morvanta::Communication::Capability<bool>& capability);
    Capability(AbstractObject* parent, const Morvanta::Communication::Capability<long long>& capability);
    Capability(AbstractObject* parent, const Morvanta::Communication::Capability<std::string>& capability);
    ~Capability() override;

    /// Registers "Name", "Description" and "Version Added".
    bool Initialize() override;
    /// Releases the value object and the texts; the owner deletes the
    /// capability right after, and its accessors must not be used meanwhile.
    bool Finalize() override;

    /// The capability's type id as the server reported it (an integer).
    Morvanta::Communication::CapabilityType TypeGet() const;
    /// The table name of the type; "UNKNOWN" for a type the table lacks.
    std::string NameGet() const;
    /// The description text that came with the capability.
    std::string CapabilityDescriptionGet() const;
    /// The server version that introduced the capability, as text.
    std::string VersionAddedGet() const;
    /// The capability's value. Not owning; valid while the capability lives.
    CapabilityValue* ValueGet() const;

    /// Takes the description, the version and the value of a newer report;
    /// type and name stay as they are (the wire type is not compared).
    void Update(const Morvanta::Communication::Capability<bool>& capability);
    void Update(const Morvanta::Communication::Capability<long long>& capability);
    void Update(const Morvanta::Communication::Capability<std::string>& capability);

private:
    struct Impl;

    template <class T>
    void Build(const Morvanta::Communication::Capability<T>& capability);
    template <class T>
    void UpdateFrom(const Morvanta::Communication::Capability<T>& capability);
    Impl& ImplGet() const;

    std::unique_ptr<Impl> fImpl;
};

}  // namespace API
