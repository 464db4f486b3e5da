#pragma once
// One pending batched refresh of result objects, and the one that carries
// nothing (its objects were already refreshed one by one).

namespace API {

class AbstractAsyncResult {
public:
    AbstractAsyncResult() = default;
    virtual ~AbstractAsyncResult();
    AbstractAsyncResult(const AbstractAsyncResult&) = delete;
    AbstractAsyncResult& operator=(const AbstractAsyncResult&) = delete;

    // Waits for the batch reply and hands each value to its result object.
    virtual void AcceptResults() = 0;
    // Waits for the batch reply and decodes it, handing nothing out yet:
    // AcceptResults uses what this kept. A batch whose reply is read while
    // the server still makes the next ones is decoded meanwhile. Does
    // nothing where there is no reply.
    virtual void ReceiveReply() {}
};

namespace Detail {

class AsyncNoResult : public AbstractAsyncResult {
public:
    AsyncNoResult() = default;
    ~AsyncNoResult() override;
    void AcceptResults() override;
};

}  // namespace Detail
}  // namespace API
