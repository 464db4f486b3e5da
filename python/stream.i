/* Transmit streams of test ports, their frames and run-time status. Built by
 * their owners (the port's TxStreamAdd, the stream's FrameAdd and
 * StatusGet) and released by them; scripts never construct them. */

%{
#include "api/stream/AbstractStream.h"
#include "api/stream/Frame.h"
#include "api/stream/FrameFieldModifier.h"
#include "api/stream/FrameFieldModifierIncremental.h"
#include "api/stream/FrameFieldModifierRandom.h"
#include "api/stream/Stream.h"
#include "api/stream/StreamRuntimeStatus.h"
%}

/* The owners are the native callers' business. */
%ignore API::Stream::PortGet;
%ignore API::Frame::StreamGet;
%ignore API::Frame::ModifierFieldGet;
%ignore API::FrameFieldModifier::FrameGet;

%include "api/stream/AbstractStream.h"
%include "api/stream/FrameFieldModifier.h"
%include "api/stream/FrameFieldModifierIncremental.h"
%include "api/stream/FrameFieldModifierRandom.h"
%include "api/stream/Frame.h"
%include "api/stream/Stream.h"
%include "api/stream/StreamRuntimeStatus.h"
