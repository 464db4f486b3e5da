// Ethernet configuration of a port: the MAC address sent to the server and
// stored after it accepted it, the client-side encoding with its texts, and
// the MAC syntax check.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PortTestSupport.h"
#include "api/core/Exceptions.h"
#include "api/port/EthernetConfiguration.h"

namespace {

using namespace porttest;
using API::EthernetEncoding;

// The fixture adds nothing; PortFixture supplies NewPort, Sim, Ports, Calls and IdText.
class EthernetTest : public PortFixture {};

// Layer2EthIISet creates the configuration on the client only; the empty journal shows no request
// went out. The getter returns the same object, and both parent accessors lead back to the port.
TEST_F(EthernetTest, NewConfigurationSendsNothingAndStartsEmptyWithDix) {
    API::LoadspringPort* port = NewPort();

    API::EthernetConfiguration* ethernet = port->Layer2EthIISet();

    EXPECT_TRUE(Sim().journal().empty());
    EXPECT_EQ(port->Layer2EthIIGet(), ethernet);
    EXPECT_EQ(ethernet->PortGet(), port);
    EXPECT_EQ(ethernet->ParentGet(), port);
    EXPECT_EQ(ethernet->AddressGet(), "");
    EXPECT_EQ(ethernet->TypeGet(), EthernetEncoding::DIX);
}

// MacSet and AddressSet each send one Port.SetMAC with the text exactly as given. The text of the
// last accepted request then shows in MacGet, in the server's port record and in the port's
// description.
TEST_F(EthernetTest, MacIsSentUnchangedAndStoredAfterTheReply) {
    API::LoadspringPort* port = NewPort();
    API::EthernetConfiguration* ethernet = port->Layer2EthIISet();

    ethernet->MacSet("00:1A:2b:3c:4d:5e");
    // Not valid by the client's rule, but the server takes it: the client only relays.
    ethernet->AddressSet("00-11-22-33-44-55 ");

    EXPECT_EQ(Calls(Sim()),
              (std::vector<std::string>{"Port.SetMAC [" + IdText(*port) + ", STRING[\"00:1A:2b:3c:4d:5e\"]]",
                                        "Port.SetMAC [" + IdText(*port) + ", STRING[\"00-11-22-33-44-55 \"]]"}));
    // The trailing space survives, so the stored text is not trimmed or normalised anywhere on the
    // way.
    EXPECT_EQ(ethernet->MacGet(), "00-11-22-33-44-55 ");
    EXPECT_EQ(Ports().find(port->getRemoteId())->mac, "00-11-22-33-44-55 ");
    EXPECT_NE(port->DescriptionGet().find("MAC: 00-11-22-33-44-55 "), std::string::npos);
}

// Two kinds of failure are checked: a text refused with BadMACAddress, and a request whose
// connection the server closes. In both cases the stored address keeps the last accepted text, so
// the value is replaced only after a successful reply.
TEST_F(EthernetTest, RefusedMacKeepsThePreviousText) {
    API::LoadspringPort* port = NewPort();
    API::EthernetConfiguration* ethernet = port->Layer2EthIISet();
    ethernet->AddressSet("02:00:00:00:00:01");

    EXPECT_THROW(ethernet->AddressSet("not a mac"), API::PrivateExceptions::BadMACAddress);
    EXPECT_EQ(ethernet->AddressGet(), "02:00:00:00:00:01");

    // The fault applies to one Port.SetMAC request, the next one sent.
    Sim().inject("Port.SetMAC", SimServer::Fault::closeConnection(), 1);
    EXPECT_THROW(ethernet->AddressSet("02:00:00:00:00:02"), std::exception);
    EXPECT_EQ(ethernet->AddressGet(), "02:00:00:00:00:01");
}

// TypeSet changes only the client's value: no request appears in the journal.
TEST_F(EthernetTest, EncodingStaysOnTheClient) {
    API::LoadspringPort* port = NewPort();
    API::EthernetConfiguration* ethernet = port->Layer2EthIISet();
    ethernet->TypeSet(EthernetEncoding::SNAP);
    EXPECT_EQ(ethernet->TypeGet(), EthernetEncoding::SNAP);
    EXPECT_TRUE(Sim().journal().empty());
}

// ---- encoding texts ----------------------------------------------------------------------------------

TEST(EthernetEncodingTest, ParsesEitherCaseAndPrintsUpperCase) {
    // Each text is parsed and its value printed again, so "Dix" and "dix" both print "DIX".
    const struct {
        const char* text;
        EthernetEncoding value;
        const char* printed;
    } cases[] = {{"snap", EthernetEncoding::SNAP, "SNAP"},
                 {"SNAP", EthernetEncoding::SNAP, "SNAP"},
                 {"Dix", EthernetEncoding::DIX, "DIX"},
                 {"dix", EthernetEncoding::DIX, "DIX"}};
    for (const auto& c : cases) {
        EXPECT_EQ(API::ParseEthernetEncoding(c.text), c.value) << c.text;
        EXPECT_EQ(API::ConvertEthernetEncodingToString(API::ParseEthernetEncoding(c.text)), c.printed) << c.text;
    }
}

// An unknown name gives a ParseEnumException whose message names the enumeration and the text. A
// leading space is not trimmed and is refused as a ConfigError. Printing the out-of-range value 2
// raises InvalidEnumException with the qualified enumeration name.
TEST(EthernetEncodingTest, UnknownTextAndValueAreRefused) {
    try {
        API::ParseEthernetEncoding("Ethernet II");
        FAIL() << "no error";
    } catch (const API::PrivateExceptions::ParseEnumException& e) {
        EXPECT_EQ(e.getMessage(), "Failed to parse enum string: EthernetEncoding: Ethernet II");
    }
    EXPECT_THROW(API::ParseEthernetEncoding(" dix"), API::ConfigError);
    try {
        API::ConvertEthernetEncodingToString(static_cast<EthernetEncoding>(2));
        FAIL() << "no error";
    } catch (const API::InvalidEnumException<EthernetEncoding>& e) {
        EXPECT_EQ(e.GetAdditionalInfo(), "API::EthernetEncoding: 2");
    }
}

// ---- MAC syntax --------------------------------------------------------------------------------------

TEST(MacSyntaxTest, SixGroupsThreeGroupsOrTwelveDigits) {
    // The valid forms are six groups of one or two hex digits, three groups of four, or twelve
    // plain digits, with ':', '-' and '.' allowed as separators and letter case free. Any space,
    // doubled separator, wrong group count or non-hex digit is refused.
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"00:11:22:33:44:55", true},
        {"0:1:2:3:4:5", true},
        {"00-11.22:33-44.55", true},
        {"0011.2233.4455", true},
        {"0011-2233:4455", true},
        {"001122334455", true},
        {"AA:bb:Cc:dD:ee:FF", true},
        {"AABBCCDDEEFF", true},
        {"00:11:22:33:44", false},        // five groups
        {"00:11:22:333:44:55", false},    // three digits in the six-group form
        {"00:11:22:33:44:55:66", false},  // seven groups
        {"011.2233.4455", false},         // three groups need four digits each
        {"00112233445", false},           // eleven digits
        {"00::11:22:33:44:55", false},    // one separator only
        {"00 11 22 33 44 55", false},
        {" 00:11:22:33:44:55", false},
        {"00:11:22:33:44:55 ", false},
        {"00:11:22:33:44:gg", false},
        {"", false},
    };
    // Each case prints its text on failure, so a failing entry is identified.
    for (const auto& c : cases) EXPECT_EQ(API::EthernetConfiguration::IsValidMacAddress(c.text), c.valid) << c.text;

    // A text with a zero byte is refused, not judged by its part before the zero.
    EXPECT_FALSE(API::EthernetConfiguration::IsValidMacAddress(std::string("00:11:22:33:44:55\0junk", 22)));
}

}  // namespace
