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
