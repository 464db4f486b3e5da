/*
 * Checks the process-wide Logger: level texts and their parsing, the threshold, and delivery of
 * lines from LS_LOG and from direct calls to the installed sink. The fixture installs a sink that
 * collects lines into its own vector, and TearDown puts back an empty sink and the WARNING
 * threshold, so tests sharing the singleton start from the defaults.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "rpc/Logging.h"

using namespace Morvanta::Logging;

namespace {

using Line = Logger::Line;

// Installs a capturing sink; puts the logger back to its defaults afterwards.
class LoggingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink captures this, so TearDown must replace it before the fixture is destroyed.
        Logger::Instance().setFlushFunction([this](const Line& line) { lines.push_back(line); });
    }
    void TearDown() override {
        Logger::Instance().setFlushFunction(Logger::Sink());
        Logger::Instance().setTreshold(WARNING);
    }

    std::vector<Line> lines;
};

// Counted bumps formatted each time its argument is evaluated, showing whether LS_LOG built the
// text at all.
int formatted = 0;
int Counted(int value) {
    ++formatted;
    return value;
}

}  // namespace

// Values 0 to 4 name the five levels; 5, 7 and -1 give UNKNOWN, and operator<< prints the same
// text as ToString.
TEST(LogLevelText, EachLevelHasItsTextAndOthersAreUnknown) {
    struct Case {
        int value;
        const char* text;
    };
    const std::vector<Case> cases = {
        {0, "TRACE"},    {1, "INFO"},    {2, "WARNING"}, {3, "ERROR"},
        {4, "CRITICAL"}, {5, "UNKNOWN"}, {7, "UNKNOWN"}, {-1, "UNKNOWN"},
    };
    for (const Case& c : cases) {
        const LogLevel level = static_cast<LogLevel>(c.value);
        EXPECT_STREQ(ToString(level), c.text) << c.value;
        std::ostringstream os;
        os << level << '|';
        EXPECT_EQ(os.str(), std::string(c.text) + "|") << c.value;
    }
}

// Parsing is exact and case-sensitive over the whole string; anything else throws a
// std::logic_error reading "invalid enumerator: " plus the input, so even "INFO" followed by a
// zero byte is refused.
TEST(LogLevelText, ParseAcceptsOnlyTheExactTexts) {
    struct Case {
        std::string text;
        std::string result;  // the level's text, or the error text
    };
    const std::vector<Case> cases = {
        {"TRACE", "TRACE"},
        {"INFO", "INFO"},
        {"WARNING", "WARNING"},
        {"ERROR", "ERROR"},
        {"CRITICAL", "CRITICAL"},
        {"warning", "invalid enumerator: warning"},
        {"", "invalid enumerator: "},
        {"UNKNOWN", "invalid enumerator: UNKNOWN"},
        {"WARN", "invalid enumerator: WARN"},
        {"WARNING ", "invalid enumerator: WARNING "},
        {std::string("INFO\0", 5), std::string("invalid enumerator: INFO\0", 25)},
    };
    for (const Case& c : cases) {
        std::string result;
        try {
            result = ToString(ParseLogLevel(c.text));
        } catch (const std::logic_error& e) {
            result = e.what();
        }
        // c_str cuts the 25-byte expected text at its zero byte too, so both sides compare as
        // "invalid enumerator: INFO".
        EXPECT_EQ(result, c.result.c_str()) << c.text;  // what() ends at a zero byte
    }
}

// A threshold allows its own level and every higher one; allowed is indexed by level value, TRACE
// being 0 and CRITICAL 4.
TEST_F(LoggingTest, ThresholdAllowsItsLevelAndAbove) {
    struct Case {
        LogLevel threshold;
        std::vector<bool> allowed;  // TRACE .. CRITICAL
    };
    const std::vector<Case> cases = {
        {WARNING, {false, false, true, true, true}},
        {TRACE, {true, true, true, true, true}},
        {INFO, {false, true, true, true, true}},
        {CRITICAL, {false, false, false, false, true}},
    };
    EXPECT_EQ(Detail::GetTreshold(), WARNING);  // the default
    for (const Case& c : cases) {
        Detail::SetTreshold(c.threshold);
        EXPECT_EQ(Logger::Instance().getTreshold(), c.threshold);
        for (int level = TRACE; level <= CRITICAL; ++level) {
            EXPECT_EQ(Detail::IsAllowed(static_cast<LogLevel>(level)), c.allowed[level])
                << "threshold " << c.threshold << ", level " << static_cast<LogLevel>(level);
        }
    }
}

// The LogHelper delivers when it goes out of scope at the closing brace, and the text is exactly
// what was streamed, trailing space included.
TEST_F(LoggingTest, ALineReachesTheSinkOnceWithExactlyItsText) {
    LS_LOG(WARNING, "abc" << 5);
    {
        Detail::LogHelper line(CRITICAL);
        line.ss() << "x=" << 1.5 << ' ';
    }
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], Line(WARNING, "abc5"));
    EXPECT_EQ(lines[1], Line(CRITICAL, "x=1.5 "));
}

// Below the threshold LS_LOG evaluates none of its stream expression, so Counted is not called;
// once the threshold is lowered to TRACE it runs once.
TEST_F(LoggingTest, LinesBelowTheThresholdAreNeitherFormattedNorDelivered) {
    formatted = 0;
    LS_LOG(INFO, "n=" << Counted(1));
    LS_LOG(TRACE, "n=" << Counted(2));
    EXPECT_EQ(formatted, 0);
    EXPECT_TRUE(lines.empty());

    Logger::Instance().setTreshold(TRACE);
    LS_LOG(TRACE, "n=" << Counted(3));
    EXPECT_EQ(formatted, 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], Line(TRACE, "n=3"));
}

TEST_F(LoggingTest, LogAndFlushDeliverWithoutLookingAtTheThreshold) {
    Logger::Instance().setTreshold(CRITICAL);
    Logger::Instance().log(TRACE, "direct");
    Logger::Instance().flush(Line(INFO, "flushed"));
    EXPECT_EQ(lines, (std::vector<Line>{{TRACE, "direct"}, {INFO, "flushed"}}));
}

// After token.reset the lambda holds the only copy of the pointer, so replacing it with an empty
// Sink destroys the lambda and frees the int; with no sink installed, lines are dropped without
// error.
TEST_F(LoggingTest, AnEmptySinkRemovesAndReleasesThePreviousOne) {
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> watch = token;
    int calls = 0;
    Logger::Instance().setFlushFunction([token, &calls](const Line&) { ++calls; });
    token.reset();
    LS_LOG(ERROR, "first");
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(watch.expired());

    Logger::Instance().setFlushFunction(Logger::Sink());
    EXPECT_TRUE(watch.expired());
    LS_LOG(ERROR, "dropped");
    Logger::Instance().log(CRITICAL, "dropped too");
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(lines.empty());
}

TEST_F(LoggingTest, ASinkThatThrowsDoesNotEscapeTheLine) {
    // An exception from the sink does not leave the LS_LOG statement; TearDown then replaces the
    // throwing sink.
    Logger::Instance().setFlushFunction([](const Line&) { throw std::runtime_error("sink failed"); });
    EXPECT_NO_THROW(LS_LOG(ERROR, "line"));
}
