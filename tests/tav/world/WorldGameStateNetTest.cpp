// The world map against the stand-in: what a new and an advanced player may press, the zones of the
// planet, the road from a zone to its battle, the refusals on the way, the battle items and where
// the feature buttons hand over.
#include "support/WorldRig.h"

#include "tav/data/DataStorage.h"
#include "tav/data/ExtraResponseRouter.h"
#include "tav/data/LocalData.h"
#include "tav/data/GameSetting.h"
#include "tav/data/arguments/BattleArguments.h"
#include "tav/data/arguments/FriendDialogArguments.h"
#include "tav/data/arguments/LessMoneyArguments.h"
#include "tav/data/arguments/MetalShopArguments.h"
#include "tav/data/arguments/ReplyArguments.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/BattleDeckData.h"
#include "tav/data/compati/BattleItemShopDef.h"
#include "tav/data/compati/NoticeFlagData.h"
#include "tav/data/compati/RoboData.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/data/compati/StaminaData.h"
#include "tav/data/compati/UserData.h"
#include "tav/data/compati/ZoneDef.h"
#include "tav/ui/BattleItemPurchaseContainer.h"
#include "tav/ui/BoostGroup.h"
#include "tav/ui/BoostPanel.h"
#include "tav/ui/ConsumptionGroup.h"
#include "tav/ui/MessageBalloon.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/MoneyButton.h"
#include "tav/ui/NoticeBadge.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/StartZoneButton.h"
#include "tav/net/HttpConnector.h"
#include "tav/world/ChallengeCubeButton.h"
#include "tav/world/MissionButton.h"
#include "tav/world/PlayerRankUpDialog.h"
#include "tav/world/RaidBattleButton.h"
#include "tav/world/StartZoneDialog.h"
#include "tav/world/ZoneSprite.h"

#include "platform/app/AppEvent.h"
#include "zokr/Zo.h"

#include "tav/ui/ButtonBase.h"
#include "zokr/ZoStateFactory.h"

#include <gtest/gtest.h>

#include <algorithm>

using nlohmann::json;
using strelltest::WorldRig;
using tav::ServletConstants;
using tav::StartZoneDialog;
using tav::WorldGameState;
using tav::ZoneSprite;

namespace {

// A returning player of the stand-in's model, with these zones cleared (campaign 0 of each).
json playerWith(std::vector<int> clearFlags, json more = json::object())
{
    // Each clear flag holds one zone's campaigns as bits: 1 is campaign 0, 2 is the second
    // campaign alone. An empty list is a player who has cleared nothing. The update merges at the
    // top level, so a key in the second argument replaces the same key set here.
    json player = {{"mainZoneClearFlags", clearFlags}};
    player.update(more);
    return {{"version", WorldRig::INSTALLED_VERSION}, {"player", player}};
}

// The game data and the login are done when the constructor returns, but the map is not yet shown.
// Tests use that gap to change the player, the texts or the picture sizes before showWorld builds
// the map from them.
struct World {
    explicit World(const json& scenario)
        : rig(scenario)
    {
        rig.useSampleGame();
        rig.loginPlayer();
    }
    WorldRig rig;
};

// A button that does not exist counts as disabled, so a false result alone does not prove that a
// greyed button is standing there. The new player's test therefore looks the button up again
// before it checks the colour.
bool enabled(const WorldGameState& world, const std::string& name)
{
    const auto button = world.featureButton(name);
    return button && button->mouseAccessible();
}

std::vector<int32_t> intsOf(const json& packet) { return packet["ints"].get<std::vector<int32_t>>(); }

} // namespace

TEST(WorldGameStateNet, ANewPlayerHasOnlyTheFirstZoneFriendsMissionsAndTheBoostShop)
{
    World w(playerWith({}));
    auto world = w.rig.showWorld();
    EXPECT_EQ(zokr::Zo::requestedFramerate, WorldGameState::FRAME_RATE);
    for (const char* off : {WorldGameState::GARAGE, WorldGameState::MATCH, WorldGameState::GACHA, WorldGameState::UPGRADE,
                            WorldGameState::PRESENTS, WorldGameState::RAID, WorldGameState::CUBE, WorldGameState::GUILD}) {
        EXPECT_FALSE(enabled(*world, off)) << off;
        // A locked button is greyed and a tap on it asks nothing.
        if (const auto button = world->featureButton(off)) {
            EXPECT_EQ(button->color(), tav::ButtonBase::DISABLED_COLOR) << off;
            w.rig.tap(*button);
        }
    }
    w.rig.runFor(500);
    for (int32_t packet : {ServletConstants::PACKET_ENTER_GARAGE, ServletConstants::PACKET_GHOSTBATTLE_INFO,
                           ServletConstants::PACKET_GET_GACHALIST, ServletConstants::PACKET_PRESENT_LIST})
        EXPECT_TRUE(w.rig.packets(packet).empty()) << packet;
    // The upgrade screen is checked by its openings, as it has no packet in the list above.
    EXPECT_EQ(w.rig.openings(WorldGameState::UPGRADE_STATE), 0u);
    for (const char* on : {WorldGameState::FRIENDS, WorldGameState::MISSIONS, WorldGameState::BOOST_SHOP})
        EXPECT_TRUE(enabled(*world, on)) << on;
    // The way to the universe is hidden rather than greyed as long as the first planet is not
    // cleared.
    EXPECT_FALSE(world->featureButton(WorldGameState::TO_UNIVERSE)->visible);
    // No text was put under this key, so the balloon shows the key behind a question mark. The
    // balloon test further down fills in real words and reads those instead.
    EXPECT_EQ(world->tutorialText(), "?tutorial.world.starthere");
    ASSERT_TRUE(world->tutorialBalloon());
    ASSERT_EQ(world->zones().size(), 10u);
    struct Case {
        int32_t zone;
        int state;
        const char* symbol;
        const char* label;
    };
    // One row for the open zone, one for a plain locked zone and one for the locked boss zone,
    // which has a symbol of its own. The label is the planet's number followed by the zone's.
    const Case cases[] = {
        {1, ZoneSprite::STATE_OPEN, "stagesymbol_battle", "1-1"},
        {2, ZoneSprite::STATE_LOCKED, "stagesymbol_disabled", "1-2"},
        {10, ZoneSprite::STATE_LOCKED, "stagesymbol_boss_disabled", "1-10"},
    };
    for (const Case& c : cases) {
        const auto zone = world->zoneSprite(c.zone);
        ASSERT_TRUE(zone && zone->built()) << c.zone;
        EXPECT_EQ(zone->state(), c.state) << c.zone;
        EXPECT_EQ(zone->symbol(), c.symbol) << c.zone;
        EXPECT_EQ(zone->label(), c.label) << c.zone;
    }
    // A locked zone ignores taps.
    w.rig.tap(*world->zoneSprite(2));
    w.rig.runFor(300);
    EXPECT_TRUE(w.rig.packets(ServletConstants::PACKET_GET_ZONE).empty());
    // The arrival's login present request travels on its own: the stand-in sees it once it landed.
    EXPECT_TRUE(w.rig.frameUntil([&] { return !w.rig.packets(ServletConstants::PACKET_DAILY_PRESENT).empty(); }, 5000));
    EXPECT_EQ(w.rig.packets(ServletConstants::PACKET_DAILY_PRESENT).size(), 1u);
}

TEST(WorldGameStateNet, ProgressOpensTheFeaturesAndTheZonesShowTheirClears)
{
    // Zones 1 to 10 cleared; zone 1 only in its second campaign.
    World w(playerWith({2, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {{"playerRank", 3}}));
    // The notice flags have to be set between the login and showWorld, because the balloons are
    // expected as soon as the map stands. All three are raised, yet two balloons come: the
    // garage's gives way to the gacha's, while the one for the universe stands beside it.
    auto& user = tav::UserDataWrapper::wrapper;
    user.setNoticeFlag(3, tav::NoticeFlagData::TYPE_GARAGE, 1);
    user.setNoticeFlag(4, tav::NoticeFlagData::TYPE_GACHA, 1);
    user.setNoticeFlag(5, tav::NoticeFlagData::TYPE_WORLD, 1);
    auto world = w.rig.showWorld();
    // The gacha's notice wins over the garage's.
    EXPECT_EQ(world->noticeBalloons(), (std::vector<std::string>{"?tutorial.world.checkgacha", "?tutorial.world.toUniverse"}));
    for (const char* on : {WorldGameState::GARAGE, WorldGameState::MATCH, WorldGameState::GACHA, WorldGameState::UPGRADE,
                           WorldGameState::PRESENTS, WorldGameState::RAID, WorldGameState::CUBE, WorldGameState::GUILD})
        EXPECT_TRUE(enabled(*world, on)) << on;
    // Zone 10, the planet's last, is cleared here, and that brings out the button the new player's
    // test finds hidden.
    EXPECT_TRUE(world->featureButton(WorldGameState::TO_UNIVERSE)->visible);
    EXPECT_EQ(world->zoneSprite(10)->symbol(), "stagesymbol_boss_clear");
    EXPECT_EQ(world->zoneSprite(3)->symbol(), "stagesymbol_clear");
    // Two campaigns, only the second cleared: an empty star left, an animated one right.
    const auto one = world->zoneSprite(1);
    // The list keeps one place per campaign, and a place without an animated star is a null
    // pointer. With the flag 2 the first place is null and the second filled, so emptyStars counts
    // 1.
    ASSERT_EQ(one->stars().size(), 2u);
    EXPECT_FALSE(one->stars()[0]);
    EXPECT_TRUE(one->stars()[1]);
    EXPECT_EQ(one->emptyStars(), 1);
    // Campaign 0 of zone 1 was never cleared: the first balloon still stands.
    EXPECT_EQ(world->tutorialText(), "?tutorial.world.starthere");
}

TEST(WorldGameStateNet, ABalloonMovesAwayFromItsZoneJustPastTheLabelsItWouldCover)
{
    using Rect = zokr::ZoRect;
    // The balloon covers x 100 to 300 and y 200 to 280. The distances expected below follow from a
    // gap of 4 that must stay between it and a label.
    const Rect balloon(100, 200, 200, 80);
    struct Case {
        const char* what;
        bool hangsBelow;
        std::vector<Rect> labels;
        double dy;
    };
    // A label ending at 197 leaves only 3, so the balloon moves by 1. One from 250 to 290 sends a
    // hanging balloon's top to 294, a shift of 94, and a standing balloon's bottom to 246, a shift
    // of -34. In the two-label row the move to 294 meets the label at 360 to 400, so the top ends
    // at 404, a shift of 204. In the last row the top would be 614 and the bottom 694, beyond the
    // canvas height of 640, so the answer is 0.
    const Case cases[] = {
        {"nothing covered", true, {{400, 200, 60, 40}, {100, 100, 60, 40}}, 0},
        {"a label it would touch while swinging", true, {{150, 157, 60, 40}}, 1},
        {"below: past the label", true, {{150, 250, 60, 40}}, 94},
        {"above: past the label", false, {{150, 250, 60, 40}}, -34},
        {"past one label onto another, then past that", true, {{150, 250, 60, 40}, {250, 360, 60, 40}}, 204},
        {"no place on the canvas: the place stays", true, {{150, 250, 60, 360}}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WorldGameState::clearOfLabels(balloon, c.hangsBelow, c.labels, 640), c.dy) << c.what;
}

TEST(WorldGameStateNet, TheTutorialBalloonsPointAtTheirZoneWithoutCoveringAnyZonesLabel)
{
    struct Case {
        const char* locale;
        std::vector<int> cleared;
        const char* key;
        const char* text;
        int32_t zone;
    };
    // Both lessons run in two languages because the length of the text changes the balloon's size,
    // and with it the labels and pictures it could cover. With nothing cleared it points at zone
    // 1, with zone 1 cleared at zone 3.
    const Case cases[] = {
        {"ja", {}, "tutorial.world.starthere", "ここから出撃！", 1},
        {"en", {}, "tutorial.world.starthere", "Start here!", 1},
        {"ja", {1}, "tutorial.world.gachaticket", "ここをクリアしてガチャチケットをゲット！", 3},
        {"en", {1}, "tutorial.world.gachaticket", "Clear this stage for a gacha ticket!", 3},
    };
    // The locale outlives the rigs made in the loop. A destructor puts it back even when a failed
    // ASSERT returns from the test early, so later tests do not run in English.
    struct HomeAgain {
        ~HomeAgain() { WorldRig::setLocale("ja"); }
    } homeAgain;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.key);
        World w(playerWith(c.cleared));
        // The text and the locale are in place before showWorld, as the balloon is measured from
        // the words it shows.
        w.rig.texts->texts[c.key] = c.text;
        WorldRig::setLocale(c.locale);
        auto world = w.rig.showWorld();
        const auto& balloon = world->tutorialBalloon();
        ASSERT_TRUE(balloon);
        EXPECT_EQ(world->tutorialText(), c.text);
        const auto target = world->zoneSprite(c.zone);
        EXPECT_NEAR(balloon->x, target->x + target->width / 2, 1) << "the tail stays over or under its zone";
        // The swing's bob included.
        const zokr::ZoRect shown(balloon->x - balloon->offset.x, balloon->y - balloon->offset.y - 3, balloon->width,
                                 balloon->height + 6);
        for (const auto& zone : world->zones())
            EXPECT_FALSE(zone->labelBounds().overlaps(shown)) << zone->label();
        // Nor the picture of a button the balloon's lesson leads past (the cube's fills only the
        // lower left of its button).
        for (const auto& [name, button] : world->featureButtons()) {
            // A hidden button draws nothing, so a balloon may lie over its place.
            if (!button->visible)
                continue;
            // The picture's bounds are relative to the button and have to be moved by the button's
            // position before they can be compared with the balloon.
            const auto within = button->pictureBounds();
            const zokr::ZoRect picture(button->x + within.x, button->y + within.y, within.width, within.height);
            EXPECT_FALSE(picture.overlaps(shown)) << name;
        }
        EXPECT_GE(shown.top(), 0);
        EXPECT_LE(shown.bottom(), zokr::Zo::height);
    }
}

TEST(WorldGameStateNet, ARunningBoostCountsDownAtTheRightEdgeUnderTheBoostShopNotUnderTheRankBadge)
{
    // Of the two boosts the first has no time left and the second has 1800000 ms, half an hour.
    // Both get a panel, but only the second panel may be visible.
    World w(playerWith({1}, {{"boostRestTimes", {0, 1800000}}}));
    auto world = w.rig.showWorld();
    w.rig.runFor(100);
    std::shared_ptr<tav::BoostGroup> boosts;
    // The group is found by its type among the map's members; if none is there the pointer stays
    // null and the ASSERT after the loop stops the test before it is used.
    for (const auto& member : world->members())
        if (auto group = std::dynamic_pointer_cast<tav::BoostGroup>(member))
            boosts = group;
    ASSERT_TRUE(boosts);
    EXPECT_EQ(boosts->x + boosts->width, zokr::Zo::width - 8);
    EXPECT_EQ(boosts->y, 154);
    // The shop's button stands clear under the resource row's metal counter and menu button.
    const auto shop = world->featureButton(WorldGameState::BOOST_SHOP);
    const auto& row = *world->consumption();
    // The casts give both pointers one common type, which the braced list needs. Their y counts
    // from the row, so the row's own y is added before the comparison.
    for (const zokr::ZoEntity* above : {static_cast<const zokr::ZoEntity*>(row.metalPanel.get()),
                                        static_cast<const zokr::ZoEntity*>(row.menuButton.get())})
        EXPECT_GE(shop->y, row.y + above->y + above->height);
    EXPECT_LE(shop->y + shop->height, boosts->y);
    const auto& panels = boosts->members();
    ASSERT_EQ(panels.size(), 2u);
    EXPECT_FALSE(panels[0]->visible);
    EXPECT_TRUE(panels[1]->visible);
}

TEST(WorldGameStateNet, TheRaidButtonCountsDownTheRaidsTheLoginNamesBeforeTheLobbyWasEverOpened)
{
    struct Case {
        const char* name;
        json raids;
        int32_t badge;
        const char* caption;
        int32_t shownMs;
        bool rescue;
    };
    // The rescue request is a separate top-level entry of the scenario, beside the player's own
    // raid. It lights the rescue mark without changing which countdown is shown.
    const json rescue = json::array({{{"masterName", "Rin"}, {"group", 1}, {"level", 3}, {"rescueMs", 3600000}}});
    // The raid-less player last: a login without raids must clear what an earlier one named.
    const Case cases[] = {
        {"cooling down, with a rescue request",
         {{"raid", {{"group", 1}, {"restMs", 5400000}, {"nextBattleMs", 600000}}}, {"rescueRaids", rescue}}, 2,
         "raid.button.label.next", 600000, true},
        {"escaping", {{"raid", {{"group", 1}, {"restMs", 5400000}}}}, 1, "raid.button.label.escape", 5400000, false},
        {"none", json::object(), 0, "", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Updating the scenario adds the raid entries next to the player. An empty object adds
        // nothing, which makes the last row a login that names no raid.
        json scenario = playerWith({1, 1, 1, 1, 1}, {{"playerRank", 12}});
        scenario.update(c.raids);
        WorldRig rig(scenario);
        rig.useSampleGame();
        // The callback must be set before loginPlayer, since the raids arrive as an extra response
        // along with the login. Set later, it would miss them and the button would stay blank.
        tav::HttpConnector::main().setExtraResponseCallback(
            [](const tav::Value& value) { tav::ExtraResponseRouter::handleExtraResponse(value); });
        rig.loginPlayer();
        auto world = rig.showWorld();
        rig.runFor(100);
        const auto button = std::dynamic_pointer_cast<tav::RaidBattleButton>(world->featureButton(WorldGameState::RAID));
        ASSERT_TRUE(button);
        ASSERT_TRUE(button->mouseAccessible());
        // The lobby's list was not requested, so whatever the button shows can only come from the
        // login.
        EXPECT_TRUE(rig.packets(ServletConstants::PACKET_RAIDBATTLE_ALIVE_LIST).empty());
        EXPECT_EQ(button->shownBadge(), c.badge);
        EXPECT_EQ(button->shownCaption(), c.caption);
        EXPECT_EQ(button->shownRescue(), c.rescue);
        const auto& user = tav::UserDataWrapper::wrapper;
        // The button prefers the countdown to the next battle when both run, which is the case
        // with badge 2; otherwise the escape time is the one to compare with.
        const int32_t rest = c.badge > 1 ? user.getRaidNextBattleRestTime() : user.getRaidEscapeRestTime();
        EXPECT_LE(rest, c.shownMs);
        // The countdown has been running since the login, so the remaining time may be up to ten
        // seconds short of the scenario's value but not above it.
        EXPECT_GT(rest, c.shownMs - 10000) << "counted from the login";
        // The display rounds up to whole seconds: 599001 ms gives 600 and 599000 ms gives 599. A
        // countdown therefore reaches zero on the button only when no time is left. Without a raid
        // the text is empty rather than a row of zeros.
        EXPECT_EQ(button->shownTime(), c.shownMs ? tav::RaidBattleButton::timeText((rest + 999) / 1000) : "");
    }
}

TEST(WorldGameStateNet, AZoneLeadsThroughTheStageStartDialogIntoItsBattle)
{
    World w(playerWith({1}));
    auto world = w.rig.showWorld();
    // Clearing zone 1 is what opens zone 2.
    ASSERT_EQ(world->zoneSprite(2)->state(), ZoneSprite::STATE_OPEN);
    auto dialog = w.rig.openZone(2);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(intsOf(w.rig.packets(ServletConstants::PACKET_GET_ZONE).at(0)), std::vector<int32_t>{2});
    EXPECT_FALSE(world->consumptionOnScreen()) << "the dialog shows its own row";
    // The button shows the zone's stamina cost. The same 3 is missing from the player's stamina at
    // the end of the test, where 27 remain of 30.
    EXPECT_EQ(dialog->startButton()->shownText(), "3");
    // The start button is held rather than tapped; the request to enter the zone goes out from
    // here, and the battle's seat receives the arguments built from the reply.
    w.rig.hold(*dialog->startButton());
    const auto battle = w.rig.answerSeat<tav::BattleArguments>(WorldGameState::BATTLE_STATE);
    EXPECT_EQ(intsOf(w.rig.packets(ServletConstants::PACKET_ENTER_ZONE).at(0)), (std::vector<int32_t>{2, 0, 0, 0}));
    ASSERT_TRUE(battle.zonedef && battle.deckData);
    EXPECT_EQ(battle.zonedef->id, 2);
    EXPECT_EQ(battle.index, 0u);
    ASSERT_TRUE(battle.deckData->robos);
    std::vector<int32_t> keys;
    // The battle gets the robos in the order of the deck's slots, so their keys are compared as a
    // list and not as a set.
    for (const auto& robo : *battle.deckData->robos)
        keys.push_back(robo->uniqueKey);
    EXPECT_EQ(keys, (std::vector<int32_t>{1, 2, 3})) << "the deck's slots within its capacity of 3";
    EXPECT_FALSE(battle.supporter);
    EXPECT_EQ(tav::UserDataWrapper::wrapper.getStaminaData()->currentValue, 27);
}

TEST(WorldGameStateNet, AZoneOrEntryReplyOfAnotherShapeEndsInTheMismatchDialog)
{
    struct Case {
        const char* what;
        int32_t packet;
        json reply;
    };
    // The first row breaks the reply that opens the dialog, the other two the reply that starts
    // the battle. A wrong type and a list with empty places are both tried, since the second
    // passes a plain check for a list.
    const Case cases[] = {
        {"a zone that is no zone definition", ServletConstants::PACKET_GET_ZONE, json::array({1, 2})},
        {"an entry that is no list", ServletConstants::PACKET_ENTER_ZONE, 5},
        {"an entry without its deck", ServletConstants::PACKET_ENTER_ZONE, json::array({nullptr, nullptr, json::array()})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json scenario = playerWith({1});
        scenario["packets"] = json::array({{{"packet", c.packet}, {"reply", c.reply}}});
        World w(scenario);
        w.rig.showWorld();
        // The stamina is noted before the zone is opened, so that the last check covers both
        // stages.
        const int32_t stamina = tav::UserDataWrapper::wrapper.getStaminaData()->currentValue;
        const auto dialog = w.rig.openZone(2);
        // A bad zone reply is caught before there is a dialog, so there is nothing to press. A bad
        // entry reply shows up only after the start button has been held.
        if (c.packet == ServletConstants::PACKET_GET_ZONE) {
            EXPECT_FALSE(dialog) << "no stage-start dialog without a zone";
        } else {
            ASSERT_TRUE(dialog);
            w.rig.hold(*dialog->startButton());
        }
        // Both ways end in the same mismatch dialog, so the wait and the text check are shared.
        ASSERT_TRUE(w.rig.frameUntil([&] { return w.rig.net.dialog->showing().has_value(); }, 5000));
        EXPECT_EQ(w.rig.net.dialog->showing()->text, "<message.error.response_mismatch>");
        EXPECT_EQ(tav::UserDataWrapper::wrapper.getStaminaData()->currentValue, stamina) << "no stamina for no battle";
    }
}

TEST(WorldGameStateNet, TheCancelPutsTheResourceRowBackAndRefusalsKeepTheDialog)
{
    World w(playerWith({1}));
    auto world = w.rig.showWorld();
    auto dialog = w.rig.openZone(2);
    ASSERT_TRUE(dialog);
    w.rig.hold(*dialog->backButton());
    w.rig.runFor(300);
    EXPECT_TRUE(world->consumptionOnScreen());

    // The cancel closed the first dialog, so the refusals need a newly opened one. They all run on
    // this one, which is what shows that a refusal leaves it in place.
    dialog = w.rig.openZone(2);
    ASSERT_TRUE(dialog);
    // This is the player's live data, so a change made here counts at the next press of the start
    // button without another login.
    auto& player = *tav::UserDataWrapper::data;
    // Too little stamina: the shortage dialog, then the stamina shop, after which the dialog refreshes.
    player.stamina->currentValue = 2;
    // The 2 points left are below the zone's cost of 3.
    w.rig.hold(*dialog->startButton());
    const auto less = w.rig.answerSeat<tav::LessMoneyArguments>(WorldGameState::LESS_MONEY_DIALOG);
    EXPECT_EQ(less.type, tav::LessMoneyArguments::TYPE_STAMINA);
    EXPECT_EQ(less.messageKey, "less.stamina.desc");
    // Answer 0 takes the player on from the shortage dialog to the shop.
    less.answer(0);
    const auto shop = w.rig.answerSeat<tav::MetalShopArguments>(WorldGameState::METAL_SHOP_DIALOG);
    EXPECT_EQ(shop.kind, WorldGameState::SHOP_STAMINA);
    // The shop's seat is answered by the test, so nothing closes it by itself; the callback has to
    // be called by hand to give control back to the stage-start dialog.
    ASSERT_TRUE(shop.closeCallback);
    shop.closeCallback();
    EXPECT_EQ(zokr::Zo::states().back(), dialog);

    // A full robo box and a deck without leader: a message, and the dialog stays.
    player.stamina->currentValue = 30;
    // The player owns more than one robo, so a limit of 1 makes the box overfull. The stamina was
    // put back first, as the shortage dialog would otherwise come up again.
    player.maxRobos = 1;
    w.rig.hold(*dialog->startButton());
    ASSERT_TRUE(w.rig.waitForMessage());
    EXPECT_EQ(w.rig.openMessage()->message(), "?zone.start.error.3");
    w.rig.answerMessage(0);
    (*(*player.decks)[0]->robos)[0] = 0;
    // The box is still overfull at this point, yet the message is the one for the missing leader.
    // The deck is therefore examined before the room in the box.
    w.rig.hold(*dialog->startButton());
    ASSERT_TRUE(w.rig.waitForMessage());
    EXPECT_EQ(w.rig.openMessage()->message(), "?zone.start.error.1");
    w.rig.answerMessage(0);
    EXPECT_EQ(zokr::Zo::states().back(), dialog);
    // All three refusals are decided on the client, before any request to enter the zone is sent.
    EXPECT_TRUE(w.rig.packets(ServletConstants::PACKET_ENTER_ZONE).empty());
}

TEST(WorldGameStateNet, BattleItemsAreBoughtForMoneyOrLeadToTheShortageDialog)
{
    // 800 pays for one item at 500 and leaves 300, which is too little for a second.
    World w(playerWith({1}, {{"money", 800}}));
    w.rig.showWorld();
    auto dialog = w.rig.openZone(2);
    ASSERT_TRUE(dialog);
    auto& user = tav::UserDataWrapper::wrapper;
    w.rig.audio->clearCalls();
    // The callback is called directly with the item's id, without going through the panel's
    // buttons.
    dialog->buyBattleItemCallback(1);
    ASSERT_TRUE(w.rig.frameUntil([&] { return user.getBattleItemNum(1) == 1; }));
    EXPECT_EQ(intsOf(w.rig.packets(ServletConstants::PACKET_BUY_BATTLEITEM).at(0)), std::vector<int32_t>{1});
    // The new balance comes from the client's own subtraction, 800 less 500, so the client has to
    // take the price exactly once for each purchase that succeeds.
    EXPECT_EQ(user.getMoney(), 300) << "the price is taken by the client";
    EXPECT_EQ(dialog->itemPanel()->rowOf(1).shownCount, 1);

    // 300 left, 500 asked: no request, the shortage dialog; its shop does not resume the purchase.
    dialog->buyBattleItemCallback(1);
    const auto less = w.rig.answerSeat<tav::LessMoneyArguments>(WorldGameState::LESS_MONEY_DIALOG);
    EXPECT_EQ(less.type, tav::LessMoneyArguments::TYPE_MONEY);
    EXPECT_EQ(less.messageKey, "less.money.desc.battleitem");
    less.answer(0);
    const auto shop = w.rig.answerSeat<tav::MetalShopArguments>(WorldGameState::METAL_SHOP_DIALOG);
    EXPECT_EQ(shop.kind, 2);
    ASSERT_TRUE(shop.callback);
    // The purse is filled before the shop reports back, so a purchase resumed by the callback
    // could be paid. That the count stays at 1 and no second packet goes out shows that it is not
    // resumed.
    tav::UserDataWrapper::data->money = 5000;
    shop.callback();
    EXPECT_EQ(user.getBattleItemNum(1), 1);
    EXPECT_EQ(w.rig.packets(ServletConstants::PACKET_BUY_BATTLEITEM).size(), 1u);
    // An item priced in premium currency does nothing. The sample game sells every item for coins.
    tav::GameSetting::getBattleItemShopDef(3)->type = tav::BattleItemShopDef::TYPE_REALMONEY;
    // The player still has 5000, so it is the item's currency type and not a lack of money that
    // stops this purchase.
    dialog->buyBattleItemCallback(3);
    w.rig.runFor(300);
    EXPECT_EQ(w.rig.packets(ServletConstants::PACKET_BUY_BATTLEITEM).size(), 1u);
}

TEST(WorldGameStateNet, FeatureButtonsSendTheirPacketsAndHandOverByClassName)
{
    json scenario = playerWith({1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {{"playerRank", 3}});
    // The null reply stands for a mission list that came back empty. The request must still go
    // out, but the dialog must not open on it.
    scenario["packets"] = json::array({{{"packet", ServletConstants::PACKET_MISSION_LIST}, {"reply", nullptr}}});
    World w(scenario);
    auto world = w.rig.showWorld();
    w.rig.tap(*world->featureButton(WorldGameState::MISSIONS));
    ASSERT_TRUE(w.rig.frameUntil([&] { return !w.rig.packets(ServletConstants::PACKET_MISSION_LIST).empty(); }));
    // The pause after the request gives a wrongly opened dialog time to appear before the openings
    // are counted.
    w.rig.runFor(300);
    EXPECT_EQ(w.rig.openings(WorldGameState::MISSION_DIALOG), 0u) << "a null list opens nothing";
    w.rig.tap(*world->featureButton(WorldGameState::BOOST_SHOP));
    // The boost shop's argument is a plain callback, and the trailing brackets call it at once, as
    // the shop does when it is done.
    w.rig.answerSeat<std::function<void()>>(WorldGameState::BOOST_SHOP_DIALOG)();
    w.rig.tap(*world->featureButton(WorldGameState::FRIENDS));
    const auto friends = w.rig.answerSeat<tav::FriendDialogArguments>(WorldGameState::FRIEND_DIALOG);
    // The friends menu reports its mail count through this callback, and the map puts the number
    // on the button's badge without being rebuilt.
    friends.mailCount(4);
    EXPECT_EQ(world->badge(WorldGameState::FRIENDS), 4);

    w.rig.tap(*world->featureButton(WorldGameState::GARAGE));
    w.rig.waitForSeat(WorldGameState::GARAGE_STATE);
    EXPECT_EQ(w.rig.packets(ServletConstants::PACKET_ENTER_GARAGE).size(), 1u);
}

TEST(WorldGameStateNet, TheNewMarksStandOnTheTopRightCornerOfTheUpgradeCubeAndGachaPictures)
{
    // The list has the full length the model expects, with a single flag raised, so the marks
    // under test do not depend on other notices.
    std::vector<int> flags(tav::NoticeFlagData::NOTICEFLAGS_LENGTH, 0);
    flags[12] = 1;
    World w(playerWith({1, 1, 1, 1, 1, 1}, {{"playerRank", 5}, {"noticeFlagData", {{"noticeFlags", flags}}}}));
    // The pictures get sizes before the map is built, because the marks are placed by the
    // measurements of the mark and of the picture under it.
    w.rig.assets->sizes["locale/ico_new"] = {48, 20};
    w.rig.assets->sizes["locale/btn_cube"] = {90, 90};
    w.rig.assets->sizes["locale/txt_update2"] = {48, 20};
    // The upgrade's mark hangs on a flag in the device's local data, not on the player's data from
    // the login.
    tav::DataStorage::getLocalData()->existsNewUpgrade = true;
    auto world = w.rig.showWorld();
    struct Case {
        const char* mark;
        const char* button;
        // The picture within the button: the cube's face keeps the badge's room above and right of it.
        zokr::ZoRect picture;
    };
    // The cube's picture is 90 square and sits at the bottom left of a face 134 high, so its top
    // lies at 134 - 90 = 44. The other two pictures fill their buttons from the top left corner.
    const Case cases[] = {
        {"ico_new:upgrade", WorldGameState::UPGRADE, {0, 0, 112, 116}},
        {"ico_new:cube", WorldGameState::CUBE, {0, 134 - 90, 90, 90}},
        {"txt_update2", WorldGameState::GACHA, {0, 0, 112, 116}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mark);
        const auto mark = world->mark(c.mark);
        const auto button = world->featureButton(c.button);
        ASSERT_TRUE(mark && button);
        const zokr::ZoRect picture(button->x + c.picture.x, button->y + c.picture.y, c.picture.width, c.picture.height);
        // Its lower left on the picture, its upper right past the corner.
        EXPECT_GT(mark->x, picture.left());
        // Together the five checks let the mark straddle the corner: it starts inside the picture
        // and ends right of it, and begins above the picture's top but reaches below it. A mark
        // wholly inside or wholly outside fails at least one of them.
        EXPECT_LT(mark->x, picture.right());
        EXPECT_GT(mark->y + mark->height, picture.top());
        EXPECT_GT(mark->x + mark->width, picture.right());
        EXPECT_LT(mark->y, picture.top());
    }
}

TEST(WorldGameStateNet, TheGachaUpdateMarkShowsUntilItsDateOnceTheGachaIsOpen)
{
    enum Date { SAMPLE, HOUR_AHEAD, HOUR_PAST, NONE };
    struct Case {
        const char* what;
        std::vector<int> cleared;
        Date date;
        bool shown;
    };
    // Zone 3 cleared is what opens the gacha, so the second row stops at two zones: the date alone
    // must not bring the mark.
    const Case cases[] = {
        {"the sample's date, the gacha open", {1, 1, 1}, SAMPLE, true},
        {"the sample's date, the gacha still locked", {1, 1}, SAMPLE, false},
        {"an hour before the date", {1, 1, 1}, HOUR_AHEAD, true},
        {"an hour past the date", {1, 1, 1}, HOUR_PAST, false},
        {"no date", {1, 1, 1}, NONE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World w(playerWith(c.cleared));
        // The rule is changed in place in the loaded game data, before the map reads it. The next
        // World loads the sample game again, so a row's date does not carry over.
        auto& rule = *tav::GameSetting::def->rule;
        // Against the player's time-zone clock, not the device's.
        const double now = tav::UserDataWrapper::wrapper.getTimeZoneTimeInMillis();
        // The first two rows rely on the sample's own date lying ahead; without this check a
        // sample whose date had run out would fail them for no visible reason.
        ASSERT_GT(rule.tagNewGachaLimitEpocDate, now) << "the sample marks its gacha updated";
        if (c.date == HOUR_AHEAD || c.date == HOUR_PAST)
            rule.tagNewGachaLimitEpocDate = now + (c.date == HOUR_AHEAD ? 3600000.0 : -3600000.0);
        else if (c.date == NONE)
            rule.tagNewGachaLimitEpocDate = -1;
        auto world = w.rig.showWorld();
        EXPECT_EQ(world->markShown("txt_update2"), c.shown);
    }
}

TEST(WorldGameStateNet, TheMissionButtonBadgesTheClaimableCountAndOpensTheListsAsked)
{
    World w(playerWith({1}));
    auto& user = tav::UserDataWrapper::wrapper;
    // More than two digits can show, so the badge has to stop at 99 while the model keeps the full
    // 150.
    user.setNumClearMission(150);
    user.setNewMission(true);
    w.rig.assets->sizes["locale/new_2"] = {80, 32};
    auto world = w.rig.showWorld();
    ASSERT_TRUE(world->missionButton());
    // The mission button is the same object under both lookups, so a tap or a badge checked
    // through one holds for the other.
    EXPECT_EQ(world->featureButton(WorldGameState::MISSIONS), world->missionButton());
    EXPECT_EQ(world->missionButton()->badge(), 99) << "the badge shows at most 99";
    EXPECT_TRUE(world->markShown("new_2"));
    {
        // The tag hangs on the button's top left corner, clear of the badge at its top right.
        const auto mark = world->mark("new_2");
        const auto& button = *world->missionButton();
        ASSERT_TRUE(mark);
        // The badge takes the last NoticeBadge::WIDTH pixels of the button's width, so the tag
        // must end left of that strip. The picture is 90 high at the bottom of the button, which
        // puts its top at HEIGHT - 90.
        EXPECT_LE(mark->x, button.x);
        EXPECT_LT(mark->x + mark->width, button.x + tav::MissionButton::WIDTH - tav::NoticeBadge::WIDTH);
        EXPECT_LE(mark->y, button.y + tav::MissionButton::HEIGHT - 90) << "no lower than the picture's top";
        EXPECT_GT(mark->height, 20) << "still a tag that reads";
    }

    w.rig.tap(*world->missionButton());
    const auto opened = w.rig.answerSeat<tav::ReplyArguments>(WorldGameState::MISSION_DIALOG);
    // Opening the list counts as having seen the new missions: the player's flag is taken back and
    // the tag on the map goes with it.
    EXPECT_FALSE(user.isNewMission());
    EXPECT_FALSE(world->markShown("new_2"));
    EXPECT_EQ(w.rig.packets(ServletConstants::PACKET_MISSION_LIST).size(), 1u);
    ASSERT_TRUE(opened.reply.isList()) << "the dialog gets the stand-in's lists";
    ASSERT_TRUE(opened.then);
    // The dialog's total after each claim.
    struct Case {
        int32_t total;
        int32_t shown;
    };
    // The dialog reports its remaining total through the callback, and the model stores it as it
    // is, -1 and 100 included. The limits of 0 and 99 apply to the badge alone.
    for (const Case c : {Case{3, 3}, Case{0, 0}, Case{-1, 0}, Case{99, 99}, Case{100, 99}}) {
        opened.then(c.total);
        EXPECT_EQ(world->missionButton()->badge(), c.shown) << c.total;
        EXPECT_EQ(user.getNumClearMission(), c.total);
    }
    // Every press asks again; nothing of the lists is kept.
    w.rig.runFor(300);
    w.rig.tap(*world->missionButton());
    w.rig.answerSeat<tav::ReplyArguments>(WorldGameState::MISSION_DIALOG, 2);
    // A second packet shows that the reply from the first press was not reused.
    EXPECT_EQ(w.rig.packets(ServletConstants::PACKET_MISSION_LIST).size(), 2u);
}

TEST(WorldGameStateNet, WithoutTheMissionDialogTheMissionButtonAsksNothingAndKeepsItsNewMark)
{
    World w(playerWith({1}));
    // The missions' screens are not part of the build: their seat is empty.
    zokr::ZoStateFactory::registerState(WorldGameState::MISSION_DIALOG, zokr::ZoStateFactory::Maker{});
    tav::UserDataWrapper::wrapper.setNewMission(true);
    auto world = w.rig.showWorld();
    // The button stays enabled although its screen is absent; the seat is looked at when the
    // button is pressed.
    ASSERT_TRUE(enabled(*world, WorldGameState::MISSIONS));
    w.rig.tap(*world->featureButton(WorldGameState::MISSIONS));
    w.rig.runFor(500);
    EXPECT_TRUE(w.rig.packets(ServletConstants::PACKET_MISSION_LIST).empty());
    // The flag may be taken back only when the list can really be shown. If the press cleared it
    // here, the player would lose the mark without having seen the missions.
    EXPECT_TRUE(tav::UserDataWrapper::wrapper.isNewMission());
}

TEST(WorldGameStateNet, TheBackKeyAsksBeforeTheTitleAndARankUpOpensItsDialogFirst)
{
    World w(playerWith({1}, {{"playerRank", 3}}));
    w.rig.fakeSeat<tav::PlayerRankUpDialog::Arguments>(tav::PlayerRankUpDialog::CLASS_NAME);
    // The arguments are the rank before the rise and the metal earned by it; both reach the
    // rank-up dialog, which is checked below. The player now has rank 3, so 1 is a real rise.
    auto world = w.rig.showWorld(1, 5);
    // The login present waits behind the rank-up dialog, so no request may have gone out yet.
    EXPECT_TRUE(w.rig.packets(ServletConstants::PACKET_DAILY_PRESENT).empty());
    const auto rankUp = w.rig.answerSeat<tav::PlayerRankUpDialog::Arguments>(tav::PlayerRankUpDialog::CLASS_NAME);
    EXPECT_EQ(rankUp.lastRank, 1);
    EXPECT_EQ(rankUp.rewardMetal, 5);
    // The dialog's callback is what lets the arrival go on. Without this call the present would
    // not be asked for and the wait that follows would run out.
    rankUp.callback();
    w.rig.frameUntil([&] { return !w.rig.packets(ServletConstants::PACKET_DAILY_PRESENT).empty(); });
    EXPECT_EQ(w.rig.packets(ServletConstants::PACKET_DAILY_PRESENT).size(), 1u);
    // The key comes in as a platform event, the way a device would send it, and must lead to a
    // question first. Answer 0 confirms, and only then does the map give way to the title.
    zokr::Zo::handleEvent(plat::AppEvent::key(plat::AppEventType::KeyDown, plat::AppEvent::KEY_BACK));
    ASSERT_TRUE(w.rig.waitForMessage());
    EXPECT_EQ(w.rig.openMessage()->message(), "?general.totitle.confirm");
    w.rig.answerMessage(0);
    w.rig.waitForSeat(WorldGameState::TITLE_STATE);
}
