#pragma once
// The page request schedule of an HTTP client whose start type is Scheduled:
// a server-side schedule ("HTTP.Client.CreatePageRequestSchedule" with the
// client's remote id) that requests the client's page when it runs, after
// its initial time to wait. The client makes it when it switches to
// Scheduled and owns it in its schedule list; switching back to Direct
// destroys it ("Schedule.Destroy", not awaited). Scripts meet it as a
// Schedule in the client's ScheduleGet().

#include <memory>

#include "api/server/ScheduleHelper.h"

namespace API {

class HTTPClient;

#ifndef SWIG
class HTTPScheduleRequestPage : public ScheduleHelper<HTTPScheduleRequestPage> {
#else
class HTTPScheduleRequestPage : public Schedule {
#endif
public:
    /// Creates the schedule on the server for `client`; a refusal propagates
    /// and builds nothing.
    explicit HTTPScheduleRequestPage(HTTPClient& client);
    /// Sends nothing.
    ~HTTPScheduleRequestPage() override;
    /// Drops its link to the client, then destroys the schedule on the server
    /// without waiting for the answer.
    bool Finalize() override;

private:
    struct Impl;
    std::unique_ptr<Impl> fImpl;
};

}  // namespace API
