#pragma once
// Batched requests: one request that asks the same question about many server
// objects at once.
//
//   Bound<Cmd>         the command Cmd addressed to one object: its only
//                      argument is the object's remote id; it travels under
//                      Cmd's own wire name
//   Batch<Bound<Cmd>>  the same command for a list of objects: sent under the
//                      wire name followed by "/Batch" with the remote ids as
//                      one array, [INT64[id, id, ...]] (or STRING ids); the
//                      reply is a LIST with one Cmd result per id, in order

#include <cstddef>
#include <string>
#include <tuple>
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
    using argument_type = std::tuple<RPC::RemoteId>;
    using result_type = typename Cmd::result_type;
};

// A bound command has the wire name of the command it binds.
template <class Cmd>
std::string GetTypeName(RPC::Identity<Bound<Cmd>>) {
    return RPC::Detail::CommandName<Cmd>();
}

template <class C>
class Batch {
public:
    using command_type = C;
    using record_type = typename C::result_type;
    // What the reply holds: one record per id.
    using result_type = std::vector<record_type>;

    // "<command>/Batch".
    static const std::string& Name() { return RPC::Detail::BatchCommandName<C>(); }

    void Append(RPC::RemoteId id) { fIds.push_back(std::move(id)); }
    const std::vector<RPC::RemoteId>& Ids() const { return fIds; }
    std::size_t Size() const { return fIds.size(); }
    bool Empty() const { return fIds.empty(); }

    // The request's argument list: one array of all ids, in the order appended.
    RPC::RecursiveAttribute Pack() const { return RPC::Pack(std::make_tuple(fIds)); }

private:
    std::vector<RPC::RemoteId> fIds;
};

}  // namespace Communication
}  // namespace Morvanta
