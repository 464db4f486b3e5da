#pragma once
// A stream's timing in bursts: `BurstSize` frames at the stream's gap, then
// the inter-burst gap from the last frame of one burst to the first of the
// next. Added with the stream's MultipleBurstModifierAdd, which replaces the
// stream's timing modifier of either kind.
//
// Every change sends the whole setting, "Stream.SetMultipleBurstModifier"
// [stream remote id, inter-burst gap, burst size] (INT64 each); values are
// kept once the server accepted them and never fetched. Defaults: one second,
// 100 frames. Releasing the modifier sends nothing: the server keeps the last
// setting.

#include <cstdint>
#include <memory>

#include "api/core/Proxy.h"
#include "api/core/ServerValue.h"
#include "api/stream/Modifier.h"

namespace API {

class MultipleBurstModifier : public AbstractModifier, public proxy::Proxiable<MultipleBurstModifier> {
public:
    /// Sends "Stream.SetMultipleBurstModifier" with the defaults (1000000000 ns, 100 frames).
    explicit MultipleBurstModifier(Stream& stream);
    ~MultipleBurstModifier() override;

    /// Registers "BurstSize" and "InterBurstGap".
    bool Initialize() override;
    bool Finalize() override;

    /// The number of frames in one burst (100 by default).
    std::int64_t BurstSizeGet() const;
    /// Sets the burst size on the server (sent with the kept inter-burst gap);
    /// kept once the server accepted it.
    void BurstSizeSet(std::int64_t burstSize);
    /// The gap from the last frame of a burst to the first of the next, in
    /// nanoseconds (1000000000, one second, by default).
    std::int64_t InterBurstGapGet() const;
    /// Sets the inter-burst gap in nanoseconds on the server (sent with the
    /// kept burst size); kept once the server accepted it.
    void InterBurstGapSet(std::int64_t interBurstGap);

private:
    void send(std::int64_t interBurstGap, std::int64_t burstSize);

    struct Impl {
        ServerValue<std::int64_t> interBurstGap{1000000000};
        ServerValue<std::int64_t> burstSize{100};
    };
    std::unique_ptr<Impl> fImpl;
};

}  // namespace API
