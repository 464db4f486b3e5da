#include "api/core/ClientHolder.h"

#include "api/core/Exceptions.h"

namespace API {

ClientHolder::~ClientHolder() = default;

namespace Detail {

ClientHolder* FindClientHolder(AbstractObject& object) {
    AbstractObject* current = &object;
    for (int step = 0; step < kConnectionSearchDepth; ++step) {
        current = current->ParentGet();
        if (current == nullptr) return nullptr;
        if (auto* holder = dynamic_cast<ClientHolder*>(current)) return holder;
    }
    return nullptr;
}

const Morvanta::RPC::Client& ConnectionClientOf(AbstractObject& object) {
    ClientHolder* holder = FindClientHolder(object);
    if (holder == nullptr) {
        throw TechnicalError(object.GetMetaDataName() + ": no server connection above this object");
    }
    return holder->getClient();
}

}  // namespace Detail
}  // namespace API
