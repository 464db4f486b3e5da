#pragma once
// One optional observer per API object that is told when the object is
// destroyed. The link is weak both ways: the object does not own the
// observer, and destroying the observer first clears the link.
//
// The observer is told from the object's base destructor, after the object's
// own parts are gone: it may use the pointer only to identify the object.
// OnDestroy must not throw.

#include "api/core/Proxy.h"

namespace API {

class WithBackReference {
public:
    class AbstractBackReference : public proxy::Proxiable<AbstractBackReference> {
    public:
        AbstractBackReference() = default;
        virtual ~AbstractBackReference();
        virtual void OnDestroy(WithBackReference* object);
    };

    WithBackReference() = default;
    virtual ~WithBackReference();

    WithBackReference(const WithBackReference&) = delete;
    WithBackReference& operator=(const WithBackReference&) = delete;

    bool HasBackReference() const { return !fBackReference.IsNull(); }
    // The observer; throws std::logic_error "Proxy Subject is null." when none is set.
    AbstractBackReference* GetAbstractBackReference() { return fBackReference.Get(); }
    const AbstractBackReference* GetAbstractBackReference() const { return fBackReference.Get(); }
    // Sets, replaces or (with null) clears the observer.
    void SetBackReference(AbstractBackReference* observer) { fBackReference.reset(observer); }

private:
    proxy::Proxy<AbstractBackReference> fBackReference;
};

}  // namespace API
