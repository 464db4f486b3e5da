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

/* Packet dumps of test interfaces, made by the interface's (or the
 * server's) PacketDumpCreate. The download thread never calls into Python. */
%{
#include "api/capture/PacketDump.h"
%}

/* Native only. */
%ignore API::PacketDump::ServerGet;
%ignore API::PacketDump::GetLoadspringInterface;

%feature("docstring") API::PacketDump::Start
"Start(fileName): creates or truncates the file, starts the server's dump
(\"PacketDump.Start\") and a thread that appends the dump to the file, part by
part, unchanged. Does nothing while a download runs. A file that cannot be
opened raises ConfigError \"Could not open <fileName>\" and sends nothing.";
%feature("docstring") API::PacketDump::Stop
"Stop(): stops the server's dump (\"PacketDump.Stop\", not awaited) and waits for
the download thread to finish the part in hand (at most one part, or the rest
of a one-second pause). When the download had ended by itself (a failed part
or write, logged at ERROR), Stop raises that error, once.";
%feature("docstring") API::PacketDump::FilterSet
"FilterSet(filter): the BPF filter of the dump (\"PacketDump.SetFilter\"); kept
once the server accepted it.";
%feature("docstring") API::PacketDump::FilterGet
"FilterGet() -> str: the filter the server accepted last; asks nothing.";
%feature("docstring") API::PacketDump::SnapshotLengthSet
"SnapshotLengthSet(length): the most bytes kept per packet
(\"PacketDump.SetSnapshotLength\"); kept once the server accepted it.";
%feature("docstring") API::PacketDump::SnapshotLengthGet
"SnapshotLengthGet() -> int: the snapshot length the server accepted last; asks nothing.";
%feature("docstring") API::PacketDump::FileNameGet
"FileNameGet() -> str: the file of the last successful Start; empty before the first.";
%feature("docstring") API::PacketDump::FileSizeGet
"FileSizeGet() -> int: the bytes written by the running download, else by the last one.";

%include "api/capture/PacketDump.h"
