// Which entries the main menu offers, and in what order, by edition, platform, the settings'
// optional links and the account-link rules.
#include "tav/menu/MenuDialog.h"

#include <gtest/gtest.h>

using tav::MenuDialog;
using A = MenuDialog::Action;

namespace {

// Default values throughout: not the publisher edition, no platform, no links.
MenuDialog::Situation home() { return {}; }

// Takes its situation by value, so the caller's copy stays as it was and calls can be nested, as
// in allLinks(publisher(...)).
MenuDialog::Situation allLinks(MenuDialog::Situation s)
{
    s.info = "https://a.example/info";
    s.help = "https://a.example/help";
    s.facebook = "https://a.example/fb";
    s.twitter = "https://a.example/tw";
    return s;
}

// Sets platform and rule separately, which allows mismatches such as Android with only the Game
// Center rule; those must offer no account link.
MenuDialog::Situation publisher(bool android, bool ios, bool google, bool gameCenter)
{
    MenuDialog::Situation s;
    s.publisher = true;
    s.android = android;
    s.ios = ios;
    s.googleIdInterlock = google;
    s.gameCenterInterlock = gameCenter;
    return s;
}

// Reduces the entries to their actions, so one vector comparison checks both presence and order.
std::vector<A> actionsOf(const MenuDialog::Situation& s)
{
    std::vector<A> actions;
    for (const auto& entry : MenuDialog::entriesFor(s))
        actions.push_back(entry.action);
    return actions;
}

} // namespace

TEST(MenuEntries, FollowEditionPlatformLinksAndRules)
{
    // The entries that depend on no link, platform or rule. Info, Help, Facebook and Twitter join
    // them when their address is set.
    const std::vector<A> base{A::Sound, A::Contact, A::Push, A::Metal, A::Cache, A::Title, A::Credit, A::Graphics};
    auto withInfo = home();
    withInfo.info = "https://a.example/info";
    auto homeAndroid = allLinks(home());
    homeAndroid.android = true;
    // The rule is switched on here to show that the home edition ignores it.
    homeAndroid.googleIdInterlock = true;
    const std::vector<A> all{A::Info,   A::Sound,    A::Help,     A::Contact, A::Push,        A::Metal,    A::Cache,
                             A::Title,  A::Credit,   A::Graphics, A::Facebook, A::Twitter,   A::PresentCode, A::Interlock};
    // The last two of the full list are PresentCode and Interlock, so cutting them leaves the
    // links alone.
    const std::vector<A> allButCodeAndLink(all.begin(), all.end() - 2);
    struct Case {
        const char* name;
        MenuDialog::Situation situation;
        std::vector<A> expected;
    };
    // The account link needs the publisher edition and the rule that matches its platform. The
    // code entry shows up in the two Android publisher cases and in neither iOS case.
    const std::vector<Case> cases{
        {"home edition without optional links", home(), base},
        {"news shifts every later entry by one",
         withInfo,
         {A::Info, A::Sound, A::Contact, A::Push, A::Metal, A::Cache, A::Title, A::Credit, A::Graphics}},
        {"home edition on Android: no code, no account link", homeAndroid, allButCodeAndLink},
        {"publisher on Android with the Google rule and every link", allLinks(publisher(true, false, true, false)), all},
        {"publisher on Android without the Google rule", allLinks(publisher(true, false, false, true)),
         std::vector<A>(all.begin(), all.end() - 1)},
        {"publisher on iOS with the Game Center rule", publisher(false, true, false, true), [&] {
             // The iOS case has no links set, so its link entry follows directly after the base
             // ones.
             auto v = base;
             v.push_back(A::Interlock);
             return v;
         }()},
        {"publisher on iOS without it", publisher(false, true, true, false), base},
        {"publisher on the desktop", publisher(false, false, true, true), base},
    };
    for (const Case& c : cases)
        EXPECT_EQ(actionsOf(c.situation), c.expected) << c.name;
}

TEST(MenuEntries, CarryTheirCaptionIconAndAddress)
{
    const auto entries = MenuDialog::entriesFor(allLinks(publisher(true, false, true, false)));
    // Fatal, since the fixed indexes below reach up to 13.
    ASSERT_EQ(entries.size(), 14u);
    EXPECT_EQ(entries[0].captionKey, "option.menu.info");
    EXPECT_EQ(entries[0].url, "https://a.example/info");
    EXPECT_EQ(entries[2].icon, entries[3].icon) << "help and contact share the help icon";
    // Index 11 follows from the full order: ten entries from Info to Graphics, then Facebook, then
    // Twitter.
    EXPECT_EQ(entries[11].url, "https://a.example/tw");
    EXPECT_EQ(entries[12].captionKey, "presentcode.button.label");
    EXPECT_EQ(entries[12].icon, -1) << "a text button";
    EXPECT_EQ(entries[13].captionKey, "option.menu.option.interlock.title");
    EXPECT_EQ(entries[13].icon, -1);
}
