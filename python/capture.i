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
#include "api/capture/InterfaceMonitor.h"
#include "api/capture/InterfaceMonitorResultData.h"
#include "api/capture/InterfaceMonitorResultHistory.h"
#include "api/capture/InterfaceMonitorResultSnapshot.h"
%}

/* Help texts of this area's classes: what each stands for, the call that
 * makes it, its main operations. */
%feature("docstring") API::Capture
"The base of the captures of a test port (`CaptureRawPacket`, made by
`LoadspringPort.RxCaptureBasicAdd`): Start, Stop and the captured frames
(`Capture.ResultGet`).";
%feature("docstring") API::CaptureRawPacket
"A capture of the frames a test port receives, made by
`LoadspringPort.RxCaptureBasicAdd`: a filter (`CaptureRawPacket.FilterSet`),
Start and Stop, and the captured frames (`CaptureRawPacket.ResultGet`).";
%feature("docstring") API::CaptureResultSnapshot
"What a capture holds, made by `CaptureRawPacket.ResultGet`: counts and state,
the frames (`CaptureResultSnapshot.FramesGet`) and saving them as a pcap file
(`CaptureResultSnapshot.PcapSave`).";
%feature("docstring") API::CapturedFrame
"One captured frame, made by `CaptureResultSnapshot.FramesGet`: its time stamp
(nanoseconds), length and bytes.";
%feature("docstring") API::CapturedHTTPData
"The data an HTTP client captured, made by `HTTPClient.CaptureGet`: its size,
the bytes (`CapturedHTTPData.HttpBytesGet`) and saving them to a file.";
%feature("docstring") API::PacketDump
"A packet dump of a test interface on the server, made by
`LoadspringInterface.PacketDumpCreate` or `LoadspringServer.PacketDumpCreate`:
a filter and snapshot length, Start and Stop, the file's name and size.";
%feature("docstring") API::InterfaceMonitor
"The receive and transmit counters of a test interface, made by
`LoadspringInterface.InterfaceMonitorCreate` or
`LoadspringServer.InterfaceMonitorCreate`: filters, Start and Stop, and the
counters (`InterfaceMonitor.ResultGet`, `InterfaceMonitor.ResultHistoryGet`).";
%feature("docstring") API::InterfaceMonitorResultSnapshot
"The latest counters of an interface monitor, made by
`InterfaceMonitor.ResultGet`: frames and bytes received and sent, first and
last times, sizes.";
%feature("docstring") API::InterfaceMonitorResultData
"One sample of an interface monitor's history, handed out by
`InterfaceMonitorResultHistory.CumulativeGet` and its kin; it never changes.";
%feature("docstring") API::InterfaceMonitorResultHistory
"The samples of an interface monitor over time, made by
`InterfaceMonitor.ResultHistoryGet`: cumulative and interval entries, oldest
first (CumulativeGet, IntervalGet, ...ByIndex, ...ByTime, ...LatestGet).";

/* Object lists of this area. */
%ls_object_list(CaptureRawPacketList, API::CaptureRawPacket)
%ls_object_list(CapturedFrameList, API::CapturedFrame)
%ls_object_list(InterfaceMonitorResultDataList, API::InterfaceMonitorResultData)

/* The batched refresh's command type is the snapshot's own business. */
%ignore API::CaptureResultSnapshot::Command;

/* The port's operations for this area's rows are declared by the port's
 * table of lists (a macro, which carries no comments); their help texts. */
%feature("docstring") API::LoadspringPort::RxCaptureBasicAdd
"Adds a raw packet capture to the port, created on the server and given the
empty filter, which takes every frame the port receives once the capture is
started.";
%feature("docstring") API::LoadspringPort::RxCaptureBasicGet
"The port's raw packet captures, in the order they were added.";
%feature("docstring") API::LoadspringPort::RxCaptureBasicRemove
"Releases the capture: its snapshot clears the server's recording, then the
capture is destroyed on the server without waiting for the answer; a capture of
another port is ignored. The other captures keep their order. Captures go
first when the port is released.";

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
%ignore API::kPacketDumpStopPartTimeout;
%ignore API::Detail::SetPacketDumpStopPartTimeoutForTesting;
%ignore API::PacketDump::ServerGet;
%ignore API::PacketDump::GetLoadspringInterface;

%feature("docstring") API::PacketDump::Start
"Creates or truncates the file, starts the server's dump and a thread that
appends the dump to the file, part by part, unchanged. Does nothing while a
download runs. A file that cannot be opened raises ConfigError
\"Invalid argument: Could not open <fileName>\" and sends nothing.";
%feature("docstring") API::PacketDump::Stop
"Stops the server's dump (without waiting for the answer) and waits for the
download thread to finish the part in hand (at most one part, or the rest
of a one-second pause); a part that has not come within 10 seconds of the
stop is given up. When the download had ended by itself (a failed part or
write, or a part given up, logged at ERROR), Stop raises that error, once.";
%feature("docstring") API::PacketDump::FilterSet
"Sets the BPF filter of the dump on the server; kept once the server accepted
it.";
%feature("docstring") API::PacketDump::FilterGet
"The filter the server accepted last; asks nothing.";
%feature("docstring") API::PacketDump::SnapshotLengthSet
"Sets the most bytes kept per packet on the server; kept once the server
accepted it.";
%feature("docstring") API::PacketDump::SnapshotLengthGet
"The snapshot length the server accepted last; asks nothing.";
%feature("docstring") API::PacketDump::FileNameGet
"The file of the last successful Start; empty before the first.";
%feature("docstring") API::PacketDump::FileSizeGet
"The bytes written by the running download, else by the last one.";

%include "api/capture/PacketDump.h"

/* The HTTP data an HTTP client captured (its CaptureGet). The bytes come to
 * scripts as `bytes`, zero bytes included; the handle goes stale when the
 * client fetches newer data or goes. */
%{
#include "api/capture/CapturedHTTPData.h"
%}

%typemap(out) const std::string &HttpBytesGet {
  $result = PyBytes_FromStringAndSize($1->data(), static_cast<Py_ssize_t>($1->size()));
}
%include "api/capture/CapturedHTTPData.h"
/* Interface monitors of test interfaces (the interface's or the server's
 * InterfaceMonitorCreate) and their results. What the monitor shares with its
 * history and hands its interface stays on the C++ side. */
%ignore API::InterfaceMonitor::SamplingGet;
%ignore API::InterfaceMonitor::GetLoadspringInterface;
%include "api/capture/InterfaceMonitor.h"

/* The counters of a monitor's results; a counter the server left out reads 0. */
%define %ls_interface_monitor_getters
  /** When the counters were taken, in nanoseconds since the epoch. */
  long long TimestampGet() const;
  /** The sampling interval, in nanoseconds. */
  long long IntervalDurationGet() const;
  /** The frames the interface received that matched the receive filter. */
  long long RxPacketCountGet() const;
  /** The bytes of those frames. */
  long long RxByteCountGet() const;
  /** When the first of them arrived, in nanoseconds since the epoch. */
  long long RxTimestampFirstGet() const;
  /** When the last of them arrived, in nanoseconds since the epoch. */
  long long RxTimestampLastGet() const;
  /** The smallest of them, in bytes (the low 32 bits of the server's value). */
  int RxFramesizeMinimumGet() const;
  /** The largest of them, in bytes (the low 32 bits of the server's value). */
  int RxFramesizeMaximumGet() const;
  /** The frames the interface sent that matched the transmit filter. */
  long long TxPacketCountGet() const;
  /** The bytes of those frames. */
  long long TxByteCountGet() const;
  /** When the first of them left, in nanoseconds since the epoch. */
  long long TxTimestampFirstGet() const;
  /** When the last of them left, in nanoseconds since the epoch. */
  long long TxTimestampLastGet() const;
  /** The smallest of them, in bytes (the low 32 bits of the server's value). */
  int TxFramesizeMinimumGet() const;
  /** The largest of them, in bytes (the low 32 bits of the server's value). */
  int TxFramesizeMaximumGet() const;
%enddef

namespace API {
class InterfaceMonitorResultSnapshot : public AbstractRefreshableResult {
public:
  %ls_interface_monitor_getters
  /** The server time of the last report, in nanoseconds since the epoch (0
   *  after the monitor's Start or ResultClear). */
  long long RefreshTimestampGet() const;
};
class InterfaceMonitorResultData : public AbstractObject {
public:
  %ls_interface_monitor_getters
};
class InterfaceMonitorResultHistory : public AbstractRefreshableResult {
public:
  /** The monitor's sampling interval, in nanoseconds (asked once, shared with the monitor). */
  long long SamplingIntervalDurationGet() const;
  /** Sets the sampling interval, in nanoseconds; a refusal raises. The entries stay. */
  void SamplingIntervalDurationSet(long long duration);
  /** How many intervals the server keeps (asked once, shared with the monitor). */
  long long SamplingBufferLengthGet() const;
  /** Sets how many intervals the server keeps; a refusal raises. */
  void SamplingBufferLengthSet(long long length);
  /** The cumulative entries, oldest first. */
  std::vector<InterfaceMonitorResultData*> CumulativeGet() const;
  /** The cumulative entry at `index` (0 is the oldest); OutOfRange when there is none. */
  InterfaceMonitorResultData* CumulativeGetByIndex(std::uint32_t index) const;
  /** The first cumulative entry of exactly that timestamp (nanoseconds); OutOfRange when there is none. */
  InterfaceMonitorResultData* CumulativeGetByTime(long long timestamp) const;
  /** The newest cumulative entry; OutOfRange when the list is empty. */
  InterfaceMonitorResultData* CumulativeLatestGet() const;
  /** The number of cumulative entries. */
  std::size_t CumulativeLengthGet() const;
  /** The interval entries, oldest first; the last one may still be running. */
  std::vector<InterfaceMonitorResultData*> IntervalGet() const;
  /** The interval entry at `index` (0 is the oldest); OutOfRange when there is none. */
  InterfaceMonitorResultData* IntervalGetByIndex(std::uint32_t index) const;
  /** The first interval entry of exactly that timestamp (nanoseconds); OutOfRange when there is none. */
  InterfaceMonitorResultData* IntervalGetByTime(long long timestamp) const;
  /** The newest interval entry; OutOfRange when the list is empty. */
  InterfaceMonitorResultData* IntervalLatestGet() const;
  /** The number of interval entries. */
  std::size_t IntervalLengthGet() const;
  /** The server time of the last reply merged, in nanoseconds. */
  long long RefreshTimestampGet() const;
  /** Releases every entry on the client side; sends nothing; the refresh timestamp stays. */
  void Clear();
};
}
