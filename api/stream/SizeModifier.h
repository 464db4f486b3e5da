#pragma once
// The base of the stream-level size modifiers (StreamGrowingSizeModifier,
// StreamRandomSizeModifier), the older way of varying the frame sizes of a
// whole stream; the frames' own size modifiers (Frame::ModifierSizeGrowingSet,
// ModifierSizeRandomSet) replace them. A stream-level size modifier has no
// server object: it keeps its values on the client and writes them into the
// size modifier of the same kind of every frame the stream holds.

#include <cstdint>
#include <memory>
#include <string>

#include "api/stream/Modifier.h"

// What the two kinds declare alike, last in the class body, in its public
// section (it leaves the private one open); defined by LS_STREAM_SIZE_MODIFIER
// (api/stream/StreamSizeValues.h), the help texts in python/stream.i:
//   Class(stream)       checks the kind's defaults against the port and
//                       writes them into every frame of the stream
//   Initialize()        registers one attribute per value ("Minimum", ...)
//   Finalize()          sends nothing: the frames keep their size modifiers
//   MinimumGet/Set, MaximumGet/Set   the sizes in bytes (60 and 1514 at
//                       first); a setter checks the sizes, keeps them and
//                       writes all the kind's values into every frame
//   ReCommitValues(frame)  writes the values into one frame's modifier of the
//                       kind, giving the frame one first when it has none
#define LS_STREAM_SIZE_MODIFIER_MEMBERS(Class) \
    explicit Class(Stream& stream);            \
    ~Class() override;                         \
    bool Initialize() override;                \
    bool Finalize() override;                  \
    std::int64_t MinimumGet() const;           \
    void MinimumSet(std::int64_t minimum);     \
    std::int64_t MaximumGet() const;           \
    void MaximumSet(std::int64_t maximum);     \
    void ReCommitValues(Frame& frame);         \
                                               \
private:                                       \
    class Impl;                                \
    std::unique_ptr<Impl> fImpl;

namespace API {

class SizeModifier : public AbstractModifier {
public:
    ~SizeModifier() override;

    bool Initialize() override;
    bool Finalize() override;

    /// Raises ConfigError "Frame too small: ..." for a size below 60 and
    /// ConfigError "Frame size exceeds MDL of ..." above the port's maximum MDL
    /// (asked of the server on each check); a negative setting arrives here as
    /// a very large size.
    void checkSize(std::uint64_t size) const;

protected:
    SizeModifier(Stream& stream, const std::string& typeName, ModifierType kind);
};

}  // namespace API
