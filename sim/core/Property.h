#pragma once
// A getter and a setter command over one field of a stored object, in one line:
//
//   HandleProperty<Port::GetMDL, Port::SetMDL>(sim, findPort, &PortState::mdl, checkMdl);
//
// The getter's arguments are the keys that find the object (`find(keys...)`
// returns a reference to it, or throws); the setter takes the same keys and
// then the value. `check(object, value)` may refuse the value (by throwing)
// or convert it before it is stored; by default the value is stored as sent.

#include <tuple>
#include <type_traits>

#include "sim/core/SimServer.h"

namespace loadspring {
namespace sim {

struct StoreAsSent {
    template <class Object, class Value>
    const Value& operator()(const Object&, const Value& value) const {
        return value;
    }
};

namespace Detail {

template <class Get, class Set, class Keys>
struct PropertyHandlers;

template <class Get, class Set, class... Keys>
struct PropertyHandlers<Get, Set, std::tuple<Keys...>> {
    using Value = std::tuple_element_t<sizeof...(Keys), typename Set::argument_type>;
    static_assert(std::is_same<typename Set::argument_type, std::tuple<Keys..., Value>>::value,
                  "the setter takes the getter's arguments and the value");

    template <class Find, class Object, class Field, class Check>
    static void install(SimServer& sim, Find find, Field Object::*field, Check check) {
        sim.handle<Get>([find, field](SimServer::Call&, const Keys&... keys) ->
                        typename Get::result_type { return find(keys...).*field; });
        sim.handle<Set>([find, field, check](SimServer::Call&, const Keys&... keys, const Value& value) {
            Object& object = find(keys...);
            object.*field = check(static_cast<const Object&>(object), value);
        });
    }
};

}  // namespace Detail

template <class Get, class Set, class Find, class Object, class Field, class Check = StoreAsSent>
void HandleProperty(SimServer& sim, Find find, Field Object::*field, Check check = Check()) {
    Detail::PropertyHandlers<Get, Set, typename Get::argument_type>::install(sim, std::move(find), field,
                                                                             std::move(check));
}

}  // namespace sim
}  // namespace loadspring
