#pragma once
// The tests' walk over a settings table (types/SettingTable.h) against a
// table of expectations that the test writes out apart from the rows: for
// each setting, the getter's and the setter's commands, how the getter
// reads, the type the value travels as and what a fresh object answers.
// Nothing of the expectation is taken from the row itself, so a row with a
// wrong command, rule or default fails the walk.
//
// For each row, against the sim: the getter is called twice on the fresh
// object (a setting the server answers gets an injected answer of the
// test's own, so a getter that answers without asking shows), the setter
// sends exactly "<Set> [id, value]", the getter then answers the value set;
// the requests are those of the expected reading:
//   Held       no getter command: never asks
//   Once       asks on the first call only; a value set is kept
//   Always     asks on every call, also after a set
//   UntilSet   asks on every call until a set was accepted
//   WhileZero  as Once, but asks again while the value it holds is 0
//
//   settingtest::Walk walk(Sim(), kExpected);   // kExpected: std::vector<settingtest::Expected>
//   LS_AREA_SETTINGS(LS_TEST_SETTING_ROW, (Command, walk, *object))
//
// with Command the area's command namespace. Every row must have its
// expectation and every expectation its row (checked when `walk` ends).

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "ServerTestSupport.h"
#include "api/core/SettingRows.h"
#include "rpc/ClientObject.h"
#include "rpc/Pack.h"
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

// How a getter reads its setting (see above).
enum class Reads { Held, Once, Always, UntilSet, WhileZero };

// The expectation of one setting, as the area's design states it.
struct Expected {
    const char* name;     // the stem of the script's methods ("MaximumSegmentSize")
    const char* get;      // the getter's command ("HTTP.Client.GetMaximumSegmentSize"); nullptr: none
    const char* set;      // the setter's command
    Reads reads;          // how the getter reads
    const char* wire;     // what the value travels as: "INT32", "INT64", "DOUBLE" or "STRING"
    const char* initial;  // a fresh object's value as it travels, in the brackets ("0", "\"GET\"");
                          // nullptr: whatever the server answers (the walk answers for it)
};

// The walk of one table: the sim, the expectations and the rows walked.
class Walk {
public:
    Walk(servertest::SimServer& sim, std::vector<Expected> expected) : fSim(sim), fExpected(std::move(expected)) {}
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;
    ~Walk() {
        for (const Expected& e : fExpected) {
            if (fWalked.count(e.name) == 0) ADD_FAILURE() << "no row for the expected setting " << e.name;
        }
    }

    servertest::SimServer& sim() { return fSim; }
    // The expectation of the row `name` (null, with a failure, when there is none).
    const Expected* find(const std::string& name) {
        const auto it =
            std::find_if(fExpected.begin(), fExpected.end(), [&](const Expected& e) { return e.name == name; });
        if (it == fExpected.end()) {
            ADD_FAILURE() << "the row " << name << " has no expectation";
            return nullptr;
        }
        if (!fWalked.insert(name).second) ADD_FAILURE() << "the row " << name << " is walked twice";
        return &*it;
    }

private:
    servertest::SimServer& fSim;
    std::vector<Expected> fExpected;
    std::set<std::string> fWalked;
};

template <class Row, class Wire, class Object, class Get, class Set>
void WalkSettingRow(Walk& walk, Object& object, Get get, Set set) {
    using Value = typename Wire::Script;
    SCOPED_TRACE(Row::name);
    const Expected* found = walk.find(Row::name);
    if (found == nullptr) return;
    const Expected& e = *found;
    servertest::SimServer& sim = walk.sim();
    sim.clearJournal();
    const std::string id = Morvanta::RPC::Pack(object.getRemoteId()).toString();
    const auto text = [](const Value& value) { return Morvanta::RPC::Pack(Wire::ToWire(value)).toString(); };
    std::vector<std::string> expected;
    const auto asked = [&] {
        if (e.get == nullptr) {
            ADD_FAILURE() << "a reading that asks without a getter command";
            return;
        }
        expected.push_back(servertest::Request(e.get, {id}));
    };
    const bool asks = e.reads != Reads::Held;
    if (!asks) {
        EXPECT_EQ(e.get, nullptr) << "a held setting has no getter command";
    }
    const bool asksTwice = e.reads == Reads::Always || e.reads == Reads::UntilSet || e.reads == Reads::WhileZero;

    // What the fresh object answers: the value the expectation gives, or
    // the server's answer (one of the test's own; 0 for a reading that asks
    // while it holds 0, so the second call must ask again).
    std::string first;
    if (e.initial != nullptr) {
        first = std::string(e.wire) + "[" + e.initial + "]";
    } else if (asks) {
        const Value served = e.reads == Reads::WhileZero ? Value() : OtherThan<Row>(Wire::FromWire(Row::Default()));
        sim.inject(e.get, servertest::SimServer::Fault::resultCode(100, Morvanta::RPC::Pack(Wire::ToWire(served))),
                   asksTwice ? 2 : 1);
        first = text(served);
    } else {
        ADD_FAILURE() << "a held setting needs its initial value";
    }
    const Value initial = get(object);
    EXPECT_EQ(text(initial), first);
    if (asks) asked();
    EXPECT_EQ(text(get(object)), first);
    if (asksTwice) asked();

    const Value value = OtherThan<Row>(initial);
    set(object, value);
    EXPECT_EQ(text(value).rfind(std::string(e.wire) + "[", 0), 0u) << text(value);
    expected.push_back(servertest::Request(e.set, {id, text(value)}));
    EXPECT_EQ(text(get(object)), text(value));
    if (e.reads == Reads::Always) asked();
    EXPECT_EQ(servertest::Calls(sim), expected);
    sim.clearFaults();
}

// The number of rows of a table.
template <class... Rows>
constexpr std::size_t RowCount(Morvanta::Communication::Setting::Table<Rows...>) {
    return sizeof...(Rows);
}

}  // namespace settingtest

#define LS_TEST_SETTING_CONTEXT_NAMESPACE(Namespace, Walk, Object) Namespace
#define LS_TEST_SETTING_CONTEXT_WALK(Namespace, Walk, Object) Walk
#define LS_TEST_SETTING_CONTEXT_OBJECT(Namespace, Walk, Object) Object
#define LS_TEST_SETTING_ROW(Context, Name, Methods, GetCmd, SetCmd, Type, Wire, Check, Rule, Default, Help) \
    ::settingtest::WalkSettingRow<LS_TEST_SETTING_CONTEXT_NAMESPACE Context::Name##Setting,                 \
                                  ::API::SettingWire##Wire<Type>>(                                          \
        LS_TEST_SETTING_CONTEXT_WALK Context, LS_TEST_SETTING_CONTEXT_OBJECT Context,                       \
        [](const auto& object) { return object.LS_SETTING_GETTER_##Methods(Name)(); },                      \
        [](auto& object, const Type& value) { object.LS_SETTING_SETTER_##Methods(Name)(value); });
