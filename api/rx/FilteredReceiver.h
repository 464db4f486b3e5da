#pragma once
// What a port's filtered receive objects share (the basic latency receiver,
// the out-of-sequence checker, the basic trigger), as the simulated server's
// receive objects share sim/rx/Receivers.h: each mirrors one server object
// that selects the frames its port receives by a BPF filter text (empty:
// every frame) and counts them, with the results of a history family.
//
// Each receiver is a row of names and its clearing order. Its class declares
// its constructor and, last, the shared members with one macro:
//
//   class LatencyBasic : public Latency, public Morvanta::RPC::ClientObject<LatencyBasic>, ... {
//   public:
//       explicit LatencyBasic(LoadspringPort& port);
//       LS_FILTERED_RECEIVER_MEMBERS(LatencyBasic)
//   };
//
// (python/rx.i gives the members' help texts from the same row); its source
// file defines them with another:
//
//   LS_FILTERED_RECEIVER(LatencyBasic, Latency, Morvanta::Communication::Latency::Basic,
//                        ResultClearOrder::ClientFirst, SnapshotInterval::None)
//
// which defines, from the receiver's class, its base class, the namespace of
// its commands (types/ReceiverCommandSet.h), its clearing order and where its
// snapshot takes a missing interval duration:
//   Impl              the accepted filter text, the snapshot and the history
//                     (made on first request, ResultHolder)
//   ~Class()          sends nothing (without Finalize the server object stays)
//   Initialize()      registers "Filter", then the base class's
//   Finalize()        releases the snapshot, then the history, then sends
//                     Commands::Destroy without waiting (every error
//                     dropped), then the base class's
//   FilterSet(text)   Commands::SetFilter; once accepted, keeps the text and
//                     clears the results (ResultClear); a refused text raises
//                     the server's error and changes nothing
//   FilterGet()       the text the server accepted last; asks nothing
//   ResultClear()     Commands::ClearCounters and the local clearing of the
//                     results that exist (none is made by it), in the order below
//   ResultGet(), ResultHistoryGet()  made (and filled) on the first call, with
//                     the receiver's client and remote id; the snapshot with
//                     the receiver's history's sampling interval
//                     (SnapshotInterval::FromHistory) or none
// Any of them but the destructor raises std::logic_error "<Class> used after
// it was finalized" once Finalize ran.
//
// The rows; ResultClear's order is the receiver's own, as each receiver's
// documentation gives it (the receivers differ):
//   | receiver      | base      | commands                      | ResultClear order                      | on a failing
//   ClearCounters |
//   |---------------|-----------|-------------------------------|----------------------------------------|----------------------------|
//   | TriggerBasic  | Trigger   | "Trigger." (CreateBasic)      | ClientFirst: history, snapshot, server | the local
//   clearing stands  | | LatencyBasic  | Latency   | "Latency.Basic." (Create)     | ClientFirst: history, snapshot,
//   server | the local clearing stands  | | OutOfSequence | TaggedRx  | "OutOfSequence." (Create)     | ServerFirst:
//   server, snapshot, history | nothing is cleared locally |
// and the snapshot's missing interval duration: TriggerBasic and
// OutOfSequence from the receiver's history, LatencyBasic none.
// The latency distribution and size distribution triggers are not rows:
// their results are not cleared by the client and their filters clear
// nothing (api/rx/LatencyDistribution.h, api/rx/TriggerSizeDistribution.h).
// The snapshot's Clear() may ask its owner's history for the sampling
// interval (and so make it) when its family fills the cleared sample
// (kClearFillsInterval): with ClientFirst that happens before the server's
// counters go.

// Last in the receiver's class body, in its public section (it leaves the
// private one open).
#define LS_FILTERED_RECEIVER_MEMBERS(Class)             \
    ~Class() override;                                  \
    bool Initialize() override;                         \
    bool Finalize() override;                           \
    void FilterSet(const std::string& filter) override; \
    std::string FilterGet() const override;             \
    void ResultClear();                                 \
    Class##ResultSnapshot* ResultGet();                 \
    Class##ResultHistory* ResultHistoryGet();           \
                                                        \
private:                                                \
    class Impl;                                         \
    Impl& impl() const;                                 \
    std::unique_ptr<Impl> fImpl;

#ifndef SWIG

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "api/core/ResultFamily.h"
#include "api/core/ResultHolder.h"

namespace API {

// Whether a receiver's ResultClear clears its results on the client side
// before or after the server's counters (see the table above).
enum class ResultClearOrder { ClientFirst, ServerFirst };

// Where a receiver's snapshot takes a missing interval duration: nowhere, or
// from the receiver's history's sampling interval.
enum class SnapshotInterval { None, FromHistory };

namespace Detail {

// The client-side state of a filtered receiver.
template <class Snapshot, class History>
struct FilteredReceiverState {
    // Released last to first: the history, then the snapshot.
    ResultHolder<Snapshot> result;
    ResultHolder<History> history;
    std::string filter;

    void ClearHistory() {
        if (History* h = history.Peek()) h->Clear();
    }
    void ClearSnapshot() {
        if (Snapshot* s = result.Peek()) s->Clear();
    }
    // The snapshot, then the history (the destructor would take them the other way).
    void Release() {
        result.Reset();
        history.Reset();
    }
};

// ResultClear in `order`; `clearServer` sends the clear command.
template <ResultClearOrder order, class Snapshot, class History, class ClearServer>
void ClearFilteredReceiver(FilteredReceiverState<Snapshot, History>& state, ClearServer clearServer) {
    if constexpr (order == ResultClearOrder::ClientFirst) {
        state.ClearHistory();
        state.ClearSnapshot();
        clearServer();
    } else {
        clearServer();
        state.ClearSnapshot();
        state.ClearHistory();
    }
}

// The interval source a receiver hands its snapshot.
template <SnapshotInterval source, class Receiver>
IntervalSource FilteredReceiverInterval(Receiver& receiver) {
    if constexpr (source == SnapshotInterval::FromHistory) {
        return HistoryIntervalOf(receiver);
    } else {
        return IntervalSource();
    }
}

}  // namespace Detail
}  // namespace API

#endif  // SWIG

// In the receiver's source file, at namespace API scope, before the
// constructor (it defines Impl), with the headers of Class##ResultSnapshot
// and Class##ResultHistory included.
#define LS_FILTERED_RECEIVER(Class, Base, Commands, Order, Interval)                                          \
    class Class::Impl : public Detail::FilteredReceiverState<Class##ResultSnapshot, Class##ResultHistory> {}; \
                                                                                                              \
    Class::~Class() = default;                                                                                \
                                                                                                              \
    bool Class::Initialize() {                                                                                \
        RegisterAttribute("Filter", [this] { return FilterGet(); });                                          \
        return Base::Initialize();                                                                            \
    }                                                                                                         \
                                                                                                              \
    bool Class::Finalize() {                                                                                  \
        std::unique_ptr<Impl> released = std::move(fImpl);                                                    \
        released->Release();                                                                                  \
        released.reset();                                                                                     \
        SendNoWait<Commands::Destroy>();                                                                      \
        return Base::Finalize();                                                                              \
    }                                                                                                         \
                                                                                                              \
    Class::Impl& Class::impl() const {                                                                        \
        if (!fImpl) throw std::logic_error(#Class " used after it was finalized");                            \
        return *fImpl;                                                                                        \
    }                                                                                                         \
                                                                                                              \
    void Class::FilterSet(const std::string& filter) {                                                        \
        Send<Commands::SetFilter>(filter);                                                                    \
        impl().filter = filter;                                                                               \
        ResultClear();                                                                                        \
    }                                                                                                         \
                                                                                                              \
    std::string Class::FilterGet() const { return impl().filter; }                                            \
                                                                                                              \
    void Class::ResultClear() {                                                                               \
        Detail::ClearFilteredReceiver<Order>(impl(), [this] { Send<Commands::ClearCounters>(); });            \
    }                                                                                                         \
                                                                                                              \
    Class##ResultSnapshot* Class::ResultGet() {                                                               \
        return impl().result.Get(*this, getClient(), getRemoteId(),                                           \
                                 Detail::FilteredReceiverInterval<Interval>(*this));                          \
    }                                                                                                         \
    Class##ResultHistory* Class::ResultHistoryGet() { return impl().history.Get(*this, getClient(), getRemoteId()); }
