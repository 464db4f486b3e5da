#pragma once
// The simulated server's side of settings as rows (types/SettingTable.h): an
// object keeps the values of a table's rows in one member,
//
//   struct Client { SettingValues<Command::AreaSettings> settings; ... };
//
// which starts at the rows' defaults, and one call registers the getter and
// setter of every row on the store that finds the object by its remote id:
//
//   HandleSettings(sim, [state](const RemoteId& id) -> Client& { return state->clients.require(id); },
//                  &Client::settings);
//
// Getters answer what the setters stored; a setter stores the value once the
// row's check (ServerCheck below) accepted it (a refused value leaves the
// stored one). A row kept
// locally has no getter command; its setter stores all the same.

#include <arpa/inet.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>

#include "rpc/RemoteId.h"
#include "sim/core/SimServer.h"
#include "types/ServerErrors.h"
#include "types/SettingTable.h"

namespace loadspring {
namespace sim {

// The server's check of a row's value: the value to store, or a thrown server error.
template <class Check>
struct SettingCheck;
template <>
struct SettingCheck<Morvanta::Communication::Setting::AnyValue> {
    template <class T>
    static const T& apply(const T& value) {
        return value;
    }
};
template <>
struct SettingCheck<Morvanta::Communication::Setting::NotNegative> {
    template <class T>
    static const T& apply(const T& value) {
        if (value < 0) throw Morvanta::Communication::InvalidConfig("Negative value: " + std::to_string(value));
        return value;
    }
};

template <>
struct SettingCheck<Morvanta::Communication::Setting::WindowScale> {
    static const std::int32_t& apply(const std::int32_t& value) {
        if (value < 0 || value > 8) throw Morvanta::Communication::InvalidWindowScaleFactor(value);
        return value;
    }
};
template <>
struct SettingCheck<Morvanta::Communication::Setting::WideWindowScale> {
    static const std::int32_t& apply(const std::int32_t& value) {
        if (value < 0 || value > 14) throw Morvanta::Communication::InvalidWindowScaleFactor(value);
        return value;
    }
};
template <>
struct SettingCheck<Morvanta::Communication::Setting::TcpPort> {
    static const std::int32_t& apply(const std::int32_t& value) {
        if (value < 1 || value > 65535) throw Morvanta::Communication::InvalidPortNumber(value);
        return value;
    }
};
template <>
struct SettingCheck<Morvanta::Communication::Setting::Byte> {
    static const std::int32_t& apply(const std::int32_t& value) {
        if (value < 0 || value > 255)
            throw Morvanta::Communication::InvalidConfig("Value out of range: " + std::to_string(value));
        return value;
    }
};
template <>
struct SettingCheck<Morvanta::Communication::Setting::HttpMethod> {
    static const std::string& apply(const std::string& text) {
        for (const char* known : {"OPTIONS", "GET", "HEAD", "POST", "PUT", "DELETE", "TRACE"}) {
            if (text == known) return text;
        }
        throw Morvanta::Communication::InvalidConfig("Unknown HTTP method: " + text);
    }
};
template <>
struct SettingCheck<Morvanta::Communication::Setting::CongestionAvoider> {
    static const std::string& apply(const std::string& text) {
        for (const char* known : {"none", "newreno", "newreno-with-cubic", "sack", "sack-with-cubic"}) {
            if (text == known) return text;
        }
        throw Morvanta::Communication::InvalidCongestionAvoider(text);
    }
};

// Checks of the simulated server's own, for what a row's Check column lets
// through and the server refuses all the same (sim/http/ServerChecks.h).
//
// A number from Least to Most: InvalidConfig "Value out of range: <v>".
template <long long Least, long long Most>
struct InRange {};
// An IPv4 or IPv6 address in its text form: BadIPAddress "<text>".
struct IpAddressText {};

template <long long Least, long long Most>
struct SettingCheck<InRange<Least, Most>> {
    template <class T>
    static const T& apply(const T& value) {
        if (value < Least || value > Most)
            throw Morvanta::Communication::InvalidConfig("Value out of range: " + std::to_string(value));
        return value;
    }
};
template <>
struct SettingCheck<IpAddressText> {
    static const std::string& apply(const std::string& text) {
        unsigned char address[sizeof(in6_addr)];
        if (inet_pton(AF_INET, text.c_str(), address) != 1 && inet_pton(AF_INET6, text.c_str(), address) != 1)
            throw Morvanta::Communication::BadIPAddress(text);
        return text;
    }
};

// The check the server applies to a row: the row's Check column, unless an
// area's header of server checks names a stricter one for the row. That
// header is included wherever the row's handlers are registered.
template <class Row>
struct ServerCheck {
    using type = typename Row::Check;
};

template <class Table>
class SettingValues;

// The values of a table's rows, one per row, from the rows' defaults.
template <class... Rows>
class SettingValues<Morvanta::Communication::Setting::Table<Rows...>> {
public:
    SettingValues() : fValues(Rows::Default()...) {}

    template <class Row>
    typename Row::Value& get() {
        return std::get<IndexOf<Row>()>(fValues);
    }
    template <class Row>
    const typename Row::Value& get() const {
        return std::get<IndexOf<Row>()>(fValues);
    }

private:
    template <class Row>
    static constexpr std::size_t IndexOf() {
        constexpr bool matches[] = {std::is_same<Row, Rows>::value...};
        for (std::size_t i = 0; i < sizeof...(Rows); ++i) {
            if (matches[i]) return i;
        }
        return sizeof...(Rows);  // not a row of this table: std::get fails to compile
    }

    std::tuple<typename Rows::Value...> fValues;
};

namespace Detail {

template <class Row, class Find, class Settable, class Object, class Values>
void HandleSettingRow(SimServer& sim, const Find& find, const Settable& settable, Values Object::*values) {
    using Value = typename Row::Value;
    using RemoteId = Morvanta::RPC::RemoteId;
    if constexpr (!std::is_void<typename Row::GetCommand>::value) {
        sim.handle<typename Row::GetCommand>([find, values](SimServer::Call&, const RemoteId& id) -> Value {
            return (find(id).*values).template get<Row>();
        });
    }
    sim.handle<typename Row::SetCommand>(
        [settable, values](SimServer::Call& call, const RemoteId& id, const Value& value) {
            Values& stored = settable(call, id).*values;
            stored.template get<Row>() = SettingCheck<typename ServerCheck<Row>::type>::apply(value);
        });
}

}  // namespace Detail

// The handlers of every row of the table whose values `values` holds;
// `find(id)` returns the object (or throws), and so does `settable(call, id)`
// for the setters, which may refuse instead (a setting while the object runs).
template <class Find, class Settable, class Object, class... Rows>
void HandleSettings(SimServer& sim, Find find, Settable settable,
                    SettingValues<Morvanta::Communication::Setting::Table<Rows...>> Object::*values) {
    (Detail::HandleSettingRow<Rows>(sim, find, settable, values), ...);
}
// The same with every setter taking what `find` finds.
template <class Find, class Object, class... Rows>
void HandleSettings(SimServer& sim, Find find,
                    SettingValues<Morvanta::Communication::Setting::Table<Rows...>> Object::*values) {
    HandleSettings(
        sim, find, [find](SimServer::Call&, const Morvanta::RPC::RemoteId& id) -> Object& { return find(id); }, values);
}

}  // namespace sim
}  // namespace loadspring
