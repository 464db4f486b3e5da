/*
 * Checks LoadspringLogger and its channels: level names and starting switches, refusal of
 * out-of-range levels, delivery of formatted lines to open channels in the order they were added,
 * removal, and the unlinking that happens when either a channel or a logger is destroyed first.
 * RecordingChannel appends to a vector owned by the fixture, so one list shows the order across
 * several channels. The file tests write into a fresh mkdtemp folder, and TearDown deletes only
 * files named through Path, so every file a test creates must come from Path.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "api/core/FileLogChannel.h"
#include "api/core/LoadspringLogger.h"
#include "api/core/LogChannel.h"

using API::Logging::LoadspringLogger;
using API::Logging::Channel::FileLogChannel;
using API::Logging::Channel::LogChannel;
using Level = LoadspringLogger::LogLevel;

namespace {

// A channel that records what reaches it, in a journal shared by several channels.
class RecordingChannel : public LogChannel {
public:
    // The journal is held by reference and must outlive the channel; channels are locals of a test
    // body, so they are destroyed before the fixture's journal. Timestamps are turned off so lines
    // read exactly "[LEVEL] text".
    RecordingChannel(std::string name, std::vector<std::string>& journal, bool open = true)
        : fName(std::move(name)), fJournal(journal), fOpen(open) {
        DisableTimestamp();
    }
    // A channel made with open false receives nothing from a logger, as
    // LinesReachOpenChannelsInOrder checks.
    bool IsOpen() const override { return fOpen; }
    // The name and a colon go in front, so "[DEBUG] one" arriving at channel b is journaled as
    // "b:[DEBUG] one".
    void LogToChannel(const std::string& line) override { fJournal.push_back(fName + ":" + line); }

private:
    std::string fName;
    std::vector<std::string>& fJournal;
    bool fOpen;
};

// Returns "accepted" when the call does not throw, or the message of the std::out_of_range it
// throws; any other exception leaves this function and fails the test.
std::string Refusal(const std::function<void()>& call) {
    try {
        call();
        return "accepted";
    } catch (const std::out_of_range& e) {
        return e.what();
    }
}

class LogChannels : public ::testing::Test {
protected:
    LoadspringLogger fLogger;
    std::vector<std::string> fJournal;
};

// A scratch folder for log files, removed with what is in it.
class LogFiles : public ::testing::Test {
protected:
    // mkdtemp rewrites the XXXXXX in place, so pattern holds the new folder's name afterwards; a
    // failed ASSERT here stops the test before its body runs.
    void SetUp() override {
        char pattern[] = "/tmp/ls-logfiles-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        fDir = pattern;
    }
    // Only files recorded by Path are removed; rmdir fails on a folder that still holds anything,
    // and its result is ignored.
    void TearDown() override {
        for (const std::string& f : fCreated) std::remove(f.c_str());
        ::rmdir(fDir.c_str());
    }
    // The path is recorded before it is returned, so TearDown deletes the file even if the test
    // fails midway.
    std::string Path(const std::string& name) {
        fCreated.push_back(fDir + "/" + name);
        return fCreated.back();
    }
    static std::string Contents(const std::string& path) {
        std::ifstream in(path);
        std::ostringstream all;
        all << in.rdbuf();
        return all.str();
    }
    std::string fDir;
    std::vector<std::string> fCreated;
};

}  // namespace

// The table lists the levels in enum order; each must equal its position, have its name in both
// LogLevelName and the Detail table, and start enabled only for DEPRECATED, ERROR and WARNING, in
// a fresh logger and in the singleton alike.
TEST(LogLevels, NamesAndInitialSwitches) {
    struct Case {
        Level level;
        const char* name;
        bool enabled;
    };
    const std::vector<Case> cases = {
        {LoadspringLogger::DEPRECATED, "DEPRECATED", true}, {LoadspringLogger::ERROR, "ERROR", true},
        {LoadspringLogger::WARNING, "WARNING", true},       {LoadspringLogger::INFO, "INFO", false},
        {LoadspringLogger::DEBUG, "DEBUG", false},          {LoadspringLogger::TRACE, "TRACE", false},
    };
    LoadspringLogger fresh;
    for (const Case& c : cases) {
        // Position by pointer difference: TRACE is the sixth entry, so its value must be 5.
        EXPECT_EQ(static_cast<int>(c.level), static_cast<int>(&c - cases.data()));
        EXPECT_EQ(LoadspringLogger::LogLevelName(c.level), c.name);
        // Indexing the table directly is valid only because the line above proved each value lies
        // in 0 to 5.
        EXPECT_EQ(API::Logging::Detail::logLevelName[c.level], std::string(c.name));
        EXPECT_EQ(fresh.IsEnabled(c.level), c.enabled) << c.name;
        EXPECT_EQ(LoadspringLogger::GetInstance().IsEnabled(c.level), c.enabled) << c.name;
    }
    EXPECT_EQ(&LoadspringLogger::GetInstance(), &LoadspringLogger::GetInstance());
    EXPECT_TRUE(LoadspringLogger::GetInstance().GetLogChannels().empty());
}

TEST_F(LogChannels, SwitchesChangeOnlyTheirLevel) {
    fLogger.Enable(LoadspringLogger::TRACE);
    fLogger.Disable(LoadspringLogger::ERROR);
    EXPECT_TRUE(fLogger.IsEnabled(LoadspringLogger::TRACE));
    EXPECT_FALSE(fLogger.IsEnabled(LoadspringLogger::ERROR));
    EXPECT_TRUE(fLogger.IsEnabled(LoadspringLogger::WARNING));
    EXPECT_FALSE(fLogger.IsEnabled(LoadspringLogger::DEBUG));
    // The singleton is another logger.
    EXPECT_TRUE(LoadspringLogger::GetInstance().IsEnabled(LoadspringLogger::ERROR));
}

// Values -1, 6 and 1000 lie outside 0 to 5; each of the five calls throws with the value appended
// in decimal, and the refused Log writes nothing to the channel.
TEST_F(LogChannels, LevelsOutsideTheTableAreRefused) {
    RecordingChannel channel("a", fJournal);
    fLogger.AddLogChannel(channel);
    for (int value : {-1, 6, 1000}) {
        const Level level = static_cast<Level>(value);
        const std::string refusal = "LoadspringLogger: log level out of range: " + std::to_string(value);
        EXPECT_EQ(Refusal([&] { LoadspringLogger::LogLevelName(level); }), refusal);
        EXPECT_EQ(Refusal([&] { fLogger.Enable(level); }), refusal);
        EXPECT_EQ(Refusal([&] { fLogger.Disable(level); }), refusal);
        EXPECT_EQ(Refusal([&] { fLogger.IsEnabled(level); }), refusal);
        EXPECT_EQ(Refusal([&] { fLogger.Log(level, "x"); }), refusal);
    }
    EXPECT_TRUE(fJournal.empty());
}

// A line logged before any channel is added is lost, a closed channel is skipped, and a channel
// added twice receives each line twice, at both of its positions.
TEST_F(LogChannels, LinesReachOpenChannelsInOrder) {
    RecordingChannel a("a", fJournal), b("b", fJournal), closed("closed", fJournal, false);
    fLogger.Log(LoadspringLogger::ERROR, "nobody");
    fLogger.AddLogChannel(a);
    fLogger.AddLogChannel(closed);
    fLogger.AddLogChannel(b);
    fLogger.AddLogChannel(a);
    // The switches do not filter: a disabled level is written all the same.
    fLogger.Log(LoadspringLogger::DEBUG, "one");
    fLogger.Log(LoadspringLogger::WARNING, "two");
    EXPECT_EQ(fJournal, (std::vector<std::string>{"a:[DEBUG] one", "b:[DEBUG] one", "a:[DEBUG] one", "a:[WARNING] two",
                                                  "b:[WARNING] two", "a:[WARNING] two"}));
}

// b was added twice, and one RemoveLogChannel drops both entries while a and c keep their order.
TEST_F(LogChannels, RemovedChannelGetsNoMoreLines) {
    RecordingChannel a("a", fJournal), b("b", fJournal), c("c", fJournal);
    for (LogChannel* ch : {static_cast<LogChannel*>(&a), static_cast<LogChannel*>(&b), static_cast<LogChannel*>(&c),
                           static_cast<LogChannel*>(&b)})
        fLogger.AddLogChannel(*ch);
    fLogger.RemoveLogChannel(b);
    fLogger.RemoveLogChannel(b);  // no longer listed: nothing happens
    EXPECT_EQ(fLogger.GetLogChannels(), (std::vector<LogChannel*>{&a, &c}));
    fLogger.Log(LoadspringLogger::INFO, "x");
    EXPECT_EQ(fJournal, (std::vector<std::string>{"a:[INFO] x", "c:[INFO] x"}));
}

// gone sits in fLogger twice and in other once; its destruction at the end of the block takes it
// out of both, so the later Log calls reach only keep.
TEST_F(LogChannels, DestroyedChannelLeavesEveryLogger) {
    LoadspringLogger other;
    RecordingChannel keep("keep", fJournal);
    {
        RecordingChannel gone("gone", fJournal);
        fLogger.AddLogChannel(gone);
        fLogger.AddLogChannel(keep);
        fLogger.AddLogChannel(gone);
        other.AddLogChannel(gone);
    }
    EXPECT_EQ(fLogger.GetLogChannels(), (std::vector<LogChannel*>{&keep}));
    EXPECT_TRUE(other.GetLogChannels().empty());
    fLogger.Log(LoadspringLogger::ERROR, "after");
    other.Log(LoadspringLogger::ERROR, "after");
    EXPECT_EQ(fJournal, (std::vector<std::string>{"keep:[ERROR] after"}));
}

// Both loggers hold the channel; shortLived is destroyed at the end of the block while the channel
// lives on.
TEST_F(LogChannels, ChannelOutlivesItsLogger) {
    RecordingChannel channel("a", fJournal);
    {
        LoadspringLogger shortLived;
        shortLived.AddLogChannel(channel);
        fLogger.AddLogChannel(channel);
    }
    // The channel forgot the destroyed logger; destroying it later touches only fLogger.
    fLogger.Log(LoadspringLogger::INFO, "still");
    EXPECT_EQ(fJournal, (std::vector<std::string>{"a:[INFO] still"}));
}

// EnableTimestamp returns the channel itself, so calls can be chained. With a stamp a line reads
// "<time> - [LEVEL] text".
TEST_F(LogChannels, TimeStampInFront) {
    RecordingChannel channel("a", fJournal);
    EXPECT_FALSE(channel.IsTimestampEnabled());
    EXPECT_EQ(&channel.EnableTimestamp(), &channel);
    fLogger.AddLogChannel(channel);
    // The time is read before and after the Log call and the line may carry either, so a clock
    // tick in between does not fail the test.
    const std::string before = channel.getLocalTime();
    fLogger.Log(LoadspringLogger::WARNING, "text");
    const std::string after = channel.getLocalTime();
    ASSERT_EQ(fJournal.size(), 1u);
    EXPECT_TRUE(fJournal[0] == "a:" + before + " - [WARNING] text" || fJournal[0] == "a:" + after + " - [WARNING] text")
        << fJournal[0];
    EXPECT_FALSE(before.empty());
    EXPECT_LE(before.size(), 79u);
}

// A FileLogChannel built with a path opens it at once and ends each line with a newline; TRACE is
// written although it is disabled. Destroying the channel at the end of the block removes it from
// the logger.
TEST_F(LogFiles, LinesAreAppended) {
    const std::string path = Path("api.log");
    LoadspringLogger logger;
    {
        FileLogChannel file(path);
        ASSERT_TRUE(file.IsOpen());
        EXPECT_EQ(file.GetFileName(), path);
        file.DisableTimestamp();
        logger.AddLogChannel(file);
        logger.Log(LoadspringLogger::ERROR, "first");
        logger.Log(LoadspringLogger::TRACE, "second");
    }
    EXPECT_TRUE(logger.GetLogChannels().empty());
    EXPECT_EQ(Contents(path), "[ERROR] first\n[TRACE] second\n");

    // A default channel is closed until OpenLogFile; opening the same path again appends, so the
    // first two lines stay at the start. Timestamps stay on here, so the new line carries one.
    FileLogChannel again;
    EXPECT_FALSE(again.IsOpen());
    again.OpenLogFile(path);
    ASSERT_TRUE(again.IsOpen());
    logger.AddLogChannel(again);
    const std::string stamp = again.getLocalTime();
    logger.Log(LoadspringLogger::WARNING, "third");
    const std::string text = Contents(path);
    EXPECT_EQ(text.rfind("[ERROR] first\n[TRACE] second\n", 0), 0u);
    EXPECT_NE(text.find(" - [WARNING] third\n"), std::string::npos) << text;
    // The new line must begin right after the old text with the stamp; only its first 8 characters
    // are compared, so a later part of the time that changes between getLocalTime and Log does not
    // matter.
    EXPECT_EQ(text.find(stamp.substr(0, 8)), std::string("[ERROR] first\n[TRACE] second\n").size()) << text;
}

// SetFileName moves the open channel to another file, OpenLogFile with an empty name closes it and
// clears the name, and lines logged while closed are dropped. Each file ends up with only the line
// written while it was the open one.
TEST_F(LogFiles, OpeningAndClosing) {
    const std::string first = Path("first.log"), second = Path("second.log");
    FileLogChannel file(first);
    file.DisableTimestamp();
    file.Log("one");

    file.SetFileName(second);
    EXPECT_TRUE(file.IsOpen());
    EXPECT_EQ(file.GetFileName(), second);
    file.Log("two");

    file.OpenLogFile("");
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.GetFileName(), "");
    file.Log("dropped");

    file.OpenLogFile(first);
    file.Close();
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.GetFileName(), "");
    file.CloseLogFile();  // nothing open: nothing happens
    file.Log("dropped too");

    EXPECT_EQ(Contents(first), "one\n");
    EXPECT_EQ(Contents(second), "two\n");
}

// An unopenable path leaves the channel closed but keeps the name. The channel is added while
// closed, and once OpenLogFile succeeds the same registration delivers lines, while the earlier
// line never reaches the new file. The missing path skips Path because no file is made there.
TEST_F(LogFiles, UnopenableFileLeavesTheChannelClosed) {
    const std::string missing = fDir + "/no/such/folder/api.log";
    FileLogChannel file(missing);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.GetFileName(), missing);
    LoadspringLogger logger;
    logger.AddLogChannel(file);
    logger.Log(LoadspringLogger::ERROR, "dropped");

    // A failed open does not spoil a later one.
    const std::string good = Path("good.log");
    file.OpenLogFile(good);
    ASSERT_TRUE(file.IsOpen());
    file.DisableTimestamp();
    logger.Log(LoadspringLogger::ERROR, "kept");
    EXPECT_EQ(Contents(good), "[ERROR] kept\n");
}
