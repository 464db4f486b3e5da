#pragma once
// The counter names of a DHCP session information's snapshot
// (DHCPCounterSnapshot, "DHCPv4.SessionInfo.GetCurrentStats" and
// "DHCPv6.SessionInfo.GetCurrentStats"): the number of messages the client
// sent and received, and for each message once sent or received the time it
// last was, INT64 nanoseconds since the epoch, under
// "<message>.Timestamp.Last". The client reads them and the simulated server
// answers them by these names.

namespace Morvanta {
namespace Communication {
namespace DHCPCounterName {

inline constexpr const char* Tx = "Tx";
inline constexpr const char* Rx = "Rx";

// Both versions.
inline constexpr const char* RequestTimestampLast = "Request.Timestamp.Last";
inline constexpr const char* ReleaseTimestampLast = "Release.Timestamp.Last";
// DHCPv4.
inline constexpr const char* DiscoverTimestampLast = "Discover.Timestamp.Last";
inline constexpr const char* OfferTimestampLast = "Offer.Timestamp.Last";
inline constexpr const char* AckTimestampLast = "Ack.Timestamp.Last";
// DHCPv6.
inline constexpr const char* SolicitTimestampLast = "Solicit.Timestamp.Last";
inline constexpr const char* AdvertiseTimestampLast = "Advertise.Timestamp.Last";
inline constexpr const char* ReplyTimestampLast = "Reply.Timestamp.Last";

}  // namespace DHCPCounterName
}  // namespace Communication
}  // namespace Morvanta
