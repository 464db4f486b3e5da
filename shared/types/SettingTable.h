#pragma once
// Settings as rows. An area lists its plain settings (one getter command, one
// setter command, one value) as a table, once, in shared/types/<Area>Settings.h:
//
//   #define LS_AREA_SETTINGS(X, C) <backslash>
//       X(C, Name, Methods, GetCommand, SetCommand, Type, Wire, Check, Rule, Default, "help phrase") <backslash>
//       ...
//
//   C           whatever the user of the table passes on to each row (a class,
//               a namespace); the rows only hand it to X
//   Name        the stem of the script's methods
//   Methods     how the script's methods are named: SetGet (NameSet(v) /
//               NameGet()), EnableIsEnabled (NameEnable(b) / NameIsEnabled())
//               or EnablePrefixed (NameEnable(b = true) / IsNameEnabled())
//   GetCommand  the getter command; NoGetter for a setting kept locally
//   SetCommand  the setter command (the two names are free: they need not match Name)
//   Type        the value's type for the script
//   Wire        how the value travels (after the object's remote id): AsIs, as
//               Type; Text, as its text (the client converts both ways with
//               the text functions of Type, api/core/SettingRows.h)
//   Check       what the server refuses: AnyValue, NotNegative, WindowScale or
//               CongestionAvoider (Setting:: below)
//   Rule        how the client's getter reads it (Setting::Rule below)
//   Default     the server's value before any set, as it travels
//   help        a phrase naming the setting and its unit, for the help texts
//
// From that one table:
//   - the commands, a row of the area's list of commands (rpc/Command.h):
//       #define LS_AREA_COMMANDS(X, C) X(C, Create, ...) LS_SETTING_COMMANDS(X, C, AreaSettings, LS_AREA_SETTINGS) ...
//     declares each row's commands and a type per row (<Name>Setting), and
//     names the rows' types AreaSettings (a Setting::Table), in the list's
//     namespace, and names the rows' commands in the area's command list;
//   - the client's getters and setters (api/core/SettingRows.h);
//   - the simulated server's handlers (sim/core/SettingHandlers.h);
//   - the help texts (the area's .i file, from the rows' phrases);
//   - the tests' walk over the table (tests/cpp/SettingTableSupport.h).

#include <string>
#include <tuple>
#include <type_traits>

#include "rpc/Command.h"
#include "rpc/RemoteId.h"

namespace Morvanta {
namespace Communication {
namespace Setting {

// How the client's getter reads a setting; every setter sends at once and the
// client keeps the value only after the server accepted it.
enum class Rule {
    Held,            // the default is known; the getter never asks
    AskedOnce,       // the first getter asks; the value is kept from then on
    AskedEveryTime,  // every getter asks; nothing is kept
    AskedUntilSet,   // the getter asks until a set was accepted, then answers what was set
    KeptLocally,     // no getter command: the getter answers the default or what was set
    AskedWhileZero,  // as AskedOnce, but a kept 0 (the answer or the value set) counts as not known
};

// What the server refuses (sim/core/SettingHandlers.h applies them).
struct AnyValue {};
struct NotNegative {};      // a negative value: InvalidConfig "Negative value: <v>"
struct WindowScale {};      // a TCP window scale outside 0 to 8: InvalidWindowScaleFactor "<v>"
struct WideWindowScale {};  // a TCP window scale outside 0 to 14: InvalidWindowScaleFactor "<v>"
struct TcpPort {};          // a TCP port outside 1 to 65535: InvalidPortNumber "<v>"
struct Byte {};             // a value outside 0 to 255: InvalidConfig "Value out of range: <v>"
// A text that names no HTTP request method ("OPTIONS", "GET", "HEAD", "POST",
// "PUT", "DELETE", "TRACE"; upper case): InvalidConfig "Unknown HTTP method: <text>".
struct HttpMethod {};
// A text that names no TCP congestion avoidance algorithm ("none", "newreno",
// "newreno-with-cubic", "sack", "sack-with-cubic"): InvalidCongestionAvoider "<text>".
struct CongestionAvoider {};

// The rows of one table, in order.
template <class... Rows>
struct Table {};

namespace Detail {
template <class First, class... Rows>
struct TableAfter {
    using type = Table<Rows...>;
};
}  // namespace Detail

}  // namespace Setting
}  // namespace Communication
}  // namespace Morvanta

// The type a row's value travels as, per Wire.
#define LS_SETTING_WIRE_TYPE_AsIs(Type) Type
#define LS_SETTING_WIRE_TYPE_Text(Type) std::string

// The getter command of a row, per rule (none for KeptLocally), handed to
// the list's X with its namespace (XC: the two in parentheses).
#define LS_SETTING_GET_COMMAND_Held(XC, Get, Type) LS_SETTING_APPLY(XC, Get, Type, ::Morvanta::RPC::RemoteId)
#define LS_SETTING_GET_COMMAND_AskedOnce(XC, Get, Type) LS_SETTING_APPLY(XC, Get, Type, ::Morvanta::RPC::RemoteId)
#define LS_SETTING_GET_COMMAND_AskedEveryTime(XC, Get, Type) LS_SETTING_APPLY(XC, Get, Type, ::Morvanta::RPC::RemoteId)
#define LS_SETTING_GET_COMMAND_AskedUntilSet(XC, Get, Type) LS_SETTING_APPLY(XC, Get, Type, ::Morvanta::RPC::RemoteId)
#define LS_SETTING_GET_COMMAND_KeptLocally(XC, Get, Type)
#define LS_SETTING_GET_COMMAND_AskedWhileZero(XC, Get, Type) LS_SETTING_APPLY(XC, Get, Type, ::Morvanta::RPC::RemoteId)
#define LS_SETTING_GET_TYPE_Held(Get) Get
#define LS_SETTING_GET_TYPE_AskedOnce(Get) Get
#define LS_SETTING_GET_TYPE_AskedEveryTime(Get) Get
#define LS_SETTING_GET_TYPE_AskedUntilSet(Get) Get
#define LS_SETTING_GET_TYPE_KeptLocally(Get) void
#define LS_SETTING_GET_TYPE_AskedWhileZero(Get) Get

// X(C, ...) from XC = (X, C).
#define LS_SETTING_APPLY(XC, ...) LS_SETTING_APPLY_I(LS_SETTING_UNPACK XC, __VA_ARGS__)
#define LS_SETTING_UNPACK(X, C) X, C
#define LS_SETTING_APPLY_I(...) LS_SETTING_APPLY_II(__VA_ARGS__)
#define LS_SETTING_APPLY_II(X, C, ...) X(C, __VA_ARGS__)

// One row's commands.
#define LS_SETTING_ROW_COMMANDS(XC, Name, Methods, GetCmd, SetCmd, Type, WireName, CheckType, RuleName, ...) \
    LS_SETTING_GET_COMMAND_##RuleName(XC, GetCmd, LS_SETTING_WIRE_TYPE_##WireName(Type))                     \
        LS_SETTING_APPLY(XC, SetCmd, void, ::Morvanta::RPC::RemoteId, LS_SETTING_WIRE_TYPE_##WireName(Type))

// One row's type: GetCommand (void when kept locally), SetCommand, Value (as
// it travels), Check, rule, Default() and the texts.
#define LS_SETTING_DECLARE_ROW(Context, Name, Methods, GetCmd, SetCmd, Type, WireName, CheckType, RuleName, \
                               DefaultValue, Help)                                                          \
    struct Name##Setting {                                                                                  \
        using GetCommand = LS_SETTING_GET_TYPE_##RuleName(GetCmd);                                          \
        using SetCommand = SetCmd;                                                                          \
        using Value = LS_SETTING_WIRE_TYPE_##WireName(Type);                                                \
        using Check = ::Morvanta::Communication::Setting::CheckType;                                        \
        static constexpr ::Morvanta::Communication::Setting::Rule rule =                                    \
            ::Morvanta::Communication::Setting::Rule::RuleName;                                             \
        static Value Default() { return DefaultValue; }                                                     \
        static constexpr const char* name = #Name;                                                          \
        static constexpr const char* help = Help;                                                           \
    };
#define LS_SETTING_ROW_TYPE(Context, Name, ...) , Name##Setting

// A row of a list of commands: the table's commands, then its rows' types
// and the table of them, TableName.
#define LS_SETTING_COMMANDS(X, C, TableName, TABLE)              \
    TABLE(LS_SETTING_ROW_COMMANDS, (X, C))                       \
    X##_EXTRA(C,                                                 \
              TABLE(LS_SETTING_DECLARE_ROW, _) using TableName = \
                  ::Morvanta::Communication::Setting::Detail::TableAfter<void TABLE(LS_SETTING_ROW_TYPE, _)>::type;)
