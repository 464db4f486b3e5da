/* Meeting servers and their endpoint devices: the connection (Gatherwell)
 * with its service information and users, the device proxies (Roamlet) with
 * their device information and capabilities. Built by their owners (the
 * root's GatherwellAdd, the connection's DeviceGet and DeviceListGet);
 * scripts never construct them. A device's handle goes stale after
 * DeviceDestroy or GatherwellRemove, a user's after the next UsersGet, a
 * capability's with its device; a stale handle raises ReferenceError. */

%{
#include "api/endpoint/DeviceInfo.h"
#include "api/endpoint/NetworkInfo.h"
#include "api/endpoint/NetworkInfoMonitor.h"
#include "api/endpoint/NetworkInfoMonitorResultData.h"
#include "api/endpoint/NetworkInfoMonitorResultHistory.h"
#include "api/endpoint/NetworkInterface.h"
#include "api/endpoint/NetworkInterfaceType.h"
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
/* ---- network information and its monitors ----------------------------------
 * A device's network information (DeviceInfo.NetworkInfoGet) with its
 * interfaces and their Wi-Fi links, and the network information monitors
 * (DeviceInfo.NetworkInfoMonitorAdd) with their histories of samples. All
 * built by their owners. A monitor's handle goes stale when it is removed
 * (and with its device), a Wi-Fi link's at the next update of its interface
 * (a refresh), a sample's (and its interfaces') after the history's Clear or
 * a new sampling interval; a stale handle raises ReferenceError. */
%ls_object_list(NetworkInterfaceList, API::NetworkInterface)
%ls_object_list(WiFiLinkList, API::WiFiLink)
%ls_object_list(NetworkInfoMonitorList, API::NetworkInfoMonitor)
%ls_object_list(NetworkInfoMonitorResultList, API::NetworkInfoMonitorResultData)

/* Native only: the owners' updates, the reply check, the batch command type. */
%ignore API::NetworkInterface::Update;
%ignore API::NetworkInfoMonitorResultData::update;
%ignore API::Detail::CheckWifiLinks;
%ignore API::NetworkInfoMonitorResultHistory::Command;

%include "api/endpoint/NetworkInterfaceType.h"
%include "api/endpoint/NetworkInterface.h"
%include "api/endpoint/NetworkInfo.h"
%include "api/endpoint/NetworkInfoMonitorResultData.h"
%include "api/endpoint/NetworkInfoMonitorResultHistory.h"
%include "api/endpoint/NetworkInfoMonitor.h"

%include "api/endpoint/DeviceInfo.h"
%include "api/endpoint/Roamlet.h"
%include "api/endpoint/Gatherwell.h"
