/* Captures of test ports: the capture interface (Capture), the raw packet
 * capture, its result snapshot and the captured frames. Built by their
 * owners (the port's RxCaptureBasicAdd, the capture's ResultGet, the
 * snapshot's downloads); scripts never construct them. A frame's handle
 * goes stale when the snapshot lets the frame go (Clear, or the capture's
 * Start), and then raises ReferenceError. */

%{
#include "api/capture/Capture.h"
#include "api/capture/CaptureRawPacket.h"
#include "api/capture/CaptureResultSnapshot.h"
#include "api/capture/CapturedFrame.h"
%}

/* The batched refresh's command type is the snapshot's own business. */
%ignore API::CaptureResultSnapshot::Command;

/* The doc comments of the headers are the help texts. */
%include "api/capture/Capture.h"
%include "api/capture/CaptureRawPacket.h"
%include "api/capture/CaptureResultSnapshot.h"
%include "api/capture/CapturedFrame.h"
