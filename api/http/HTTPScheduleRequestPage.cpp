#include "api/http/HTTPScheduleRequestPage.h"

#include "api/http/HTTPClient.h"
#include "types/HTTPClientCommands.h"

namespace API {

// The client the schedule was made for; the client owns the schedule, so it
// never outlives it.
struct HTTPScheduleRequestPage::Impl {
    HTTPClient* client;
};

HTTPScheduleRequestPage::HTTPScheduleRequestPage(HTTPClient& client)
    : ScheduleHelper(client, client.Send<Morvanta::Communication::HTTP::Client::CreatePageRequestSchedule>(),
                     "HTTPRequestPage"),
      fImpl(new Impl{&client}) {}

HTTPScheduleRequestPage::~HTTPScheduleRequestPage() = default;

bool HTTPScheduleRequestPage::Finalize() {
    fImpl.reset();
    Schedule::Finalize();
    return true;
}

}  // namespace API
