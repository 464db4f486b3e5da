#pragma once
// A stream's timing varied by a normal distribution around the stream's gap
// (its mean), with a variance. Added with the stream's
// NormalDistributionTimingModifierAdd, which replaces the stream's timing
// modifier of either kind.
//
// Every change sends "Stream.SetNormalDistributionModifier" [stream remote
// id, variance] (INT64); the variance is kept once the server accepted it and
// never fetched. Default 10000000. Releasing the modifier sends nothing.

#include <cstdint>
#include <memory>

#include "api/core/Proxy.h"
#include "api/core/ServerValue.h"
#include "api/stream/Modifier.h"

namespace API {

class NormalDistributionTimingModifier : public AbstractModifier,
                                         public proxy::Proxiable<NormalDistributionTimingModifier> {
public:
    /// Sends "Stream.SetNormalDistributionModifier" with the default variance 10000000.
    explicit NormalDistributionTimingModifier(Stream& stream);
    ~NormalDistributionTimingModifier() override;

    /// Registers "Variance".
    bool Initialize() override;
    bool Finalize() override;

    /// The variance of the gaps (10000000 by default).
    std::int64_t VarianceGet() const;
    /// Sets the variance of the gaps on the server, unchecked; kept once the
    /// server accepted it.
    void VarianceSet(std::int64_t variance);

private:
    struct Impl {
        ServerValue<std::int64_t> variance{10000000};
    };
    std::unique_ptr<Impl> fImpl;
};

}  // namespace API
