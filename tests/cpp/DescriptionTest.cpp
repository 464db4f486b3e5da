// Object descriptions: the plain-text format (nesting, attribute order, value
// texts, the error forms), DescriptionGet, child registration and type search.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "api/core/AbstractObject.h"
#include "api/core/ChildList.h"
#include "api/core/Exceptions.h"
#include "api/core/MetaDataPlainTextPrinter.h"
#include "rpc/Client.h"
#include "types/ServerErrors.h"

namespace description_test {

// Color gives ValueTexts an enum-typed getter, and the operator below supplies its printed text.
enum class Color { Red, Blue };
// Every value other than Red prints as "Blue"; the ValueTexts case expects "Color: Blue" from
// ColorGet.
std::ostream& operator<<(std::ostream& os, Color c) { return os << (c == Color::Red ? "Red" : "Blue"); }

// A small API object whose attributes and children the test sets up.
class Item : public API::AbstractObject {
public:
    // The type string passed to the base is the label the description prints before ": {" for this
    // object.
    Item(API::AbstractObject* parent, const std::string& type) : API::AbstractObject(parent, type) {}
    bool Initialize() override { return API::AbstractObject::Initialize(); }
    bool Finalize() override { return API::AbstractObject::Finalize(); }
    // RefreshImpl only counts calls, so the refresh test can see how many times DescriptionGet
    // refreshed this object.
    void RefreshImpl() override { ++refreshes; }

    template <class U = Item>
    U* Add(const std::string& type) {
        // The child is created in this item's own children list with this item as parent; the
        // expected outputs list children in creation order.
        return children.Create<U>(this, type);
    }
    // Registers a lambda attribute.
    template <class F>
    Item& Attr(const std::string& name, F getter) {
        // Attr returns *this so registrations can be chained, as in the InterfaceWithPort case.
        RegisterAttribute(name, getter);
        return *this;
    }

    int refreshes = 0;
    // children owns the items made by Add; RemovedChildLeavesOthersInOrder removes one of them
    // through this list.
    API::ChildList<Item> children;
};

// Values read through const member getters.
class Typed : public Item {
public:
    using Item::Item;
    const std::string& NameGet() const { return fName; }
    bool OnGet() const { return true; }
    bool OffGet() const { return false; }
    double HalfGet() const { return 0.5; }
    // 1234567.0 is expected as "1.23457e+06", which is six significant digits as default stream
    // formatting gives.
    double LargeGet() const { return 1234567.0; }
    std::int32_t NegativeGet() const { return -5; }
    // The largest 32-bit unsigned value must print unchanged, "4294967295", not as a negative
    // number.
    std::uint32_t MaxUnsignedGet() const { return 4294967295u; }
    // -9000000000 does not fit in 32 bits, so the expected text checks that 64-bit values print in
    // full.
    std::int64_t WideGet() const { return -9000000000LL; }
    // A string vector is expected joined with ", ", giving "a, b".
    std::vector<std::string> ListGet() const { return {"a", "b"}; }
    Color ColorGet() const { return Color::Blue; }

    // The registration order here is not alphabetical; the expected output is sorted by name, so
    // order of registration does not show.
    void RegisterAll() {
        RegisterAttribute("Name", &Typed::NameGet);
        RegisterAttribute("On", &Typed::OnGet);
        RegisterAttribute("Off", &Typed::OffGet);
        RegisterAttribute("Half", &Typed::HalfGet);
        RegisterAttribute("Large", &Typed::LargeGet);
        RegisterAttribute("Negative", &Typed::NegativeGet);
        RegisterAttribute("MaxUnsigned", &Typed::MaxUnsignedGet);
        RegisterAttribute("Wide", &Typed::WideGet);
        RegisterAttribute("List", &Typed::ListGet);
        RegisterAttribute("Color", &Typed::ColorGet);
    }

private:
    std::string fName = "typed-1";
};

// A class no Item is of.
class Unrelated {
public:
    // The virtual destructor makes Unrelated polymorphic; the error case expects "std::bad_cast"
    // when this getter is registered on an Item and run.
    virtual ~Unrelated() = default;
    int ValueGet() const { return 1; }
};

// PortLike exists only as a distinct type for GetChildrenByType to search for.
class PortLike : public Item {
public:
    using Item::Item;
};

}  // namespace description_test

using namespace description_test;

namespace {

struct PrintCase {
    std::string name;
    std::string rootType;
    // build receives the freshly created root and sets up its attributes and children before
    // printing.
    std::function<void(Item&)> build;
    std::string expected;
};
// PrintTo makes gtest show the case name in failure messages instead of the struct's bytes.
void PrintTo(const PrintCase& c, std::ostream* os) { *os << c.name; }

class DescriptionFormatTest : public ::testing::TestWithParam<PrintCase> {};

TEST_P(DescriptionFormatTest, PrintsExactly) {
    // The root has a null parent and is owned by this local list, so it is released at the end of
    // each case.
    API::ChildList<Item> roots;
    Item* root = roots.Create(nullptr, GetParam().rootType);
    GetParam().build(*root);
    EXPECT_EQ(root->DescriptionGet(), GetParam().expected);
}

// Text turns a C string into std::string, so the lambdas that use it return std::string rather
// than const char*.
std::string Text(const char* s) { return s; }

// In every expected text, each level indents two more spaces, attributes come first sorted by
// name, then the children in order, each as "Type: {" ... "}".
const PrintCase kPrintCases[] = {
    {"Bare", "Bare", [](Item&) {}, "Bare: {\n}\n"},
    {"InterfaceWithPort", "LoadspringInterface",
     [](Item& root) {
         root.Attr("Name", [] { return Text("trunk-1-4"); });
         root.Add("LoadspringPort")
             ->Attr("Name", [] { return Text("trunk-1-4"); })
             .Attr("Maximum MDL", [] { return 9014; })
             .Attr("MDL", [] { return 1514; });
     },
     "LoadspringInterface: {\n"
     "  Name: trunk-1-4\n"
     "  LoadspringPort: {\n"
     "    MDL: 1514\n"
     "    Maximum MDL: 9014\n"
     "    Name: trunk-1-4\n"
     "  }\n"
     "}\n"},
    {"AttributesInByteOrderBeforeChildren", "Result",
     [](Item& root) {
         // The child is added before the attributes yet printed after them. Byte order puts " x"
         // (space) before "9", digits before capitals, capitals before lower case, and "Timestamp"
         // before "Timestamp.First" because a prefix sorts first.
         root.Add("Child");
         for (const char* name : {"Timestamp", "Timestamp.Last", "ByteCount", "Timestamp.First", "a", "Z", " x", "9"})
             root.Attr(name, [name] { return Text(name); });
     },
     "Result: {\n"
     "   x:  x\n"
     "  9: 9\n"
     "  ByteCount: ByteCount\n"
     "  Timestamp: Timestamp\n"
     "  Timestamp.First: Timestamp.First\n"
     "  Timestamp.Last: Timestamp.Last\n"
     "  Z: Z\n"
     "  a: a\n"
     "  Child: {\n"
     "  }\n"
     "}\n"},
    {"EmptyValues", "Obj",
     [](Item& root) {
         // An empty string and an empty list both print as "(empty)".
         root.Attr("Empty", [] { return std::string(); });
         root.Attr("EmptyList", [] { return std::vector<std::string>(); });
     },
     "Obj: {\n  Empty: (empty)\n  EmptyList: (empty)\n}\n"},
    {"SecondRegistrationReplaces", "Obj",
     [](Item& root) {
         root.Attr("Name", [] { return Text("first"); });
         // A second registration under the same name replaces the first, so only one "Name" line
         // appears.
         root.Attr("Name", [] { return Text("second"); });
     },
     "Obj: {\n  Name: second\n}\n"},
    {"ThreeLevels", "Root",
     [](Item& root) {
         root.Attr("R", [] { return 0; });
         Item* child = root.Add("Child");
         child->Attr("C", [] { return 1; });
         child->Add("Grandchild")->Attr("G", [] { return 2; });
         root.Add("Second");
     },
     "Root: {\n"
     "  R: 0\n"
     "  Child: {\n"
     "    C: 1\n"
     "    Grandchild: {\n"
     "      G: 2\n"
     "    }\n"
     "  }\n"
     "  Second: {\n"
     "  }\n"
     "}\n"},
    {"ValueTexts", "Root", [](Item& root) { root.Add<Typed>("Typed")->RegisterAll(); },
     "Root: {\n"
     "  Typed: {\n"
     "    Color: Blue\n"
     "    Half: 0.5\n"
     "    Large: 1.23457e+06\n"
     "    List: a, b\n"
     "    MaxUnsigned: 4294967295\n"
     "    Name: typed-1\n"
     "    Negative: -5\n"
     "    Off: 0\n"
     "    On: 1\n"
     "    Wide: -9000000000\n"
     "  }\n"
     "}\n"},
    {"GetterErrorsArePrintedInPlace", "Obj",
     [](Item& root) {
         // Each getter failure is printed as the attribute's value: an unavailable counter as
         // "(unavailable)", API and private errors as "(Error: ...)" with their message.
         root.Attr("A.Unavailable", []() -> int { throw API::PrivateExceptions::CounterUnavailable("PacketCount"); });
         root.Attr("B.ApiError", []() -> int { throw API::ConfigError("bad value"); });
         root.Attr("C.PrivateError", []() -> int { throw API::PrivateExceptions::InvalidConfig("x"); });
         root.Attr("D.ServerError", []() -> int { throw Morvanta::Communication::BadIPAddress("1.2.3"); });
         root.Attr("E.UnknownServerError", []() -> int {
             // For this error the expected text uses the last name of the error list and adds the
             // message after "Info:".
             throw Morvanta::RPC::Exception("why", {"DomainError", "Weird"});
         });
         // Standard exceptions print their what() text after "Caught exception:".
         root.Attr("F.Standard", []() -> int { throw std::runtime_error("oops"); });
         root.RegisterAttribute("G.WrongClass", &Unrelated::ValueGet);
         // H.Fine follows all the failing getters, showing that printing continues after each
         // error.
         root.Attr("H.Fine", [] { return 8; });
         // An error in a child's getter is printed inside the child's block and does not stop the
         // parent's description.
         root.Add("Child")->Attr("Lost", []() -> int { throw Morvanta::RPC::Client::ConnectionError("srv", 9002); });
     },
     "Obj: {\n"
     "  A.Unavailable: (unavailable)\n"
     "  B.ApiError: (Error: Config error: bad value)\n"
     "  C.PrivateError: (Error: Invalid config: x)\n"
     "  D.ServerError: (Error: Bad IP address: 1.2.3)\n"
     "  E.UnknownServerError: (Error: Weird. Info: why)\n"
     "  F.Standard: (Caught exception: oops)\n"
     "  G.WrongClass: (Caught exception: std::bad_cast)\n"
     "  H.Fine: 8\n"
     "  Child: {\n"
     "    Lost: (Error: ConnectionError. Info: srv:9002)\n"
     "  }\n"
     "}\n"},
    {"RemovedChildLeavesOthersInOrder", "Root",
     [](Item& root) {
         root.Add("A");
         Item* b = root.Add("B");
         root.Add("C");
         root.children.Remove(b);
         // D, added after B was removed, is printed last, after A and C.
         root.Add("D");
     },
     "Root: {\n  A: {\n  }\n  C: {\n  }\n  D: {\n  }\n}\n"},
};

// The name generator uses each case's name, so the names must be unique and valid as test names.
INSTANTIATE_TEST_SUITE_P(Description, DescriptionFormatTest, ::testing::ValuesIn(kPrintCases),
                         [](const ::testing::TestParamInfo<PrintCase>& info) { return info.param.name; });

TEST(Description, PrinterAtALevelIndentsEveryLine) {
    API::ChildList<Item> roots;
    Item* root = roots.Create(nullptr, "Obj");
    root->Attr("A", [] { return 1; });
    root->Add("Child");
    std::ostringstream out;
    // At level 2 every line, the first one included, gets four extra leading spaces, two per
    // level.
    API::MetaDataPlainTextPrinter(root, 2).print(out);
    EXPECT_EQ(out.str(), "    Obj: {\n      A: 1\n      Child: {\n      }\n    }\n");
}

TEST(Description, RefreshesTheWholeSubtreeFirstAndIgnoresTheFormat) {
    API::ChildList<Item> roots;
    Item* root = roots.Create(nullptr, "Root");
    Item* child = root->Add("Child");
    Item* grandchild = child->Add("Grandchild");
    // Fresh prints 1 only if the grandchild was refreshed before its getter ran, so the whole
    // subtree is refreshed before printing.
    grandchild->Attr("Fresh", [grandchild] { return grandchild->refreshes > 0; });

    const std::string plain = root->DescriptionGet(API::DescriptionFormat::PlainText);
    EXPECT_EQ(plain, "Root: {\n  Child: {\n    Grandchild: {\n      Fresh: 1\n    }\n  }\n}\n");
    // An explicit PlainText format and the default give the same text.
    EXPECT_EQ(root->DescriptionGet(), plain);
    // Two DescriptionGet calls refresh the child twice, once per call.
    EXPECT_EQ(child->refreshes, 2);
}

TEST(Description, NonStandardErrorOfAGetterLeavesDescriptionGet) {
    API::ChildList<Item> roots;
    Item* root = roots.Create(nullptr, "Root");
    // A thrown int is not printed in place like the other errors; it leaves DescriptionGet as it
    // is.
    root->Add("Child")->Attr("Odd", []() -> int { throw 42; });
    EXPECT_THROW(root->DescriptionGet(), int);
}

TEST(Description, RefreshErrorLeavesDescriptionGet) {
    struct Failing : Item {
        using Item::Item;
        // An exception from a refresh is not printed; it leaves DescriptionGet.
        void RefreshImpl() override { throw API::ConfigError("no"); }
    };
    API::ChildList<Item> roots;
    Item* root = roots.Create(nullptr, "Root");
    root->Add<Failing>("Failing");
    EXPECT_THROW(root->DescriptionGet(), API::ConfigError);
}

TEST(Description, GetterMayRegisterAttributesAndChildrenWhilePrinting) {
    API::ChildList<Item> roots;
    Item* root = roots.Create(nullptr, "Root");
    root->Attr("Grow", [root] {
        root->Attr("Grow", [] { return Text("replaced"); });
        root->Attr("Late", [] { return 1; });
        root->Add("LateChild");
        return Text("first");
    });
    root->Add("Child");
    // The attribute list is taken before the getters run, the children list after.
    EXPECT_EQ(root->DescriptionGet(), "Root: {\n  Grow: first\n  Child: {\n  }\n  LateChild: {\n  }\n}\n");
    // On the second call the replacing getter and Late are in place, and Late sorts after Grow.
    EXPECT_EQ(root->DescriptionGet(),
              "Root: {\n  Grow: replaced\n  Late: 1\n  Child: {\n  }\n  LateChild: {\n  }\n}\n");
}

// ---- children and type search ----------------------------------------------------------

TEST(DescriptionChildren, RegisteringAChildTwiceIsRefused) {
    API::ChildList<Item> roots;
    Item* root = roots.Create(nullptr, "Root");
    Item* child = root->Add("Child");
    try {
        // A second registration of the same child throws std::runtime_error with this exact
        // message and leaves the children list unchanged.
        root->RegisterChild(child);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "RegisterChild: object already registered.");
    }
    EXPECT_EQ(root->GetMetaDataChildren(), (API::MetaData::Children{child}));

    // Removing a child or attribute that is not registered is ignored: nothing throws and the list
    // keeps its one child.
    root->UnregisterChild(root);  // absent: ignored
    root->UnregisterAttribute("absent");
    EXPECT_EQ(root->GetMetaDataChildren().size(), 1u);
}

TEST(DescriptionChildren, TypeSearchStopsAtEachMatchAndAppliesThePredicate) {
    API::ChildList<Item> roots;
    Item* root = roots.Create(nullptr, "Server");
    Item* interface1 = root->Add("Interface");
    PortLike* p1 = interface1->Add<PortLike>("Port");
    // This port sits below another port; because the search does not descend into a match, it is
    // never found.
    p1->Add<PortLike>("Port");  // below a port: never found
    PortLike* p2 = root->Add("Interface")->Add<PortLike>("Port");
    root->Add("Interface");

    // Matches come in depth-first order, p1 then p2; the third Interface has no port.
    EXPECT_EQ(root->GetChildrenByType<PortLike>(), (std::vector<PortLike*>{p1, p2}));
    EXPECT_TRUE(p2->GetChildrenByType<PortLike>().empty());

    std::vector<PortLike*> found;
    // This overload appends only the matches the predicate accepts to the given vector.
    root->GetChildrenByType<PortLike>(found, [p2](PortLike* p) { return p == p2; });
    EXPECT_EQ(found, (std::vector<PortLike*>{p2}));
}

}  // namespace
