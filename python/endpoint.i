/* Meeting servers and their endpoint devices: the connection (Gatherwell)
 * with its service information and users, the device proxies (Roamlet) with
 * their device information and capabilities. Built by their owners (the
 * root's GatherwellAdd, the connection's DeviceGet and DeviceListGet);
 * scripts never construct them. A device's handle goes stale after
 * DeviceDestroy or GatherwellRemove, a user's after the next UsersGet, a
 * capability's with its device; a stale handle raises ReferenceError.
 *
 * The devices' traffic objects use the other areas' types, so this area
 * comes after them. */

%{
#include "api/endpoint/DeviceInfo.h"
#include "api/endpoint/DeviceStatus.h"
#include "api/endpoint/Gatherwell.h"
#include "api/endpoint/GatherwellServiceInfo.h"
#include "api/endpoint/HTTPClientMobile.h"
#include "api/endpoint/LogLevel.h"
#include "api/endpoint/Roamlet.h"
#include "api/endpoint/UserMobile.h"
%}

/* Object lists of this area (GatherwellList and RoamletList are with the
 * root, which hands them out first). */
%ls_object_list(UserMobileList, API::UserMobile)
%ls_object_list(HTTPClientMobileList, API::HTTPClientMobile)

/* Native only: the connection's root, the const twin of the device's owner. */
%ignore API::Gatherwell::RootGet;
%ignore API::Roamlet::GatherwellGet() const;

/* The device's operations for the row of its table of traffic objects (a
 * macro, which carries no comments); their help texts. */
%feature("docstring") API::Roamlet::ProtocolHttpClientAdd
"Adds an HTTP client to the device, created on its meeting server: one
request of the device's application, method GET, run in the device's
scenario (Prepare, Start, Stop).";
%feature("docstring") API::Roamlet::ProtocolHttpClientGet
"The device's HTTP clients, in the order they were added.";
%feature("docstring") API::Roamlet::ProtocolHttpClientRemove
"Releases the client: the client, then its session information are destroyed
on the meeting server, neither awaited; a client of another device is ignored.";

%include "api/endpoint/LogLevel.h"
%include "api/endpoint/DeviceStatus.h"
%include "api/endpoint/GatherwellServiceInfo.h"
%include "api/endpoint/UserMobile.h"
%include "api/endpoint/DeviceInfo.h"
%include "api/endpoint/Roamlet.h"
%include "api/endpoint/Gatherwell.h"

/* ---- the HTTP client of an endpoint device -------------------------------------------------------
 * Made by the device's ProtocolHttpClientAdd and released by it; its handle
 * goes stale after ProtocolHttpClientRemove or the device's release, its
 * session information's after HttpSessionInfoDestroy. */
%ignore API::HTTPClientMobile::Impl;
%feature("compactdefaultargs") API::HTTPClientMobile::LatencyEnable;
/* Kept settings declared as rows (types/HTTPClientSettings.h) and those of
 * the port's rows the device's client shares. */
%define %ls_http_client_mobile_doc(CONTEXT, NAME, METHODS, GET, SET, TYPE, WIRE, CHECK, RULE, DEFAULT, HELP)
%feature("docstring") API::HTTPClientMobile::NAME##Set
"Sets " HELP "; sent to the meeting server and kept once it accepted it.";
%feature("docstring") API::HTTPClientMobile::NAME##Get
"Returns " HELP ": the last value the meeting server accepted (at first " #DEFAULT "); never asks.";
%feature("docstring") API::HTTPClientMobile::NAME##Enable
"Sets " HELP "; True or False, sent to the meeting server and kept once it accepted it.";
%feature("docstring") API::HTTPClientMobile::NAME##IsEnabled
"Returns " HELP ": the last value the meeting server accepted (at first " #DEFAULT "); never asks.";
%enddef
LS_HTTP_CLIENT_ENDPOINT_SETTINGS(%ls_http_client_mobile_doc, _)
%feature("docstring") API::HTTPClientMobile::RequestRateLimitSet
"Sets the rate limit of the request, in bytes per second (0: no limit); kept
once the meeting server accepted it.";
%feature("docstring") API::HTTPClientMobile::RequestRateLimitGet
"Returns the rate limit of the request, in bytes per second (0 at first: no
limit); never asks.";
%feature("docstring") API::HTTPClientMobile::TypeOfServiceSet
"Sets the type of service byte of the IP header (IPv6: the traffic class), 0
to 255; kept once the meeting server accepted it.";
%feature("docstring") API::HTTPClientMobile::TypeOfServiceGet
"Returns the type of service byte of the IP header (0 at first); never asks.";
%include "api/endpoint/HTTPClientMobile.h"
