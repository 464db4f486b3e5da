#pragma once
// The members the two DHCP clients (DHCPv4Protocol, DHCPv6Protocol) and their
// session informations (DHCPv4SessionInfo, DHCPv6SessionInfo) declare alike,
// for `VERSION` (DHCPv4 or DHCPv6). Each class declares its constructor and
// its own members, and, last in its public section, the shared ones with one
// of these macros (they leave the private section open). Their definitions
// come from LS_DHCP_CLIENT_MEMBERS and LS_DHCP_SESSION_INFO_MEMBERS
// (api/access/AccessDetail.h); their help texts from one row per class in
// python/access.i.
//
// A client's shared members:
//   ~Class()                  sends nothing
//   Initialize()              registers the client's setting attributes (each
//                             asks the server); its own, in the class's source
//   Finalize()                releases the session information and drops a
//                             pending reply unread; sends nothing
//   Perform()                 runs the exchange and returns when the server
//                             completed it; collects the reply of a pending
//                             PerformAsync instead of sending. A failed
//                             exchange raises API::DHCPFailed
//   PerformAsync()            starts the exchange without waiting; which
//                             started exchange is kept is the client's rule
//                             (DHCPv4: the first, DHCPv6: the newest)
//   Release()                 "<VERSION>.Release", awaited
//   ReleaseEnable(enable)     whether the server releases the lease or address
//   ReleaseIsEnabled()        when the port is destroyed (default on)
//   RetransmissionPolicySet   how retransmission timeouts grow; Unknown or
//                             another number raises
//                             API::PrivateExceptions::InvalidArgumentException
//                             and sends nothing
//   RetransmissionPolicyGet   the server's policy; a value the client does not
//                             know reads as Unknown
//   <VERSION>SessionInfoGet   the session information, built on the first call
//                             and the same object afterwards; a failing first
//                             call keeps nothing and the next call tries again
// Every getter asks the server on each call; every setter sends at once and
// keeps nothing.
#define LS_DHCP_CLIENT_DECLARATIONS(VERSION)                   \
    ~VERSION##Protocol() override;                             \
    bool Initialize() override;                                \
    bool Finalize() override;                                  \
    void Perform();                                            \
    void PerformAsync();                                       \
    void Release();                                            \
    void ReleaseEnable(bool enable);                           \
    bool ReleaseIsEnabled() const;                             \
    void RetransmissionPolicySet(RetransmissionPolicy policy); \
    RetransmissionPolicy RetransmissionPolicyGet() const;      \
    VERSION##SessionInfo* VERSION##SessionInfoGet();           \
                                                               \
    class Impl;                                                \
                                                               \
private:                                                       \
    Impl& impl() const;                                        \
    std::unique_ptr<Impl> fImpl;

// A session information's shared members:
//   ~Class()                  sends nothing (the area has no destroy command)
//   Initialize()              registers the snapshot's counters, then the
//                             class's own attributes
//   Finalize()                releases the snapshot
//   RefreshImpl()             fetches a new snapshot
//                             ("<VERSION>.SessionInfo.GetCurrentStats"); a
//                             failed refresh keeps the previous one
//   TxGet(), RxGet()          DHCP messages transmitted and received, from the
//                             snapshot
//   RefreshTimestampGet()     the server's time of the snapshot, nanoseconds
//                             since the epoch
#define LS_DHCP_SESSION_INFO_DECLARATIONS(VERSION)                     \
    ~VERSION##SessionInfo() override;                                  \
    bool Initialize() override;                                        \
    bool Finalize() override;                                          \
    void RefreshImpl() override;                                       \
    long long TxGet() const;                                           \
    long long RxGet() const;                                           \
    long long RefreshTimestampGet() const;                             \
                                                                       \
private:                                                               \
    const Detail::DHCPCounters& snapshot() const { return fSnapshot; } \
    Detail::DHCPCounters fSnapshot;
