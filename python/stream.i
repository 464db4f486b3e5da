/* Transmit streams of test ports, their frames and run-time status. Built by
 * their owners (the port's TxStreamAdd, the stream's FrameAdd and
 * StatusGet) and released by them; scripts never construct them. */

%{
#include "api/stream/AbstractStream.h"
#include "api/stream/Frame.h"
#include "api/stream/FrameTag.h"
#include "api/stream/FrameTagConversions.h"
#include "api/stream/FrameTagFormat.h"
#include "api/stream/FrameTagMetrics.h"
#include "api/stream/FrameTagTx.h"
#include "api/stream/Modifier.h"
#include "api/stream/MultipleBurstModifier.h"
#include "api/stream/NormalDistributionTimingModifier.h"
#include "api/stream/FrameFieldModifier.h"
#include "api/stream/FrameFieldModifierIncremental.h"
#include "api/stream/FrameFieldModifierRandom.h"
#include "api/stream/FrameSizeModifier.h"
#include "api/stream/FrameSizeModifierGrowing.h"
#include "api/stream/FrameSizeModifierRandom.h"
#include "api/stream/SizeModifier.h"
#include "api/stream/Stream.h"
#include "api/stream/StreamGrowingSizeModifier.h"
#include "api/stream/StreamRandomSizeModifier.h"
#include "api/stream/StreamRuntimeStatus.h"
%}

/* Help texts of this area's classes: what each stands for, the call that
 * makes it, its main operations. */
%feature("docstring") API::AbstractStream
"The base of the transmit streams of test ports (`Stream`, made by
`LoadspringPort.TxStreamAdd`) and of endpoint devices (`StreamMobile`, made by
`Roamlet.TxStreamAdd`): frame count, gap and initial wait (nanoseconds), and
the results.";
%feature("docstring") API::Stream
"A transmit stream of a test port, made by `LoadspringPort.TxStreamAdd`. Give
it frames (`Stream.FrameAdd`), a frame count and gap
(`Stream.NumberOfFramesSet`, `Stream.InterFrameGapSet`, in nanoseconds), then
Start it; `Stream.ResultGet` and `Stream.ResultHistoryGet` give what it sent,
`Stream.StatusGet` its run-time status. Timing and size modifiers change how
it sends.";
%feature("docstring") API::StreamRuntimeStatus
"The run-time status of a stream, made by `Stream.StatusGet`: whether it
transmits (StreamRuntimeStatus_transmit_status_...), and its error status and
source. Refresh() reads it anew.";
%feature("docstring") API::Frame
"A frame of a transmit stream, made by `Stream.FrameAdd`: its bytes
(`Frame.BytesSet`), the automatic checksums and lengths, its time and sequence
tags (`Frame.FrameTagTimeGet`, `Frame.FrameTagSequenceGet`), field and size
modifiers, and its results (`Frame.ResultGet`).";
%feature("docstring") API::FrameTag
"The base of the frame tags: a frame's transmit tag (`FrameTagTx`, made by
`Frame.FrameTagTimeGet`) and a receiver's tag (`FrameTagRx`, made by
`TaggedRx.FrameTagGet`). Its format (`FrameTag.FormatGet`), metrics
(`FrameTag.MetricsGet`) and position.";
%feature("docstring") API::FrameTagTx
"The time or sequence tag of a frame, made by `Frame.FrameTagTimeGet` or
`Frame.FrameTagSequenceGet`: `FrameTagTx.Enable` writes the tag into the
frames; its position is automatic unless set.";
%feature("docstring") API::FrameTagFormat
"The format of a frame tag, made by `FrameTag.FormatGet`: the tag type and its
time stamp or sequence number format.";
%feature("docstring") API::FrameTagMetrics
"The length and alignment of a frame tag, made by `FrameTag.MetricsGet`.";
%feature("docstring") API::FrameFieldModifier
"The base of the field modifiers of a frame (`FrameFieldModifierIncremental`,
made by `Frame.ModifierFieldIncrementalAdd`; `FrameFieldModifierRandom`, made
by `Frame.ModifierFieldRandomAdd`): which bytes of the frame change (offset
and length).";
%feature("docstring") API::FrameFieldModifierIncremental
"A field of a frame that counts up from frame to frame, made by
`Frame.ModifierFieldIncrementalAdd`: initial value, minimum, maximum and step.";
%feature("docstring") API::FrameFieldModifierRandom
"A field of a frame that takes random values, made by
`Frame.ModifierFieldRandomAdd`: minimum and maximum.";
%feature("docstring") API::FrameSizeModifier
"The base of the size modifiers of a frame, handed out by
`Frame.ModifierSizeGet`; the kinds are made by `Frame.ModifierSizeGrowingSet`
and `Frame.ModifierSizeRandomSet`. Its results: `FrameSizeModifier.ResultGet`.";
%feature("docstring") API::FrameSizeModifierGrowing
"A frame size that grows from frame to frame, made by
`Frame.ModifierSizeGrowingSet`: minimum, maximum, step and iterations.";
%feature("docstring") API::FrameSizeModifierRandom
"A random frame size, made by `Frame.ModifierSizeRandomSet`: minimum and
maximum, in bytes.";
%feature("docstring") API::AbstractModifier
"The base of a stream's modifiers, handed out by `Stream.ModifierTimingGet` and
`Stream.ModifierFrameGet` as their own classes.";
%feature("docstring") API::MultipleBurstModifier
"Sends a stream's frames in bursts, made by `Stream.MultipleBurstModifierAdd`:
burst size and the gap between bursts (nanoseconds).";
%feature("docstring") API::NormalDistributionTimingModifier
"Varies a stream's gaps with a normal distribution, made by
`Stream.NormalDistributionTimingModifierAdd`: its variance.";
%feature("docstring") API::SizeModifier
"The base of a stream's size modifiers (`StreamGrowingSizeModifier`, made by
`Stream.GrowingSizeModifierAdd`; `StreamRandomSizeModifier`, made by
`Stream.RandomSizeModifierAdd`).";
%feature("docstring") API::StreamGrowingSizeModifier
"Frame sizes of a stream that grow, made by `Stream.GrowingSizeModifierAdd`:
minimum, maximum, step and iterations.";
%feature("docstring") API::StreamRandomSizeModifier
"Random frame sizes of a stream, made by `Stream.RandomSizeModifierAdd`:
minimum and maximum, in bytes.";

/* Object lists of this area. */
%ls_object_list(StreamList, API::Stream)
%ls_object_list(FrameList, API::Frame)
%ls_object_list(FrameModifierFieldIncrementalList, API::FrameFieldModifierIncremental)
%ls_object_list(FrameModifierFieldRandomList, API::FrameFieldModifierRandom)

/* The stream's port is the native callers' business; the owners of frames
 * and modifiers are the scripts' too (one wrapper each: the read-only form
 * is left out). */
%ignore API::Stream::PortGet;
%ignore API::Frame::StreamGet() const;
%ignore API::AbstractModifier::GetLoadspringStream() const;
%ignore API::AbstractModifier::TypeGet;
/* Frame tag values: the enumerations reach scripts as constants only, the
 * text conversions and the wire values stay native. */
%ignore API::ConvertFrameTagTypeToString;
%ignore API::ConvertTimeStampFormatToString;
%ignore API::ConvertSequenceNumberFormatToString;
%ignore API::ConvertFrameTagTypeFromString;
%ignore API::ConvertTimeStampFormatFromString;
%ignore API::ConvertSequenceNumberFormatFromString;
%ignore API::ConvertFrameTagTypeToPacket;
%ignore API::ConvertFrameTagTypeFromPacket;
%ignore API::FrameTagFormat::GetPacketTagFormat;
%ignore API::FrameTagMetrics::GetPacketTagMetrics;
/* Frame tags: the raw values and the ways to the frame or receiver are native. */
%ignore API::FrameTag::GetFormat;
%ignore API::FrameTag::GetMetrics;
%ignore API::FrameTagTx::GetFormat;
%ignore API::FrameTagTx::GetMetrics;
%ignore API::FrameTagTx::Impl;
%ignore API::FrameTagTx::FrameTagTx;
/* The tag a metrics object belongs to, as its own class: a frame's tag here,
 * a receiver's tag (FrameTagRx) of the receive area. */
%typemap(out, noblock=1) API::FrameTag * {
  if (API::FrameTagTx *tx = dynamic_cast<API::FrameTagTx *>($1)) {
    %set_output(LsNewPointerObj(tx, $descriptor(API::FrameTagTx *), $owner | %newpointer_flags));
  } else if (API::FrameTagRx *rx = dynamic_cast<API::FrameTagRx *>($1)) {
    %set_output(LsNewPointerObj(rx, $descriptor(API::FrameTagRx *), $owner | %newpointer_flags));
  } else {
    %set_output(LsNewPointerObj($1, $descriptor, $owner | %newpointer_flags));
  }
}

/* A stream modifier reaches scripts as its own class (None for an empty size slot). */
%typemap(out, noblock=1) API::AbstractModifier * {
  if (API::MultipleBurstModifier *burst = dynamic_cast<API::MultipleBurstModifier *>($1)) {
    $result = LsNewPointerObj(burst, $descriptor(API::MultipleBurstModifier *), $owner);
  } else if (API::NormalDistributionTimingModifier *normal = dynamic_cast<API::NormalDistributionTimingModifier *>($1)) {
    $result = LsNewPointerObj(normal, $descriptor(API::NormalDistributionTimingModifier *), $owner);
  } else if (API::StreamGrowingSizeModifier *growing = dynamic_cast<API::StreamGrowingSizeModifier *>($1)) {
    $result = LsNewPointerObj(growing, $descriptor(API::StreamGrowingSizeModifier *), $owner);
  } else if (API::StreamRandomSizeModifier *random = dynamic_cast<API::StreamRandomSizeModifier *>($1)) {
    $result = LsNewPointerObj(random, $descriptor(API::StreamRandomSizeModifier *), $owner);
  } else {
    $result = LsNewPointerObj($1, $descriptor, $owner);
  }
}
%ignore API::Frame::ModifierFieldGet;
%ignore API::FrameSizeModifier::checkSize;
%ignore API::SizeModifier::checkSize;
/* Native callers only: scripts re-commit the growing values alone. */
%ignore API::StreamRandomSizeModifier::ReCommitValues;
/* The size defaults join the module constants in their ordered table, not here. */
%ignore API::FrameSizeModifier::DEFAULT_MIN_SIZE;
%ignore API::FrameSizeModifier::DEFAULT_MAX_SIZE;
%ignore API::FrameSizeModifierGrowing::DEFAULT_STEP_SIZE;
%ignore API::FrameSizeModifierGrowing::DEFAULT_ITERATION;

/* The port's operations for this area's rows are declared by the port's
 * table of lists (a macro, which carries no comments); their help texts. */
%feature("docstring") API::LoadspringPort::TxStreamAdd
"Adds a transmit stream to the port, created on the server: 100 frames, 10 ms
(10000000 ns) apart, no initial wait, no frames yet.";
%feature("docstring") API::LoadspringPort::TxStreamGet
"The port's transmit streams, in the order they were added.";
%feature("docstring") API::LoadspringPort::TxStreamRemove
"Releases the stream (destroyed on the server without waiting for the answer);
a stream of another port is ignored. The other streams keep their order.";

%include "api/stream/AbstractStream.h"
/* The held size modifier as its own class (None when none is held). */
%typemap(out, noblock=1) API::FrameSizeModifier * {
  if (API::FrameSizeModifierGrowing *growing = dynamic_cast<API::FrameSizeModifierGrowing *>($1)) {
    %set_output(LsNewPointerObj(growing, $descriptor(API::FrameSizeModifierGrowing *), $owner | %newpointer_flags));
  } else if (API::FrameSizeModifierRandom *random = dynamic_cast<API::FrameSizeModifierRandom *>($1)) {
    %set_output(LsNewPointerObj(random, $descriptor(API::FrameSizeModifierRandom *), $owner | %newpointer_flags));
  } else {
    %set_output(LsNewPointerObj($1, $descriptor, $owner | %newpointer_flags));
  }
}

%include "api/stream/FrameFieldModifier.h"
%include "api/stream/FrameFieldModifierIncremental.h"
%include "api/stream/FrameFieldModifierRandom.h"
%include "api/stream/FrameSizeModifier.h"
%include "api/stream/FrameSizeModifierGrowing.h"
%include "api/stream/FrameSizeModifierRandom.h"
%include "api/stream/FrameTagConversions.h"
%include "api/stream/FrameTag.h"
%include "api/stream/FrameTagTx.h"
%include "api/stream/Frame.h"
%include "api/stream/FrameTagFormat.h"
%include "api/stream/FrameTagMetrics.h"
%include "api/stream/Modifier.h"
%include "api/stream/MultipleBurstModifier.h"
%include "api/stream/NormalDistributionTimingModifier.h"
/* The members both stream-level size modifiers declare with
 * LS_STREAM_SIZE_MODIFIER_MEMBERS (a macro, which carries no comments): their
 * help texts from one row per kind, with the values it writes and its kind. */
%define %ls_stream_size_modifier_docs(Class, Values, Kind)
%feature("docstring") API::Class::MinimumGet
"The smallest frame size in bytes, without the frame check sequence (60 by default).";
%feature("docstring") API::Class::MinimumSet
"Sets the smallest frame size in bytes and writes " Values " into every frame of the
stream. Below 60 raises FrameTooSmall, above the port's maximum MDL (a negative size and
one beyond 32 bits included) FrameSizeExceedsMDL, a size within that maximum but beyond
2147483647 OutOfRange; nothing is kept or sent to the frames then.
The frames' servers refuse a minimum above the maximum (ConfigError); the frames before
the refusing one keep the new values, and so does this modifier.";
%feature("docstring") API::Class::MaximumGet "The largest frame size in bytes (1514 by default).";
%feature("docstring") API::Class::MaximumSet
"Sets the largest frame size in bytes (at most the port's maximum MDL) and writes " Values "
into every frame of the stream; refused as MinimumSet.";
%feature("docstring") API::Class::ReCommitValues
"Writes " Values " into one frame's " Kind " size modifier, giving the frame one first
when it has none; for frames added after the modifier or its last change.";
%enddef
%ls_stream_size_modifier_docs(StreamGrowingSizeModifier, "all four values", "growing")
%ls_stream_size_modifier_docs(StreamRandomSizeModifier, "both values", "random")

%include "api/stream/SizeModifier.h"
%include "api/stream/StreamGrowingSizeModifier.h"
%include "api/stream/StreamRandomSizeModifier.h"
%include "api/stream/Stream.h"
%include "api/stream/StreamRuntimeStatus.h"
