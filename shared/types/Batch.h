#pragma once
// Batched requests: one request that asks the same question about many server
// objects at once.
//
//   Bound<Cmd>         the command Cmd addressed to one object: its first
//                      argument is the object's remote id; it travels under
//                      Cmd's own wire name
//   Batch<Bound<Cmd>>  the same command for a list of objects: sent under the
//                      wire name followed by "/Batch" with one array per
//                      argument of Cmd, each holding one entry per object in
//                      the order appended. For a command whose only argument
//                      is the remote id that is [INT64[id, id, ...]] (or
//                      STRING ids); "Capture.GetFrames" [id, offset, count]
//                      goes as [INT64[ids...], INT64[offsets...],
//                      INT64[counts...]]. The reply is a LIST with one Cmd
//                      result per object, in order.

#include <cstddef>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "rpc/Pack.h"
#include "rpc/RecursiveAttribute.h"
#include "rpc/RemoteId.h"
#include "rpc/TypeName.h"

namespace Morvanta {
namespace Communication {

template <class Cmd>
struct Bound {
    using command_type = Cmd;
    using argument_type = typename Cmd::argument_type;
    using result_type = typename Cmd::result_type;
};

// A bound command has the wire name of the command it binds.
template <class Cmd>
std::string GetTypeName(RPC::Identity<Bound<Cmd>>) {
    return RPC::Detail::CommandName<Cmd>();
}

namespace Detail {

// One growable column per argument type.
template <class Arguments>
struct BatchColumns;
template <class... Args>
struct BatchColumns<std::tuple<Args...>> {
    using type = std::tuple<std::vector<Args>...>;
};

}  // namespace Detail

template <class C>
class Batch {
public:
    using command_type = C;
    using record_type = typename C::result_type;
    // What the reply holds: one record per object.
    using result_type = std::vector<record_type>;
    using columns_type = typename Detail::BatchColumns<typename C::argument_type>::type;
    static constexpr std::size_t kColumns = std::tuple_size<columns_type>::value;
    static_assert(kColumns > 0, "a batched command addresses objects by their remote ids");
    static_assert(std::is_same<std::tuple_element_t<0, columns_type>, std::vector<RPC::RemoteId>>::value,
                  "the first argument of a batched command is the remote id");

    // "<command>/Batch".
    static const std::string& Name() { return RPC::Detail::BatchCommandName<C>(); }

    // One object's arguments: its remote id, then the command's further arguments.
    template <class... Args>
    void Append(Args&&... args) {
        static_assert(sizeof...(Args) == kColumns, "one value per argument of the command");
        AppendEach(std::index_sequence_for<Args...>(), std::forward<Args>(args)...);
    }

    const std::vector<RPC::RemoteId>& Ids() const { return std::get<0>(fColumns); }
    // The values of argument I, one per object.
    template <std::size_t I>
    const std::tuple_element_t<I, columns_type>& Column() const {
        return std::get<I>(fColumns);
    }
    std::size_t Size() const { return Ids().size(); }
    bool Empty() const { return Ids().empty(); }

    // The request's argument list: one array per argument, in the order appended.
    RPC::RecursiveAttribute Pack() const { return RPC::Pack(fColumns); }

private:
    template <std::size_t... I, class... Args>
    void AppendEach(std::index_sequence<I...>, Args&&... args) {
        (std::get<I>(fColumns).push_back(std::forward<Args>(args)), ...);
    }

    columns_type fColumns;
};

}  // namespace Communication
}  // namespace Morvanta
