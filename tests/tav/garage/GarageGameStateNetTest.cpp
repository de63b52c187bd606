// The garage against the stand-in, reached from the world map as a returning player reaches it:
// a card dragged into an empty slot, a deck robo dragged out, a tab for another deck, a sale from
// the robo detail screen, and the deck set sent once on leaving.
#include "platform/app/CanvasSize.h"
#include "support/WorldRig.h"

#include "tav/data/DeckDataWrapper.h"
#include "tav/data/GameSetting.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/RoboDef.h"
#include "tav/ui/DeckRoboSprite.h"
#include "tav/data/RoboDataWrapper.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/garage/CardListContainer.h"
#include "tav/net/HttpConnector.h"
#include "tav/garage/DeckListContainer.h"
#include "tav/garage/GarageGameState.h"
#include "tav/garage/GarageRegistry.h"
#include "tav/garage/RoboPanel.h"
#include "tav/garage/RoboSellDialog.h"
#include "tav/garage/StockCardSprite.h"
#include "tav/common/CommonRoboSprite.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/RoboInfo.h"
#include "tav/world/WorldGameState.h"

#include "zokr/Zo.h"

#include <gtest/gtest.h>

#include <set>

using nlohmann::json;
using strelltest::UiRig;
using strelltest::WorldRig;
using tav::GarageGameState;
using tav::ServletConstants;
using tav::UserDataWrapper;
using tav::WorldGameState;

namespace {

struct Garage {
    Garage()
        : rig(json{{"version", WorldRig::INSTALLED_VERSION},
                   {"player", {{"mainZoneClearFlags", {1, 1, 1, 1, 1}}, {"playerRank", 5}}}})
    {
        rig.useSampleGame();
        rig.loginPlayer();
        rig.prepareWorld();
        // The deck slots' robos stand as placeholder skeletons.
        for (const auto& [id, def] : tav::GameSetting::def->roboTable)
            if (def)
                rig.packagedArmature("rsrc/robo/_" + std::to_string(def->rsrc >= 0 ? def->rsrc : def->id) + ".png");
        rig.packagedArmature(tav::DeckRoboSprite::LEVELUP_EFFECT);
        for (int32_t planet : {1, 2, 3})
            rig.packagedPicture("rsrc/field/bg" + std::to_string(tav::GarageBaseState::fieldOf(planet)) + ".png", plat::CanvasSize::width, plat::CanvasSize::height,
                                0xFF305070);
        tav::GarageRegistry::registerStates();
        auto world = rig.showWorld();
        // A tap lands once the map's arrivals are over and no request holds the input.
        rig.frameUntil([&] { return zokr::Zo::state() == world && !tav::HttpConnector::main().isResponseWaiting(); });
        rig.runFor(500);
        rig.tap(*world->featureButton(WorldGameState::GARAGE));
        if (!rig.frameUntil([&] {
                screen = std::dynamic_pointer_cast<GarageGameState>(zokr::Zo::states().back());
                return screen != nullptr && rig.loadingDialogs() == 0;
            }))
            throw std::runtime_error("the garage did not open: " + rig.topName());
        rig.runFor(800);
    }
    std::shared_ptr<tav::DeckDataWrapper> deck() { return UserDataWrapper::wrapper.getDeckWrapper(0); }
    // A finger pulls the card up out of the list and lets its copy go over (x, y).
    void dragCard(const tav::StockCardSprite& card, double x, double y)
    {
        const double fromX = card.globalX() + 60;
        const double fromY = card.globalY() + 60;
        UiRig::pointerDown(fromX, fromY);
        rig.frames(2);
        UiRig::pointerMove(fromX, fromY - 40);
        rig.frames(2);
        UiRig::pointerMove(x + 53, y + 52);
        rig.frames(2);
        UiRig::pointerUp(x + 53, y + 52);
        rig.frames(4);
    }
    // A finger presses the robo of slot `from` and lets it go over slot `to` (-1: over the card list).
    void dragRobo(int from, int to)
    {
        const auto slots = screen->getDeckListContainer();
        const auto origin = slots->getDeckRoboSprite(from);
        const double fromX = origin->globalX() + tav::DeckRoboSprite::WIDTH / 2.0;
        const double fromY = origin->globalY() + 30;
        double toX = 600;
        double toY = 560;
        if (to >= 0) {
            toX = slots->getDeckRoboSprite(to)->globalX() + tav::DeckRoboSprite::WIDTH / 2.0;
            toY = slots->getDeckRoboSprite(to)->globalY() + 30;
        }
        UiRig::pointerDown(fromX, fromY);
        rig.frames(2);
        for (int step = 1; step <= 6; ++step) {
            UiRig::pointerMove(fromX + (toX - fromX) * step / 6, fromY + (toY - fromY) * step / 6);
            rig.frames(1);
        }
        UiRig::pointerUp(toX, toY);
        rig.frames(4);
    }
    std::shared_ptr<tav::StockCardSprite> cardOutsideDecks()
    {
        for (const auto& card : screen->getCardListContainer()->pageCards())
            if (!deck()->existsRoboKey(card->robodata->uniqueKey()) && !card->robodata->organizeDisabled())
                return card;
        return nullptr;
    }
    WorldRig rig;
    std::shared_ptr<GarageGameState> screen;
};

} // namespace

TEST(GarageGameStateNet, DeckRobosAndCardsAreDraggedAndLeavingSendsTheDecksOnce)
{
    Garage g;
    const auto slots = g.screen->getDeckListContainer();
    ASSERT_GE(slots->size(), 3);
    const auto deck = g.deck();
    const int last = slots->size() - 1;
    const int32_t leader = deck->getRoboKey(0);
    const int32_t first = deck->getRoboKey(1);
    const int32_t second = deck->getRoboKey(2);
    const int32_t out = deck->getRoboKey(last);
    ASSERT_NE(first, 0);
    ASSERT_NE(second, 0);
    ASSERT_NE(out, 0);
    // Slot 1's robo onto slot 2 swaps them; the last robo dragged over the card list leaves the deck.
    g.dragRobo(1, 2);
    EXPECT_EQ(deck->getRoboKey(1), second);
    EXPECT_EQ(deck->getRoboKey(2), first);
    g.dragRobo(last, -1);
    EXPECT_EQ(deck->getRoboKey(last), 0);
    EXPECT_FALSE(deck->existsRoboKey(out));
    EXPECT_EQ(deck->getRoboKey(0), leader);

    // A card pulled out of the list into the emptied slot joins the deck and gets its mark.
    const auto list = g.screen->getCardListContainer();
    const auto card = g.cardOutsideDecks();
    ASSERT_TRUE(card);
    const int32_t key = card->robodata->uniqueKey();
    const auto slot = slots->getDeckRoboSprite(last);
    g.dragCard(*card, slot->globalX(), slot->globalY());
    EXPECT_EQ(deck->getRoboKey(last), key);
    g.rig.runFor(300);
    ASSERT_TRUE(list->cardOf(key));
    EXPECT_TRUE(list->cardOf(key)->showsInDeckMark());
    EXPECT_TRUE(g.rig.packets(ServletConstants::PACKET_FINISH_GARAGE).empty()) << "no packet for a deck edit";

    // Deck "B" is current after its tab.
    g.rig.tap(*g.screen->deckTabs()[1]);
    g.rig.runFor(300);
    EXPECT_EQ(UserDataWrapper::wrapper.getCurrentDeckIndex(0), 1);
    EXPECT_EQ(g.screen->tabColors()[1], GarageGameState::CURRENT_TAB_COLOR);
    EXPECT_EQ(g.screen->tabColors()[0], GarageGameState::OTHER_TAB_COLOR);

    g.rig.tap(*g.screen->backButton());
    ASSERT_TRUE(g.rig.frameUntil([&] { return g.rig.topWorld() != nullptr && zokr::Zo::state() == g.rig.topWorld(); }));
    const auto sent = g.rig.packets(ServletConstants::PACKET_FINISH_GARAGE);
    ASSERT_EQ(sent.size(), 1u);
    const auto& result = sent[0]["obj0"]["GarageResultData"];
    EXPECT_EQ(result["currentDeckIndex"], 1);
    const auto decks = result["decks"].get<std::vector<int32_t>>();
    ASSERT_EQ(decks.size(), 32u) << "four decks of eight slots";
    EXPECT_EQ(decks[0], leader);
    EXPECT_EQ(decks[1], second);
    EXPECT_EQ(decks[2], first);
    EXPECT_EQ(decks[size_t(last)], key);
}

TEST(GarageGameStateNet, LeavingWithoutALeaderWarnsAndSendsNothing)
{
    Garage g;
    g.deck()->removeRoboIdx(0);
    g.rig.tap(*g.screen->backButton());
    g.rig.runFor(600);
    EXPECT_NE(g.rig.topName().find("MessageDialog"), std::string::npos) << g.rig.topName();
    g.rig.answerMessage(0);
    g.rig.runFor(600);
    EXPECT_TRUE(g.rig.packets(ServletConstants::PACKET_FINISH_GARAGE).empty());
    EXPECT_EQ(zokr::Zo::states().back(), g.screen);
}

TEST(GarageGameStateNet, ARoboSoldFromItsDetailScreenLeavesTheHoldingsForItsPrice)
{
    Garage g;
    const auto card = g.cardOutsideDecks();
    ASSERT_TRUE(card);
    const auto robo = card->robodata;
    const int32_t key = robo->uniqueKey();
    const int32_t before = UserDataWrapper::wrapper.getMoney();
    const int32_t owned = UserDataWrapper::wrapper.hasRoboNum();
    g.rig.tap(*card);
    std::shared_ptr<tav::RoboPanel> panel;
    ASSERT_TRUE(g.rig.frameUntil([&] {
        panel = std::dynamic_pointer_cast<tav::RoboPanel>(zokr::Zo::states().back());
        return panel != nullptr;
    })) << g.rig.topName();
    g.rig.runFor(600);
    ASSERT_TRUE(panel->sellEnabled());
    g.rig.tap(*panel->info()->sellButton());
    std::shared_ptr<tav::RoboSellDialog> dialog;
    ASSERT_TRUE(g.rig.frameUntil([&] {
        dialog = std::dynamic_pointer_cast<tav::RoboSellDialog>(zokr::Zo::states().back());
        return dialog != nullptr;
    })) << g.rig.topName();
    g.rig.runFor(600);
    g.rig.tap(*dialog->runButton());
    ASSERT_TRUE(g.rig.frameUntil([&] { return !UserDataWrapper::wrapper.hasRobo(key); }));
    g.rig.runFor(600);
    // One request, however often the connection had to send it again.
    std::set<int64_t> requests;
    for (const auto& packet : g.rig.packets(ServletConstants::PACKET_SELL_ROBO))
        requests.insert(packet["sequence"].get<int64_t>());
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_EQ(UserDataWrapper::wrapper.getMoney(), before + robo->getPrice());
    EXPECT_EQ(UserDataWrapper::wrapper.hasRoboNum(), owned - 1);
    EXPECT_EQ(g.screen->shownRoboCount(), owned - 1);
    EXPECT_EQ(g.screen->getCardListContainer()->cardOf(key), nullptr);
    EXPECT_EQ(zokr::Zo::states().back(), g.screen);
}
