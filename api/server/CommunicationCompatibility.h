#pragma once
// Tells whether a TCP connection to a port of a host can be established, to
// recognise servers of the older major version, which listen on port 9001
// (servers of the current one listen on 9002). Nothing is sent or read: the
// connection is opened and closed at once.
//
// A probe never blocks longer than the lookup plus its deadline: a host that
// drops the connection attempt silently counts as "no server" once the
// deadline has passed.

#include <chrono>
#include <string>

namespace API {

class CommunicationCompatibility {
public:
    static constexpr int kServer1xPort = 9001;
    static constexpr int kServer2xPort = 9002;
    // How long a connection attempt may take by default.
    static constexpr std::chrono::milliseconds kDefaultDeadline{3000};

    CommunicationCompatibility() = delete;

    /// True when a TCP connection to `port` of `host` is established within the
    /// deadline. The host is looked up once (getaddrinfo with AI_ADDRCONFIG,
    /// IPv4 and IPv6, an empty host meaning the local machine) and only the
    /// first address is tried. A failed lookup, a refused or unreachable
    /// connection, a deadline that passes, and a port outside 0..65535 give false.
    static bool CheckServer(const std::string& host, int port, std::chrono::milliseconds deadline = kDefaultDeadline);
    /// CheckServer on port 9001.
    static bool CheckServer1x(const std::string& host, std::chrono::milliseconds deadline = kDefaultDeadline);
    /// CheckServer on port 9002.
    static bool CheckServer2x(const std::string& host, std::chrono::milliseconds deadline = kDefaultDeadline);
};

}  // namespace API
