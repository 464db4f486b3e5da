#pragma once
// What both kinds of frame field modifier share: the server's modifier
// (client and remote id) with the values the server reported or accepted.
// Not part of the public API.
//
// AddTo<AddCommand>(frame, readBack) checks the server's command list (a
// server without field modifiers: API::UnsupportedFeature "Frame Field
// Modifiers", nothing sent), adds the modifier and runs `readBack`; when a
// read-back fails, "FrameModifier.DestroyFieldModifier" goes out without
// waiting before the error propagates. Destroying a link sends the same
// command the same way, so a modifier's server side ends exactly once.

#include <cstdint>
#include <memory>

#include "api/core/Exceptions.h"
#include "rpc/ClientObject.h"
#include "types/FrameModifierCommands.h"

namespace API {

class Frame;

namespace Detail {

class FieldModifierLink : public Morvanta::RPC::ClientObject<FieldModifierLink> {
public:
    using ClientObject::ClientObject;
    ~FieldModifierLink() override { SendNoWait<Morvanta::Communication::FrameModifier::DestroyFieldModifier>(); }

    template <class Add, class ReadBack>
    static std::unique_ptr<FieldModifierLink> AddTo(const Morvanta::RPC::AbstractClientObject& frame,
                                                    ReadBack readBack) {
        if (!frame.HasCommand<Add>()) throw UnsupportedFeature("Frame Field Modifiers");
        // Owned from the add on: a failing read-back destroys the server's modifier.
        auto link = std::make_unique<FieldModifierLink>(frame.getClient(), frame.Send<Add>());
        readBack(*link);
        return link;
    }

    // The offset and length kept once the server accepted them.
    void SetOffset(std::int32_t value);
    void SetLength(std::int32_t value);
    // Minimum and maximum as the server has them now (the initial value
    // first when `withInitial`), each stored as soon as it arrived.
    void ReadRange(bool withInitial);
    // Offset and length as the server has them now.
    void ReadField();

    std::int32_t offset = 0;
    std::int32_t length = 0;
    std::int64_t initial = 0;
    std::int64_t minimum = 0;
    std::int64_t maximum = 0;
    std::int64_t step = 0;
};

}  // namespace Detail
}  // namespace API
