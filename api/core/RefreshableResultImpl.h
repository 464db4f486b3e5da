#pragma once
// The batched refresh of one result class R over its bound command C
// (Morvanta::Communication::Bound<Cmd>), as a private, empty base of R.
//
// R provides
//     void AppendToBatch(Morvanta::Communication::Batch<C>& batch) const;   // its owner's remote id
//     void AcceptResult(const typename C::result_type& record);           // one record of a reply
// and derives from proxy::Proxiable<R>. Building an R registers
// RefreshObjects as the batch refresh function of R (RegisterRefreshFunction).
//
// RefreshObjects(client, objects): when the server lists "<command>/Batch",
// one request with all owners' ids (an empty list too: an empty id
// argument), not awaited; the pending AsyncResult hands record n of the
// reply to object n. Its first AcceptResults takes the reply, whatever the
// outcome; a second one raises std::future_error (no_state). Otherwise every
// object is refreshed with its own blocking request, in list order, before
// it returns. Each object must be an R: one that is not raises
// std::bad_cast (null: std::bad_typeid) before anything is sent when
// batched, and after the objects before it were refreshed otherwise.
//
// A reply with fewer or more records than objects updates the objects that
// have a record and then raises API::TechnicalError naming the batch and both
// counts; objects without a record keep their values. Objects destroyed
// before the reply is accepted are skipped.

#include <algorithm>
#include <exception>
#include <future>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "api/core/AbstractAsyncResult.h"
#include "api/core/AbstractRefreshableResult.h"
#include "api/core/Exceptions.h"
#include "api/core/Proxy.h"
#include "api/core/RefreshResults.h"
#include "rpc/Client.h"
#include "rpc/Future.h"
#include "types/Batch.h"

namespace API {

template <class R, class C>
class RefreshableResultImpl {
public:
    using BatchType = Morvanta::Communication::Batch<C>;
    using Record = typename BatchType::record_type;
    using Records = typename BatchType::result_type;

    // One pending batch: the objects in request order, the reply, its decoder.
    class AsyncResult : public AbstractAsyncResult {
    public:
        AsyncResult(std::vector<proxy::Proxy<R>> objects, Morvanta::RPC::Future<Records> reply)
            : fObjects(std::move(objects)), fReply(std::move(reply)) {}

        // Waits for the reply (no deadline) and decodes it; an error is kept
        // for AcceptResults. A second call does nothing.
        void ReceiveReply() override {
            if (fReceived) return;
            fReceived = true;
            try {
                fRecords = fReply.get();
            } catch (...) {
                fReplyError = std::current_exception();
            }
        }

        // Receives the reply (unless that was done) and hands record n to
        // object n; the reply's error is raised here. The reply is given up
        // on the first call: a second one raises std::future_error (no_state).
        void AcceptResults() override {
            if (fAccepted) throw std::future_error(std::future_errc::no_state);
            fAccepted = true;
            ReceiveReply();
            if (fReplyError) std::rethrow_exception(fReplyError);
            const Records records = std::move(fRecords);
            const std::size_t matched = std::min(records.size(), fObjects.size());
            std::exception_ptr firstError;
            for (std::size_t i = 0; i < matched; ++i) {
                R* object = fObjects[i].get();
                if (object == nullptr) continue;
                try {
                    object->AcceptResult(records[i]);
                } catch (...) {
                    if (!firstError) firstError = std::current_exception();
                }
            }
            if (records.size() != fObjects.size()) {
                throw TechnicalError(BatchType::Name() + ": the reply holds " + std::to_string(records.size()) +
                                     " records for " + std::to_string(fObjects.size()) + " objects");
            }
            if (firstError) std::rethrow_exception(firstError);
        }

        std::size_t ObjectCount() const { return fObjects.size(); }

    private:
        std::vector<proxy::Proxy<R>> fObjects;
        Morvanta::RPC::Future<Records> fReply;
        Records fRecords;
        std::exception_ptr fReplyError;
        bool fReceived = false;
        bool fAccepted = false;
    };

    // Each object must be an R (std::bad_cast otherwise; null: std::bad_typeid).
    static std::shared_ptr<AbstractAsyncResult> RefreshObjects(const Morvanta::RPC::Client& client,
                                                               const std::vector<AbstractRefreshableResult*>& objects) {
        if (client.hasCommandImpl(BatchType::Name())) {
            std::vector<proxy::Proxy<R>> targets;
            targets.reserve(objects.size());
            BatchType batch;
            for (AbstractRefreshableResult* object : objects) {
                R& target = Cast(object);
                target.AppendToBatch(batch);
                targets.emplace_back(&target);
            }
            Morvanta::RPC::Future<Records> future =
                client.sendRecordBatch<C, Record>(batch.Pack(), targets.size(), Detail::DecodeWhereReceived::Active());
            return std::make_shared<AsyncResult>(std::move(targets), std::move(future));
        }

        // One by one, in list order, up to the first object that is not an
        // R. They are held weakly: a refresh may release others of the list.
        std::vector<proxy::Proxy<R>> targets;
        targets.reserve(objects.size());
        std::exception_ptr foreign;
        for (AbstractRefreshableResult* object : objects) {
            try {
                targets.emplace_back(&Cast(object));
            } catch (...) {
                foreign = std::current_exception();
                break;
            }
        }
        for (const proxy::Proxy<R>& target : targets) {
            if (R* object = target.get()) object->Refresh();
        }
        if (foreign) std::rethrow_exception(foreign);
        return std::make_shared<Detail::AsyncNoResult>();
    }

private:
    static R& Cast(AbstractRefreshableResult* object) {
        if (object == nullptr) throw std::bad_typeid();
        // The objects come grouped by their exact class: no search of the hierarchy then.
        if (typeid(*object) == typeid(R)) return static_cast<R&>(*object);
        return dynamic_cast<R&>(*object);
    }

protected:
    RefreshableResultImpl() { Detail::RegisterRefreshFunction(typeid(R), &RefreshableResultImpl::RefreshObjects); }
    ~RefreshableResultImpl() = default;
    RefreshableResultImpl(const RefreshableResultImpl&) = delete;
    RefreshableResultImpl& operator=(const RefreshableResultImpl&) = delete;
};

}  // namespace API
