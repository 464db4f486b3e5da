// The API object base: object ids, refresh order, owning handles and their
// release (order, logging, errors), child lists, weak references, back
// references, the live-object set with its leak report, and the registry of
// batch refresh functions.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "api/core/AbstractObject.h"
#include "api/core/AbstractRefreshableResult.h"
#include "api/core/ChildList.h"
#include "api/core/ChildObject.h"
#include "api/core/Exceptions.h"
#include "api/core/LeakChecker.h"
#include "api/core/Proxy.h"
#include "api/core/RefreshResults.h"
#include "rpc/Client.h"
#include "rpc/Logging.h"
#include "sim/core/SimServer.h"
#include "TestNames.h"

namespace objmodel_test {

using Journal = std::vector<std::string>;

// Chooses what Node::Finalize throws: an API::ConfigError, a std::runtime_error, a non-standard
// int, or nothing. The release tests use it to reach each catch branch of handle release.
enum class Fail { None, ConfigError, RuntimeError, NonStandard };

// A configurable API object that writes what happens to it into a journal.
class Node : public API::AbstractObject, public proxy::Proxiable<Node> {
public:
    // The parent goes to the AbstractObject base. The journal may be null, as in the leak death
    // tests, and then record writes nothing.
    Node(API::AbstractObject* parent, std::string label, Journal* journal, const std::string& type = "Node")
        : API::AbstractObject(parent, type), fLabel(std::move(label)), fJournal(journal) {}
    // Recording at destruction lets tests check that deletion follows finalize and see where it
    // falls among the other children.
    ~Node() override { record("destroy"); }

    // The entry is recorded before the throw, so a failed Initialize still leaves "initialize X"
    // in the journal and the base Initialize is never reached.
    bool Initialize() override {
        record("initialize");
        if (failInitialize) throw API::ConfigError("cannot initialize " + fLabel);
        return API::AbstractObject::Initialize();
    }
    // The entry is recorded before any throw, so a release whose finalize fails still shows
    // "finalize X" followed by "destroy X".
    bool Finalize() override {
        record("finalize");
        switch (finalizeFailure) {
            case Fail::ConfigError: throw API::ConfigError("busy");
            case Fail::RuntimeError: throw std::runtime_error("boom");
            // A thrown int is not a std::exception, so this case reaches the unknown-exception
            // branch, which logs at ERROR.
            case Fail::NonStandard: throw 7;
            case Fail::None: break;
        }
        return API::AbstractObject::Finalize();
    }
    // A failing refresh throws before the hook runs, so onRefresh only runs for nodes that refresh
    // successfully.
    void RefreshImpl() override {
        record("refresh");
        if (failRefresh) throw std::runtime_error("refresh failed at " + fLabel);
        if (onRefresh) onRefresh(*this);
    }

    // The child is created through this node's ChildList, with this node as parent and the same
    // journal. The list owns it, and the returned raw pointer stays valid only while it is listed.
    Node* Add(const std::string& label) { return children.Create(this, label, fJournal); }
    const std::string& Label() const { return fLabel; }

    API::ChildList<Node> children;
    Fail finalizeFailure = Fail::None;
    bool failInitialize = false;
    bool failRefresh = false;
    // Lets a test add or remove children while a refresh is in progress.
    std::function<void(Node&)> onRefresh;

private:
    void record(const std::string& what) {
        if (fJournal) fJournal->push_back(what + " " + fLabel);
    }
    std::string fLabel;
    Journal* fJournal;
};

// A separate dynamic type used to tell the handle's static name apart from the child's class, and
// to see a second class name in the leak report.
class SpecialNode : public Node {
public:
    using Node::Node;
};

// Throws after the Node base is fully built. Unwinding therefore runs ~Node, which records
// "destroy F", but nothing calls Finalize.
class FailingConstruction : public Node {
public:
    FailingConstruction(API::AbstractObject* parent, std::string label, Journal* journal)
        : Node(parent, std::move(label), journal) {
        throw std::runtime_error("create failed");
    }
};

// Collects every WithBackReference pointer passed to OnDestroy, so tests can count how often it
// was told and which base part was passed.
class Observer : public API::WithBackReference::AbstractBackReference {
public:
    void OnDestroy(API::WithBackReference* object) override { told.push_back(object); }
    std::vector<API::WithBackReference*> told;
};

// Formats the pointer the way an ostream prints a void*, which is the form the leak report is
// expected to contain.
std::string Address(const API::CountedInstance* object) {
    std::ostringstream text;
    text << static_cast<const void*>(object);
    return text.str();
}

}  // namespace objmodel_test

using namespace objmodel_test;
using Morvanta::Logging::Logger;
using Morvanta::Logging::LogLevel;

namespace {

// The handle name that appears in release log lines. It is the same text that
// ChildObject<T>::HandleName yields, as checked for SpecialNode further down.
const std::string kNodeHandle = "API::ChildObject<objmodel_test::Node>*";

// Captures the process logger's lines as "LEVEL text"; puts the threshold
// back to WARNING and removes the sink afterwards.
class ObjectModelTest : public ::testing::Test {
protected:
    // Each captured entry is the level's name, a space, and the message. The threshold is TRACE so
    // that the "Finalizing" trace lines get through.
    void SetUp() override {
        Logger::Instance().setFlushFunction([this](const Logger::Line& line) {
            lines.push_back(std::string(Morvanta::Logging::ToString(line.first)) + " " + line.second);
        });
        Logger::Instance().setTreshold(Morvanta::Logging::TRACE);
    }
    // Restoring an empty Sink drops the lambda that captures this fixture, so later log output
    // cannot write into a destroyed object.
    void TearDown() override {
        Logger::Instance().setTreshold(Morvanta::Logging::WARNING);
        Logger::Instance().setFlushFunction(Logger::Sink());
    }

    // Roots have no parent and share the fixture's journal. Each one is released by roots, or by
    // the fixture at the end of the test.
    Node* NewRoot(const std::string& label) { return roots.Create(nullptr, label, &journal); }

    Journal journal;
    std::vector<std::string> lines;
    // Members are destroyed in reverse order, so releasing the roots happens while journal and
    // lines still exist for the destructors and the log sink to write into.
    API::ChildList<Node> roots;  // last, so that it goes first
};

}  // namespace

// ---- object ids and parents ----------------------------------------------------------

TEST_F(ObjectModelTest, ObjectIdsIncreaseByOneAndParentsAreApiObjects) {
    // Ids are handed out in creation order, one apart. Here root, A and B are created in that
    // sequence, so they get consecutive ids.
    Node* root = NewRoot("root");
    Node* a = root->Add("A");
    Node* b = root->Add("B");
    EXPECT_EQ(a->ObjectIdGet(), root->ObjectIdGet() + 1);
    EXPECT_EQ(b->ObjectIdGet(), a->ObjectIdGet() + 1);

    EXPECT_EQ(root->ParentGet(), nullptr);
    EXPECT_EQ(a->ParentGet(), root);
    const Node* constB = b;
    EXPECT_EQ(constB->ParentGet(), root);
    // The metadata children are listed in the order they were added.
    EXPECT_EQ(root->GetMetaDataChildren(), (API::MetaData::Children{a, b}));
}

TEST_F(ObjectModelTest, LiveObjectsAreKnownByAddressAndIdUntilReleased) {
    API::LeakChecker& checker = API::LeakChecker::Instance();
    // A baseline is taken because objects from other tests or fixtures may already be live.
    const std::size_t before = checker.LiveCount();
    Node* root = NewRoot("root");
    // The checker is queried with the address of the AbstractObject part, together with the id, so
    // that an address reused by a later object does not match.
    const void* address = static_cast<const API::AbstractObject*>(root);
    const std::uint32_t id = root->ObjectIdGet();

    EXPECT_EQ(checker.LiveCount(), before + 1);
    EXPECT_TRUE(checker.IsAlive(address, id));
    EXPECT_FALSE(checker.IsAlive(address, id + 1));  // a later object at a reused address

    // Removing the root from its list releases it, so the live count returns to the baseline and
    // the address and id pair is no longer known.
    roots.Remove(root);
    EXPECT_EQ(checker.LiveCount(), before);
    EXPECT_FALSE(checker.IsAlive(address, id));
}

// ---- refresh ---------------------------------------------------------------------------

struct RefreshCase {
    std::string failAt;  // "" for none
    // The refresh entries expected in the journal, in order.
    Journal refreshed;
    // Whether Refresh is expected to throw the failing node's error.
    bool throws;
};
// gtest uses this to print the parameter in failure messages.
void PrintTo(const RefreshCase& c, std::ostream* os) { *os << "fail at \"" << c.failAt << '"'; }

class RefreshOrderTest : public ObjectModelTest, public ::testing::WithParamInterface<RefreshCase> {};

// root has children A and B; A has A1.
TEST_P(RefreshOrderTest, DepthFirstParentBeforeChildrenAndStopsAtFirstError) {
    // Nodes are created in the order root, A, A1, B.
    Node* root = NewRoot("root");
    Node* a = root->Add("A");
    Node* a1 = a->Add("A1");
    Node* b = root->Add("B");
    // Only the node whose label equals failAt is set to fail. With failAt empty, no label matches
    // and no node fails.
    for (Node* n : {root, a, a1, b}) n->failRefresh = (n->Label() == GetParam().failAt);
    // Clears the initialize entries written by Add, so only refresh entries are compared.
    journal.clear();

    if (GetParam().throws) {
        try {
            root->Refresh();
            FAIL() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "refresh failed at " + GetParam().failAt);
        }
    } else {
        root->Refresh();
    }
    EXPECT_EQ(journal, GetParam().refreshed);
}

// The traversal is depth first and the first error ends the whole walk. With failAt "A", the
// journal holds root and A: A's child A1 and its sibling B are never reached. With failAt "root",
// only root is recorded.
INSTANTIATE_TEST_SUITE_P(
    ObjectModel, RefreshOrderTest,
    ::testing::Values(RefreshCase{"", {"refresh root", "refresh A", "refresh A1", "refresh B"}, false},
                      RefreshCase{"A", {"refresh root", "refresh A"}, true},
                      RefreshCase{"A1", {"refresh root", "refresh A", "refresh A1"}, true},
                      RefreshCase{"root", {"refresh root"}, true}),
    [](const ::testing::TestParamInfo<RefreshCase>& info) {
        // Test names are "FailAt" followed by testnames::Identifier applied to failAt.
        return "FailAt" + testnames::Identifier(info.param.failAt);
    });

TEST_F(ObjectModelTest, RefreshThatCreatesAndRemovesChildrenVisitsOnlyThoseListedThroughout) {
    Node* root = NewRoot("root");
    Node* a = root->Add("A");
    root->Add("B");
    Node* c = root->Add("C");
    // While A refreshes, D is appended and C is removed. The walk then continues with B, visiting
    // neither C, which is gone, nor D, which was not listed when the walk began.
    a->onRefresh = [root, c](Node&) {
        root->Add("D");
        root->children.Remove(c);
    };
    journal.clear();

    root->Refresh();

    // D is initialized as soon as it is created, and C is finalized and destroyed right away, all
    // inside A's refresh and before B is refreshed.
    EXPECT_EQ(journal, (Journal{"refresh root", "refresh A", "initialize D", "finalize C", "destroy C", "refresh B"}));
    // The list now holds A, B and D, with D appended at the end.
    ASSERT_EQ(root->children.Size(), 3u);
    EXPECT_EQ(root->children.At(2)->Label(), "D");
}

// ---- owning handles --------------------------------------------------------------------

struct ReleaseCase {
    std::string name;
    Fail failure;
    // The log threshold in force during the release.
    LogLevel threshold;
    // The exact log entries expected, each written as "LEVEL text".
    std::vector<std::string> logged;
};
void PrintTo(const ReleaseCase& c, std::ostream* os) { *os << c.name; }

class ReleaseLoggingTest : public ObjectModelTest, public ::testing::WithParamInterface<ReleaseCase> {};

// Reset must finalize, log, and delete even when Finalize throws. Every exception kind is caught
// and logged, never passed on.
TEST_P(ReleaseLoggingTest, FinalizesLogsAndDeletesWithoutThrowing) {
    const ReleaseCase& c = GetParam();
    API::ChildObject<Node> handle(new Node(nullptr, "X", &journal));
    handle->finalizeFailure = c.failure;
    // The threshold is set after construction, so only the log lines from the release are subject
    // to it.
    Logger::Instance().setTreshold(c.threshold);

    EXPECT_NO_THROW(handle.Reset());

    EXPECT_EQ(lines, c.logged);
    EXPECT_EQ(journal, (Journal{"finalize X", "destroy X"}));
}

// ConfigError's text carries the "Config error: " prefix inside the parentheses. StandardError
// runs at WARNING, which suppresses the trace line but keeps the warning. The int throw logs at
// ERROR, and at CRITICAL even that is filtered out.
INSTANTIATE_TEST_SUITE_P(
    ObjectModel, ReleaseLoggingTest,
    ::testing::Values(ReleaseCase{"Clean", Fail::None, Morvanta::Logging::TRACE, {"TRACE Finalizing " + kNodeHandle}},
                      ReleaseCase{"CleanAtWarning", Fail::None, Morvanta::Logging::WARNING, {}},
                      ReleaseCase{
                          "ApiError",
                          Fail::ConfigError,
                          Morvanta::Logging::TRACE,
                          {"TRACE Finalizing " + kNodeHandle,
                           "WARNING " + kNodeHandle + ": Caught API::ConfigError(Config error: busy) during finalize"}},
                      ReleaseCase{"StandardError",
                                  Fail::RuntimeError,
                                  Morvanta::Logging::WARNING,
                                  {"WARNING " + kNodeHandle + ": Caught std::runtime_error(boom) during finalize"}},
                      ReleaseCase{"NonStandard",
                                  Fail::NonStandard,
                                  Morvanta::Logging::TRACE,
                                  {"TRACE Finalizing " + kNodeHandle,
                                   "ERROR " + kNodeHandle + ": Caught unknown exception during finalize."}},
                      ReleaseCase{"NonStandardAboveThreshold", Fail::NonStandard, Morvanta::Logging::CRITICAL, {}}),
    [](const ::testing::TestParamInfo<ReleaseCase>& info) { return info.param.name; });

TEST_F(ObjectModelTest, HandleNameIsTheHandlesClassNotTheChilds) {
    // A SpecialNode held through ChildObject<Node> is logged under the handle's static type, Node,
    // not under the child's own class.
    API::ChildObject<Node> handle(new SpecialNode(nullptr, "S", &journal));
    handle->finalizeFailure = Fail::RuntimeError;
    handle.Reset();
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "TRACE Finalizing " + kNodeHandle,
                         "WARNING " + kNodeHandle + ": Caught std::runtime_error(boom) during finalize"}));
    EXPECT_EQ(API::ChildObject<SpecialNode>::HandleName(), "API::ChildObject<objmodel_test::SpecialNode>*");
}

TEST_F(ObjectModelTest, EmptyHandleRefusesGetAndReleasesNothing) {
    API::ChildObject<Node> empty;
    try {
        // Get on an empty handle throws a runtime_error naming the handle type. get() returns null
        // without throwing.
        empty.Get();
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), kNodeHandle + ": value not set.");
    }
    EXPECT_EQ(empty.get(), nullptr);
    // Resetting an empty handle, or one built from nullptr, logs nothing, not even the trace line.
    empty.Reset();
    API::ChildObject<Node> fromNull(nullptr);
    fromNull.Reset();
    EXPECT_TRUE(lines.empty());
}

TEST_F(ObjectModelTest, CopiesShareTheChildWhichGoesWithTheLastOne) {
    API::ChildObject<Node> first(new Node(nullptr, "X", &journal));
    // Copies share ownership. The child is finalized and deleted only when the last copy lets it
    // go.
    API::ChildObject<Node> second = first;
    first.Reset();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(second->Label(), "X");
    second.Reset();
    EXPECT_EQ(journal, (Journal{"finalize X", "destroy X"}));
}

// ---- child lists -----------------------------------------------------------------------

TEST_F(ObjectModelTest, ParentIsFinalizedFirstThenItsChildrenInTheOrderAdded) {
    Node* parent = NewRoot("P");
    parent->Add("A");
    parent->Add("B");
    parent->Add("C");
    Observer observer;
    // The observer lets the test confirm that P's back-reference base is notified only once during
    // the release.
    parent->SetBackReference(&observer);
    journal.clear();
    lines.clear();

    // P's own Finalize and destructor body run first. Its children list is destroyed afterwards,
    // releasing A, B and C in the order they were added.
    roots.Clear();

    EXPECT_EQ(journal, (Journal{"finalize P", "destroy P", "finalize A", "destroy A", "finalize B", "destroy B",
                                "finalize C", "destroy C"}));
    EXPECT_EQ(observer.told.size(), 1u);  // the parent's bases went after its children
    // One trace line per released handle: P, A, B and C.
    EXPECT_EQ(lines, std::vector<std::string>(4, "TRACE Finalizing " + kNodeHandle));
}

TEST_F(ObjectModelTest, RemoveReleasesOneChildAndKeepsTheOrderOfTheOthers) {
    Node* parent = NewRoot("P");
    Node* a = parent->Add("A");
    Node* b = parent->Add("B");
    Node* c = parent->Add("C");
    journal.clear();

    // Remove returns true once it has finalized and destroyed the child. The others keep their
    // relative order, both in the ChildList and in the metadata list.
    EXPECT_TRUE(parent->children.Remove(b));
    EXPECT_EQ(journal, (Journal{"finalize B", "destroy B"}));
    EXPECT_EQ(parent->children.Items(), (std::vector<Node*>{a, c}));
    EXPECT_EQ(parent->GetMetaDataChildren(), (API::MetaData::Children{a, c}));

    Node* other = NewRoot("other");
    journal.clear();
    // Removing a child that has already gone, a null pointer, or an object that is not listed
    // returns false and finalizes nothing.
    EXPECT_FALSE(parent->children.Remove(b));  // no longer listed
    EXPECT_FALSE(parent->children.Remove(nullptr));
    EXPECT_FALSE(parent->children.Remove(other));
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(parent->children.Contains(c));
    EXPECT_FALSE(parent->children.Contains(other));
}

TEST_F(ObjectModelTest, FailedInitializeReleasesTheChildAndReachesTheCreator) {
    Node* parent = NewRoot("P");
    journal.clear();
    // The child is built with P as parent, but it is not listed until Adopt succeeds.
    API::ChildObject<Node> handle(new Node(parent, "X", &journal));
    handle->failInitialize = true;

    // Adopt passes the Initialize error on and does not list the child. Release waits for the
    // caller's handle, which still owns it.
    EXPECT_THROW(parent->children.Adopt(handle), API::ConfigError);
    EXPECT_EQ(journal, (Journal{"initialize X"})) << "the caller's handle still holds the child";
    handle.Reset();
    // Only now is the child finalized and destroyed. After that, P's metadata no longer lists it.
    EXPECT_EQ(journal, (Journal{"initialize X", "finalize X", "destroy X"}));
    EXPECT_TRUE(parent->children.Empty());
    EXPECT_TRUE(parent->GetMetaDataChildren().empty());
}

TEST_F(ObjectModelTest, FailedInitializeInCreateReleasesAtOnce) {
    struct Refusing : Node {
        // The flag is set in the constructor, so Create's own call to Initialize is the call that
        // fails.
        Refusing(API::AbstractObject* parent, Journal* journal) : Node(parent, "R", journal) { failInitialize = true; }
    };
    Node* parent = NewRoot("P");
    journal.clear();

    try {
        // Create holds the only handle to the new child. That child is therefore finalized and
        // destroyed before the ConfigError reaches this caller.
        parent->children.Create<Refusing>(parent, &journal);
        FAIL() << "no error";
    } catch (const API::ConfigError& e) {
        EXPECT_EQ(e.getMessage(), "Config error: cannot initialize R");
    }
    EXPECT_EQ(journal, (Journal{"initialize R", "finalize R", "destroy R"}));
    EXPECT_TRUE(parent->GetMetaDataChildren().empty());
}

TEST_F(ObjectModelTest, FailedConstructionFinalizesNothingAndLeavesTheParent) {
    Node* parent = NewRoot("P");
    Node* a = parent->Add("A");
    journal.clear();

    // The constructor throws before Create gets a handle. Only ~Node runs, so there is neither
    // initialize nor finalize.
    EXPECT_THROW(parent->children.Create<FailingConstruction>(parent, "F", &journal), std::runtime_error);

    EXPECT_EQ(journal, (Journal{"destroy F"}));
    // The half-built child's registration with P is undone, and P still lists only A.
    EXPECT_EQ(parent->GetMetaDataChildren(), (API::MetaData::Children{a}));
    EXPECT_EQ(parent->children.Items(), (std::vector<Node*>{a}));
}

// Long lists keep a set of their children and drop the entries that left
// from the front in bulk: the list must stay exact whatever the release order.
struct ReleaseOrderCase {
    const char* name;
    // Given the number of children, it returns their indexes in the order they are to be released.
    std::function<std::vector<std::size_t>(std::size_t)> order;  // indexes of the children in release order
};

class LongChildListTest : public ::testing::TestWithParam<ReleaseOrderCase> {};

TEST_P(LongChildListTest, ListStaysExactWhileChildrenLeave) {
    // Seventy children, so the list counts as long in the sense of the comment above.
    constexpr std::size_t kChildren = 70;
    API::MetaData parent(nullptr, "P");
    std::vector<std::unique_ptr<API::MetaData>> children;
    std::vector<API::MetaData*> expected;
    for (std::size_t i = 0; i < kChildren; ++i) {
        // Constructing a MetaData with a parent registers it with that parent, in order.
        children.emplace_back(new API::MetaData(&parent, "C"));
        expected.push_back(children.back().get());
    }
    // Registering a child that is already listed throws, and the next assertion checks that the
    // list is unchanged.
    EXPECT_THROW(parent.RegisterChild(expected[kChildren / 2]), std::runtime_error);
    ASSERT_EQ(std::vector<API::MetaData*>(parent.GetMetaDataChildren().begin(), parent.GetMetaDataChildren().end()),
              expected);

    for (std::size_t index : GetParam().order(kChildren)) {
        API::MetaData* leaving = children[index].get();
        // Destroying the child unregisters it from the parent. The expected list mirrors that by
        // erasing the same pointer.
        children[index].reset();
        expected.erase(std::find(expected.begin(), expected.end(), leaving));
        const API::MetaData::Children& listed = parent.GetMetaDataChildren();
        ASSERT_EQ(std::vector<API::MetaData*>(listed.begin(), listed.end()), expected) << "after releasing " << index;
        ASSERT_EQ(listed.size(), expected.size());
        if (!expected.empty()) {
            // Checking the first entry and indexing the last one exercises positional access after
            // the front entries have been dropped in bulk.
            EXPECT_EQ(listed.front(), expected.front());
            EXPECT_EQ(listed[expected.size() - 1], expected.back());
        }
        EXPECT_FALSE(parent.HasMetaDataChild(leaving));
        // Every remaining child must still be found, and must still be found after each removal.
        for (API::MetaData* child : expected) ASSERT_TRUE(parent.HasMetaDataChild(child));
        parent.UnregisterChild(leaving);  // gone already: ignored
    }
    // An emptied list takes children again.
    API::MetaData again(&parent, "C");
    EXPECT_EQ(parent.GetMetaDataChildren(), (API::MetaData::Children{&again}));
}

// Returns 0, 1, …, n − 1, which is release in creation order.
std::vector<std::size_t> Ascending(std::size_t n) {
    std::vector<std::size_t> order(n);
    for (std::size_t i = 0; i < n; ++i) order[i] = i;
    return order;
}

// With n = 70, FrontThenInterleaved releases 0 to 34, then 35, 37, … 69, then 36, 38, … 68. Gaps
// are thus opened in the middle of the list before it is emptied.
INSTANTIATE_TEST_SUITE_P(ObjectModel, LongChildListTest,
                         ::testing::Values(ReleaseOrderCase{"FirstToLast", Ascending},
                                           ReleaseOrderCase{"LastToFirst",
                                                            [](std::size_t n) {
                                                                std::vector<std::size_t> order = Ascending(n);
                                                                std::reverse(order.begin(), order.end());
                                                                return order;
                                                            }},
                                           // Half from the front, then every other one, then the rest from the front.
                                           ReleaseOrderCase{"FrontThenInterleaved",
                                                            [](std::size_t n) {
                                                                std::vector<std::size_t> order;
                                                                for (std::size_t i = 0; i < n / 2; ++i)
                                                                    order.push_back(i);
                                                                for (std::size_t i = n / 2; i < n; i += 2)
                                                                    order.push_back(i);
                                                                for (std::size_t i = n / 2 + 1; i < n; i += 2)
                                                                    order.push_back(i);
                                                                return order;
                                                            }}),
                         [](const ::testing::TestParamInfo<ReleaseOrderCase>& info) {
                             // The case's name becomes the test name.
                             return std::string(info.param.name);
                         });

TEST_F(ObjectModelTest, ChildOutlivingItsParentNoLongerRefersToIt) {
    // A child held outside its parent's lists is a misuse, but must not leave
    // a dangling parent behind.
    Node* parent = NewRoot("P");
    API::ChildObject<Node> stray(new Node(parent, "C", &journal));
    // Releasing the parent clears the parent pointer of the stray child, which its handle still
    // keeps alive.
    roots.Remove(parent);
    EXPECT_EQ(stray->ParentGet(), nullptr);
    // The stray child is released after its parent is gone.
    stray.Reset();
}

// ---- weak references -------------------------------------------------------------------

TEST_F(ObjectModelTest, ProxiesAreClearedWhenTheirSubjectIsDeleted) {
    Node* parent = NewRoot("P");
    Node* child = parent->Add("C");
    // A Proxy is a weak reference, and each copy registers itself with its subject.
    proxy::Proxy<Node> weak(child);
    proxy::Proxy<Node> copy = weak;
    std::vector<proxy::Proxy<Node>> many;
    for (int i = 0; i < 20; ++i) many.push_back(weak);  // regrowing moves registrations
    // 22 registrations: weak, copy, and the 20 vector entries.
    EXPECT_EQ(child->ProxyCount(), 22u);
    EXPECT_EQ(weak->Label(), "C");

    // Destroying the child nulls every registered proxy, including the ones that were moved when
    // the vector grew.
    parent->children.Remove(child);

    for (const proxy::Proxy<Node>* p : {&weak, &copy, &many.front(), &many.back()}) {
        EXPECT_TRUE(p->IsNull());
        EXPECT_EQ(p->get(), nullptr);
        try {
            (*p)->Label();
            FAIL() << "no error";
        } catch (const std::logic_error& e) {
            EXPECT_EQ(std::string(e.what()), "Proxy Subject is null.");
        }
    }
}

TEST_F(ObjectModelTest, ProxiesLeavingInAnyOrderKeepTheOthersWatching) {
    // Release orders that take the first, a middle and the last registration.
    const std::vector<std::vector<int>> orders = {{0, 1, 2, 3, 4}, {4, 3, 2, 1, 0}, {2, 0, 4, 1, 3}, {0, 4, 1}};
    for (const std::vector<int>& order : orders) {
        SCOPED_TRACE(::testing::PrintToString(order));
        Node* subject = NewRoot("S");
        std::vector<std::unique_ptr<proxy::Proxy<Node>>> proxies;
        for (int i = 0; i < 5; ++i) proxies.push_back(std::make_unique<proxy::Proxy<Node>>(subject));
        // Counts the registrations that are expected to remain.
        std::size_t left = proxies.size();
        for (int i : order) {
            proxies[static_cast<std::size_t>(i)].reset();
            // The count drops by one per release. For {0, 4, 1} it goes 4, 3, 2.
            EXPECT_EQ(subject->ProxyCount(), --left);
        }
        proxy::Proxy<Node> late(subject);  // a slot freed above is taken again
        EXPECT_EQ(subject->ProxyCount(), left + 1);

        // Removing the subject nulls the late proxy and every surviving one. Entries reset above
        // are null pointers and are skipped.
        roots.Remove(subject);
        EXPECT_TRUE(late.IsNull());
        for (const auto& p : proxies) {
            if (p) {
                EXPECT_TRUE(p->IsNull());
            }
        }
    }
}

TEST_F(ObjectModelTest, ProxyReassignmentMovesItsRegistration) {
    Node* a = NewRoot("A");
    Node* b = NewRoot("B");
    proxy::Proxy<Node> weak(a);
    // Assigning a new subject moves the registration from a to b.
    weak = b;
    EXPECT_EQ(a->ProxyCount(), 0u);
    EXPECT_EQ(b->ProxyCount(), 1u);
    // A move transfers the registration: the source becomes null and b's count stays at 1.
    proxy::Proxy<Node> moved(std::move(weak));
    EXPECT_TRUE(weak.IsNull());
    EXPECT_EQ(moved.get(), b);
    EXPECT_EQ(b->ProxyCount(), 1u);
    // reset drops the registration.
    moved.reset();
    EXPECT_EQ(b->ProxyCount(), 0u);
}

TEST_F(ObjectModelTest, ProxyListSkipsAndPrunesWhatIsGone) {
    Node* a = NewRoot("A");
    Node* b = NewRoot("B");
    Node* c = NewRoot("C");
    proxy::ProxyList<Node> group;
    EXPECT_TRUE(group.Add(a));
    EXPECT_TRUE(group.Add(b));
    EXPECT_TRUE(group.Add(c));
    // Adding a subject that is already present returns false, and the list keeps three entries.
    EXPECT_FALSE(group.Add(b));

    roots.Remove(b);
    // Live skips b, which has been destroyed. GoneCount still counts its entry until Prune removes
    // it, and Prune returns the number it removed.
    EXPECT_EQ(group.Live(), (std::vector<Node*>{a, c}));
    EXPECT_EQ(group.GoneCount(), 1u);
    EXPECT_EQ(group.Prune(), 1u);
    EXPECT_EQ(group.Size(), 2u);
    // Remove returns true for a listed live subject.
    EXPECT_TRUE(group.Remove(a));
    EXPECT_EQ(group.Live(), (std::vector<Node*>{c}));
}

// ---- back references -------------------------------------------------------------------

TEST_F(ObjectModelTest, NewObjectHasNoBackReference) {
    Node* n = NewRoot("N");
    EXPECT_FALSE(n->HasBackReference());
    // Without a back reference, the getter reports the same error as dereferencing a null proxy.
    try {
        n->GetAbstractBackReference();
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_EQ(std::string(e.what()), "Proxy Subject is null.");
    }
}

TEST_F(ObjectModelTest, ObserverIsToldOnceWithTheObjectsBackReferencePart) {
    Node* n = NewRoot("N");
    Observer observer;
    n->SetBackReference(&observer);
    // Setting the same observer twice leaves a single registration on it.
    n->SetBackReference(&observer);
    EXPECT_EQ(observer.ProxyCount(), 1u);
    EXPECT_EQ(n->GetAbstractBackReference(), &observer);
    // OnDestroy receives the WithBackReference base pointer, so the comparison uses that pointer
    // rather than n itself.
    API::WithBackReference* part = n;

    roots.Remove(n);

    // The observer is told exactly once, and its registration is dropped afterwards.
    EXPECT_EQ(observer.told, (std::vector<API::WithBackReference*>{part}));
    EXPECT_EQ(observer.ProxyCount(), 0u);
}

TEST_F(ObjectModelTest, ReplacedClearedOrDestroyedObserversAreNotTold) {
    Node* replaced = NewRoot("R");
    Node* cleared = NewRoot("C");
    Node* orphaned = NewRoot("O");
    Observer first;
    Observer second;
    replaced->SetBackReference(&first);
    // Replacing first with second unregisters first, so first is never told.
    replaced->SetBackReference(&second);
    cleared->SetBackReference(&second);
    // Setting null clears the back reference.
    cleared->SetBackReference(nullptr);
    {
        // When the observer is destroyed, the object's reference to it is cleared.
        Observer shortLived;
        orphaned->SetBackReference(&shortLived);
    }
    EXPECT_FALSE(orphaned->HasBackReference());
    EXPECT_FALSE(cleared->HasBackReference());
    EXPECT_EQ(first.ProxyCount(), 0u);

    API::WithBackReference* replacedPart = replaced;
    // Releasing all three roots tells only second, and only about the object that still referred
    // to it.
    roots.Clear();

    EXPECT_TRUE(first.told.empty());
    EXPECT_EQ(second.told, (std::vector<API::WithBackReference*>{replacedPart}));
}

// ---- leak report -----------------------------------------------------------------------

TEST_F(ObjectModelTest, LeakReportListsObjectsWithTheirClassNames) {
    Node* n = NewRoot("N");
    Node* s = roots.Create<SpecialNode>(nullptr, "S", &journal);
    const API::CountedInstance* nPart = n;
    const API::CountedInstance* sPart = s;

    // The live instances are sorted by address, and both nodes appear in the list.
    const std::vector<const API::CountedInstance*> live = API::LeakChecker::Instance().LiveInstances();
    ASSERT_TRUE(std::is_sorted(live.begin(), live.end(), std::less<const API::CountedInstance*>()));
    EXPECT_NE(std::find(live.begin(), live.end(), nPart), live.end());
    EXPECT_NE(std::find(live.begin(), live.end(), sPart), live.end());

    std::ostringstream report;
    // The report has a header line, then one line per object with its address and class name, then
    // a closing blank line.
    API::LeakChecker::WriteReport(report, {nPart, sPart});
    EXPECT_EQ(report.str(), "\n*** Leaks detected! ***\n" + Address(nPart) + " objmodel_test::Node\n" + Address(sPart) +
                                " objmodel_test::SpecialNode\n\n");
    EXPECT_EQ(Address(nPart).substr(0, 2), "0x");

    std::ostringstream none;
    // An empty list produces no text at all, not even the header.
    API::LeakChecker::WriteReport(none, {});
    EXPECT_EQ(none.str(), "");
}

TEST(ObjectModelLeakDeathTest, ObjectAliveAtExitIsReported) {
    // The threadsafe style runs the statement in a freshly started copy of the test program, so
    // only what the statement creates is live there at exit.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The leaked Node is reported to stderr at exit. The pattern must match all of stderr, with
    // exactly one report line.
    EXPECT_EXIT(
        {
            (void)new Node(nullptr, "leak", nullptr);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "^\n\\*\\*\\* Leaks detected! \\*\\*\\*\n0x[0-9a-f]+ objmodel_test::Node\n\n$");
}

// The Node is destroyed before exit, so stderr must be empty.
TEST(ObjectModelLeakDeathTest, ProcessThatReleasedEverythingWritesNothing) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            { Node n(nullptr, "tidy", nullptr); }
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "^$");
}

// ---- batch refresh registry ------------------------------------------------------------

namespace objmodel_test {

class ResultA : public API::AbstractRefreshableResult {
public:
    // The registry looks results up by dynamic type, so each subclass below counts as a separate
    // class.
    ResultA(API::AbstractObject* parent, Journal* journal, std::string label)
        : API::AbstractRefreshableResult(parent, "ResultA", nullptr), fJournal(journal), fLabel(std::move(label)) {}
    bool Initialize() override { return API::AbstractObject::Initialize(); }
    bool Finalize() override { return API::AbstractObject::Finalize(); }
    // The single-refresh path used for results whose class has no batch function.
    void RefreshImpl() override { fJournal->push_back("refresh " + fLabel); }
    const std::string& Label() const { return fLabel; }

private:
    Journal* fJournal;
    std::string fLabel;
};
class ResultB : public ResultA {
public:
    using ResultA::ResultA;
};
// Derived from ResultA but never registered, which shows that a registration is not inherited.
class ResultUnregistered : public ResultA {
public:
    using ResultA::ResultA;
};

// Records which objects it was handed; its pending result records acceptance.
struct RecordingBatch : API::AbstractAsyncResult {
    RecordingBatch(Journal* journal, std::string name) : fJournal(journal), fName(std::move(name)) {}
    // Accepting a batch is visible in the journal under the batch's name.
    void AcceptResults() override { fJournal->push_back("accept " + fName); }
    Journal* fJournal;
    std::string fName;
};

// The returned function records the client it was given and the labels of its group in order, then
// returns a RecordingBatch under the same name.
API::Detail::RefreshFunction Recorder(Journal* journal, const std::string& name,
                                      const Morvanta::RPC::Client** seenClient) {
    return [journal, name, seenClient](const Morvanta::RPC::Client& client,
                                       const std::vector<API::AbstractRefreshableResult*>& group) {
        *seenClient = &client;
        std::string line = "batch " + name + ":";
        // The cast to a reference throws std::bad_cast for a result that is not derived from
        // ResultA. Every result in these tests is derived from ResultA.
        for (API::AbstractRefreshableResult* r : group) line += " " + dynamic_cast<ResultA&>(*r).Label();
        journal->push_back(line);
        return std::make_shared<RecordingBatch>(journal, name);
    };
}

}  // namespace objmodel_test

class ObjectModelRefreshResultsTest : public ObjectModelTest {
protected:
    void SetUp() override {
        ObjectModelTest::SetUp();
        sim.start();
        // A client connected to the local sim server's port. RefreshResults needs a client, so
        // this is a live one.
        client = std::make_unique<Morvanta::RPC::Client>("127.0.0.1", sim.port(), 5);
    }
    void TearDown() override {
        // The client is released before the server stops, the reverse of the order in SetUp.
        client.reset();
        sim.stop();
        ObjectModelTest::TearDown();
    }

    loadspring::sim::SimServer sim;
    std::unique_ptr<Morvanta::RPC::Client> client;
    // Owns the results created in the tests, so they are released with the fixture.
    API::ChildList<ResultA> results;
};

TEST_F(ObjectModelRefreshResultsTest, GroupsByClassInInputOrderAndFallsBackToSingleRefreshes) {
    const Morvanta::RPC::Client* seenA = nullptr;
    const Morvanta::RPC::Client* seenB = nullptr;
    // The registry is process-wide, and these registrations are not undone when the test ends.
    API::Detail::RegisterRefreshFunction(typeid(ResultA), Recorder(&journal, "old", &seenA));
    // A second registration for the same type replaces the first, so "old" is never called.
    API::Detail::RegisterRefreshFunction(typeid(ResultA), Recorder(&journal, "A", &seenA));  // replaces
    API::Detail::RegisterRefreshFunction(typeid(ResultB), Recorder(&journal, "B", &seenB));
    EXPECT_FALSE(API::Detail::HasRefreshFunction(typeid(ResultUnregistered)));

    ResultA* b1 = results.Create<ResultB>(nullptr, &journal, "b1");
    ResultA* a1 = results.Create<ResultA>(nullptr, &journal, "a1");
    ResultA* u1 = results.Create<ResultUnregistered>(nullptr, &journal, "u1");
    ResultA* b2 = results.Create<ResultB>(nullptr, &journal, "b2");
    ResultA* a2 = results.Create<ResultA>(nullptr, &journal, "a2");
    ResultA* u2 = results.Create<ResultUnregistered>(nullptr, &journal, "u2");

    // Batch groups follow the order in which each class first appears: b1 comes first, so batch B
    // runs before A, and each group keeps input order. Unregistered results are refreshed one by
    // one afterwards.
    const auto pending = API::Detail::RefreshResults(*client, {b1, a1, u1, b2, a2, u2});

    EXPECT_EQ(journal, (Journal{"batch B: b1 b2", "batch A: a1 a2", "refresh u1", "refresh u2"}));
    EXPECT_EQ(seenA, client.get());
    EXPECT_EQ(seenB, client.get());
    // One pending result per batch, plus one AsyncNoResult at index 2 for the results that were
    // refreshed singly.
    ASSERT_EQ(pending.size(), 3u);
    EXPECT_NE(dynamic_cast<API::Detail::AsyncNoResult*>(pending[2].get()), nullptr);
    journal.clear();
    for (const auto& p : pending) p->AcceptResults();
    // Accepting the AsyncNoResult writes nothing to the journal.
    EXPECT_EQ(journal, (Journal{"accept B", "accept A"}));
}

TEST_F(ObjectModelRefreshResultsTest, EmptyInputGivesNothingAndNullIsRefused) {
    // An empty input calls nothing and returns nothing.
    EXPECT_TRUE(API::Detail::RefreshResults(*client, {}).empty());
    ResultA* a = results.Create<ResultA>(nullptr, &journal, "a");
    // Taking typeid of a dereferenced null polymorphic pointer throws std::bad_typeid, so a null
    // entry fails the whole call.
    EXPECT_THROW(API::Detail::RefreshResults(*client, {a, nullptr}), std::bad_typeid);
}
