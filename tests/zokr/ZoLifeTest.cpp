/*
 * Checks that a callback wrapped by guard runs only while the life it was made from lasts. The
 * tests make a guard, change the owner, then call the guard and look at what was recorded.
 * Entities offer the same guard, tied to their dispose, and for a group the order in which its own
 * life and its members end matters.
 */
#include "zokr/ZoGroup.h"
#include "zokr/ZoLife.h"
#include "zokr/ZoSprite.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// What happens to the owner between making a guard and calling it.
enum class Then { Nothing, End, Destroy, CopyAndEndTheCopy };

} // namespace

TEST(ZoLife, AGuardRunsOnlyWhileItsOwnersLifeLasts)
{
    struct Case {
        const char* what;
        Then then;
        bool runs;
    };
    for (const Case c : {Case{"while alive", Then::Nothing, true}, Case{"after the end", Then::End, false},
                         Case{"after the owner went", Then::Destroy, false},
                         Case{"after a copy of the owner ended", Then::CopyAndEndTheCopy, true}}) {
        std::vector<std::string> seen;
        auto owner = std::make_unique<zokr::ZoLife>();
        // Storing the guard in a std::function shows that it passes its arguments through and can
        // outlive the owner.
        std::function<void(const std::string&, int)> answer =
            owner->guard([&seen](const std::string& text, int n) { seen.push_back(text + std::to_string(n)); });
        std::optional<zokr::ZoLife> copy;
        switch (c.then) {
        case Then::Nothing:
            break;
        case Then::End:
            owner->end();
            break;
        case Then::Destroy:
            owner.reset();
            break;
        case Then::CopyAndEndTheCopy:
            // A copy has a life of its own, so ending it must leave guards made from the original
            // working.
            copy.emplace(*owner);
            copy->end();
            break;
        }
        // In the Destroy case the owner's memory is already freed, so the guard must decide
        // without touching it.
        answer("a", 1);
        EXPECT_EQ(seen, c.runs ? std::vector<std::string>{"a1"} : std::vector<std::string>{}) << c.what;
    }
}

TEST(ZoLife, AGuardMadeAfterTheEndNeverRuns)
{
    zokr::ZoLife life;
    life.end();
    int runs = 0;
    auto late = life.guard([&runs] { ++runs; });
    late();
    EXPECT_TRUE(life.ended());
    EXPECT_EQ(runs, 0);
}

TEST(ZoLife, AnEntitysGuardsEndWithItsDisposeAndAGroupsBeforeItsMembersGo)
{
    auto group = std::make_shared<zokr::ZoGroup>();
    auto member = std::make_shared<zokr::ZoSprite>();
    group->add(member);
    std::vector<std::string> seen;
    auto groupAnswer = group->guard([&seen] { seen.push_back("group"); });
    // A member that reports to its group while it is disposed finds the group's guard already shut.
    struct Reporter : zokr::ZoSprite {
        std::function<void()> onDispose;
        void dispose() override
        {
            // Reports before the base dispose, at a moment when the group is in the middle of
            // disposing its members.
            if (onDispose)
                onDispose();
            ZoSprite::dispose();
        }
    };
    auto reporter = std::make_shared<Reporter>();
    reporter->onDispose = groupAnswer;
    group->add(reporter);
    auto memberAnswer = member->guard([&seen] { seen.push_back("member"); });
    groupAnswer();
    memberAnswer();
    // The reporter calls groupAnswer from inside this call. If the group ended its life only after
    // its members, a second "group" would be recorded.
    group->dispose();
    groupAnswer();
    memberAnswer();
    EXPECT_EQ(seen, (std::vector<std::string>{"group", "member"}));
}
