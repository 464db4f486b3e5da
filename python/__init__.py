"""loadspringll: the Python interface of the loadspring client library.

A script drives test servers: it connects to one, makes ports of its
interfaces, gives a port streams of frames to send and receivers to count
what arrives, runs them and reads the results. Every object is made by its
owner (the root makes servers, a server makes ports, a port makes streams);
scripts construct none themselves.

    import loadspringll as ls

    root = ls.LS()                               # the one root object
    server = root.ServerAdd("127.0.0.1", 9002)   # host, port (9002 by default)
    names = server.InterfaceNamesGet()
    sender = server.PortCreate(names[0])         # a port on an interface
    receiver = server.PortCreate(names[1])

    stream = sender.TxStreamAdd()                # what the port sends
    stream.NumberOfFramesSet(100)
    stream.InterFrameGapSet(1000000)             # nanoseconds: 1 ms
    frame = stream.FrameAdd()
    frame.BytesSet("ff" * 6 + "00ff23000001" + "0800" + "00" * 46)
    stream.Start()

    sent = stream.ResultGet()                    # results are read when refreshed
    received = receiver.ResultGet()
    root.ResultsRefresh([sent, received])
    print(sent.PacketCountGet(), received.RxAllGet().PacketCountGet())

    root.ServerRemove(server)                    # releases everything it made

Results: ResultGet() of a stream, port or receiver gives a snapshot of its
counters; Refresh() (or root.ResultsRefresh for several at once) fetches new
values. ResultHistoryGet() keeps the samples over time.

Errors are exceptions of the library's own classes, all derived from
LoadspringAPIException: ConfigError for a value the library or the server
refuses (str(error) says which and why), LoadspringServerUnreachable when
ServerAdd cannot connect, UnsupportedFeature when the server lacks what a
call needs, ResponseTimeout and the other DomainError classes for what goes
wrong on the server. getMessage() is the message, getInfo() its detail:

    try:
        root.ServerAdd("127.0.0.1", 1)
    except ls.LoadspringServerUnreachable as error:
        print(error.getMessage())

Areas and where to start (each object is made by the call named; help() of
its class lists the rest):

- test servers and ports: `LS` gives the root; `Loadspring.ServerAdd` connects
  a test server; `LoadspringServer.PortCreate` (or
  `LoadspringInterface.PortCreate`) makes a port;
  `LoadspringPort.Layer2EthIISet`, `LoadspringPort.Layer3IPv4Set`,
  `LoadspringPort.Layer3IPv6Set` and `LoadspringPort.Layer25VlanAdd` configure
  it; `Loadspring.ScheduleGroupCreate` starts objects together
- streams and frames: `LoadspringPort.TxStreamAdd`, then `Stream.FrameAdd`;
  tags `Frame.FrameTagTimeGet`, modifiers `Frame.ModifierFieldIncrementalAdd`,
  `Stream.MultipleBurstModifierAdd`; results `Stream.ResultGet`,
  `Stream.ResultHistoryGet`
- receivers and triggers: `LoadspringPort.RxTriggerBasicAdd`,
  `LoadspringPort.RxTriggerSizeDistributionAdd`,
  `LoadspringPort.RxOutOfSequenceBasicAdd`,
  `LoadspringPort.RxLatencyBasicAdd`,
  `LoadspringPort.RxLatencyDistributionAdd`; the port's own counters
  `LoadspringPort.ResultGet`
- multicast: `IPv4Configuration.ProtocolIgmpGet` (IGMP) and
  `IPv6Configuration.ProtocolMldGet` (MLD), then their SessionV1Add,
  SessionV2Add, ...
- access (PPPoE, DHCP): `LoadspringPort.Layer25PPPoEAdd`, then
  `PPPoEClient.PppGet`; `IPv4Configuration.ProtocolDhcpGet` and
  `IPv6Configuration.ProtocolDhcpGet`
- capture: `LoadspringPort.RxCaptureBasicAdd`; on the server's side
  `LoadspringInterface.PacketDumpCreate` and
  `LoadspringInterface.InterfaceMonitorCreate`
- HTTP: `LoadspringPort.ProtocolHttpClientAdd` and
  `LoadspringPort.ProtocolHttpServerAdd`; a request's session
  `HTTPClient.HttpSessionInfoGet`
- multi-session HTTP: `LoadspringPort.ProtocolHttpMultiClientAdd` and
  `LoadspringPort.ProtocolHttpMultiServerAdd`
- TCP results: `HTTPSessionInfo.TcpSessionInfoGet`, then
  `TCPSessionInfo.ResultGet`
- ICMP echo: `IPv4Configuration.ProtocolIcmpGet`, then
  `ICMPProtocol.SessionAdd`; IPv6: `IPv6Configuration.ProtocolIcmpGet`
- TCP tunnel and telnet: `LoadspringPort.TunnelTcpAdd`,
  `LoadspringPort.ProtocolTelnetClientAdd`
- meeting server, devices: `Loadspring.GatherwellAdd` connects a meeting
  server; `Gatherwell.DeviceListGet` lists its devices (`Roamlet`);
  `Loadspring.RoamletsPrepare` and `Loadspring.RoamletsStart` run them
- device traffic: `Roamlet.TxStreamAdd`, `Roamlet.RxTriggerBasicAdd`,
  `Roamlet.RxLatencyBasicAdd`, `Roamlet.ProtocolHttpClientAdd`
- network monitors: `Roamlet.DeviceInfoGet`, then `DeviceInfo.NetworkInfoGet`
  and `DeviceInfo.NetworkInfoMonitorAdd`

Reference: every class and function is available from this package and
documented in loadspringll.loadspring: help(ls.LoadspringPort) or
`pydoc3 loadspringll.Stream` shows a class with each method's calling forms
(parameter names and types) and help text (meaning, defaults, units). Times
are in nanoseconds unless a help text says otherwise. The constants listed
below are the values of the enumerations, named EnumName_Value.
"""

from .loadspring import *  # noqa: F401,F403
from .loadspring import cvar  # noqa: F401
from .loadspring import __lshift__  # noqa: F401  (the star import leaves out names with "_")
from . import _loadspring  # noqa: F401
from ._version import __version__  # noqa: F401
