// The world map with the stand-in's friends and running events: the markers on the zones that
// friends have reached, the event banner and where a tap on it leads, and the follow changes that
// the friend dialogs report back.
#include "support/WorldRig.h"

#include "tav/common/TimeZoneUtil.h"
#include "tav/data/ExtraResponseRouter.h"
#include "tav/data/arguments/FriendDialogArguments.h"
#include "tav/data/arguments/WebViewArguments.h"
#include "tav/data/compati/EventBannerData.h"
#include "tav/data/compati/UserProfileData.h"
#include "tav/friends/map/EventBannerContainer.h"
#include "tav/friends/map/FriendListArguments.h"
#include "tav/friends/map/PlanetFriendIconButton.h"
#include "tav/friends/map/WorldFriendIconButton.h"
#include "tav/net/HttpConnector.h"
#include "tav/ui/MessageDialog.h"
#include "tav/world/PlanetButton.h"
#include "tav/world/PlanetListGroup.h"
#include "tav/world/ZoneSprite.h"

#include "zokr/Zo.h"

#include <gtest/gtest.h>

using nlohmann::json;
using strelltest::WorldRig;
using tav::WorldGameState;

namespace {

json scenario(std::vector<int> clearFlags, json events)
{
    return {{"version", WorldRig::INSTALLED_VERSION},
            {"player", {{"mainZoneClearFlags", clearFlags}}},
            {"friends",
             {{{"encodedUid", 2001}, {"playerName", "Rin"}, {"numClearedMainZones", 2}, {"followState", 3},
               {"leaderRoboId", 100}},
              {{"encodedUid", 2002}, {"playerName", "Kai"}, {"numClearedMainZones", 2}, {"followState", 1}},
              {{"encodedUid", 2003}, {"playerName", "Ed"}, {"numClearedMainZones", 3}, {"followState", 2}}}},
            {"events", std::move(events)}};
}

struct World {
    explicit World(const json& s)
        : rig(s)
    {
        tav::TimeZoneUtil::setClock(std::shared_ptr<const plat::Clock>(std::shared_ptr<void>(), &rig.clock));
        // The running events come as an extra response of the login data, as in the game.
        tav::HttpConnector::main().setExtraResponseCallback(tav::ExtraResponseRouter::handleExtraResponse);
        rig.useSampleGame();
        rig.loginPlayer();
    }
    WorldRig rig;
};

const json GACHA_AND_NOTICE = {{{"bannerID", "event1"}, {"eventType", 1}},
                               {{"bannerID", "event2"}, {"dialogMessage", "Double drops this week."},
                                {"dialogTitle", "Event"}, {"dialogURL", "https://example.com/event"},
                                {"useDialog", true}, {"dialogType", 2}}};

} // namespace

TEST(WorldFriendsNet, FriendsStandOnTheZoneTheyReachedAndTheBannerRotatesThroughTheEvents)
{
    World w(scenario({1, 1, 1}, GACHA_AND_NOTICE));
    auto world = w.rig.showWorld();

    const auto second = world->friendMarker(2);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(second->getStageProfileData().size(), 2u);
    EXPECT_EQ(second->badgesShown(), 2);
    EXPECT_EQ(second->shownName(), "Rin") << "the mutual friend leads";
    EXPECT_EQ(second->shownRobo(), 100);
    EXPECT_TRUE(second->visible);
    const auto zone = world->zoneSprite(2);
    EXPECT_NEAR(second->x, zone->x + zone->width / 2 + 30, 1) << "right of the zone's point";
    // The planet view does not scroll: a zone near the canvas edge keeps its marker whole, and
    // one that has no room on the right stands on the left, off its zone's symbol.
    const double drawnWidth = tav::FriendIconButton::WIDTH * tav::FriendIconButton::MARKER_SCALE;
    bool mirrored = false;
    for (int32_t id = 1; id <= 10; ++id) {
        const auto marker = world->friendMarker(id);
        ASSERT_NE(marker, nullptr) << "zone " << id;
        EXPECT_LE(marker->x + drawnWidth, zokr::Zo::width) << "zone " << id;
        const double point = world->zoneSprite(id)->x + world->zoneSprite(id)->width / 2;
        if (point + 30 + drawnWidth > zokr::Zo::width) {
            mirrored = true;
            EXPECT_NEAR(marker->x + drawnWidth, point - 30, 1) << "zone " << id;
        } else {
            EXPECT_NEAR(marker->x, point + 30, 1) << "zone " << id;
        }
        EXPECT_GE(marker->y, 0) << "zone " << id;
    }
    EXPECT_TRUE(mirrored) << "the sample planet has a zone at the right edge";
    EXPECT_TRUE(world->friendMarker(3)->getStageProfileData().empty()) << "a follower only stands nowhere";
    // The first planet's button in the universe carries its friends, hidden in the planet view.
    std::shared_ptr<tav::PlanetFriendIconButton> onPlanet;
    w.rig.frameUntil([&] {
        for (const auto& button : world->planetList()->buttons())
            if (button->getPlanetID() == 1 && button->composed())
                onPlanet = button->planetFriendButton;
        return onPlanet != nullptr;
    });
    ASSERT_NE(onPlanet, nullptr);
    EXPECT_EQ(onPlanet->size(), 2);
    EXPECT_FALSE(onPlanet->visible);

    const auto banner = world->eventBanner();
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->exists);
    EXPECT_TRUE(banner->visible);
    ASSERT_NE(banner->currentEvent(), nullptr);
    const auto showing = [&](const std::string& id) {
        return w.rig.frameUntil([&] {
            return banner->currentEvent() && banner->currentEvent()->bannerID == id && !banner->sliding()
                && banner->button()->shownBannerID() == id;
        });
    };
    ASSERT_TRUE(showing("event1")) << "the first event's picture";
    ASSERT_TRUE(showing("event2")) << "the next one at the rotation";

    // The notice event opens its dialog, whose confirming choice opens its page.
    w.rig.fakeSeat<tav::WebViewArguments>(WorldGameState::WEB_VIEW_DIALOG);
    w.rig.tap(*banner->button());
    ASSERT_TRUE(w.rig.waitForMessage());
    EXPECT_EQ(w.rig.openMessage()->message(), "Double drops this week.");
    w.rig.answerMessage(0);
    EXPECT_EQ(w.rig.answerSeat<tav::WebViewArguments>(WorldGameState::WEB_VIEW_DIALOG).url, "https://example.com/event");

    // The gacha event leads to the gacha.
    ASSERT_TRUE(showing("event1"));
    w.rig.tap(*banner->button());
    EXPECT_NE(w.rig.waitForSeat(WorldGameState::GACHA_STATE), nullptr);
}

TEST(WorldFriendsNet, TheJapaneseEditionKeepsTheBannerOffBeforeTheGachaZone)
{
    World w(scenario({1, 1}, GACHA_AND_NOTICE));
    auto world = w.rig.showWorld();
    ASSERT_NE(world->eventBanner(), nullptr);
    EXPECT_FALSE(world->eventBanner()->exists);
    EXPECT_EQ(world->friendMarker(2)->getStageProfileData().size(), 2u) << "markers show on every edition";
}

TEST(WorldFriendsNet, AFollowChangeReportedByTheFriendsMenuRedrawsTheMarkerOfThatZone)
{
    World w(scenario({1, 1, 1}, json::array()));
    auto world = w.rig.showWorld();
    EXPECT_FALSE(world->eventBanner()->visible) << "no running event";
    const auto marker = world->friendMarker(2);

    // The marker's own list opens with the friends it stands for.
    w.rig.tap(*marker);
    const auto list = w.rig.answerSeat<tav::FriendListArguments>(WorldGameState::FRIEND_LIST_DIALOG);
    ASSERT_EQ(list.profiles.size(), 2u);
    EXPECT_EQ(list.profiles[0]->playerName, "Rin");
    EXPECT_EQ(list.type, tav::FriendListArguments::TYPE_FOLLOW);

    world->featureButton(WorldGameState::FRIENDS)->processPush(0);
    const auto menu = w.rig.answerSeat<tav::FriendDialogArguments>(WorldGameState::FRIEND_DIALOG);
    ASSERT_TRUE(menu.friendState);
    const auto rin = marker->getStageProfileData().front();
    menu.friendState(tav::FriendListArguments::REMOVE_FOLLOW, rin);
    EXPECT_EQ(marker->getStageProfileData().size(), 1u);
    EXPECT_EQ(marker->shownName(), "Kai");
    menu.friendState(tav::FriendListArguments::ADD_FOLLOW, rin);
    EXPECT_EQ(marker->getStageProfileData().size(), 2u);
}
