// The garage against the stand-in, reached from the world map as a returning player reaches it:
// a card dragged into an empty slot, a deck robo dragged out, a tab for another deck, a sale from
// the robo detail screen, and the deck set sent once on leaving.
#include "platform/app/CanvasSize.h"
#include "tav/common/BlankSwitchState.h"
#include "support/WorldRig.h"
#include "support/GoldenFrame.h"
#include "support/OffscreenFrames.h"

#include "tav/data/DeckDataWrapper.h"
#include "tav/data/GameSetting.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/RoboData.h"
#include "tav/data/compati/RoboDef.h"
#include "tav/ui/DeckRoboSprite.h"
#include "tav/data/RoboDataWrapper.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/data/compati/UserData.h"
#include "tav/garage/CardListContainer.h"
#include "tav/garage/CardListSortContainer.h"
#include "tav/ui/SortButton.h"
#include "tav/net/HttpConnector.h"
#include "tav/garage/DeckListContainer.h"
#include "tav/garage/GarageGameState.h"
#include "tav/garage/GarageRegistry.h"
#include "tav/garage/RoboPanel.h"
#include "tav/garage/DeckRoboCardSprite.h"
#include "tav/garage/RoboCombineButton.h"
#include "tav/garage/RoboCombineInfo.h"
#include "tav/garage/RoboCombineResultDialog.h"
#include "tav/garage/RoboCombineState.h"
#include "tav/garage/RoboCountPager.h"
#include "tav/garage/RoboConfirmEvolutionDialog.h"
#include "tav/ui/ConsumeMoneyDialog.h"
#include "tav/garage/RoboSellDialog.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/EvolutionDialog.h"
#include "tav/ui/ConsumptionGroup.h"
#include "tav/ui/MoneyPanel.h"
#include "tav/ui/NoticeDialog.h"
#include "tav/data/compati/NoticeFlagData.h"
#include "tav/ui/EvolutionInfo.h"
#include "tav/garage/StockCardSprite.h"
#include "tav/common/CommonRoboSprite.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/RoboInfo.h"
#include "tav/world/WorldGameState.h"

#include "tav/ports/DisplayListHook.h"
#include "tav/ports/GameSettingUiTexts.h"
#include "tav/ports/RsrcUiAssets.h"
#include "tav/ui/UiPorts.h"

#include "zokr/Zo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

using nlohmann::json;
using strelltest::UiRig;
using strelltest::WorldRig;
using tav::GarageGameState;
using tav::ServletConstants;
using tav::UserDataWrapper;
using tav::WorldGameState;

namespace {

json returningPlayer(const json& faults = json::array())
{
    return json{{"version", WorldRig::INSTALLED_VERSION},
                {"player", {{"mainZoneClearFlags", {1, 1, 1, 1, 1}}, {"playerRank", 5}}},
                {"faults", faults}};
}

struct Garage {
    // With the program's art the kit reads the sample texts and the packaged placeholder pictures,
    // and the skeletal robos are drawn, as the program shows them.
    enum Art { RIG_ART, PROGRAM_ART };

    explicit Garage(const json& scenario = returningPlayer(), Art art = RIG_ART)
        : rig(scenario)
    {
        rig.useSampleGame();
        if (art == PROGRAM_ART) {
            rig.packageBuildResources();
            tav::UiPorts::texts = std::make_shared<tav::GameSettingUiTexts>();
            tav::UiPorts::assets = std::make_shared<tav::RsrcUiAssets>();
            tav::DisplayListHook::start(*zokr::Zo::context(), 1136, 640, 1);
        }
        rig.loginPlayer();
        rig.prepareWorld();
        // The deck slots' robos stand as placeholder skeletons.
        rig.prepareGarage();
        tav::GarageRegistry::registerStates();
        auto world = rig.showWorld();
        // A tap lands once the map's arrivals are over and no request holds the input.
        rig.frameUntil([&] { return zokr::Zo::state() == world && !tav::HttpConnector::main().isResponseWaiting(); });
        rig.runFor(500);
        rig.tap(*world->featureButton(WorldGameState::GARAGE));
        // A pending notice may already lie over it.
        if (!rig.frameUntil([&] {
                const auto& states = zokr::Zo::states();
                screen = std::dynamic_pointer_cast<GarageGameState>(states.back());
                if (!screen && states.size() > 1 && std::dynamic_pointer_cast<tav::NoticeDialog>(states.back()))
                    screen = std::dynamic_pointer_cast<GarageGameState>(states[states.size() - 2]);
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
    // Sorts the list by level with its tab, once or twice for the direction, until the robo of
    // the highest level comes first on the screen.
    std::shared_ptr<tav::StockCardSprite> firstByLevel(int32_t key)
    {
        const auto list = screen->getCardListContainer();
        for (int tap = 0; tap < 3; ++tap) {
            const auto& cards = list->pageCards();
            if (!cards.empty() && cards.front()->robodata->uniqueKey() == key)
                return cards.front();
            rig.tap(*screen->sortTabs()->tabs()[tav::CardListSortContainer::SORT_TYPE_LEVEL]);
            rig.runFor(800);
        }
        return nullptr;
    }
    // Taps the card and waits for its detail screen.
    std::shared_ptr<tav::RoboPanel> openPanel(const tav::StockCardSprite& card)
    {
        rig.tap(card);
        std::shared_ptr<tav::RoboPanel> panel;
        rig.frameUntil([&] {
            panel = std::dynamic_pointer_cast<tav::RoboPanel>(zokr::Zo::states().back());
            return panel != nullptr;
        });
        rig.runFor(600);
        return panel;
    }
    template <class T> std::shared_ptr<T> waitForTop()
    {
        std::shared_ptr<T> top;
        rig.frameUntil([&] {
            top = std::dynamic_pointer_cast<T>(zokr::Zo::states().back());
            return top != nullptr;
        });
        rig.runFor(600);
        return top;
    }
    // The coins of the player model and those the screen shows are what the stand-in holds.
    void expectCoinsHeld(const std::string& shown, const std::string& step)
    {
        const auto held = rig.standinPlayer();
        ASSERT_TRUE(held) << step;
        EXPECT_EQ(UserDataWrapper::wrapper.getMoney(), held->money) << step;
        EXPECT_EQ(shown, tav::CommonUIDesc::getNumStringCommas(held->money)) << step;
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
    bool blankWithPicture = false;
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

TEST(GarageGameStateNet, ARefusedUndecodableOrLostDeckSetEndsInTheConnectionsDialogWithTheEditsKept)
{
    const json faults[] = {
        {{"action", "code"}, {"code", -6}},
        {{"action", "body"}, {"hex", "00ff13a7"}},
        {{"action", "refuse"}},
    };
    for (json fault : faults) {
        const std::string what = fault.dump();
        fault["servlet"] = "main";
        fault["packet"] = ServletConstants::PACKET_FINISH_GARAGE;
        Garage g(returningPlayer(json::array({fault})));
        const auto deck = g.deck();
        const int32_t first = deck->getRoboKey(1);
        const int32_t second = deck->getRoboKey(2);
        g.dragRobo(1, 2);
        ASSERT_EQ(deck->getRoboKey(1), second) << what;
        g.rig.tap(*g.screen->backButton());
        // A lost connection is given up once its retries are over.
        ASSERT_TRUE(g.rig.frameUntil([&] {
            g.rig.step(100);
            return g.rig.net.dialog->showing().has_value();
        }, 30000)) << what;
        EXPECT_FALSE(g.rig.packets(ServletConstants::PACKET_FINISH_GARAGE).empty()) << what;
        // The edits stay in the player model, and the garage is still the screen.
        EXPECT_EQ(deck->getRoboKey(1), second) << what;
        EXPECT_EQ(deck->getRoboKey(2), first) << what;
        EXPECT_EQ(g.rig.topWorld(), nullptr) << what;
    }
}

TEST(GarageGameStateNet, ARoboSoldFromItsDetailScreenLeavesTheHoldingsForItsPrice)
{
    // The first answer comes late, so the connection sends the sale again meanwhile.
    Garage g(returningPlayer(json::array({{{"servlet", "main"}, {"packet", ServletConstants::PACKET_SELL_ROBO},
                                            {"action", "delay"}, {"ms", 2500}, {"times", 1}}})));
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
    g.rig.runFor(7500);
    ASSERT_TRUE(g.rig.frameUntil([&] { return !UserDataWrapper::wrapper.hasRobo(key); }));
    g.rig.net.settle(3000);
    g.rig.runFor(600);
    bool resent = false;
    for (const auto& request : g.rig.net.standin().requests("main"))
        resent = resent || (request["packet"]["type"] == ServletConstants::PACKET_SELL_ROBO && request.value("resend", false));
    EXPECT_TRUE(resent) << "the sale went out again while its first answer was late";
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

// The Brawler at the top of its rarity (key 34) turns into a Brawler Kai: the player owns two of
// that kind below the top grade, so the one the stand-in names gains a grade, the evolved robo
// leaves the holdings after the presentation and its price leaves the coins.
TEST(GarageGameStateNet, AReadyRoboEvolvesFromItsDetailScreenAndTheNamedRoboGainsTheGrade)
{
    json scenario = returningPlayer();
    scenario["player"]["money"] = 20000;
    Garage g(scenario);
    constexpr int32_t READY = 34;
    auto& model = UserDataWrapper::wrapper;
    const auto ready = model.getRoboWrapper(READY);
    ASSERT_TRUE(ready && ready->isGradeEvolution());
    const int32_t cost = ready->getEvolutionExpenseMoney();
    const int32_t money = model.getMoney();
    const int32_t owned = model.hasRoboNum();
    const auto card = g.firstByLevel(READY);
    ASSERT_TRUE(card);
    const auto panel = g.openPanel(*card);
    ASSERT_TRUE(panel);
    ASSERT_TRUE(panel->evolutionButton()) << "a ready robo offers its grade evolution";
    EXPECT_FALSE(panel->evolutionBand());
    g.rig.tap(*panel->evolutionButton());
    const auto confirm = g.waitForTop<tav::RoboConfirmEvolutionDialog>();
    ASSERT_TRUE(confirm) << g.rig.topName();
    EXPECT_EQ(confirm->shownLevel(), "40/40");
    EXPECT_EQ(confirm->shownTargetLevel(), "1/30") << "a rarity-1 kind starts under the cap of grade 0";
    EXPECT_TRUE(g.rig.packets(ServletConstants::PACKET_EVOLUTION).empty());
    g.rig.tap(*confirm->runButton());

    const auto shown = g.waitForTop<tav::EvolutionDialog>();
    ASSERT_TRUE(shown) << g.rig.topName();
    const auto sent = g.rig.packets(ServletConstants::PACKET_EVOLUTION);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["ints"], json::array({READY}));
    EXPECT_EQ(model.getMoney(), money - cost) << "paid as the reply came";
    EXPECT_TRUE(model.hasRobo(READY)) << "the evolved robo stays until the presentation ends";
    // The stand-in raised the first Brawler Kai it holds below the top grade: key 2.
    EXPECT_EQ(model.getRobo(2)->evolutionGrade, 1);
    EXPECT_EQ(model.getRobo(39)->evolutionGrade, 0);
    ASSERT_TRUE(g.rig.frameUntil([&] { return shown->panel() != nullptr; }));
    g.rig.runFor(600);
    g.rig.tap(*shown->panel()->button());
    ASSERT_TRUE(g.rig.frameUntil([&] { return zokr::Zo::states().back() == g.screen; })) << g.rig.topName();
    g.rig.runFor(300);
    EXPECT_FALSE(model.hasRobo(READY));
    EXPECT_EQ(g.screen->getCardListContainer()->cardOf(READY), nullptr);
    EXPECT_EQ(g.screen->shownRoboCount(), owned - 1);
    EXPECT_EQ(g.screen->moneyPanel()->numberText()->text(), tav::CommonUIDesc::getNumStringCommas(money - cost));
    g.expectCoinsHeld(g.screen->moneyPanel()->numberText()->text(), "after the grade evolution");
}

// A grade evolution the server refuses or answers with bytes that decode to nothing ends in the
// connection's dialog with the robos and the coins as they were.
TEST(GarageGameStateNet, ARefusedOrUndecodableGradeEvolutionChangesNoRoboAndNoCoins)
{
    const json faults[] = {
        {{"action", "code"}, {"code", -6}},
        {{"action", "body"}, {"hex", "00ff13a7"}},
    };
    constexpr int32_t READY = 34;
    for (json fault : faults) {
        const std::string what = fault.dump();
        fault["servlet"] = "main";
        fault["packet"] = ServletConstants::PACKET_EVOLUTION;
        json scenario = returningPlayer(json::array({fault}));
        scenario["player"]["money"] = 20000;
        Garage g(scenario);
        auto& model = UserDataWrapper::wrapper;
        const int32_t money = model.getMoney();
        const int32_t owned = model.hasRoboNum();
        const int32_t kinGrade = model.getRobo(2)->evolutionGrade;
        const auto card = g.firstByLevel(READY);
        ASSERT_TRUE(card) << what;
        const auto panel = g.openPanel(*card);
        ASSERT_TRUE(panel && panel->evolutionButton()) << what;
        g.rig.tap(*panel->evolutionButton());
        const auto confirm = g.waitForTop<tav::RoboConfirmEvolutionDialog>();
        ASSERT_TRUE(confirm) << what << g.rig.topName();
        g.rig.tap(*confirm->runButton());
        ASSERT_TRUE(g.rig.frameUntil([&] {
            g.rig.step(100);
            return g.rig.net.dialog->showing().has_value();
        }, 30000)) << what;
        EXPECT_EQ(g.rig.packets(ServletConstants::PACKET_EVOLUTION).size(), 1u) << what;
        EXPECT_TRUE(model.hasRobo(READY)) << what;
        EXPECT_EQ(model.getRobo(2)->evolutionGrade, kinGrade) << what;
        EXPECT_EQ(model.hasRoboNum(), owned) << what;
        EXPECT_EQ(model.getMoney(), money) << what;
        EXPECT_EQ(std::dynamic_pointer_cast<tav::EvolutionDialog>(zokr::Zo::states().back()), nullptr) << what;
    }
}

// Too few coins: the shortage dialog, and nothing is asked of the server.
TEST(GarageGameStateNet, AGradeEvolutionWithTooFewCoinsOpensTheShortageDialogAndSendsNothing)
{
    json scenario = returningPlayer();
    scenario["player"]["money"] = 100;
    Garage g(scenario);
    const auto ready = UserDataWrapper::wrapper.getRoboWrapper(34);
    ASSERT_TRUE(ready);
    g.screen->processGradeEvolution(ready);
    g.rig.runFor(600);
    EXPECT_NE(g.rig.topName().find("LessMoneyDialog"), std::string::npos) << g.rig.topName();
    EXPECT_TRUE(g.rig.packets(ServletConstants::PACKET_EVOLUTION).empty());
    EXPECT_TRUE(UserDataWrapper::wrapper.hasRobo(34));
}

namespace {

// Waits for the notice to open, lets its close lock pass and taps it away.
bool closeNotice(Garage& g)
{
    if (!g.rig.frameUntil([&] { return std::dynamic_pointer_cast<tav::NoticeDialog>(zokr::Zo::states().back()) != nullptr; }))
        return false;
    g.rig.runFor(tav::NoticeDialog::CLOSE_LOCK_MS + 200);
    UiRig::pointerDown(568, 320);
    g.rig.frames(3);
    UiRig::pointerUp(568, 320);
    return g.rig.frameUntil([&] { return zokr::Zo::states().back() == g.screen; });
}

std::vector<json> noticesSent(Garage& g)
{
    std::vector<json> ints;
    std::set<int64_t> seen;
    for (const auto& packet : g.rig.packets(ServletConstants::PACKET_NOTICE_SET))
        if (seen.insert(packet["sequence"].get<int64_t>()).second)
            ints.push_back(packet["ints"]);
    return ints;
}

} // namespace

// With the first-robo notice pending the notice opens on entry and there is no leader tip; the
// card that makes three robos in the deck settles it, the tip comes in the same visit, and the tip
// read once is settled once.
TEST(GarageGameStateNet, TheFirstRoboNoticeIsSettledByTheThirdRoboAndTheLeaderTipOnce)
{
    json scenario = returningPlayer();
    std::vector<int> flags(tav::NoticeFlagData::NOTICEFLAGS_LENGTH, 0);
    flags[0] = tav::NoticeFlagData::TYPE_GARAGE << 4 | tav::NoticeFlagData::FLAG_SET;
    scenario["player"]["noticeFlagData"]["noticeFlags"] = flags;
    Garage g(scenario);
    EXPECT_EQ(g.screen->notice(), 0);
    ASSERT_TRUE(closeNotice(g)) << g.rig.topName();
    EXPECT_FALSE(g.screen->tipButton()) << "no tip while a garage notice is pending";

    // Two robos out of the deck, then a card in: the third robo.
    g.dragRobo(3, -1);
    g.dragRobo(2, -1);
    ASSERT_EQ(g.deck()->countRobos(), 2);
    EXPECT_TRUE(noticesSent(g).empty());
    const auto card = g.cardOutsideDecks();
    ASSERT_TRUE(card);
    const auto slot = g.screen->getDeckListContainer()->getDeckRoboSprite(2);
    g.dragCard(*card, slot->globalX(), slot->globalY());
    ASSERT_TRUE(g.rig.frameUntil([&] { return g.screen->notice() == -1; }));
    EXPECT_EQ(noticesSent(g), std::vector<json>{json::array({0, 2})});
    EXPECT_EQ(UserDataWrapper::wrapper.getNoticeFlag(0), tav::NoticeFlagData::FLAG_DONE);
    ASSERT_TRUE(g.screen->tipButton()) << "the leader tip comes in the same visit";
    EXPECT_TRUE(g.screen->showsTipBalloon());

    for (int read = 0; read < 2; ++read) {
        // A notice closed keeps the next one from closing for a while.
        g.rig.runFor(tav::NoticeDialog::CLOSED_LOCK_MS);
        g.rig.tap(*g.screen->tipButton());
        ASSERT_TRUE(closeNotice(g)) << g.rig.topName();
        g.rig.runFor(600);
    }
    EXPECT_FALSE(g.screen->showsTipBalloon());
    EXPECT_EQ(noticesSent(g), (std::vector<json>{json::array({0, 2}), json::array({2, 2})}));
}

namespace {

// Presses a slot's card and lets it go at (x, y), moving there in steps.
void dragSlotCard(Garage& g, const tav::DeckRoboCardSprite& slot, double x, double y)
{
    const auto& card = slot.card();
    const double fromX = card->globalX() + 50;
    const double fromY = card->globalY() + 50;
    UiRig::pointerDown(fromX, fromY);
    g.rig.frames(2);
    for (int step = 1; step <= 6; ++step) {
        UiRig::pointerMove(fromX + (x - fromX) * step / 6, fromY + (y - fromY) * step / 6);
        g.rig.frames(1);
    }
    UiRig::pointerUp(x, y);
    g.rig.frames(4);
}

} // namespace

namespace {

bool inAnyDeck(int32_t key)
{
    auto& model = UserDataWrapper::wrapper;
    for (int d = 0; d < model.getDeckSize(); ++d)
        if (model.getDeck(0, d) && model.getDeckWrapper(0, d)->existsRoboKey(key))
            return true;
    return false;
}

// Taps the detail screen's combine button and waits for the combine screen it switches to.
std::shared_ptr<tav::RoboCombineState> enterCombine(Garage& g, const std::shared_ptr<tav::RoboPanel>& panel)
{
    if (!panel)
        return nullptr;
    g.rig.runFor(1000);
    g.rig.tap(*panel->info()->combineButton());
    std::shared_ptr<tav::RoboCombineState> combine;
    g.rig.frameUntil([&] {
        // The screen's picture stands while the combine screen loads.
        for (const auto& state : zokr::Zo::states())
            if (const auto blank = std::dynamic_pointer_cast<tav::BlankSwitchState>(state))
                g.blankWithPicture = g.blankWithPicture || !blank->members().empty();
        combine = std::dynamic_pointer_cast<tav::RoboCombineState>(zokr::Zo::states().back());
        return combine != nullptr && g.rig.loadingDialogs() == 0;
    });
    g.rig.runFor(800);
    return combine;
}

// The combine screen from the detail screen of the first plain robo on screen (out of every deck,
// neither a material nor rare, below its cap), the list sorted by level: the target.
std::shared_ptr<tav::RoboCombineState> openCombine(Garage& g)
{
    g.rig.tap(*g.screen->sortTabs()->tabs()[tav::CardListSortContainer::SORT_TYPE_LEVEL]);
    g.rig.runFor(800);
    std::shared_ptr<tav::StockCardSprite> first;
    for (const auto& card : g.screen->getCardListContainer()->pageCards()) {
        const auto& robo = *card->robodata;
        if (!first && !inAnyDeck(robo.uniqueKey()) && !robo.organizeDisabled() && !robo.isHighGrade()
            && !robo.isFavorite() && !robo.isMaxLevel() && card->globalX() >= 0
            && card->globalX() + tav::StockCardSprite::WIDTH < 1136)
            first = card;
    }
    if (!first)
        return nullptr;
    return enterCombine(g, g.openPanel(*first));
}

// Cards of the combine screen's list that are free, plain, of another kind than the target (which
// would raise its grade) and far enough on screen for a finger to pull them up.
std::vector<std::shared_ptr<tav::StockCardSprite>> materialCards(const tav::RoboCombineState& combine)
{
    std::vector<std::shared_ptr<tav::StockCardSprite>> free;
    for (const auto& card : combine.getCardListContainer()->pageCards()) {
        const auto& robo = *card->robodata;
        if (robo.roboId() != combine.target()->roboId() && !inAnyDeck(robo.uniqueKey()) && !robo.isHighGrade()
            && !robo.isFavorite() && !robo.isEvolutionMaterial() && !robo.isMaterial()
            && card->combineUsed() < 0 && card->globalX() >= 0 && card->globalX() + 120 < 1136)
            free.push_back(card);
    }
    return free;
}

} // namespace

// From a robo's detail screen into the combine screen: three cards dragged into the material
// slots and one dragged back over the list, the preview's figures and cost, the spend confirmed,
// the result shown with the target's new level, and the coins and the holdings as the stand-in
// keeps them.
TEST(GarageGameStateNet, ARoboCombinedFromTheCombineScreenTakesTheMaterialsAndThePreviewedCoins)
{
    json scenario = returningPlayer();
    scenario["player"]["money"] = 50000;
    Garage g(scenario);
    auto& model = UserDataWrapper::wrapper;
    const auto combine = openCombine(g);
    ASSERT_TRUE(combine) << g.rig.topName();
    EXPECT_TRUE(g.blankWithPicture) << "the garage's picture stood while the combine screen loaded";
    const auto target = combine->target();
    EXPECT_TRUE(combine->showsDragHint());
    EXPECT_EQ(combine->preview()->button()->shownPrice(), "---");
    g.expectCoinsHeld(combine->consumption()->cashPanel->numberText()->text(), "on entering the combine screen");

    const auto free = materialCards(*combine);
    ASSERT_GE(free.size(), 3u);
    // Dropped over the last slot, each card lands in the first empty one.
    const auto last = combine->materialSlots().back();
    for (size_t i = 0; i < 3; ++i) {
        g.dragCard(*free[i], last->globalX(), last->globalY());
        g.rig.runFor(300);
        ASSERT_EQ(combine->materialSlots()[i]->getRoboData(), free[i]->robodata) << i;
    }
    ASSERT_EQ(combine->materials().size(), 3u) << g.rig.topName();
    EXPECT_FALSE(combine->showsDragHint());
    EXPECT_TRUE(combine->getCardListContainer()->cardOf(free[0]->robodata->uniqueKey())->showsMaterialMark());
    // The second material dragged back over the list leaves; the third moves up.
    const int32_t second = free[1]->robodata->uniqueKey();
    const int32_t third = free[2]->robodata->uniqueKey();
    dragSlotCard(g, *combine->materialSlots()[1], 600, 560);
    g.rig.runFor(300);
    ASSERT_EQ(combine->materials().size(), 2u);
    EXPECT_FALSE(combine->getCardListContainer()->cardOf(second)->showsMaterialMark()) << "free again";
    EXPECT_TRUE(combine->getCardListContainer()->cardOf(third)->showsMaterialMark());
    EXPECT_EQ(combine->materials()[1]->uniqueKey(), third);
    EXPECT_EQ(combine->materialSlots()[1]->getRoboData()->uniqueKey(), third);
    EXPECT_FALSE(combine->materialSlots()[2]->getRoboData());

    const auto figures = tav::RoboCombineInfo::compute(*combine->target(), combine->sortedRoboCombineData());
    const int32_t cost = combine->preview()->totalCombineExpenseMoney();
    EXPECT_EQ(cost, figures.cost);
    EXPECT_EQ(combine->preview()->button()->shownPrice(), tav::CommonUIDesc::getNumStringCommas(cost));
    const int32_t money = model.getMoney();
    const int32_t owned = model.hasRoboNum();
    const std::vector<int32_t> consumed{combine->materials()[0]->uniqueKey(), combine->materials()[1]->uniqueKey()};

    g.rig.tap(*combine->preview()->button());
    const auto spend = g.waitForTop<tav::ConsumeMoneyDialog>();
    ASSERT_TRUE(spend) << g.rig.topName();
    EXPECT_EQ(spend->shownPrice(), tav::CommonUIDesc::getNumStringCommas(cost));
    EXPECT_TRUE(g.rig.packets(ServletConstants::PACKET_ABSORPTION).empty()) << "nothing is asked before the spend";
    g.rig.tap(*spend->runButton());
    const auto result = g.waitForTop<tav::RoboCombineResultDialog>();
    ASSERT_TRUE(result) << g.rig.topName();
    const auto sent = g.rig.packets(ServletConstants::PACKET_ABSORPTION);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["ints"].at(0), target->uniqueKey());
    EXPECT_EQ(sent[0]["ints"].size(), 3u);
    EXPECT_EQ(model.getRobo(target->uniqueKey())->level, figures.finalLevel) << "the level the preview promised";
    EXPECT_EQ(result->rows().front().after,
              std::to_string(figures.finalLevel) + "/" + std::to_string(combine->target()->getMaxLevel()));
    EXPECT_EQ(result->rows().front().color, tav::RoboCombineResultDialog::RISEN) << "the level rose";
    EXPECT_EQ(model.getMoney(), money - cost);
    EXPECT_EQ(model.hasRoboNum(), owned - 2);
    for (int32_t key : consumed) {
        EXPECT_FALSE(model.hasRobo(key));
        EXPECT_EQ(combine->getCardListContainer()->cardOf(key), nullptr);
    }
    EXPECT_TRUE(combine->materials().empty());
    EXPECT_FALSE(combine->showsDragHint()) << "the hint stays away from the result's title";
    EXPECT_EQ(combine->preview()->button()->shownPrice(), "---");
    const std::string newLevel = result->rows().front().after;
    const auto targetCard = combine->getCardListContainer()->cardOf(target->uniqueKey());
    ASSERT_TRUE(targetCard);
    EXPECT_EQ(targetCard->shownLevel(), newLevel) << "the list's card of the target";

    // Closed, the screen stays; its back button builds a new garage, whose card shows the level.
    g.rig.tap(*result->closeButton());
    ASSERT_TRUE(g.rig.frameUntil([&] { return zokr::Zo::states().back() == combine; })) << g.rig.topName();
    EXPECT_TRUE(combine->showsDragHint()) << "the emptied slots ask for materials again";
    g.rig.runFor(300);
    g.expectCoinsHeld(combine->consumption()->cashPanel->numberText()->text(), "after the combine");
    g.rig.tap(*combine->backButton());
    std::shared_ptr<GarageGameState> garage;
    ASSERT_TRUE(g.rig.frameUntil([&] {
        garage = std::dynamic_pointer_cast<GarageGameState>(zokr::Zo::states().back());
        return garage != nullptr && g.rig.loadingDialogs() == 0;
    })) << g.rig.topName();
    EXPECT_EQ(garage->shownRoboCount(), owned - 2);
    const auto garageCard = garage->getCardListContainer()->cardOf(target->uniqueKey());
    ASSERT_TRUE(garageCard) << "the target stays on the first page of the list by level";
    EXPECT_EQ(garageCard->shownLevel(), newLevel);
    g.expectCoinsHeld(garage->moneyPanel()->numberText()->text(), "back in the garage");
    EXPECT_TRUE(g.rig.packets(ServletConstants::PACKET_FINISH_GARAGE).empty());
}

// Too few coins for the combine: the shortage dialog, and nothing is asked of the server.
TEST(GarageGameStateNet, ACombineWithTooFewCoinsOpensTheShortageDialogAndSendsNothing)
{
    json scenario = returningPlayer();
    scenario["player"]["money"] = 0;
    Garage g(scenario);
    const auto combine = openCombine(g);
    ASSERT_TRUE(combine) << g.rig.topName();
    const auto free = materialCards(*combine);
    ASSERT_FALSE(free.empty());
    const auto slot1 = combine->materialSlots()[0];
    g.dragCard(*free[0], slot1->globalX(), slot1->globalY());
    g.rig.runFor(300);
    ASSERT_EQ(combine->materials().size(), 1u);
    ASSERT_GT(combine->preview()->totalCombineExpenseMoney(), 0);
    g.rig.tap(*combine->preview()->button());
    g.rig.runFor(600);
    EXPECT_NE(g.rig.topName().find("LessMoneyDialog"), std::string::npos) << g.rig.topName();
    EXPECT_TRUE(g.rig.packets(ServletConstants::PACKET_ABSORPTION).empty());
    EXPECT_EQ(combine->materials().size(), 1u);
}

// A combine the server refuses or answers with bytes that decode to nothing ends in the
// connection's dialog with the target, the materials and the coins as they were.
TEST(GarageGameStateNet, ARefusedOrUndecodableCombineChangesNoRoboAndNoCoins)
{
    const json faults[] = {
        {{"action", "code"}, {"code", -6}},
        {{"action", "body"}, {"hex", "00ff13a7"}},
    };
    for (json fault : faults) {
        const std::string what = fault.dump();
        fault["servlet"] = "main";
        fault["packet"] = ServletConstants::PACKET_ABSORPTION;
        json scenario = returningPlayer(json::array({fault}));
        scenario["player"]["money"] = 50000;
        Garage g(scenario);
        auto& model = UserDataWrapper::wrapper;
        const auto combine = openCombine(g);
        ASSERT_TRUE(combine) << what << g.rig.topName();
        const auto free = materialCards(*combine);
        ASSERT_FALSE(free.empty()) << what;
        const auto slot = combine->materialSlots()[0];
        g.dragCard(*free[0], slot->globalX(), slot->globalY());
        g.rig.runFor(300);
        ASSERT_EQ(combine->materials().size(), 1u) << what;
        const auto target = *model.getRobo(combine->target()->uniqueKey());
        const int32_t material = free[0]->robodata->uniqueKey();
        const int32_t money = model.getMoney();
        const int32_t owned = model.hasRoboNum();

        g.rig.tap(*combine->preview()->button());
        const auto spend = g.waitForTop<tav::ConsumeMoneyDialog>();
        ASSERT_TRUE(spend) << what << g.rig.topName();
        g.rig.tap(*spend->runButton());
        ASSERT_TRUE(g.rig.frameUntil([&] {
            g.rig.step(100);
            return g.rig.net.dialog->showing().has_value();
        }, 30000)) << what;
        EXPECT_EQ(g.rig.packets(ServletConstants::PACKET_ABSORPTION).size(), 1u) << what;
        const auto after = model.getRobo(target.uniqueKey);
        ASSERT_TRUE(after) << what;
        EXPECT_EQ(after->level, target.level) << what;
        EXPECT_EQ(after->exp, target.exp) << what;
        EXPECT_EQ(after->evolutionGrade, target.evolutionGrade) << what;
        EXPECT_TRUE(model.hasRobo(material)) << what;
        EXPECT_EQ(model.hasRoboNum(), owned) << what;
        EXPECT_EQ(model.getMoney(), money) << what;
        EXPECT_EQ(combine->materials().size(), 1u) << what;
        EXPECT_NE(combine->getCardListContainer()->cardOf(material), nullptr) << what;
    }
}

namespace {

// Brings the card of `key` far enough on screen for a finger to take it: the list's next-page
// button while the card is on another page, else a slow drag held still past the list's fling
// window before the release, so that the list stops where the finger left it.
std::shared_ptr<tav::StockCardSprite> bringIntoView(Garage& g, tav::CardListContainer& list, int32_t key,
                                                    const std::function<const tav::PictureButton*()>& nextPage)
{
    for (int move = 0; move < 8; ++move) {
        const auto card = list.cardOf(key);
        if (!card) {
            const auto next = nextPage();
            if (!next)
                return nullptr;
            g.rig.tap(*next);
            g.rig.runFor(800);
            continue;
        }
        if (card->globalX() >= 0 && card->globalX() + 120 < 1136)
            return card;
        const double by = std::clamp(500 - card->globalX(), -700.0, 700.0);
        const double from = by < 0 ? 900 : 200;
        UiRig::pointerDown(from, 600);
        g.rig.frames(2);
        for (int step = 1; step <= 20; ++step) {
            UiRig::pointerMove(from + by * step / 20, 600);
            g.rig.frames(1);
        }
        g.rig.frames(tav::SwipeableGroup::FLING_WINDOW_MS / 16 + 2);
        UiRig::pointerUp(from + by, 600);
        g.rig.runFor(1000);
    }
    return nullptr;
}

// The combine button pushed and the spend confirmed; the result dialog once it is on top.
template <class Result> std::shared_ptr<Result> confirmCombine(Garage& g, const tav::RoboCombineState& combine)
{
    g.rig.tap(*combine.preview()->button());
    const auto spend = g.waitForTop<tav::ConsumeMoneyDialog>();
    if (!spend)
        return nullptr;
    g.rig.tap(*spend->runButton());
    return g.waitForTop<Result>();
}

constexpr int32_t CHIP_TARGET = 45; // a Medic of rarity 2 at level 5
constexpr int32_t CHIP = 32;        // the Evo Chip, of rarity 2

// A player whose stand-in decides a chip's 25 % for a success.
json chipSucceeds()
{
    json scenario = returningPlayer();
    scenario["player"]["money"] = 50000;
    scenario["evolutionSeed"] = 5489;
    return scenario;
}

// The combine screen of the Medic, reached from its card, with the Evo Chip dragged into the
// first material slot; none when a step did not come.
std::shared_ptr<tav::RoboCombineState> medicWithChip(Garage& g)
{
    g.rig.tap(*g.screen->sortTabs()->tabs()[tav::CardListSortContainer::SORT_TYPE_LEVEL]);
    g.rig.runFor(800);
    const auto card = bringIntoView(g, *g.screen->getCardListContainer(), CHIP_TARGET, [&] {
        return g.screen->pageControlsShown() ? g.screen->nextPageButton().get() : nullptr;
    });
    if (!card)
        return nullptr;
    const auto combine = enterCombine(g, g.openPanel(*card));
    if (!combine)
        return nullptr;
    const auto chip = bringIntoView(g, *combine->getCardListContainer(), CHIP, [&] {
        return combine->pager()->pageControlsShown() ? combine->pager()->nextPageButton().get() : nullptr;
    });
    if (!chip)
        return nullptr;
    const auto slot = combine->materialSlots()[0];
    g.dragCard(*chip, slot->globalX(), slot->globalY());
    g.rig.runFor(300);
    return combine->materials().size() == 1 ? combine : nullptr;
}

} // namespace

// A Medic fed the Evo Chip of its rarity: the preview turns to the grade view with the chip's rate,
// the stand-in (whose seed makes the chip's 25 % succeed) raises the grade, and the evolution
// result shows the grade the player model now holds.
TEST(GarageGameStateNet, AnEvolutionMaterialCombinedShowsTheGradeTheStandInDecided)
{
    Garage g(chipSucceeds());
    auto& model = UserDataWrapper::wrapper;
    ASSERT_TRUE(model.getRoboWrapper(CHIP)->isEvolutionMaterial());
    const int32_t grade = model.getRoboWrapper(CHIP_TARGET)->getEvolution();
    const auto combine = medicWithChip(g);
    ASSERT_TRUE(combine) << g.rig.topName();
    ASSERT_EQ(combine->target()->uniqueKey(), CHIP_TARGET);
    EXPECT_EQ(combine->materials().front()->uniqueKey(), CHIP);
    EXPECT_TRUE(combine->preview()->showsGradeView());
    const auto& texts = combine->preview()->shownTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "25%"), texts.end()) << "the chip's rate";
    const int32_t cost = combine->preview()->totalCombineExpenseMoney();
    const int32_t money = model.getMoney();

    const auto result = confirmCombine<tav::RoboCombineEvolutionDialog>(g, *combine);
    ASSERT_TRUE(result) << g.rig.topName();
    const auto sent = g.rig.packets(ServletConstants::PACKET_ABSORPTION);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["ints"], json::array({CHIP_TARGET, CHIP}));
    EXPECT_TRUE(result->success());
    EXPECT_EQ(model.getRobo(CHIP_TARGET)->evolutionGrade, grade + 1);
    EXPECT_FALSE(model.hasRobo(CHIP));
    EXPECT_EQ(model.getMoney(), money - cost);
    EXPECT_EQ(combine->consumption()->cashPanel->numberText()->text(), tav::CommonUIDesc::getNumStringCommas(money - cost));
    EXPECT_EQ(combine->getCardListContainer()->cardOf(CHIP), nullptr);
    // The grade row shows the rise in the highlight colour; a value that stayed stays white.
    bool gradeRow = false;
    for (const auto& row : result->rows()) {
        const bool rose = std::stoi(row.after.substr(0, row.after.find('/'))) > std::stoi(row.before.substr(0, row.before.find('/')));
        EXPECT_EQ(row.color, rose ? tav::RoboCombineResultDialog::RISEN : tav::RoboCombineResultDialog::SAME) << row.caption;
        if (row.caption == "garage.robo.label.awake") {
            gradeRow = true;
            EXPECT_EQ(row.before, std::to_string(grade));
            EXPECT_EQ(row.after, std::to_string(grade + 1));
        }
    }
    EXPECT_TRUE(gradeRow);
    g.rig.tap(*result->closeButton());
    ASSERT_TRUE(g.rig.frameUntil([&] { return zokr::Zo::states().back() == combine; })) << g.rig.topName();
    g.rig.runFor(300);
    g.expectCoinsHeld(combine->consumption()->cashPanel->numberText()->text(), "after the evolution material");
}

namespace {

// Taps an arrow of the detail screen and waits for the panel that takes its place.
std::shared_ptr<tav::RoboPanel> stepPanel(Garage& g, const std::shared_ptr<tav::RoboPanel>& panel, bool previous)
{
    g.rig.tap(previous ? *panel->previousArrow() : *panel->nextArrow());
    std::shared_ptr<tav::RoboPanel> next;
    g.rig.frameUntil([&] {
        next = std::dynamic_pointer_cast<tav::RoboPanel>(zokr::Zo::states().back());
        return next != nullptr && next != panel;
    });
    g.rig.runFor(600);
    return next;
}

} // namespace

// Stepping between robos weighs the sell button's own conditions again for each robo shown, but a
// panel opened with selling disabled (from a combine slot) keeps it disabled for every robo.
TEST(GarageGameStateNet, TheDetailScreenWeighsSellingForEachRoboItStepsToButKeepsItsOpenersRefusal)
{
    json scenario = returningPlayer();
    scenario["player"]["money"] = 50000;
    Garage g(scenario);
    auto& model = UserDataWrapper::wrapper;
    const auto list = g.screen->getCardListContainer();
    const auto card = g.cardOutsideDecks();
    ASSERT_TRUE(card);
    const auto next = list->chooseNextCard(*card->robodata, false);
    ASSERT_TRUE(next);
    // The next robo is locked meanwhile, as the detail screen's lock would do.
    model.getRobo(next->uniqueKey())->favorite = tav::RoboData::FAVORITE_ON;

    const auto panel = g.openPanel(*card);
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->sellEnabled());
    const auto locked = stepPanel(g, panel, false);
    ASSERT_TRUE(locked) << g.rig.topName();
    EXPECT_EQ(locked->robo()->uniqueKey(), next->uniqueKey());
    EXPECT_FALSE(locked->sellEnabled()) << "a favourite";
    const auto back = stepPanel(g, locked, true);
    ASSERT_TRUE(back) << g.rig.topName();
    EXPECT_EQ(back->robo()->uniqueKey(), card->robodata->uniqueKey());
    EXPECT_TRUE(back->sellEnabled());
    g.rig.tap(*back->closeButton());
    ASSERT_TRUE(g.rig.frameUntil([&] { return zokr::Zo::states().back() == g.screen; }));
    g.rig.runFor(300);
    model.getRobo(next->uniqueKey())->favorite = tav::RoboData::FAVORITE_OFF;

    // The target's panel in the combine screen sells nothing, nor does any robo it steps to.
    const auto combine = openCombine(g);
    ASSERT_TRUE(combine) << g.rig.topName();
    const auto slot = combine->targetSlot();
    UiRig::pointerDown(slot->globalX() + tav::DeckRoboSprite::WIDTH / 2.0, slot->globalY() + 40);
    g.rig.frames(3);
    UiRig::pointerUp(slot->globalX() + tav::DeckRoboSprite::WIDTH / 2.0, slot->globalY() + 40);
    const auto target = g.waitForTop<tav::RoboPanel>();
    ASSERT_TRUE(target) << g.rig.topName();
    EXPECT_FALSE(target->sellEnabled());
    auto shown = target;
    for (int steps = 0; steps < 2; ++steps) {
        shown = stepPanel(g, shown, false);
        ASSERT_TRUE(shown) << g.rig.topName();
        EXPECT_FALSE(shown->sellEnabled()) << shown->robo()->uniqueKey();
    }
}

// The garage as it is drawn with every slot of the deck filled, and a robo's detail screen over it.
TEST(GarageGameStateNet, TheGarageWithAFullDeckAndARobosDetailScreenDrawAsKept)
{
    strelltest::OffscreenFrames drawn;
    Garage g(returningPlayer(), Garage::PROGRAM_ART);
    const auto slots = g.screen->getDeckListContainer();
    for (int slot = 0; slot < slots->size(); ++slot) {
        if (g.deck()->getRoboKey(slot) != 0)
            continue;
        const auto card = g.cardOutsideDecks();
        ASSERT_TRUE(card);
        const auto sprite = slots->getDeckRoboSprite(slot);
        g.dragCard(*card, sprite->globalX(), sprite->globalY());
        ASSERT_NE(g.deck()->getRoboKey(slot), 0) << slot;
    }
    g.rig.runFor(1000);
    EXPECT_TRUE(strelltest::GoldenFrame::matches(zokr::Zo::drawToBitmapData(), "garage/full-deck"));

    const auto card = g.cardOutsideDecks();
    ASSERT_TRUE(card);
    ASSERT_TRUE(g.openPanel(*card));
    // The cut-in has slid in.
    g.rig.runFor(3500);
    EXPECT_TRUE(strelltest::GoldenFrame::matches(zokr::Zo::drawToBitmapData(), "garage/robo-detail"));
}

// The combine screen as drawn with all six material slots filled, and the combine result over it.
TEST(GarageGameStateNet, TheCombineScreenWithSixMaterialsAndItsResultDrawAsKept)
{
    strelltest::OffscreenFrames drawn;
    json scenario = returningPlayer();
    scenario["player"]["money"] = 50000;
    Garage g(scenario, Garage::PROGRAM_ART);
    const auto combine = openCombine(g);
    ASSERT_TRUE(combine) << g.rig.topName();
    const auto last = combine->materialSlots().back();
    for (int i = 0; i < tav::RoboCombineState::MATERIALS; ++i) {
        // The free cards on screen run out: the list is pulled on, held still before the release.
        auto free = materialCards(*combine);
        for (int pull = 0; free.empty() && pull < 4; ++pull) {
            UiRig::pointerDown(900, 600);
            g.rig.frames(2);
            for (int step = 1; step <= 20; ++step) {
                UiRig::pointerMove(900 - 30 * step, 600);
                g.rig.frames(1);
            }
            g.rig.frames(tav::SwipeableGroup::FLING_WINDOW_MS / 16 + 2);
            UiRig::pointerUp(300, 600);
            g.rig.runFor(1000);
            free = materialCards(*combine);
        }
        ASSERT_FALSE(free.empty()) << i;
        g.dragCard(*free.front(), last->globalX(), last->globalY());
        g.rig.runFor(300);
    }
    ASSERT_EQ(combine->materials().size(), size_t(tav::RoboCombineState::MATERIALS)) << g.rig.topName();
    g.rig.runFor(1000);
    EXPECT_TRUE(strelltest::GoldenFrame::matches(zokr::Zo::drawToBitmapData(), "garage/combine-six-materials"));

    const auto result = confirmCombine<tav::RoboCombineResultDialog>(g, *combine);
    ASSERT_TRUE(result) << g.rig.topName();
    // The panel has risen in and the halo shows.
    g.rig.runFor(1500);
    EXPECT_TRUE(strelltest::GoldenFrame::matches(zokr::Zo::drawToBitmapData(), "garage/combine-result"));
}

// The evolution result of a chip that succeeded, as drawn.
TEST(GarageGameStateNet, TheEvolutionResultDrawsAsKept)
{
    strelltest::OffscreenFrames drawn;
    Garage g(chipSucceeds(), Garage::PROGRAM_ART);
    const auto combine = medicWithChip(g);
    ASSERT_TRUE(combine) << g.rig.topName();
    const auto result = confirmCombine<tav::RoboCombineEvolutionDialog>(g, *combine);
    ASSERT_TRUE(result) << g.rig.topName();
    ASSERT_TRUE(result->success());
    g.rig.runFor(1500);
    EXPECT_TRUE(strelltest::GoldenFrame::matches(zokr::Zo::drawToBitmapData(), "garage/combine-evolution"));
}
