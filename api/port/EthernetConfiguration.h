#pragma once
// The Ethernet II layer 2 configuration of a test port: the port's MAC
// address on the server and a frame encoding choice kept on the client.
// Created by LoadspringPort::Layer2EthIISet; lives as long as the port.
//
// The MAC text is sent unchanged ("Port.SetMAC" with the port's remote id)
// and stored exactly as given once the server has accepted it; it is never
// read back. The encoding is never sent.

#include <memory>
#include <string>

#include "api/core/Proxy.h"
#include "api/port/Layer2Configuration.h"

namespace API {

enum class EthernetEncoding { SNAP = 0, DIX = 1 };

/// "SNAP", "DIX"; another value raises RuntimeError
/// "API::InvalidEnumException<API::EthernetEncoding>: ...".
std::string ConvertEthernetEncodingToString(EthernetEncoding encoding);
/// Case-insensitive; text naming no encoding raises ConfigError
/// "Failed to parse enum string: EthernetEncoding: <text as given>".
EthernetEncoding ParseEthernetEncoding(std::string text);

class EthernetConfiguration : public Layer2Configuration, public proxy::Proxiable<EthernetConfiguration> {
public:
    /// A child of the port; sends nothing.
    explicit EthernetConfiguration(LoadspringPort* port);
    ~EthernetConfiguration() override;

    /// Registers "MAC".
    bool Initialize() override;
    /// Sends nothing.
    bool Finalize() override;

    /// Sets the port's MAC address on the server, then stores it; a refusal
    /// keeps the previous text.
    void AddressSet(const std::string& mac) override;
    /// The last accepted text; empty before the first.
    std::string AddressGet() const override;
    /// Sets the port's MAC address: the text goes to the server unchanged (the
    /// server judges it); stored once the server accepted it.
    void MacSet(const std::string& mac);
    /// The MAC address text last accepted by the server; empty before the first MacSet. No request.
    std::string MacGet() const;

    /// Sets the frame encoding (EthernetEncoding_ constants); kept on the
    /// client only, DIX at first.
    void TypeSet(EthernetEncoding encoding);
    /// The frame encoding, EthernetEncoding_DIX (the default) or EthernetEncoding_SNAP.
    EthernetEncoding TypeGet() const;

    /// Six groups of one or two hex digits, or three groups of four, each two
    /// groups separated by one of ':', '.', '-'; or twelve hex digits alone.
    /// Either letter case; the whole text must match.
    static bool IsValidMacAddress(const std::string& text);

private:
    struct Impl;
    std::unique_ptr<Impl> fImpl;
};

}  // namespace API
