/* The layer 2.5 configurations of test ports: their base and the VLAN tags.
 * The PPPoE clients, the other layer 2.5 kind, are the access area's. */

%{
#include "api/port/Layer25Configuration.h"
#include "api/port/VLANTag.h"
%}

/* Help texts of this area's classes: what each stands for, the call that
 * makes it, its main operations. */
%feature("docstring") API::Layer25Configuration
"The base of the layer 2.5 configurations of a test port: VLAN tags (`VLANTag`,
made by `LoadspringPort.Layer25VlanAdd`) and PPPoE clients (`PPPoEClient`,
made by `LoadspringPort.Layer25PPPoEAdd`).";
%feature("docstring") API::VLANTag
"A VLAN tag of a test port, made by `LoadspringPort.Layer25VlanAdd`: VLAN id,
priority, drop eligibility and tag protocol id.";

/* Object lists of this area. */
%ls_object_list(Layer25VlanList, API::VLANTag)

/* Limits of the implementation, and what only native callers use: the port
 * the layer base belongs to. */
%ignore API::VLANTag::kMaxId;
%ignore API::VLANTag::kMaxPriority;
%ignore API::VLANTag::kMaxProtocolId;
%ignore API::VLANTag::kDefaultProtocolId;
%ignore API::Layer25Configuration::PortGet;

/* The port's operations for this area's row are declared by the port's table
 * of lists (a macro, which carries no comments); their help texts. */
%feature("docstring") API::LoadspringPort::Layer25VlanAdd
"Adds a VLAN tag on top of the port's layer 2.5 stack, created on the server;
the port needs a layer 2 (else ConfigError \"Layer 2 not set: ...\", nothing
sent).";
%feature("docstring") API::LoadspringPort::Layer25VlanGet
"The VLAN tags, bottom of the stack first.";
%feature("docstring") API::LoadspringPort::Layer25VlanRemove
"Releases the tag on the client; it stays on the server and the other tags
keep their places.";

%include "api/port/Layer25Configuration.h"
%include "api/port/VLANTag.h"
