/* Meeting servers and their endpoint devices: the connection (Gatherwell)
 * with its service information and users, the device proxies (Roamlet) with
 * their device information and capabilities. Built by their owners (the
 * root's GatherwellAdd, the connection's DeviceGet and DeviceListGet);
 * scripts never construct them. A device's handle goes stale after
 * DeviceDestroy or GatherwellRemove, a user's after the next UsersGet, a
 * capability's with its device; a stale handle raises ReferenceError. */

%{
#include "api/endpoint/DeviceInfo.h"
#include "api/endpoint/DeviceStatus.h"
#include "api/endpoint/Gatherwell.h"
#include "api/endpoint/GatherwellServiceInfo.h"
#include "api/endpoint/LogLevel.h"
#include "api/endpoint/Roamlet.h"
#include "api/endpoint/UserMobile.h"
#include "api/endpoint/FrameMobile.h"
#include "api/endpoint/StreamMobile.h"
%}

/* Object lists of this area (GatherwellList and RoamletList are with the
 * root, which hands them out first). */
%ls_object_list(UserMobileList, API::UserMobile)

/* Native only: the connection's root, the const twin of the device's owner. */
%ignore API::Gatherwell::RootGet;
%ignore API::Roamlet::GatherwellGet() const;

%include "api/endpoint/LogLevel.h"
%include "api/endpoint/DeviceStatus.h"
%include "api/endpoint/GatherwellServiceInfo.h"
%include "api/endpoint/UserMobile.h"
%include "api/endpoint/DeviceInfo.h"

/* ---- the device's UDP streams and their payload frames ----------------------------------------
 * Built by their owners (the device's TxStreamAdd, the stream's FrameAdd)
 * and released by them. A stream's handle goes stale after TxStreamRemove or
 * with its device, a frame's after FrameDestroy or with its stream, a stream
 * snapshot after the stream's next Refresh. */
%ls_object_list(StreamMobileList, API::StreamMobile)
%ls_object_list(FrameMobileList, API::FrameMobile)
%ignore API::StreamMobile::StreamMobile;
%ignore API::FrameMobile::FrameMobile;
/* The device's operations for its streams are declared by its table of lists
 * (a macro, which carries no comments); their help texts. */
%feature("docstring") API::Roamlet::TxStreamAdd
"Adds a UDP stream to the device, created on the meeting server: 100 frames,
10 ms (10000000 ns) apart, no initial wait, no frame yet.";
%feature("docstring") API::Roamlet::TxStreamGet
"The device's UDP streams, in the order they were added.";
%feature("docstring") API::Roamlet::TxStreamRemove
"Releases the stream and its frame (destroyed on the meeting server without
waiting for the answer); a stream of another device is ignored.";
%include "api/endpoint/FrameMobile.h"
%include "api/endpoint/StreamMobile.h"

%include "api/endpoint/Roamlet.h"
%include "api/endpoint/Gatherwell.h"
