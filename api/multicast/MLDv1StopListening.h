#pragma once
// A server-side schedule that makes an MLDv1 listener session stop listening
// to its group when it fires ("MLD.CreateStopSchedule" with the session's
// remote id). Owned by whoever made it (a script's handle, the native caller
// of createSchedule); deleting it sends nothing. Once its session is gone,
// its commands raise and schedule groups skip it.

#include "api/server/ScheduleHelper.h"

namespace API {

class MLDv1MulticastListenerSession;

#ifndef SWIG
class MLDv1StopListening : public ScheduleHelper<MLDv1StopListening> {
#else
// Scripts see the schedule base; the helper only binds the client object.
class MLDv1StopListening : public Schedule {
#endif
public:
    /// A stop-listening schedule of the session, created on the server.
    explicit MLDv1StopListening(MLDv1MulticastListenerSession& session);
    ~MLDv1StopListening() override;
};

}  // namespace API
