// The gacha screen against the stand-in, reached from the world map as a player reaches it and
// played by pointer on the manual clock: the server decides every draw and the holdings it takes
// and gives; the client shows the result and applies it once.
#include "support/WorldRig.h"

#include "tav/data/DataStorage.h"
#include "tav/data/GachaDataWrapper.h"
#include "tav/data/GameSetting.h"
#include "tav/data/RoboDataWrapper.h"
#include "tav/data/LocalData.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/arguments/LessMoneyArguments.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/data/compati/NoticeFlagData.h"
#include "tav/data/compati/RoboData.h"
#include "tav/data/compati/UserData.h"
#include "tav/gacha/GachaConfirmDialog.h"
#include "tav/gacha/GachaExtraPanel.h"
#include "tav/gacha/GachaItemContainer.h"
#include "tav/gacha/GachaLineupButton.h"
#include "tav/gacha/GachaLineupGroup.h"
#include "tav/gacha/GachaLineupPanel.h"
#include "tav/gacha/GachaLineupSprite.h"
#include "tav/gacha/GachaTimeCountPanel.h"
#include "tav/gacha/GachaRegistry.h"
#include "tav/gacha/GachaResultDialog.h"
#include "tav/gacha/GachaResultDirect.h"
#include "tav/gacha/GachaState.h"
#include "tav/gacha/PlayGachaButton.h"
#include "tav/garage/CardListContainer.h"
#include "tav/garage/GarageGameState.h"
#include "tav/garage/GarageRegistry.h"
#include "tav/garage/StockCardSpriteData.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/StrellPacketUtil.h"
#include "tav/ui/CardCounter.h"
#include "tav/ui/EvolutionInfo.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/NoticeDialog.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/RoboInfo.h"
#include "tav/world/WorldGameState.h"

#include "tav/common/SkeletonSprite.h"
#include "tav/ports/SkeletonClockHook.h"

#include "platform/skeleton/PlaceholderArmature.h"
#include "zokr/Zo.h"
#include "zokr/ZoHooks.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using nlohmann::json;
using strelltest::UiRig;
using strelltest::WorldRig;
using tav::GachaState;
using tav::ServletConstants;
using tav::UserDataWrapper;
using zokr::Zo;

namespace {

// The first play of the premium eleven is the discount gacha 4; the redraw gacha is 6.
constexpr int32_t PREMIUM = 4;
constexpr int32_t COINS = 2;
constexpr int32_t SPECIAL_TICKET = 5;
constexpr int32_t REDRAW = 6;

json playerWith(int32_t freeMetal, int32_t money, std::vector<int32_t> tickets)
{
    return {{"mainZoneClearFlags", {1, 1, 1, 1, 1}}, {"playerRank", 5}, {"freeMetal", freeMetal}, {"chargeMetal", 0},
            {"money", money}, {"gachaTicket", tickets}};
}

std::vector<uint8_t> showArmature()
{
    plat::PlaceholderArmature::Spec spec;
    spec.labels = {{"start", 0.5f, 1}, {"single", 0.5f, 1}, {"multi", 0.5f, 1}, {"rare", 0.3f, 1},
                   {"rare_loop", 1.0f, 0}, {"gekirare", 0.3f, 1}, {"gekirare_loop", 1.0f, 0},
                   {"gekirare_rare5", 0.3f, 1}, {"gekirare_rare5_loop", 1.0f, 0}};
    return plat::PlaceholderArmature::write(spec);
}

// The grade of every robo a player holds, by unique key.
std::map<int32_t, int32_t> gradesOf(const tav::UserData& player)
{
    std::map<int32_t, int32_t> grades;
    for (const auto& [key, robo] : player.roboMap)
        if (robo)
            grades[key] = robo->evolutionGrade;
    return grades;
}

template <class T> std::shared_ptr<T> top()
{
    return Zo::states().empty() ? nullptr : std::dynamic_pointer_cast<T>(Zo::states().back());
}

struct Gacha {
    explicit Gacha(const json& player = playerWith(3000, 20000, {0, 0, 1}), json faults = json::array())
        : rig(json{{"version", WorldRig::INSTALLED_VERSION}, {"player", player}, {"gachaSeed", 5}, {"faults", faults}})
    {
        // The capsule and the celebrations play on the skeletons' clock, as the program runs it.
        zokr::ZoHooks::skeletonClock = std::make_shared<tav::SkeletonClockHook>();
        rig.useSampleGame();
        rig.loginPlayer();
        rig.prepareWorld();
        rig.prepareGarage();
        rig.packaged(GachaState::CAPSULE_FILE, showArmature());
        rig.packaged(tav::GachaResultDirect::effectPath("ja"), showArmature());
        tav::GachaRegistry::registerStates();
        tav::GarageRegistry::registerStates();
        auto world = rig.showWorld();
        rig.frameUntil([&] { return Zo::state() == world && !tav::HttpConnector::main().isResponseWaiting(); });
        rig.runFor(500);
        rig.tap(*world->featureButton(tav::WorldGameState::GACHA));
        // A notice may already stand over the screen.
        if (!rig.frameUntil([&] {
                for (const auto& state : Zo::states())
                    if (auto gacha = std::dynamic_pointer_cast<GachaState>(state))
                        screen = gacha;
                return screen != nullptr && rig.loadingDialogs() == 0;
            }))
            throw std::runtime_error("the gacha did not open: " + rig.topName());
        rig.runFor(800);
    }

    std::shared_ptr<tav::GachaItemContainer> panel(int32_t id) const
    {
        for (const auto& p : screen->panels())
            if (p->getGachaID() == id)
                return p;
        return nullptr;
    }

    // A finger drags the row of machines by dx.
    void swipe(double dx)
    {
        UiRig::pointerDown(700, 300);
        rig.frames(2);
        for (int step = 1; step <= 6; ++step) {
            UiRig::pointerMove(700 + dx * step / 6, 300);
            rig.frames(1);
        }
        UiRig::pointerUp(700 + dx, 300);
        rig.runFor(800);
    }

    // The panel's play button, swiped into view, then its confirmation.
    std::shared_ptr<tav::GachaConfirmDialog> confirm(int32_t id)
    {
        // The machines right of the screen's edge come into view as the row is scrolled to them.
        if (panel(id)->globalX() + tav::GachaItemContainer::WIDTH > Zo::width) {
            screen->gachaItemGroup()->setItemsPosition(screen->gachaItemGroup()->getMaximumOffset());
            rig.runFor(300);
        }
        rig.tap(*panel(id)->playButton());
        std::shared_ptr<tav::GachaConfirmDialog> dialog;
        if (!rig.frameUntil([&] { return (dialog = top<tav::GachaConfirmDialog>()) != nullptr; }))
            throw std::runtime_error("no confirmation: " + rig.topName());
        rig.runFor(400);
        return dialog;
    }

    std::shared_ptr<tav::GachaResultDirect> waitForShow()
    {
        std::shared_ptr<tav::GachaResultDirect> show;
        if (!rig.frameUntil([&] { return (show = top<tav::GachaResultDirect>()) != nullptr; }, 20000))
            throw std::runtime_error("no result show: " + rig.topName());
        return show;
    }

    // The panel's button of the robo now shown, once it is there.
    std::shared_ptr<tav::ButtonBase> panelButton(const tav::GachaResultDirect& show)
    {
        std::shared_ptr<tav::ButtonBase> button;
        rig.frameUntil([&] {
            if (show.infoPanel())
                button = show.infoPanel()->nextButton();
            else if (show.evolutionPanel())
                button = show.evolutionPanel()->button();
            return button != nullptr;
        });
        rig.runFor(300);
        return button;
    }

    // The back button to the world map, then the world map's garage button; the garage once its
    // list has loaded (a notice standing over it is left there).
    std::shared_ptr<tav::GarageGameState> openGarage()
    {
        rig.tap(*screen->backButton());
        std::shared_ptr<tav::WorldGameState> world;
        if (!rig.frameUntil([&] {
                world = std::dynamic_pointer_cast<tav::WorldGameState>(Zo::state());
                return world && rig.loadingDialogs() == 0 && !tav::HttpConnector::main().isResponseWaiting();
            }))
            return nullptr;
        rig.runFor(500);
        rig.tap(*world->featureButton(tav::WorldGameState::GARAGE));
        std::shared_ptr<tav::GarageGameState> garage;
        rig.frameUntil([&] {
            for (const auto& state : Zo::states())
                if (auto found = std::dynamic_pointer_cast<tav::GarageGameState>(state))
                    garage = found;
            return garage != nullptr && rig.loadingDialogs() == 0;
        });
        return garage;
    }

    // Pumps the connection, the game clock standing still, until the request in flight is
    // answered: however late the stand-in answers in real time, the answer is in before the next
    // frame, as if it had come at once.
    bool awaitReply()
    {
        return rig.net.waitFor([] { return !tav::HttpConnector::main().isResponseWaiting(); });
    }

    size_t sent(int32_t packet)
    {
        std::set<int64_t> sequences;
        for (const auto& p : rig.packets(packet))
            sequences.insert(p["sequence"].get<int64_t>());
        return sequences.size();
    }

    WorldRig rig;
    std::shared_ptr<GachaState> screen;
};

} // namespace

TEST(GachaStateNet, AnElevenDrawIsShownRoboByRoboSummedUpAndCreditedOnce)
{
    Gacha g;
    auto& user = UserDataWrapper::wrapper;
    const int32_t metalBefore = user.getMetal();
    const int32_t moneyBefore = user.getMoney();
    const int32_t robosBefore = user.hasRoboNum();
    const auto heldBefore = g.rig.standinPlayer();
    ASSERT_TRUE(heldBefore);
    ASSERT_TRUE(g.panel(PREMIUM)) << "the first premium play is the discount";

    // A finger swipes the row of machines left; the premium machine is played where it then stands.
    const auto premium = g.panel(PREMIUM);
    const double startX = premium->globalX();
    g.swipe(-240);
    EXPECT_NE(premium->globalX(), startX) << "the row moved under the finger";

    auto dialog = g.confirm(PREMIUM);
    EXPECT_EQ(dialog->icon(), "magicstone");
    EXPECT_EQ(dialog->priceText(), "250");
    g.rig.tap(*dialog->runButton());

    // The capsule shows 100 ms after it is made, the playing background at the cover's full black.
    std::map<std::string, uint32_t> seen;
    std::shared_ptr<tav::GachaResultDirect> show;
    g.rig.frameUntil([&] {
        if (g.screen->capsule() && !seen.count("made"))
            seen["made"] = Zo::now;
        if (g.screen->capsule() && g.screen->capsule()->visible && !seen.count("capsule"))
            seen["capsule"] = Zo::now;
        if (g.screen->playingBg() && g.screen->playingBg()->visible && !seen.count("background"))
            seen["background"] = Zo::now;
        return (show = top<tav::GachaResultDirect>()) != nullptr;
    }, 20000);
    ASSERT_TRUE(show) << g.rig.topName();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_NEAR(double(seen["capsule"]) - seen["made"], 100, 20);
    EXPECT_NEAR(double(seen["background"]) - seen["made"], 600, 20);
    ASSERT_EQ(show->count(), 11);
    EXPECT_EQ(g.sent(ServletConstants::PACKET_PLAY_GACHA), 1u);

    // A tap on the flash before its white peak and one after it each leave exactly the next robo.
    for (int i = 0; i < 11; ++i) {
        auto button = g.panelButton(*show);
        ASSERT_TRUE(button) << i;
        EXPECT_EQ(show->shown(), i);
        EXPECT_EQ(show->counter()->countText()->text(), std::to_string(i + 1));
        g.rig.tap(*button);
        if (i == 10)
            break;
        g.rig.runFor(i == 0 ? 200 : i == 1 ? 800 : 0);
        if (i <= 1) {
            ASSERT_TRUE(show->flash()) << i;
            g.rig.tap(*show->flash());
            g.rig.frames(1);
            EXPECT_EQ(show->shown(), i + 1);
            EXPECT_EQ(show->infoPanel(), nullptr);
            EXPECT_EQ(show->evolutionPanel(), nullptr);
            EXPECT_TRUE(show->cutin());
            EXPECT_EQ(show->counter()->countText()->text(), std::to_string(i + 2));
        }
        ASSERT_TRUE(g.rig.frameUntil([&] { return show->shown() == i + 1; })) << i;
    }

    // The summary: eleven cards in two rows of six, then back to the screen.
    std::shared_ptr<tav::GachaResultDialog> summary;
    ASSERT_TRUE(g.rig.frameUntil([&] { return (summary = top<tav::GachaResultDialog>()) != nullptr; }, 10000))
        << g.rig.topName();
    g.rig.runFor(600);
    ASSERT_EQ(summary->cards().size(), 11u);
    EXPECT_EQ(summary->window()->width, tav::GachaResultDialog::gridOf(11).windowWidth);
    // The eleven's bonus item: come to rest, its panel leaves the price captions of the play
    // buttons below it readable.
    ASSERT_TRUE(summary->extraPanel());
    const auto& extra = *summary->extraPanel();
    EXPECT_LT(summary->window()->globalX() + summary->window()->width, extra.globalX()) << "the sixth column";
    EXPECT_LE(extra.globalX() + tav::GachaExtraPanel::WIDTH, Zo::width);
    int under = 0;
    for (const auto& machine : g.screen->panels()) {
        const auto& play = *machine->playButton();
        if (play.globalX() + play.width <= extra.globalX())
            continue;
        ++under;
        EXPECT_LE(extra.globalY() + tav::GachaExtraPanel::HEIGHT, play.globalY()) << machine->getGachaID();
    }
    EXPECT_GT(under, 0) << "the panel stands over the rightmost machine";
    int limitBreaks = 0;
    for (const char* mark : summary->marks())
        limitBreaks += mark && std::string(mark) == "ico_gacharesult_limitbreak" ? 1 : 0;
    g.rig.tap(*summary->closeButton());
    ASSERT_TRUE(g.rig.frameUntil([&] { return Zo::states().back() == g.screen; }, 10000)) << g.rig.topName();
    g.rig.runFor(1500);

    // Taken once, and what the server holds; the robos that did not break a limit joined the box.
    EXPECT_EQ(user.getMetal(), metalBefore - 250);
    const auto server = g.rig.standinPlayer();
    ASSERT_TRUE(server);
    EXPECT_EQ(server->freeMetal + server->chargeMetal, user.getMetal());
    EXPECT_EQ(user.getMoney(), moneyBefore + 1000) << "the bonus coins";
    EXPECT_EQ(server->money, user.getMoney());
    EXPECT_EQ(user.hasRoboNum(), robosBefore + 11 - limitBreaks);
    EXPECT_EQ(int32_t(server->roboMap.size()), user.hasRoboNum());
    EXPECT_EQ(user.getGachaPlayCount(PREMIUM), 1);
    // The discount is gone; the premium eleven stands in its place.
    EXPECT_EQ(g.panel(PREMIUM), nullptr);
    ASSERT_TRUE(g.panel(3));
    // The new machine was set up once its pictures came, over the draw's show: it still stands
    // under the show's layer, as the machines made with the screen do.
    ASSERT_TRUE(g.panel(3)->balloon() && g.panel(3)->decisionSprite());
    EXPECT_EQ(g.panel(3)->balloon()->drawingLayer, Zo::DRAWINGLAYER_BACK);
    EXPECT_EQ(g.panel(3)->decisionSprite()->drawingLayer, Zo::DRAWINGLAYER_BACK);
    EXPECT_EQ(g.screen->playingBg(), nullptr);

    // Back on the world map and into the garage: every robo the draw added, or whose grade a limit
    // break raised, has its card in the list with the grade the stand-in holds.
    const auto before = gradesOf(*heldBefore);
    std::map<int32_t, int32_t> drawn;
    for (const auto& [key, grade] : gradesOf(*server))
        if (!before.count(key) || before.at(key) != grade)
            drawn[key] = grade;
    EXPECT_FALSE(drawn.empty());
    const auto garage = g.openGarage();
    ASSERT_TRUE(garage) << g.rig.topName();
    std::map<int32_t, int32_t> listed;
    for (const auto& card : garage->getCardListContainer()->sortedCardSprites())
        listed[card->robodata->uniqueKey()] = card->robodata->getEvolution();
    for (const auto& [key, grade] : drawn) {
        ASSERT_TRUE(user.hasRobo(key)) << key;
        EXPECT_EQ(user.getRobo(key)->evolutionGrade, grade) << key;
        ASSERT_TRUE(listed.count(key)) << key;
        EXPECT_EQ(listed[key], grade) << key;
    }
    EXPECT_EQ(int32_t(listed.size()), user.hasRoboNum());
}

TEST(GachaStateNet, ACoinGachaConfirmsWithCoinsAndATicketDrawEndsTheTutorial)
{
    Gacha g;
    auto dialog = g.confirm(COINS);
    EXPECT_EQ(g.panel(COINS)->playButton()->icon(), "money") << "the price on the panel is in coins too";
    EXPECT_EQ(dialog->icon(), "money");
    EXPECT_EQ(dialog->useText(), tav::GameSetting::getUIText("confirm.use.money"));
    EXPECT_NE(dialog->hasText().find("20,000"), std::string::npos) << dialog->hasText();
    g.rig.tap(*dialog->cancelButton());
    g.rig.runFor(600);
    EXPECT_EQ(g.sent(ServletConstants::PACKET_PLAY_GACHA), 0u);

    ASSERT_TRUE(tav::DataStorage::getLocalData()->tutorialMode);
    dialog = g.confirm(SPECIAL_TICKET);
    EXPECT_EQ(dialog->icon(), "gachaticket_2");
    g.rig.tap(*dialog->runButton());
    auto show = g.waitForShow();
    g.rig.tap(*g.panelButton(*show));
    // One robo and nothing more (the bonus comes with the eleven, whose prize its panel names): the
    // show ends on the machines without a summary.
    ASSERT_TRUE(g.rig.frameUntil([&] { return Zo::states().back() == g.screen; }, 10000)) << g.rig.topName();
    g.rig.runFor(800);
    EXPECT_EQ(Zo::states().back(), g.screen) << g.rig.topName();
    EXPECT_FALSE(tav::DataStorage::getLocalData()->tutorialMode);
    EXPECT_EQ(UserDataWrapper::wrapper.getGachaTicket(2), 0);
    EXPECT_EQ(UserDataWrapper::wrapper.getMoney(), 20000);
    EXPECT_EQ(g.rig.standinPlayer()->money, 20000);
}

TEST(GachaStateNet, ARedrawLoopChargesNothingUntilTheResultIsKept)
{
    Gacha g;
    auto& user = UserDataWrapper::wrapper;
    const int32_t metalBefore = user.getMetal();
    const int32_t robosBefore = user.hasRoboNum();
    g.rig.tap(*g.confirm(REDRAW)->runButton());
    for (int round = 0; round < 3; ++round) {
        auto show = g.waitForShow();
        g.rig.tap(*g.panelButton(*show));
        // Draw again twice, then keep; each answer is in before the game goes on, so that what
        // is held after it is the answer's, however late the stand-in gives it in real time.
        g.rig.answerMessage(round < 2 ? 0 : 1);
        ASSERT_TRUE(g.awaitReply()) << round;
        g.rig.runFor(300);
        if (round < 2) {
            EXPECT_EQ(user.getMetal(), metalBefore) << round;
            EXPECT_EQ(user.getGachaPlayCount(REDRAW), 0) << round;
        }
    }
    ASSERT_TRUE(g.rig.frameUntil([&] { return Zo::states().back() == g.screen; }, 10000)) << g.rig.topName();
    g.rig.runFor(1500);
    EXPECT_EQ(g.sent(ServletConstants::PACKET_PLAY_GACHA_REDRAW), 2u);
    EXPECT_EQ(g.sent(ServletConstants::PACKET_PLAY_GACHA_DECIDE), 1u);
    EXPECT_EQ(user.getMetal(), metalBefore - 100);
    EXPECT_EQ(user.getGachaPlayCount(REDRAW), 1);
    const auto server = g.rig.standinPlayer();
    EXPECT_EQ(server->freeMetal + server->chargeMetal, user.getMetal());
    EXPECT_EQ(int32_t(server->roboMap.size()), user.hasRoboNum());
    EXPECT_LE(user.hasRoboNum(), robosBefore + 1);
}

TEST(GachaStateNet, ShortOfThePriceOrOfRoomTheDialogComesBeforeAnyPacket)
{
    Gacha g(playerWith(100, 500, {0, 0, 0}));
    g.rig.fakeSeat<tav::LessMoneyArguments>("LessMoneyDialog");
    g.rig.tap(*g.confirm(PREMIUM)->runButton());
    const auto premium = g.rig.answerSeat<tav::LessMoneyArguments>("LessMoneyDialog");
    EXPECT_EQ(premium.type, tav::LessMoneyArguments::TYPE_METAL);
    EXPECT_EQ(premium.messageKey, "less.metal.desc.gacha");
    g.rig.runFor(300);
    g.rig.tap(*g.confirm(COINS)->runButton());
    const auto coins = g.rig.answerSeat<tav::LessMoneyArguments>("LessMoneyDialog", 2);
    EXPECT_EQ(coins.type, tav::LessMoneyArguments::TYPE_MONEY);
    EXPECT_EQ(g.sent(ServletConstants::PACKET_PLAY_GACHA), 0u);
}

TEST(GachaStateNet, ARefusedOrUndecodableDrawCreditsNothingAndEndsInTheConnectionsDialog)
{
    struct Case {
        const char* name;
        json fault;
    };
    const Case cases[] = {
        {"refused", {{"action", "code"}, {"code", -8}, {"message", "refused"}}},
        {"bytes that are no reply", {{"action", "body"}, {"hex", "0badf00d0badf00d"}}},
        {"a reply cut short", {{"action", "truncate"}, {"bytes", 12}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json fault = c.fault;
        fault["servlet"] = "main";
        fault["packet"] = ServletConstants::PACKET_PLAY_GACHA;
        Gacha g(playerWith(3000, 20000, {0, 0, 1}), json::array({fault}));
        auto& user = UserDataWrapper::wrapper;
        const int32_t metal = user.getMetal();
        const int32_t robos = user.hasRoboNum();
        g.rig.tap(*g.confirm(PREMIUM)->runButton());
        ASSERT_TRUE(g.rig.frameUntil([&] { return g.rig.net.dialog->showing().has_value(); }, 20000)) << g.rig.topName();
        g.rig.runFor(1000);
        EXPECT_EQ(user.getMetal(), metal);
        EXPECT_EQ(user.hasRoboNum(), robos);
        EXPECT_EQ(user.getGachaPlayCount(PREMIUM), 0);
        EXPECT_EQ(top<tav::GachaResultDirect>(), nullptr);
    }
}

// The first answer comes late, so the connection sends the draw again meanwhile: the resend gets
// the same draw, which is shown and credited once, as the stand-in took it once.
TEST(GachaStateNet, ADrawSentAgainWhileItsAnswerIsLateIsCreditedOnce)
{
    Gacha g(playerWith(3000, 20000, {0, 0, 1}),
            json::array({{{"servlet", "main"}, {"packet", ServletConstants::PACKET_PLAY_GACHA}, {"action", "delay"},
                          {"ms", 2500}, {"times", 1}}}));
    auto& user = UserDataWrapper::wrapper;
    const int32_t metal = user.getMetal();
    g.rig.tap(*g.confirm(PREMIUM)->runButton());
    const auto show = g.waitForShow();
    g.rig.net.settle(3000);
    bool resent = false;
    for (const auto& request : g.rig.net.standin().requests("main"))
        resent = resent || (request["packet"]["type"] == ServletConstants::PACKET_PLAY_GACHA && request.value("resend", false));
    EXPECT_TRUE(resent) << "the draw went out again while its first answer was late";
    EXPECT_EQ(g.sent(ServletConstants::PACKET_PLAY_GACHA), 1u);
    EXPECT_EQ(show->count(), 11);
    EXPECT_EQ(user.getMetal(), metal - 250);
    const auto server = g.rig.standinPlayer();
    ASSERT_TRUE(server);
    EXPECT_EQ(server->freeMetal + server->chargeMetal, user.getMetal());
    EXPECT_EQ(int32_t(server->roboMap.size()), user.hasRoboNum());
    for (const auto& [key, grade] : gradesOf(*server)) {
        ASSERT_TRUE(user.hasRobo(key)) << key;
        EXPECT_EQ(user.getRobo(key)->evolutionGrade, grade) << key;
    }
}

TEST(GachaStateNet, TheRetryDialogOfALateRedrawAnswersTheFinger)
{
    Gacha g(playerWith(3000, 20000, {0, 0, 1}),
            json::array({{{"servlet", "main"}, {"packet", ServletConstants::PACKET_PLAY_GACHA_REDRAW}, {"action", "noAnswer"},
                          {"ms", 3000}, {"times", 2}}}));
    g.rig.tap(*g.confirm(REDRAW)->runButton());
    auto show = g.waitForShow();
    g.rig.tap(*g.panelButton(*show));
    g.rig.answerMessage(0);
    // The redraw goes unanswered: the connection's retry dialog comes up with nothing holding the
    // touches away from it.
    ASSERT_TRUE(g.rig.frameUntil([&] {
        g.rig.step(200);
        return g.rig.net.dialog->showing().has_value();
    }, 20000)) << g.rig.topName();
    EXPECT_FALSE(Zo::isMouseDownDisabled());
    g.rig.net.dialog->press(0);
    auto again = g.waitForShow();
    EXPECT_NE(again, show);
    EXPECT_EQ(UserDataWrapper::wrapper.getGachaPlayCount(REDRAW), 0);
}

TEST(GachaStateNet, AMachinesPicturesTakeTurnsWhileItsCountDownRunsOnTheClock)
{
    Gacha g;
    const auto redraw = g.panel(REDRAW);
    const auto coins = g.panel(SPECIAL_TICKET);
    ASSERT_TRUE(redraw && coins);
    // The row scrolled to its end, where both machines stand in view: panels outside the row's
    // rectangle are not updated.
    g.screen->gachaItemGroup()->setItemsPosition(g.screen->gachaItemGroup()->getMaximumOffset());
    g.rig.runFor(600);
    ASSERT_LE(coins->globalX() + 10, Zo::width);
    ASSERT_GE(coins->globalX(), 0);
    const auto& gacha = *redraw->gachaData();
    ASSERT_EQ(gacha.getPictureIdLength(), 3);
    EXPECT_EQ(redraw->shownPictureId(), gacha.getPictureId(0));
    EXPECT_TRUE(redraw->reloadButton()->exists);
    // One picture: no next-picture button, and the picture stays.
    ASSERT_EQ(coins->gachaData()->getPictureIdLength(), 1);
    EXPECT_FALSE(coins->reloadButton()->exists);
    const int32_t coinPicture = coins->shownPictureId();

    // The pictures cycle in list order, each staying 5000 ms after its cross-fade ended. The
    // count-down shows the redraw window's rest at every frame; a gacha without a rest shows "--".
    std::vector<std::pair<uint32_t, int32_t>> changes{{Zo::now, redraw->shownPictureId()}};
    for (uint32_t start = Zo::now; Zo::now - start < 17000;) {
        g.rig.step();
        if (redraw->shownPictureId() != changes.back().second)
            changes.emplace_back(Zo::now, redraw->shownPictureId());
        const auto panel = redraw->timeCountPanel();
        ASSERT_TRUE(panel->counting());
        ASSERT_EQ(panel->shown(), tav::GachaTimeCountPanel::format(tav::GachaTimeCountPanel::shownRest(gacha) / 1000));
        ASSERT_FALSE(coins->timeCountPanel()->counting());
        ASSERT_EQ(coins->timeCountPanel()->shown(), (std::array<std::string, 3>{"--", "--", "--"}));
        ASSERT_EQ(coins->shownPictureId(), coinPicture);
    }
    EXPECT_EQ(redraw->timeCountPanel()->shown()[0], "23") << "a day's window, 17 s in";
    ASSERT_EQ(changes.size(), 4u);
    for (size_t i = 1; i < changes.size(); ++i) {
        EXPECT_EQ(changes[i].second, gacha.getPictureId(int32_t(i % 3))) << i;
        if (i >= 2) {
            const uint32_t gap = changes[i].first - changes[i - 1].first;
            EXPECT_GE(gap, uint32_t(tav::GachaItemContainer::CHANGE_PICTURE_TIME + tav::GachaItemContainer::CROSS_FADE_MS)) << i;
            EXPECT_LE(gap, uint32_t(tav::GachaItemContainer::CHANGE_PICTURE_TIME + tav::GachaItemContainer::CROSS_FADE_MS + 100)) << i;
        }
    }

    // The next-picture button during a cross-fade does nothing; once it is over it moves on at
    // once, and the 5000 ms start again from that change.
    ASSERT_TRUE(g.rig.frameUntil([&] { return redraw->changingPicture(); }, 10000));
    const int32_t counted = redraw->pictureCount();
    g.rig.tap(*redraw->reloadButton());
    g.rig.frameUntil([&] { return !redraw->changingPicture(); });
    EXPECT_EQ(redraw->pictureCount(), counted + 1);
    const int32_t before = redraw->shownPictureId();
    const uint32_t pressed = Zo::now;
    g.rig.tap(*redraw->reloadButton());
    ASSERT_TRUE(g.rig.frameUntil([&] { return redraw->shownPictureId() != before; }));
    EXPECT_LE(Zo::now - pressed, 1000u);
    EXPECT_EQ(redraw->nextChangePictureTime(), Zo::now + tav::GachaItemContainer::CHANGE_PICTURE_TIME);
}

TEST(GachaStateNet, AMachinesLineupOpensByFingerShowsItsRobosAndClosesBackToTheMachines)
{
    constexpr int32_t BEGINNER = 1;
    Gacha g;
    const auto machine = g.panel(BEGINNER);
    ASSERT_TRUE(machine && machine->listButton());
    const auto& button = *machine->listButton()->button();
    // The question mark stands on its own machine, clear of the play button and of the next one.
    EXPECT_GE(button.globalX(), machine->globalX());
    EXPECT_LE(machine->listButton()->globalX() + tav::GachaLineupButton::WIDTH, machine->globalX() + tav::GachaItemContainer::WIDTH - 15)
        << "inside the panel's rim";
    EXPECT_GE(button.globalX(), machine->playButton()->globalX() + machine->playButton()->width);
    std::vector<int32_t> listed;
    for (const auto& entry : *machine->gachaData()->gachaLineupList())
        if (entry->item && entry->item->kind == tav::ItemParam::KIND_ROBO)
            listed.push_back(entry->item->id);
    const size_t sentBefore = g.rig.packets().size();

    // A quick tap and a press held for a while all open it (the swipe list of machines under the
    // button must not keep a held press for itself); the close button and a tap beside the panel
    // both close it.
    struct Case {
        const char* name;
        bool held;
        // 0: the rig's two-frame hold.
        uint32_t holdMs;
        bool closeByCurtain;
    };
    for (const Case& c : {Case{"tapped, closed by its button", false, 0, false}, Case{"held two frames", true, 0, true},
                          Case{"held as the scripted play holds, closed beside it", true, 96, true},
                          Case{"held long", true, 600, false}}) {
        SCOPED_TRACE(c.name);
        if (c.held && c.holdMs == 0) {
            g.rig.hold(button);
        } else if (c.held) {
            const double x = button.globalX() + button.width / 2, y = button.globalY() + button.height / 2;
            UiRig::pointerDown(x, y);
            g.rig.runFor(c.holdMs);
            UiRig::pointerUp(x, y);
            g.rig.frame();
        } else
            g.rig.tap(button);
        std::shared_ptr<tav::GachaLineupPanel> lineup;
        ASSERT_TRUE(g.rig.frameUntil([&] { return (lineup = top<tav::GachaLineupPanel>()) != nullptr; }, 2000)) << g.rig.topName();
        g.rig.runFor(800);
        ASSERT_TRUE(lineup->isLoaded());
        std::vector<int32_t> shown;
        for (const auto& card : lineup->list()->cards())
            shown.push_back(card->robo()->id);
        EXPECT_EQ(shown, listed) << "the machine's robos in its order";
        if (c.closeByCurtain) {
            UiRig::pointerDown(40, 320);
            g.rig.frame();
            UiRig::pointerUp(40, 320);
            g.rig.frame();
        } else
            g.rig.tap(*lineup->closeButton());
        g.rig.runFor(400);
        EXPECT_EQ(top<GachaState>(), g.screen) << g.rig.topName();
    }
    EXPECT_EQ(g.rig.packets().size(), sentBefore) << "the line-up is the settings', asked of no one";
}

TEST(GachaStateNet, TheNoticeFoundOnEntryWhereverItStandsIsSettledByTheFirstDraw)
{
    json player = playerWith(3000, 20000, {0, 0, 1});
    std::vector<int> flags(tav::NoticeFlagData::NOTICEFLAGS_LENGTH, 0);
    flags[4] = tav::NoticeFlagData::TYPE_GACHA << 4 | tav::NoticeFlagData::FLAG_SET;
    player["noticeFlagData"]["noticeFlags"] = flags;
    Gacha g(player);
    EXPECT_EQ(g.screen->notice(), 4);
    std::shared_ptr<tav::NoticeDialog> notice;
    ASSERT_TRUE(g.rig.frameUntil([&] { return (notice = top<tav::NoticeDialog>()) != nullptr; })) << g.rig.topName();
    g.rig.runFor(tav::NoticeDialog::CLOSE_LOCK_MS + 200);
    UiRig::pointerDown(568, 320);
    g.rig.frames(2);
    UiRig::pointerUp(568, 320);
    ASSERT_TRUE(g.rig.frameUntil([&] { return Zo::states().back() == g.screen; })) << g.rig.topName();
    g.rig.runFor(300);

    g.rig.tap(*g.confirm(COINS)->runButton());
    auto show = g.waitForShow();
    g.rig.frameUntil([&] { return g.sent(ServletConstants::PACKET_NOTICE_SET) > 0; });
    const auto sent = g.rig.packets(ServletConstants::PACKET_NOTICE_SET);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0]["ints"], (std::vector<int32_t>{4, 2}));
    EXPECT_EQ(g.sent(ServletConstants::PACKET_NOTICE_SET), 1u);
    EXPECT_EQ(g.screen->notice(), -1);
    EXPECT_EQ(UserDataWrapper::wrapper.checkNotice(tav::NoticeFlagData::TYPE_GACHA), -1);
}

TEST(GachaStateNet, ADrawChargingMoreThanTheModelHoldsIsShownAndTakesWhatIsHeld)
{
    // The server holds its answer a while, so the model can drift below the price meanwhile.
    Gacha g(playerWith(3000, 20000, {0, 0, 1}),
            json::array({{{"servlet", "main"}, {"packet", ServletConstants::PACKET_PLAY_GACHA}, {"action", "delay"},
                          {"ms", 1500}}}));
    auto& user = UserDataWrapper::wrapper;
    g.rig.tap(*g.confirm(PREMIUM)->runButton());
    ASSERT_TRUE(g.rig.frameUntil([&] { return g.sent(ServletConstants::PACKET_PLAY_GACHA) == 1; }));
    user.consumeMetal(user.getMetal() - 100);
    ASSERT_EQ(user.getMetal(), 100);
    auto show = g.waitForShow();
    EXPECT_FALSE(g.rig.net.dialog->showing().has_value()) << "no connection dialog";
    EXPECT_EQ(user.getMetal(), 0);
    EXPECT_EQ(show->count(), 11) << "the draw's result is shown";
}
