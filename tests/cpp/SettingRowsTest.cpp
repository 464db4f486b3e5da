// What the client keeps of a setting row, by rule (api/core/SettingRows.h):
// which getter calls ask the server, what they answer, and that a set the
// server refused keeps the value from before. The rows of real tables are
// walked against the sim by their areas' tests (SettingTableSupport.h).

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "api/core/SettingRows.h"

namespace {

using Rule = Morvanta::Communication::Setting::Rule;

template <Rule R>
struct Row {
    using Value = int;
    static constexpr Rule rule = R;
    static int Default() { return 7; }
};

struct Expected {
    std::vector<int> answers;  // get, get, (set 5) get, (set 9 refused) get
    int asks;
};

template <Rule R>
void Walk(const Expected& expected) {
    API::SettingValue<Row<R>> setting;
    int server = 3;  // what the server holds; the server's default differs from the row's on purpose
    int asks = 0;
    bool refuse = false;
    const auto ask = [&] {
        ++asks;
        return server;
    };
    const auto send = [&](int value) {
        if (refuse) throw std::runtime_error("refused");
        server = value;
    };
    std::vector<int> answers;
    answers.push_back(setting.Get(ask));
    answers.push_back(setting.Get(ask));
    setting.Set(5, send);
    answers.push_back(setting.Get(ask));
    refuse = true;
    EXPECT_THROW(setting.Set(9, send), std::runtime_error);
    answers.push_back(setting.Get(ask));
    EXPECT_EQ(answers, expected.answers);
    EXPECT_EQ(asks, expected.asks);
}

TEST(SettingRows, EachRuleAsksAndKeepsAsItSays) {
    {
        SCOPED_TRACE("AskedEveryTime");
        Walk<Rule::AskedEveryTime>({{3, 3, 5, 5}, 4});
    }
    {
        SCOPED_TRACE("AskedOnce");
        Walk<Rule::AskedOnce>({{3, 3, 5, 5}, 1});
    }
    {
        SCOPED_TRACE("AskedUntilSet");
        Walk<Rule::AskedUntilSet>({{3, 3, 5, 5}, 2});
    }
    {
        SCOPED_TRACE("Held");
        Walk<Rule::Held>({{7, 7, 5, 5}, 0});
    }
    {
        SCOPED_TRACE("KeptLocally");
        Walk<Rule::KeptLocally>({{7, 7, 5, 5}, 0});
    }
    {
        SCOPED_TRACE("AskedWhileZero");
        Walk<Rule::AskedWhileZero>({{3, 3, 5, 5}, 1});
    }
}

TEST(SettingRows, AZeroIsNeverKeptWhileAskedWhileZero) {
    API::SettingValue<Row<Rule::AskedWhileZero>> setting;
    int server = 0;
    int asks = 0;
    const auto ask = [&] {
        ++asks;
        return server;
    };
    const auto send = [&](int value) { server = value; };
    EXPECT_EQ(setting.Get(ask), 0);
    EXPECT_EQ(setting.Get(ask), 0);
    EXPECT_EQ(asks, 2);
    setting.Set(0, send);  // a 0 set is not kept either
    EXPECT_EQ(setting.Get(ask), 0);
    EXPECT_EQ(asks, 3);
    server = 1400;  // the server learnt a value meanwhile: the next get keeps it
    EXPECT_EQ(setting.Get(ask), 1400);
    EXPECT_EQ(setting.Get(ask), 1400);
    EXPECT_EQ(asks, 4);
}

}  // namespace
