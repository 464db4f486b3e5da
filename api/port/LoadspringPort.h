#pragma once
// One test port on a test interface: the owner of everything configured on
// it. Created by LoadspringInterface::PortCreate ("Port.Create" with the
// interface's remote id and the client's user identity) and released by
// LoadspringInterface::PortDestroy or with its interface.
//
// Layers: one layer 2 configuration (Ethernet II), any number of layer 2.5
// configurations (VLAN tags, PPPoE clients), one layer 3 configuration (IPv4 or IPv6: one
// slot for both families). Rules, checked on the client:
//   Layer2EthIISet        layer 2 empty, else Layer2AlreadySet
//   Layer2EthIIGet        layer 2 set (Layer2NotSet) and Ethernet (Layer2EthIINotSet)
//   Layer25...Add         layer 2 set, else Layer2NotSet (nothing is sent)
//   Layer3IPv4/IPv6Set    layer 2 set (Layer2NotSet), then layer 3 empty (Layer3AlreadySet)
//   Layer3IPv4/IPv6Get    layer 3 set, else Layer3NotSet; the other family gives null
// The layer configurations live until the port is finalized.
//
// Child lists: every kind of child has <Name>Add, <Name>Get and <Name>Remove,
// declared from the tables below (one line per kind) and defined by the
// kind's own area with LS_PORT_CHILD_OPERATIONS (api/port/AttachedChildren.h),
// as are the results; this port's source includes none of them. Add constructs the
// child on the port (its constructor sends the create command), initializes
// it and appends it; Get lists the children in creation order; Remove
// releases the first entry holding the child (finalized and deleted; one not
// on this port is ignored).
//
// Finalize releases, in this order: the capabilities, the children attached
// with Detail::AttachToPort (api/port/PortAttachment.h), the child lists of
// LS_PORT_CHILD_LISTS (last row first), the layer 3 configuration, the layer
// 2.5 lists (last row first), the layer 2 configuration, the result history,
// the result snapshot; then it sends "Port.Destroy" without waiting. Within one list children go in creation order.
// The port stays whole meanwhile: a child may ask it for its interface,
// server or client, or send through it, while it is released.
//
// The MDL (largest frame the port may send) lives on the server: every MDL
// operation is a request.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "api/core/AbstractObject.h"
#include "api/core/Proxy.h"
#include "api/port/PortCapabilityInputs.h"
#include "rpc/ClientObject.h"
#include "rpc/RemoteId.h"

namespace API {

class Capability;
class CaptureRawPacket;
class EthernetConfiguration;
class HTTPClient;
class HTTPMultiClient;
class HTTPMultiServer;
class HTTPServer;
class IPv4Configuration;
class IPv6Configuration;
class LatencyBasic;
class LoadspringInterface;
class LoadspringPortResultHistory;
class LoadspringPortResultSnapshot;
class LatencyDistribution;
class LoadspringServer;
class OutOfSequence;
class PPPoEClient;
class RTCPProtocol;
class RTPProtocol;
class Stream;
class TCPTunnel;
class TelnetClient;
class TriggerBasic;
class TriggerSizeDistribution;
class VLANTag;

namespace Detail {
struct PortAccess;
}

// Layer 2.5 kinds (each needs layer 2): X(element class, operation prefix).
// Released last row first: the PPPoE clients before the VLAN tags.
#define LS_PORT_LAYER25_LISTS(X) X(VLANTag, Layer25Vlan) X(PPPoEClient, Layer25PPPoE)

// Traffic, protocol and receive kinds (no layer check by the port), in the
// order of their lists: X(element class, operation prefix). Released last row
// first; the captures stay the last row, so they go before everything else.
// The HTTP servers' row goes before the clients', so that clients go first.
// The RTP and RTCP rows are native only: the script module does not see them.
// clang-format off
#ifdef SWIG
#define LS_PORT_NATIVE_ONLY(ROWS)
#else
#define LS_PORT_NATIVE_ONLY(ROWS) ROWS
#endif
#define LS_PORT_CHILD_LISTS(X)                                \
    X(HTTPServer, ProtocolHttpServer)                         \
    X(HTTPClient, ProtocolHttpClient)                         \
    X(HTTPMultiClient, ProtocolHttpMultiClient)               \
    X(HTTPMultiServer, ProtocolHttpMultiServer)               \
    LS_PORT_NATIVE_ONLY(X(RTPProtocol, ProtocolRtp) X(RTCPProtocol, ProtocolRtcp)) \
    X(TelnetClient, ProtocolTelnetClient)                     \
    X(TCPTunnel, TunnelTcp)                                   \
    X(Stream, TxStream)                                       \
    X(LatencyBasic, RxLatencyBasic)                           \
    X(LatencyDistribution, RxLatencyDistribution)             \
    X(OutOfSequence, RxOutOfSequenceBasic)                    \
    X(TriggerBasic, RxTriggerBasic)                           \
    X(TriggerSizeDistribution, RxTriggerSizeDistribution)     \
    X(CaptureRawPacket, RxCaptureBasic)
// clang-format on

class LoadspringPort : public AbstractObject,
                       public Morvanta::RPC::ClientObject<LoadspringPort>,
                       public proxy::Proxiable<LoadspringPort> {
public:
    /// Sends "Port.Create" [interface remote id, IdentifyUser()] and keeps the
    /// returned id. A failing request propagates and leaves nothing behind.
    /// The interface passes what the capability defaults depend on.
    LoadspringPort(LoadspringInterface& interface, PortCapabilityInputs capabilityInputs);
    ~LoadspringPort() override;

    /// Registers "Name", "MDL" and "Maximum MDL" (both MDL texts ask the server).
    bool Initialize() override;
    /// Releases the children (order above), then sends "Port.Destroy" without waiting.
    bool Finalize() override;

    /// The name of the port's test interface (its NameGet).
    std::string InterfaceNameGet() const;
    /// The test interface's SpeedGet: bits per second, asked on every call.
    std::int64_t InterfaceSpeedGet() const;
    /// The test interface's SwitchIdGet, asked on every call.
    std::int64_t InterfaceSwitchIdGet() const;
    /// The test interface the port was created on.
    LoadspringInterface* GetLoadspringInterface();
    /// The test-server connection of the port's interface.
    LoadspringServer* ServerGet();

    /// Starts the streams and schedules configured on the port, waiting for
    /// the server's answer.
    void Start();
    /// Stops the streams and schedules configured on the port.
    void Stop();

    /// Sets the maximum data length (MDL) in bytes: the largest Ethernet frame,
    /// header included (CRC, preamble and gap excluded), the port may send.
    /// The server judges the value against its maximum. A value above
    /// 2147483647 (more than the server takes) raises ConfigError
    /// "Value outside of allowed range: ..." and sends nothing.
    void MDLSet(unsigned int mdl);
    /// The port's MDL in bytes, asked of the server on every call.
    unsigned int MDLGet() const;
    /// The largest MDL the port accepts, in bytes, asked of the server.
    unsigned int MDLMaximumGet() const;

    /// The receive results, each built (and filled with one request) on its
    /// first call and the same object afterwards; a failing first call keeps
    /// nothing and the next call tries again.
    LoadspringPortResultSnapshot* ResultGet();
    /// The receive-counter history (see ResultGet).
    LoadspringPortResultHistory* ResultHistoryGet();
    /// Empties the history's lists and resets the snapshot on the client (when
    /// they exist; nothing is built), then resets the server's counters and
    /// waits for the answer.
    void ResultClear();

    /// Creates the port's Ethernet II layer 2 configuration; a port that has a
    /// layer 2 already raises ConfigError "Layer 2 already set: ...".
    EthernetConfiguration* Layer2EthIISet();
    /// The Ethernet configuration; without layer 2 raises ConfigError
    /// "Layer 2 not set: ...", when the layer 2 is another kind ConfigError
    /// "Layer 2 set, but is not EthII".
    EthernetConfiguration* Layer2EthIIGet();

    /// Creates the IPv4 layer 3 configuration, on the server too. Needs a
    /// layer 2 (else ConfigError "Layer 2 not set: ...") and an empty layer 3
    /// (else ConfigError "Layer 3 already set: ...").
    IPv4Configuration* Layer3IPv4Set();
    /// The IPv4 configuration; without layer 3 raises ConfigError "Layer 3 not
    /// set: ...", None when the layer 3 is IPv6.
    IPv4Configuration* Layer3IPv4Get();
    /// Creates the IPv6 layer 3 configuration, on the server too. Needs a
    /// layer 2 (else ConfigError "Layer 2 not set: ...") and an empty layer 3
    /// (else ConfigError "Layer 3 already set: ...").
    IPv6Configuration* Layer3IPv6Set();
    /// The IPv6 configuration; without layer 3 raises ConfigError "Layer 3 not
    /// set: ...", None when the layer 3 is IPv4.
    IPv6Configuration* Layer3IPv6Get();

#define LS_PORT_DECLARE_CHILD_LIST(TYPE, NAME) \
    TYPE* NAME##Add();                         \
    std::vector<TYPE*> NAME##Get() const;      \
    void NAME##Remove(TYPE& child);
    LS_PORT_LAYER25_LISTS(LS_PORT_DECLARE_CHILD_LIST)
    LS_PORT_CHILD_LISTS(LS_PORT_DECLARE_CHILD_LIST)
#undef LS_PORT_DECLARE_CHILD_LIST

    /// Capabilities: built on the first of these calls (the server's list, when
    /// it offers one, completed by defaults derived from the
    /// server's version, series and interface type) and never refreshed.
    std::vector<Capability*> CapabilityListGet() const;
    /// Exact name; none raises ConfigError "Unsupported config: Capability
    /// <name> is not available!".
    Capability* CapabilityGetByName(const std::string& name) const;
    /// Boolean true, integer above 0 or non-empty text; unknown names give false.
    bool CapabilityIsSupported(const std::string& name) const;

private:
    friend struct Detail::PortAccess;

    class Impl;
    std::unique_ptr<Impl> fImpl;
};

}  // namespace API
