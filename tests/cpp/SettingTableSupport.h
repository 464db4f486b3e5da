#pragma once
// The tests' walk over a settings table (types/SettingTable.h): for each row,
// against the sim, the getter first answers the row's default, the setter
// sends exactly "<Set> [id, value]" (the value in its wire form), the getter
// then answers the value set,
// and the getter requests are those of the row's rule (asked every time: one
// per call; asked once or until set: only the first call, before the set;
// asked while zero: as asked once, both calls while the default is 0 (the
// value set is not); held or kept locally: none).
//
//   LS_AREA_SETTINGS(LS_TEST_SETTING_ROW, (Command, Sim(), *object))
//
// with Command the area's command namespace.

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "ServerTestSupport.h"
#include "api/core/SettingRows.h"
#include "rpc/ClientObject.h"
#include "rpc/Pack.h"
#include "rpc/TypeName.h"
#include "sim/core/SettingHandlers.h"
#include "sim/http/ServerChecks.h"
#include "types/SettingTable.h"

namespace settingtest {

// The range of a check of the sim's own (sim/http/ServerChecks.h), if it is one.
template <class Check>
struct RangeOf {
    static constexpr bool kRanged = false;
};
template <long long Least, long long Most>
struct RangeOf<loadspring::sim::InRange<Least, Most>> {
    static constexpr bool kRanged = true;
    static constexpr long long kMost = Most;
};

// A value other than `value`, for the set, that the row's check and the sim's
// own check of it take.
template <class Row, class T>
T OtherThan(const T& value) {
    using ServerCheck = typename loadspring::sim::ServerCheck<Row>::type;
    if constexpr (std::is_same<T, bool>::value) {
        return !value;
    } else if constexpr (std::is_same<ServerCheck, loadspring::sim::IpAddressText>::value) {
        return value == "192.0.2.77" ? "192.0.2.78" : "192.0.2.77";
    } else if constexpr (RangeOf<ServerCheck>::kRanged) {
        return static_cast<long long>(value) < RangeOf<ServerCheck>::kMost ? value + 1 : value - 1;
    } else if constexpr (std::is_same<typename Row::Check, Morvanta::Communication::Setting::WindowScale>::value) {
        return value == 8 ? 0 : value + 1;
    } else if constexpr (std::is_same<typename Row::Check, Morvanta::Communication::Setting::WideWindowScale>::value ||
                         std::is_same<typename Row::Check, Morvanta::Communication::Setting::Byte>::value) {
        return value == 0 ? 14 : value - 1;
    } else if constexpr (std::is_enum<T>::value) {
        return static_cast<T>(static_cast<int>(value) + 1);
    } else if constexpr (std::is_arithmetic<T>::value) {
        return value + 1000;
    } else if constexpr (std::is_enum<T>::value) {
        return static_cast<T>(static_cast<long long>(value) + 3);
    } else {
        return value + "-changed";
    }
}

template <class Cmd>
std::string NameOf() {
    return Morvanta::Communication::GetTypeName(Morvanta::RPC::Identity<Cmd>());
}

template <class Row, class Wire, class Object, class Get, class Set>
void WalkSettingRow(servertest::SimServer& sim, Object& object, Get get, Set set) {
    using Rule = Morvanta::Communication::Setting::Rule;
    SCOPED_TRACE(Row::name);
    sim.clearJournal();
    const std::string id = Morvanta::RPC::Pack(object.getRemoteId()).toString();
    std::vector<std::string> expected;
    // (A row kept locally has no getter command: the lambda then uses neither.)
    const auto asked = [&expected, &id] {
        if constexpr (!std::is_void<typename Row::GetCommand>::value) {
            expected.push_back(servertest::Request(NameOf<typename Row::GetCommand>(), {id}));
        } else {
            (void)expected;
            (void)id;
        }
    };

    const typename Wire::Script initial = Wire::FromWire(Row::Default());
    EXPECT_EQ(get(object), initial);
    if (Row::rule == Rule::AskedEveryTime || Row::rule == Rule::AskedOnce || Row::rule == Rule::AskedUntilSet ||
        Row::rule == Rule::AskedWhileZero)
        asked();
    EXPECT_EQ(get(object), initial);
    if (Row::rule == Rule::AskedEveryTime || Row::rule == Rule::AskedUntilSet ||
        (Row::rule == Rule::AskedWhileZero && initial == typename Wire::Script()))
        asked();

    const typename Wire::Script value = OtherThan<Row>(initial);
    set(object, value);
    expected.push_back(servertest::Request(NameOf<typename Row::SetCommand>(),
                                           {id, Morvanta::RPC::Pack(Wire::ToWire(value)).toString()}));
    EXPECT_EQ(get(object), value);
    if (Row::rule == Rule::AskedEveryTime) asked();
    EXPECT_EQ(servertest::Calls(sim), expected);
}

// The number of rows of a table.
template <class... Rows>
constexpr std::size_t RowCount(Morvanta::Communication::Setting::Table<Rows...>) {
    return sizeof...(Rows);
}

}  // namespace settingtest

#define LS_TEST_SETTING_CONTEXT_NAMESPACE(Namespace, Sim, Object) Namespace
#define LS_TEST_SETTING_CONTEXT_SIM(Namespace, Sim, Object) Sim
#define LS_TEST_SETTING_CONTEXT_OBJECT(Namespace, Sim, Object) Object
#define LS_TEST_SETTING_ROW(Context, Name, Methods, GetCmd, SetCmd, Type, Wire, Check, Rule, Default, Help) \
    ::settingtest::WalkSettingRow<LS_TEST_SETTING_CONTEXT_NAMESPACE Context::Name##Setting,                 \
                                  ::API::SettingWire##Wire<Type>>(                                          \
        LS_TEST_SETTING_CONTEXT_SIM Context, LS_TEST_SETTING_CONTEXT_OBJECT Context,                        \
        [](const auto& object) { return object.LS_SETTING_GETTER_##Methods(Name)(); },                      \
        [](auto& object, const Type& value) { object.LS_SETTING_SETTER_##Methods(Name)(value); });
