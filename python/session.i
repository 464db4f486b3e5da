/* Port-level sessions: the ICMP and ICMPv6 echo protocols of a port's IPv4
 * and IPv6 configurations, their echo sessions and statistics; the port's
 * TCP tunnels and telnet clients, which move real bytes. Each part of this
 * file is one group of classes; their owners build and release them. */

/* ---- ICMP and ICMPv6 echo ----------------------------------------------- */

%{
#include "api/session/ICMPEchoSession.h"
#include "api/session/ICMPEchoSessionInfo.h"
#include "api/session/ICMPProtocol.h"
#include "api/session/ICMPv6EchoSession.h"
#include "api/session/ICMPv6EchoSessionInfo.h"
#include "api/session/ICMPv6Protocol.h"
%}

/* Help texts of this area's classes: what each stands for, the call that
 * makes it, its main operations. */
%feature("docstring") API::ICMPProtocol
"The ICMP echo protocol of a port's IPv4 configuration, made by
`IPv4Configuration.ProtocolIcmpGet`: adds and destroys echo sessions
(`ICMPProtocol.SessionAdd`).";
%feature("docstring") API::ICMPv6Protocol
"The ICMPv6 echo protocol of a port's IPv6 configuration, made by
`IPv6Configuration.ProtocolIcmpGet`: adds and destroys echo sessions
(`ICMPv6Protocol.SessionAdd`).";
%feature("docstring") API::ICMPEchoSession
"An ICMP echo (ping) session, made by `ICMPProtocol.SessionAdd`: the remote
address, data size, TTL and type of service; send one request
(`ICMPEchoSession.EchoRequestSend`) or a loop
(`ICMPEchoSession.EchoLoopStart`), and read the counts
(`ICMPEchoSession.SessionInfoGet`).";
%feature("docstring") API::ICMPv6EchoSession
"An ICMPv6 echo (ping) session, made by `ICMPv6Protocol.SessionAdd`: the remote
address, data size, hop limit and traffic class; send one request or a loop,
and read the counts (`ICMPv6EchoSession.SessionInfoGet`).";
%feature("docstring") API::ICMPEchoSessionInfo
"The echo requests and replies an ICMP echo session sent and received, made by
`ICMPEchoSession.SessionInfoGet`.";
%feature("docstring") API::ICMPv6EchoSessionInfo
"The echo requests and replies an ICMPv6 echo session sent and received, made
by `ICMPv6EchoSession.SessionInfoGet`.";
%feature("docstring") API::TCPTunnel
"A TCP tunnel of a test port, made by `LoadspringPort.TunnelTcpAdd`:
connections to a local TCP port (on the loopback address of this machine) are
carried to a remote address and port through the test port. Set the local
port, remote port and address, then Start.";
%feature("docstring") API::TelnetClient
"A telnet client of a test port, made by
`LoadspringPort.ProtocolTelnetClientAdd`: set the remote address and port,
Open the session, Send and Receive bytes, Close.";

/* The protocols are named by their sessions before their own headers come. */
namespace API {
class ICMPProtocol;
class ICMPv6Protocol;
}

%ls_object_list(ICMPEchoSessionList, API::ICMPEchoSession)
%ls_object_list(ICMPv6EchoSessionList, API::ICMPv6EchoSession)

/* What scripts see of the ICMP and ICMPv6 classes alike, declared once for
 * both and used by the view the headers give SWIG: a session's members
 * (IP_FAMILY: IPv4 or IPv6, in the help texts; INFO_CLASS: its statistics
 * class) and the statistics' getters. */
%define LS_ECHO_SESSION_MEMBERS(IP_FAMILY, INFO_CLASS)
    /// Sets the destination of the echo requests (IP_FAMILY text, sent and kept
    /// as written). A text that is no IP_FAMILY address raises ConfigError
    /// "Bad IP address: <text>" and sends nothing.
    void RemoteAddressSet(const std::string& address);
    /// The destination last accepted by the server; empty until one is set.
    std::string RemoteAddressGet() const;
    /// Sets the number of data bytes of each echo request (default 56); the
    /// server judges the value and a refused one is not kept.
    void DataSizeSet(int size);
    /// The data bytes of each echo request (default 56).
    int DataSizeGet() const;
    /// Sets the time between two requests of the echo loop, in nanoseconds
    /// (default 1000000000, one second).
    void EchoLoopIntervalSet(long long interval);
    /// The time between two requests of the echo loop, in nanoseconds.
    long long EchoLoopIntervalGet() const;
    /// Sets the number of requests the echo loop sends (default 2^63-1).
    void EchoLoopCountSet(long long count);
    /// The number of requests the echo loop sends.
    long long EchoLoopCountGet() const;
    /// The ICMP identifier of the session's echo requests (fixed when it was added).
    int IdentifierGet() const;
    /// Makes the server send one echo request now.
    void EchoRequestSend();
    /// Starts the echo loop: EchoLoopCountGet() requests EchoLoopIntervalGet() apart.
    void EchoLoopStart();
    /// Stops the echo loop (sent also when no loop runs; only a refusal raises).
    void EchoLoopStop();
    /// The session's echo counters, made (with a first refresh) on the first
    /// call and the same object afterwards.
    INFO_CLASS* SessionInfoGet();
%enddef
%define LS_ECHO_SESSION_INFO_GETTERS
    /// Echo requests the session sent, as of the last refresh.
    std::int64_t TxEchoRequestsGet() const;
    /// Echo replies the session sent, as of the last refresh.
    std::int64_t TxEchoRepliesGet() const;
    /// Echo requests the session received, as of the last refresh.
    std::int64_t RxEchoRequestsGet() const;
    /// Echo replies the session received, as of the last refresh.
    std::int64_t RxEchoRepliesGet() const;
    /// The server's time of the last refresh, in nanoseconds since the epoch;
    /// 0 until one came from a server that reports it.
    std::int64_t RefreshTimestampGet() const;
%enddef

/* An ICMPv6 session's protocol is for native callers only. */
%ignore API::ICMPv6EchoSession::GetICMPv6Protocol;

/* The headers show SWIG the script-facing bases (AbstractObject,
 * AbstractRefreshableResult) in place of the family templates. */
%include "api/session/ICMPEchoSessionInfo.h"
%include "api/session/ICMPv6EchoSessionInfo.h"
%include "api/session/ICMPEchoSession.h"
%include "api/session/ICMPv6EchoSession.h"
%include "api/session/ICMPProtocol.h"
%include "api/session/ICMPv6Protocol.h"

/* ---- TCP tunnels and telnet clients ------------------------------------ */

/* Built by their port (TunnelTcpAdd, ProtocolTelnetClientAdd) and released
 * by it; scripts never construct them. */

%{
#include "api/session/TCPTunnel.h"
#include "api/session/TelnetClient.h"
%}

%ls_object_list(TCPTunnelList, API::TCPTunnel)
%ls_object_list(TelnetClientList, API::TelnetClient)

/* Native only: the tunnel's and the client's port (the tunnel's), the byte
 * counters (shown by the description), the implementation objects. */
%ignore API::TCPTunnel::PortGet;
%ignore API::TCPTunnel::Impl;
%ignore API::TelnetClient::RxBytesGet;
%ignore API::TelnetClient::TxBytesGet;
%ignore API::TelnetClient::Impl;

/* Telnet data are bytes: Send takes bytes (or a bytearray, or a str, sent
 * as UTF-8) and Receive returns bytes, every byte unchanged. */
%typemap(in) const std::string& telnetData {
  if (PyBytes_Check($input)) {
    $1 = new std::string(PyBytes_AS_STRING($input), static_cast<std::size_t>(PyBytes_GET_SIZE($input)));
  } else if (PyByteArray_Check($input)) {
    $1 = new std::string(PyByteArray_AS_STRING($input), static_cast<std::size_t>(PyByteArray_GET_SIZE($input)));
  } else if (PyUnicode_Check($input)) {
    Py_ssize_t size = 0;
    const char *text = PyUnicode_AsUTF8AndSize($input, &size);
    if (text == nullptr) SWIG_fail;
    $1 = new std::string(text, static_cast<std::size_t>(size));
  } else {
    PyErr_Format(PyExc_TypeError, "Send: expected bytes or str, not %s", Py_TYPE($input)->tp_name);
    SWIG_fail;
  }
}
%typemap(freearg) const std::string& telnetData "delete $1;";
%typemap(typecheck, precedence=SWIG_TYPECHECK_STRING) const std::string& telnetData {
  $1 = PyBytes_Check($input) || PyByteArray_Check($input) || PyUnicode_Check($input);
}
%apply const std::string& telnetData { const std::string& data };
%typemap(out) std::string API::TelnetClient::Receive {
  $result = PyBytes_FromStringAndSize($1.data(), static_cast<Py_ssize_t>($1.size()));
}

/* The port's operations for these rows are declared by its table of lists
 * (a macro, which carries no comments); their help texts. */
%feature("docstring") API::LoadspringPort::TunnelTcpAdd
"Adds a TCP tunnel to the port, stopped and without settings; nothing is
sent. Set its local port, remote port and remote address, then Start it.";
%feature("docstring") API::LoadspringPort::TunnelTcpGet
"The port's TCP tunnels, in the order they were added.";
%feature("docstring") API::LoadspringPort::TunnelTcpRemove
"Releases the tunnel, stopping it first (its open connections are closed);
a tunnel of another port is ignored.";
%feature("docstring") API::LoadspringPort::ProtocolTelnetClientAdd
"Adds a telnet client to the port, created on the test server. The port
needs a layer 3 configuration (else ConfigError \"Layer 3 not set: ...\"):
its family decides which addresses RemoteAddressSet takes.";
%feature("docstring") API::LoadspringPort::ProtocolTelnetClientGet
"The port's telnet clients, in the order they were added.";
%feature("docstring") API::LoadspringPort::ProtocolTelnetClientRemove
"Releases the client, destroyed on the test server (not awaited); a client
of another port is ignored.";

%feature("docstring") API::TelnetClient::Send
"Sends the data on the open session, unchanged: bytes (or a bytearray), or a
str sent as UTF-8. Waits for the test server's answer.";
%feature("docstring") API::TelnetClient::Receive
"Returns the bytes that arrived on the session since the last call, as
bytes, every byte unchanged; b'' when none.";

%include "api/session/TCPTunnel.h"
%include "api/session/TelnetClient.h"

%clear const std::string& data;
%typemap(out) std::string API::TelnetClient::Receive;
