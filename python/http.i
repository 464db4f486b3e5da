/* HTTP clients and servers of ports, with the HTTP request method, status
 * and type, and the session informations of their requests. Built by their
 * owners (the port's ProtocolHttpClientAdd and ProtocolHttpServerAdd, the
 * client's and the server's HttpSessionInfoGet) and released by them; scripts
 * never construct them. */

%{
#include "api/http/HTTPClient.h"
#include "api/http/HTTPSessionInfo.h"
#include "api/http/HTTPRequestMethod.h"
#include "api/http/HTTPRequestStatus.h"
#include "api/http/HTTPRequestType.h"
#include "api/http/HTTPServer.h"
#include "api/http/HTTPMultiClient.h"
#include "api/http/HTTPMultiClientStatus.h"
#include "api/http/HTTPMultiServer.h"
#include "api/http/HTTPMultiCounters.h"
#include "api/http/HTTPMultiResults.h"
%}

/* Help texts of this area's classes: what each stands for, the call that
 * makes it, its main operations. */
%feature("docstring") API::HTTPClient
"An HTTP client of a test port, made by `LoadspringPort.ProtocolHttpClientAdd`:
set the request (method, size or duration, URI, server address and port),
start it (`HTTPClient.RequestStart`), wait for it
(`HTTPClient.WaitUntilFinished`) and read its session
(`HTTPClient.HttpSessionInfoGet`) and results (`HTTPClient.ResultGet`).";
%feature("docstring") API::HTTPServer
"An HTTP server of a test port, made by `LoadspringPort.ProtocolHttpServerAdd`:
its TCP port and TCP settings, Start and Stop, and the sessions of its clients
(`HTTPServer.HttpSessionInfoGet`).";
%feature("docstring") API::HTTPSessionInfo
"One HTTP session of a client or a server, made by
`HTTPClient.HttpSessionInfoGet` or `HTTPServer.HttpSessionInfoGet`: its role,
request and status, its TCP view (`HTTPSessionInfo.TcpSessionInfoGet`) and
results (`HTTPSessionInfo.ResultGet`).";
%feature("docstring") API::HTTPMultiClient
"A multi-session HTTP client of a test port, made by
`LoadspringPort.ProtocolHttpMultiClientAdd`: many sessions against one server,
limited by count, rate, size or duration; Start, Stop and the counters
(`HTTPMultiClient.ResultGet`, `HTTPMultiClient.ResultHistoryGet`).";
%feature("docstring") API::HTTPMultiServer
"A multi-session HTTP server of a test port, made by
`LoadspringPort.ProtocolHttpMultiServerAdd`: its TCP port and settings, Start,
Stop and the counters (`HTTPMultiServer.ResultGet`).";
%feature("docstring") API::HTTPMultiResultData
"One counter set of a multi-session history, handed out by
`HTTPMultiResultHistory.CumulativeGet` and its kin; it never changes.";
%feature("docstring") API::HTTPMultiResultSnapshot
"The latest cumulative counters of a multi-session client or server, made by
`HTTPMultiClient.ResultGet` or `HTTPMultiServer.ResultGet`.";
%feature("docstring") API::HTTPMultiResultHistory
"The cumulative and interval counter sets of a multi-session client or server,
oldest first, made by `HTTPMultiClient.ResultHistoryGet` or
`HTTPMultiServer.ResultHistoryGet`.";

/* The owner side of captured HTTP data (a base of the client) is native only. */
%warnfilter(401, 402) API::HTTPClient;

/* Object lists of this area: the port hands out its clients. */
%ls_object_list(HTTPClientList, API::HTTPClient)
%ls_object_list(HTTPServerList, API::HTTPServer)
%ls_object_list(HTTPMultiClientList, API::HTTPMultiClient)
%ls_object_list(HTTPMultiServerList, API::HTTPMultiServer)
%ls_object_list(HTTPMultiDataList, API::HTTPMultiResultData)

/* Native only: the multi-session objects' wire codes and relations. */
%ignore API::Detail::HTTPMultiClientStatusFromWire;
%ignore API::HTTPMultiClient::Impl;
%ignore API::HTTPMultiServer::Impl;
%ignore API::HTTPMultiServer::LoadspringServerGet;
%ignore API::HTTPMultiServer::LoadspringPortGet;
%ignore API::operator<<(std::ostream&, HTTPMultiClientStatus);
%ignore API::operator<<(std::ostream&, HTTPMultiServerStatus);

/* Native only: the schedule factory and the wire codes. The page request
 * schedule has no class of its own: scripts meet it as a Schedule in the
 * client's ScheduleGet(). */
%ignore API::HTTPClient::createSchedule;
%ignore API::operator<<(std::ostream&, HTTPClient::RequestStartType);
%ignore API::Detail::HTTPRequestStatusFromWire;
%ignore API::Detail::HTTPRequestTypeFromWire;
/* Native only: the session information's release through its owner and
 * what its owner hands in, the byte rate, the role's text and the
 * description plumbing. */
%ignore API::HTTPSessionInfo::Destroy;
%ignore API::HTTPSessionInfo::calculateBytesPerSecond;
%ignore API::HTTPSessionInfo::ConvertRoleToString;
%ignore API::HTTPSessionInfo::RegisterAttributes;
%ignore API::HTTPSessionInfo::Impl;
%ignore API::HTTPSessionInfo::OwnerHooks;

/* The port's operations for this area's row are declared by the port's
 * table of lists (a macro, which carries no comments); their help texts. */
%feature("docstring") API::LoadspringPort::ProtocolHttpClientAdd
"Adds an HTTP client to the port, created on the server: one request over
one TCP connection, not started, method GET.";
%feature("docstring") API::LoadspringPort::ProtocolHttpClientGet
"The port's HTTP clients, in the order they were added.";
%feature("docstring") API::LoadspringPort::ProtocolHttpClientRemove
"Releases the client: its session information, its schedules, then the
client itself are destroyed on the server, none awaited; a client of another
port is ignored.
It leaves every schedule group that held it.";
%feature("docstring") API::LoadspringPort::ProtocolHttpServerAdd
"Adds an HTTP server to the port, created on the test server and stopped;
set its TCP port (PortSet) and Start it.";
%feature("docstring") API::LoadspringPort::ProtocolHttpServerGet
"The port's HTTP servers, in the order they were added.";
%feature("docstring") API::LoadspringPort::ProtocolHttpServerRemove
"Releases the server: its session informations, then the server itself are
destroyed on the test server, none awaited; a server of another port is
ignored. The port releases its clients before its servers.";

/* The request settings the client keeps are declared from the rows of one
 * table (a macro, which carries no comments); their help texts are made from
 * the rows' phrases here. */
%include "types/HTTPClientSettings.h"
%include "api/core/SettingRows.h"

/* The value a kept setting starts with, as a script reads it (the rows give
 * it in C++). */
#define LS_HTTP_START_RequestRateLimit(X) "0"
#define LS_HTTP_START_RequestPage(X) "''"
#define LS_HTTP_START_TypeOfService(X) "0"
#define LS_HTTP_START_FlowLabel(X) "0"
#define LS_HTTP_START_Restart(X) "False"
#define LS_HTTP_START_RequestInitialTimeToWait(X) "0"
%define %ls_http_client_setting_doc(CONTEXT, NAME, METHODS, GET, SET, TYPE, WIRE, CHECK, RULE, DEFAULT, HELP)
%feature("docstring") API::HTTPClient::NAME##Set
"Sets " HELP "; sent to the server and kept once the server accepted it.";
%feature("docstring") API::HTTPClient::NAME##Get
"Returns " HELP ": the last value the server accepted (at first " LS_HTTP_START_##NAME(_) "); never asks.";
%enddef
LS_HTTP_CLIENT_REQUEST_SETTINGS(%ls_http_client_setting_doc, _)

/* The TCP, capture, latency and history sampling settings, by the rows'
 * method names and getter rules (a docstring for a name the row does not
 * make matches nothing). */
#define LS_HTTP_CLIENT_TCP_READS_AskedOnce(GET) "asked of the server once, then held; a value set is held without asking"
#define LS_HTTP_CLIENT_TCP_READS_AskedEveryTime(GET) "asked of the server on every call"
#define LS_HTTP_CLIENT_TCP_READS_AskedUntilSet(GET) "asked of the server on every call until a set was accepted, then the value set"
#define LS_HTTP_CLIENT_TCP_READS_KeptLocally(GET) "the last value the server accepted; never asks"
#define LS_HTTP_CLIENT_TCP_FLAG_SetGet(X) ""
#define LS_HTTP_CLIENT_TCP_FLAG_EnableIsEnabled(X) "; True or False"
#define LS_HTTP_CLIENT_TCP_FLAG_EnablePrefixed(X) "; True or False (without argument: on)"
%define %ls_http_client_tcp_doc(CONTEXT, NAME, METHODS, GET, SET, TYPE, WIRE, CHECK, RULE, DEFAULT, HELP)
%feature("docstring") API::HTTPClient::NAME##Set
"Sets " HELP ". The server refuses it while the request runs
(InProgressError \"Config attempted during run\").";
%feature("docstring") API::HTTPClient::NAME##Enable
"Sets " HELP LS_HTTP_CLIENT_TCP_FLAG_##METHODS(_) ". The server refuses it while
the request runs (InProgressError \"Config attempted during run\").";
%feature("docstring") API::HTTPClient::NAME##Get
"Returns " HELP ", " LS_HTTP_CLIENT_TCP_READS_##RULE(GET) ".";
%feature("docstring") API::HTTPClient::NAME##IsEnabled
"Returns " HELP ", " LS_HTTP_CLIENT_TCP_READS_##RULE(GET) ".";
%feature("docstring") API::HTTPClient::Is##NAME##Enabled
"Returns " HELP ", " LS_HTTP_CLIENT_TCP_READS_##RULE(GET) ".";
%enddef
LS_HTTP_CLIENT_TCP_SETTINGS(%ls_http_client_tcp_doc, _)
/* CaptureGet is the fetch of the captured data, not a getter of the capture
 * row: its own help text. */
%feature("docstring") API::HTTPClient::CaptureGet
"Fetches the HTTP data the server captured for the client (see CaptureEnable)
and returns it as a new CapturedHTTPData, which the client keeps in place of
the one an earlier call returned (that one is released: its handle goes
stale). Asks on every call, whether capture is enabled or not; a failure
keeps the earlier one.";

/* The HTTP server's TCP, session storage and sampling settings, by the
 * rows of types/HTTPServerSettings.h. */
%include "types/HTTPServerSettings.h"
#define LS_HTTP_SERVER_READS_AskedOnce(GET) "asked of the test server once, then kept; a value set is kept without asking"
#define LS_HTTP_SERVER_READS_AskedEveryTime(GET) "asked of the test server on every call"
#define LS_HTTP_SERVER_READS_AskedUntilSet(GET) "the value last set, else asked of the test server on every call"
#define LS_HTTP_SERVER_READS_KeptLocally(GET) "the value last set; never asks"
%define %ls_http_server_setting_doc(CONTEXT, NAME, METHODS, GET, SET, TYPE, WIRE, CHECK, RULE, DEFAULT, HELP)
%feature("docstring") API::HTTPServer::NAME##Set
"Sets " HELP "; sent to the test server and kept, where the getter keeps it, once the server accepted it.";
%feature("docstring") API::HTTPServer::NAME##Enable
"Sets " HELP "; True or False, sent to the test server.";
%feature("docstring") API::HTTPServer::NAME##Get
"Returns " HELP ", " LS_HTTP_SERVER_READS_##RULE(GET) ".";
%feature("docstring") API::HTTPServer::NAME##IsEnabled
"Returns " HELP ", " LS_HTTP_SERVER_READS_##RULE(GET) ".";
%enddef
LS_HTTP_SERVER_SETTINGS(%ls_http_server_setting_doc, _)
/* The TCP Prague row's phrase carries its read rule already. */
%feature("docstring") API::HTTPServer::TcpPragueEnable
"Sets whether new connections use TCP Prague (the server starts with it off);
True or False, sent to the test server.";
%feature("docstring") API::HTTPServer::TcpPragueIsEnabled
"Returns whether new connections use TCP Prague (the server starts with it
off): the value last set, else asked of the test server on every call.";

/* The port's operations of the multi-session rows and the settings of the
 * multi-session client and server, by the rows of
 * types/HTTPMultiClientSettings.h and types/HTTPMultiServerSettings.h. */
%feature("docstring") API::LoadspringPort::ProtocolHttpMultiClientAdd
"Adds an HTTP multi-session client to the port, created on the test server:
a flow of many HTTP requests, not started, one request in flight.";
%feature("docstring") API::LoadspringPort::ProtocolHttpMultiClientGet
"The port's HTTP multi-session clients, in the order they were added.";
%feature("docstring") API::LoadspringPort::ProtocolHttpMultiClientRemove
"Releases the multi-session client: its result history and snapshot go,
then the flow is destroyed on the test server, not awaited; a client of
another port is ignored.";
%feature("docstring") API::LoadspringPort::ProtocolHttpMultiServerAdd
"Adds an HTTP multi-session server to the port, created on the test server
and stopped; set its TCP port (PortSet) and Start it.";
%feature("docstring") API::LoadspringPort::ProtocolHttpMultiServerGet
"The port's HTTP multi-session servers, in the order they were added.";
%feature("docstring") API::LoadspringPort::ProtocolHttpMultiServerRemove
"Releases the multi-session server: its result history and snapshot go,
then the server is destroyed on the test server, not awaited; a server of
another port is ignored. The port releases its multi-session servers before
its multi-session clients.";

%include "types/HTTPMultiClientSettings.h"
#define LS_HTTP_MULTI_READS_KeptLocally(GET) "the last value the test server accepted; never asks"
#define LS_HTTP_MULTI_READS_AskedOnce(GET) "asked of the test server once, then kept; a value set is kept without asking"
#define LS_HTTP_MULTI_READS_AskedWhileZero(GET) "asked of the test server while the value kept is 0, then kept; a value set other than 0 is kept without asking"
#define LS_HTTP_MULTI_READS_AskedUntilSet(GET) "the value last set, else asked of the test server on every call"
#define LS_HTTP_MULTI_READS_AskedEveryTime(GET) "asked of the test server on every call"
#define LS_HTTP_MULTI_FLAG_SetGet(X) ""
#define LS_HTTP_MULTI_FLAG_EnableIsEnabled(X) "; True or False"
%define %ls_http_multi_client_doc(CONTEXT, NAME, METHODS, GET, SET, TYPE, WIRE, CHECK, RULE, DEFAULT, HELP)
%feature("docstring") API::HTTPMultiClient::NAME##Set
"Sets " HELP "; sent to the test server, which judges it, and kept where the
getter keeps it once the server accepted it.";
%feature("docstring") API::HTTPMultiClient::NAME##Enable
"Sets " HELP LS_HTTP_MULTI_FLAG_##METHODS(_) ", sent to the test server.";
%feature("docstring") API::HTTPMultiClient::NAME##Get
"Returns " HELP ", " LS_HTTP_MULTI_READS_##RULE(GET) ".";
%feature("docstring") API::HTTPMultiClient::NAME##IsEnabled
"Returns " HELP ", " LS_HTTP_MULTI_READS_##RULE(GET) ".";
%enddef
LS_HTTP_MULTI_CLIENT_SETTINGS(%ls_http_multi_client_doc, _)
%feature("docstring") API::HTTPMultiClient::HttpMethodSet
"Sets the request method: an HTTPRequestMethod_ value, or its text in any
letter case (\"put\"); it travels as the upper-case name. A text that names
no method raises ConfigError and sends nothing. GET moves data from the server
to the client, PUT back.";

%include "types/HTTPMultiServerSettings.h"
%define %ls_http_multi_server_doc(CONTEXT, NAME, METHODS, GET, SET, TYPE, WIRE, CHECK, RULE, DEFAULT, HELP)
%feature("docstring") API::HTTPMultiServer::NAME##Set
"Sets " HELP "; sent to the test server and kept once the server accepted it.";
%feature("docstring") API::HTTPMultiServer::NAME##Enable
"Sets " HELP LS_HTTP_MULTI_FLAG_##METHODS(_) ", sent to the test server and kept once it accepted it.";
%feature("docstring") API::HTTPMultiServer::NAME##Get
"Returns " HELP ", " LS_HTTP_MULTI_READS_##RULE(GET) ".";
%feature("docstring") API::HTTPMultiServer::NAME##IsEnabled
"Returns " HELP ", " LS_HTTP_MULTI_READS_##RULE(GET) ".";
%enddef
LS_HTTP_MULTI_SERVER_SETTINGS(%ls_http_multi_server_doc, _)

%include "api/http/HTTPRequestMethod.h"
%include "api/http/HTTPRequestStatus.h"
%include "api/http/HTTPRequestType.h"
%include "api/http/HTTPSessionInfo.h"
%include "api/http/HTTPClient.h"
%include "api/http/HTTPServer.h"
%include "api/http/HTTPMultiClientStatus.h"
/* The counter set the snapshot and the history's entries share is a native
 * base only: scripts see its getters on those two classes. */
%rename(_HTTPMultiCounters) API::HTTPMultiCounters;
%include "api/http/HTTPMultiCounters.h"
/* The multi-session results are classes over the result framework's
 * templates (api/http/HTTPMultiResultFamily.h): SWIG is shown each with its
 * script-facing operations. */
namespace API {
/// One counter set of a multi-session history; it never changes.
class HTTPMultiResultData : public AbstractObject, public HTTPMultiCounters {
};
/// The latest cumulative counters of a multi-session client or server.
class HTTPMultiResultSnapshot : public AbstractRefreshableResult, public HTTPMultiCounters {
public:
  /// When the last refresh was stored, ns since the epoch by the client's clock.
  long long RefreshTimestampGet() const;
};
/// The cumulative and interval counter sets of a multi-session client or server, oldest first.
class HTTPMultiResultHistory : public AbstractRefreshableResult {
public:
  /// The cumulative sets, oldest first.
  std::vector<HTTPMultiResultData*> CumulativeGet() const;
  /// The interval sets, oldest first.
  std::vector<HTTPMultiResultData*> IntervalGet() const;
  /// The number of cumulative sets.
  std::size_t CumulativeLengthGet() const;
  /// The number of interval sets.
  std::size_t IntervalLengthGet() const;
  /// The cumulative set at `index` (0: the oldest); raises OutOfRange past the end.
  HTTPMultiResultData* CumulativeGetByIndex(std::uint32_t index) const;
  /// The interval set at `index` (0: the oldest); raises OutOfRange past the end.
  HTTPMultiResultData* IntervalGetByIndex(std::uint32_t index) const;
  /// The oldest cumulative set whose TimestampGet() is `timestamp` (ns); raises OutOfRange when none is.
  HTTPMultiResultData* CumulativeGetByTime(long long timestamp) const;
  /// The oldest interval set whose TimestampGet() is `timestamp` (ns); raises OutOfRange when none is.
  HTTPMultiResultData* IntervalGetByTime(long long timestamp) const;
  /// The cumulative set appended last; raises OutOfRange when there is none.
  HTTPMultiResultData* CumulativeLatestGet() const;
  /// The interval set appended last; raises OutOfRange when there is none.
  HTTPMultiResultData* IntervalLatestGet() const;
  /// The timestamp of the last reply applied, ns since the epoch (0 before).
  long long RefreshTimestampGet() const;
  /// Releases every set on the client side; sends nothing; the refresh timestamp stays.
  void Clear();
};
}
%include "api/http/HTTPMultiClient.h"
%include "api/http/HTTPMultiServer.h"
