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
%include "api/endpoint/Roamlet.h"
%include "api/endpoint/Gatherwell.h"
