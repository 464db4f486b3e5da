// The HTTP request method, status and type: texts both ways, stream output
// and wire codes, as one table.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "EnumOutcome.h"
#include "api/core/Exceptions.h"
#include "api/http/HTTPRequestMethod.h"
#include "api/http/HTTPRequestStatus.h"
#include "api/http/HTTPRequestType.h"

namespace {

using API::HTTPRequestMethod;
using API::HTTPRequestStatus;
using API::HTTPRequestType;

using enumtest::Outcome;

// Turns an enum value into its underlying int as decimal text, so that a parse or wire result can
// sit in the same string table as the texts; for example HTTPRequestMethod::Put gives "5".
template <class E>
std::string Number(E value) {
    return std::to_string(static_cast<int>(value));
}

// Round trip over every value in range: method values 0 to 7 (the eight texts from UNDEFINED to
// TRACE), status values 0 to 6 and the two types must each parse back from their own text. Methods
// are also parsed from the lowercased text, so method parsing must ignore letter case; the cases
// below show 8, 7 and 2 as the first invalid values of the three tables.
TEST(HTTPRequestEnumerations, EveryTextParsesBackToItsValue) {
    for (int v = 0; v <= 7; ++v) {
        const auto method = static_cast<HTTPRequestMethod>(v);
        const std::string text = API::ConvertHTTPRequestMethodToString(method);
        EXPECT_EQ(API::ParseHTTPRequestMethodFromString(text), method) << text;
        EXPECT_EQ(API::ParseHTTPRequestMethodFromString(API::StringToLower(text)), method) << text;
    }
    for (int v = 0; v <= 6; ++v) {
        const auto status = static_cast<HTTPRequestStatus>(v);
        const std::string text = API::ConvertHTTPRequestStatusToString(status);
        EXPECT_EQ(API::ParseHTTPRequestStatusFromString(text), status) << text;
    }
    for (HTTPRequestType type : {HTTPRequestType::Size, HTTPRequestType::Duration}) {
        EXPECT_EQ(API::ParseHTTPRequestTypeFromString(API::ConvertHTTPRequestTypeToString(type)), type);
    }
}

// Each case pairs a call with its expected result. A call that returns gives its text; one that
// throws is expected as the exception's code, a colon and its additional text. Parse failures for
// status carry the "HTTPRequestStatus: " prefix before the rejected text, while method and type
// failures carry the rejected text alone, so an empty input leaves "ParseEnumException: " with
// nothing after it.
TEST(HTTPRequestEnumerations, TextsAndWireCodes) {
    using API::Detail::HTTPRequestStatusFromWire;
    using API::Detail::HTTPRequestTypeFromWire;
    // Prefix of a failed wire decode: the message names the wire-side type rather than the API
    // enum, then the raw code. Status wire codes step by ten from 100, so 100 maps to
    // Configuration (0) and 160 to Error (6); 105 falls between steps and 170 past the end, and
    // both fail instead of being rounded to a neighbour.
    const std::string status = "Morvanta::Communication::HTTP::RequestStatus: ";
    // Type wire codes sit one above the enum values: 1 decodes to Size (0) and 2 to Duration (1),
    // so 0 and 3 both fail.
    const std::string type = "Morvanta::Communication::HTTP::RequestType: ";
    const std::vector<std::pair<std::function<std::string()>, std::string>> cases = {
        // Texts of each table, in the tables' own case.
        {[] { return API::ConvertHTTPRequestMethodToString(HTTPRequestMethod::Undefined); }, "UNDEFINED"},
        {[] { return API::ConvertHTTPRequestMethodToString(HTTPRequestMethod::Options); }, "OPTIONS"},
        {[] { return API::ConvertHTTPRequestMethodToString(HTTPRequestMethod::Get); }, "GET"},
        {[] { return API::ConvertHTTPRequestMethodToString(HTTPRequestMethod::Head); }, "HEAD"},
        {[] { return API::ConvertHTTPRequestMethodToString(HTTPRequestMethod::Post); }, "POST"},
        {[] { return API::ConvertHTTPRequestMethodToString(HTTPRequestMethod::Put); }, "PUT"},
        {[] { return API::ConvertHTTPRequestMethodToString(HTTPRequestMethod::Delete); }, "DELETE"},
        {[] { return API::ConvertHTTPRequestMethodToString(HTTPRequestMethod::Trace); }, "TRACE"},
        {[] { return API::ConvertHTTPRequestStatusToString(HTTPRequestStatus::Configuration); }, "Configuration"},
        {[] { return API::ConvertHTTPRequestStatusToString(HTTPRequestStatus::Scheduled); }, "Scheduled"},
        {[] { return API::ConvertHTTPRequestStatusToString(HTTPRequestStatus::Connecting); }, "Connecting"},
        {[] { return API::ConvertHTTPRequestStatusToString(HTTPRequestStatus::Running); }, "Running"},
        {[] { return API::ConvertHTTPRequestStatusToString(HTTPRequestStatus::Finished); }, "Finished"},
        {[] { return API::ConvertHTTPRequestStatusToString(HTTPRequestStatus::Stopped); }, "Stopped"},
        {[] { return API::ConvertHTTPRequestStatusToString(HTTPRequestStatus::Error); }, "Error"},
        {[] { return API::ConvertHTTPRequestTypeToString(HTTPRequestType::Size); }, "Size"},
        {[] { return API::ConvertHTTPRequestTypeToString(HTTPRequestType::Duration); }, "Duration"},
        // Any letter case; nothing is trimmed.
        {[] { return Number(API::ParseHTTPRequestMethodFromString("gEt")); }, "2"},
        {[] { return Number(API::ParseHTTPRequestMethodFromString("undefined")); }, "0"},
        {[] { return Number(API::ParseHTTPRequestMethodFromString("put")); }, "5"},
        {[] { return Number(API::ParseHTTPRequestStatusFromString("FINISHED")); }, "4"},
        {[] { return Number(API::ParseHTTPRequestTypeFromString("duration")); }, "1"},
        {[] { return Number(API::ParseHTTPRequestMethodFromString(" GET")); }, "ParseEnumException:  GET"},
        {[] { return Number(API::ParseHTTPRequestMethodFromString("")); }, "ParseEnumException: "},
        {[] { return Number(API::ParseHTTPRequestStatusFromString("Finishe")); },
         "ParseEnumException: HTTPRequestStatus: Finishe"},
        {[] { return Number(API::ParseHTTPRequestStatusFromString("")); }, "ParseEnumException: HTTPRequestStatus: "},
        {[] { return Number(API::ParseHTTPRequestTypeFromString("Sizes")); }, "ParseEnumException: Sizes"},
        {[] { return Number(API::ParseHTTPRequestTypeFromString("")); }, "ParseEnumException: "},
        // Values outside the tables.
        {[] { return API::ConvertHTTPRequestMethodToString(static_cast<HTTPRequestMethod>(8)); },
         "InvalidEnumException: API::HTTPRequestMethod: 8"},
        {[] { return API::ConvertHTTPRequestMethodToString(static_cast<HTTPRequestMethod>(-1)); },
         "InvalidEnumException: API::HTTPRequestMethod: -1"},
        {[] { return API::ConvertHTTPRequestStatusToString(static_cast<HTTPRequestStatus>(7)); },
         "InvalidEnumException: API::HTTPRequestStatus: 7"},
        {[] { return API::ConvertHTTPRequestTypeToString(static_cast<HTTPRequestType>(2)); },
         "InvalidEnumException: API::HTTPRequestType: 2"},
        {[] {
             // Streaming an out-of-range method (9) is expected to fail with the same
             // InvalidEnumException text that the conversion function gives.
             std::ostringstream os;
             os << static_cast<HTTPRequestMethod>(9);
             return os.str();
         },
         "InvalidEnumException: API::HTTPRequestMethod: 9"},
        {[] {
             std::ostringstream os;
             // Chained stream output writes each value's text with no separator, giving "PUT",
             // "Running" and "Duration" run together.
             os << HTTPRequestMethod::Put << HTTPRequestStatus::Running << HTTPRequestType::Duration;
             return os.str();
         },
         "PUTRunningDuration"},
        // Wire codes: a table lookup, never rounded.
        {[] { return Number(HTTPRequestStatusFromWire(100)); }, "0"},
        {[] { return Number(HTTPRequestStatusFromWire(110)); }, "1"},
        {[] { return Number(HTTPRequestStatusFromWire(120)); }, "2"},
        {[] { return Number(HTTPRequestStatusFromWire(130)); }, "3"},
        {[] { return Number(HTTPRequestStatusFromWire(140)); }, "4"},
        {[] { return Number(HTTPRequestStatusFromWire(150)); }, "5"},
        {[] { return Number(HTTPRequestStatusFromWire(160)); }, "6"},
        {[] { return Number(HTTPRequestStatusFromWire(170)); }, "InvalidEnumException: " + status + "170"},
        {[] { return Number(HTTPRequestStatusFromWire(105)); }, "InvalidEnumException: " + status + "105"},
        {[] { return Number(HTTPRequestStatusFromWire(0)); }, "InvalidEnumException: " + status + "0"},
        {[] { return Number(HTTPRequestTypeFromWire(1)); }, "0"},
        {[] { return Number(HTTPRequestTypeFromWire(2)); }, "1"},
        {[] { return Number(HTTPRequestTypeFromWire(0)); }, "InvalidEnumException: " + type + "0"},
        {[] { return Number(HTTPRequestTypeFromWire(3)); }, "InvalidEnumException: " + type + "3"},
    };
    // The case index is printed on failure because the lambdas carry no name of their own.
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(Outcome(cases[i].first), cases[i].second) << "case " << i;
}

}  // namespace
