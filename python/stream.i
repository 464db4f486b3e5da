/* Transmit streams of test ports. Built by their port (TxStreamAdd) and
 * released by it (TxStreamRemove, or with the port); scripts never
 * construct them. */

%{
#include "api/stream/AbstractStream.h"
#include "api/stream/Stream.h"
#include "api/stream/StreamRuntimeStatus.h"
%}

/* The owning port is the native callers' business. */
%ignore API::Stream::PortGet;

%include "api/stream/AbstractStream.h"
%include "api/stream/Stream.h"
%include "api/stream/StreamRuntimeStatus.h"
