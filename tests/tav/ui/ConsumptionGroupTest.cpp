/*
 * Checks the row of balance panels along the canvas's right edge: where the panels stand, what
 * their numbers read, what a tap on them opens and when the row counts as loaded. The fixture
 * starts a screen, fills in a player's balances and registers a probe state under the shop's key,
 * so that opening a shop leaves its kind and callback in a shared record. Tests build a row
 * through one helper, which adds it to the screen before setup, then drive touches and frames
 * through the rig and read the panels back. Balances and settings are put in place before the row
 * is built.
 */
#include "platform/app/CanvasSize.h"
#include "support/UiRig.h"

#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ConsumptionGroup.h"
#include "tav/ui/TextLine.h"

#include "tav/common/ZoUtil.h"
#include "tav/data/arguments/MetalShopArguments.h"

#include "zokr/Zo.h"
#include "zokr/ZoStateFactory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

using strelltest::UiRig;
using tav::ConsumptionGroup;
using tav::MoneyPanel;

namespace {

// The shop's seat: a probe state that keeps the kind and the callback it was opened with.
struct FakeShops {
    std::vector<int> kinds;
    std::function<void()> last;
};

struct ConsumptionGroupTest : ::testing::Test {
    void SetUp() override
    {
        rig.startScreen();
        tav::CommonUIDesc::init();
        // The factory captures this, so it may run only while the fixture object lives. gtest
        // makes a new fixture for each test, and SetUp registers the factory again with the new
        // pointer.
        zokr::ZoStateFactory::registerStateTaking<tav::MetalShopArguments>(
            ConsumptionGroup::METAL_SHOP_DIALOG, [this](const tav::MetalShopArguments& shop) {
                shops->kinds.push_back(shop.kind);
                shops->last = shop.callback;
                return std::make_shared<strelltest::ProbeState>("shop", rig.trace);
            });
        auto& player = rig.player();
        // The metal panel shows both metal amounts as one sum, so 300 + 200 reads "500". The
        // tickets are told apart by index: 3 belongs to ticketPanel, 4 to freeTicketPanel and 5 to
        // specialTicketPanel.
        player.money = 1234567;
        player.freeMetal = 300;
        player.chargeMetal = 200;
        player.gachaTicket = std::vector<int32_t>{3, 4, 5};
        player.stamina->currentValue = 5;
        player.stamina->maxChargeableValue = 10;
        player.stamina->nextChargeTimeRest = -1;
    }
    // Returns a row that has been added, set up and given one frame, so its panels can be measured
    // at once. Flags decide which panels exist; the callback is handed on to setup and may be left
    // empty.
    std::shared_ptr<ConsumptionGroup> row(int flags, std::function<void()> callback = {})
    {
        auto group = std::make_shared<ConsumptionGroup>(flags);
        rig.screen->add(group);
        group->setup(std::move(callback));
        rig.frame();
        return group;
    }
    // Gap between an entity's right edge and the canvas's right edge. It takes x as it stands,
    // without adding a parent's offset, so it holds for entities whose parents sit at x 0.
    static double fromRight(const zokr::ZoEntity& e) { return plat::CanvasSize::width - (e.x + e.width); }
    UiRig rig;
    std::shared_ptr<FakeShops> shops = std::make_shared<FakeShops>();
};

TEST_F(ConsumptionGroupTest, TheRowLaysItsPanelsOutLeftwardsFromTheCanvasEdge)
{
    const int flags = ConsumptionGroup::FLAG_METAL | ConsumptionGroup::FLAG_CASH | ConsumptionGroup::FLAG_STAMINA
        | ConsumptionGroup::FLAG_MENU;
    auto group = row(flags);
    ASSERT_TRUE(group->menuButton && group->metalPanel && group->cashPanel && group->staminaPanel);
    // From the edge inwards the order is menu, metal, cash, stamina. Their right edges stand 72,
    // 129 and 224 px apart, which gives 8, 80, 209 and 433.
    EXPECT_DOUBLE_EQ(fromRight(*group->menuButton), 8);
    EXPECT_DOUBLE_EQ(fromRight(*group->metalPanel), 80);
    EXPECT_DOUBLE_EQ(fromRight(*group->cashPanel), 209);
    EXPECT_DOUBLE_EQ(fromRight(*group->staminaPanel), 433);
    EXPECT_DOUBLE_EQ(group->menuButton->y, 6);
    EXPECT_DOUBLE_EQ(group->cashPanel->y, 4);
    EXPECT_EQ(group->cashPanel->numberText()->text(), "1,234,567");
    EXPECT_EQ(group->metalPanel->valueText()->text(), "500");
    // A panel whose flag is not set is a null pointer, so callers have to test it before use.
    EXPECT_FALSE(group->ticketPanel);
}

TEST_F(ConsumptionGroupTest, EveryBalanceUpToTheLargestStaysBetweenItsIconAndItsFieldsEnd)
{
    const double coinIcon = tav::CommonUIDesc::builtIn("money")->bitmap.width();
    // Whether the premium currency and the coins keep the counters' 24 px at that balance: the
    // sample's premium currency runs to four digits and its coins to seven; the caps of both are
    // 999,999,999, which is set smaller.
    struct Case {
        int32_t amount;
        const char* shown;
        bool metalFullSize;
        bool coinsFullSize;
    };
    // The same amount goes to both panels, but the metal field is the tighter one: 21,000 still
    // fits the coins at 24 px and no longer fits the metal. A false flag leaves the size
    // unchecked; the bounds on both ends of the text are tested for each amount regardless.
    for (const Case c : {Case{0, "0", true, true}, Case{3248, "3,248", true, true}, Case{21000, "21,000", false, true},
                         Case{1234567, "1,234,567", false, true}, Case{999999999, "999,999,999", false, false}}) {
        auto& player = rig.player();
        player.money = c.amount;
        player.freeMetal = c.amount;
        // With the charged part at zero the sum shown by the metal panel equals the case's amount,
        // so one expected string serves both panels.
        player.chargeMetal = 0;
        auto group = row(ConsumptionGroup::FLAG_METAL | ConsumptionGroup::FLAG_CASH);
        const auto& metal = *group->metalPanel->valueText();
        const auto& coins = *group->cashPanel->numberText();
        ASSERT_EQ(metal.text(), c.shown);
        ASSERT_EQ(coins.text(), c.shown);
        // The bounds are those of the laid-out line of text, not of the text field, which may
        // reach further than its digits.
        const auto metalLine = tav::TextLine::of(metal);
        // The gem at the picture's left end reaches x 34.
        EXPECT_GE(metalLine.left, 38) << c.shown << ": clear of the gem";
        EXPECT_LE(metalLine.right, tav::MetalButton::WIDTH - 8) << c.shown;
        const auto coinLine = tav::TextLine::of(coins);
        EXPECT_GE(coinLine.left, coinIcon) << c.shown << ": clear of the coin";
        EXPECT_LE(coinLine.right, group->cashPanel->width - 36) << c.shown << ": clear of the plus button";
        if (c.metalFullSize) {
            EXPECT_EQ(metal.format().size, 24) << c.shown;
        }
        if (c.coinsFullSize) {
            EXPECT_EQ(coins.format().size, 24) << c.shown;
        }
        // Takes this case's row away before the next one is built in the same place.
        group->dispose();
    }
}

TEST_F(ConsumptionGroupTest, TicketPanelsLeaveAGapAndTheSpecialOneNeedsItsRule)
{
    const int flags = ConsumptionGroup::FLAG_TICKET | ConsumptionGroup::FLAG_TICKET_FREE
        | ConsumptionGroup::FLAG_TICKET_SPECIAL;
    struct Case {
        bool rule;
        // The -1 is not compared with anything: without the rule the special panel does not exist.
        double special;
        double gold;
        double silver;
    };
    for (const auto& c : std::vector<Case>{{false, -1, 18, 164}, {true, 18, 164, 310}}) {
        // The rule is set before the row is built, since it decides whether the special panel is
        // made at all. When it is, it takes the outermost place at 18 and pushes the other two
        // inwards by one step of 146 px: gold from 18 to 164, silver from 164 to 310.
        rig.settings().rule->showSpecialGachaTicketEnabled = c.rule;
        auto group = row(flags);
        EXPECT_EQ(bool(group->specialTicketPanel), c.rule);
        if (c.rule) {
            EXPECT_DOUBLE_EQ(fromRight(*group->specialTicketPanel), c.special);
            EXPECT_EQ(group->specialTicketPanel->numberText()->text(), "5");
        }
        EXPECT_DOUBLE_EQ(fromRight(*group->ticketPanel), c.gold) << c.rule;
        EXPECT_DOUBLE_EQ(fromRight(*group->freeTicketPanel), c.silver) << c.rule;
        EXPECT_EQ(group->ticketPanel->numberText()->text(), "3");
        EXPECT_EQ(group->freeTicketPanel->numberText()->text(), "4");
        EXPECT_TRUE(group->ticketPanel->helpButton()) << "tickets explain themselves, they sell nothing";
        EXPECT_FALSE(group->ticketPanel->plusButton());
    }
}

TEST_F(ConsumptionGroupTest, EachCounterOpensItsShopAndTheRowShowsWhatItBought)
{
    int reports = 0;
    auto group = row(ConsumptionGroup::FLAG_METAL | ConsumptionGroup::FLAG_CASH | ConsumptionGroup::FLAG_STAMINA,
                     [&] { ++reports; });
    // An ASSERT that fails in here returns from the lambda alone, so the test body carries on
    // after it.
    const auto closeShop = [&] {
        ASSERT_NE(zokr::Zo::state(), rig.screen) << "the shop opened over the screen";
        tav::ZoUtil::popState();
        rig.runFor(1000);
        ASSERT_EQ(zokr::Zo::state(), rig.screen);
    };
    rig.tap(*group->cashPanel->plusButton());
    rig.runFor(160);
    closeShop();
    rig.tap(*group->metalPanel);
    rig.runFor(160);
    closeShop();
    // A tap on the panel beside its plus button presses the plus button.
    UiRig::pointerDown(group->staminaPanel->x + 30, group->staminaPanel->y + 20);
    // The pointer stays down for two frames because the press shows on the button only after the
    // frame that saw the finger arrive.
    rig.frames(2);
    EXPECT_TRUE(group->staminaPanel->plusButton()->mousePressed);
    UiRig::pointerUp(group->staminaPanel->x + 30, group->staminaPanel->y + 20);
    rig.frame();
    rig.runFor(160);
    // One entry per opened shop, in tap order: cash is kind 2, metal 3 and stamina 1.
    EXPECT_EQ(shops->kinds, (std::vector<int>{2, 3, 1}));

    // The stamina shop has not been closed, and its callback is the one kept last. Calling it
    // changes the cash text, so a purchase refreshes the whole row and not just the panel that was
    // tapped. The two shops closed earlier never ran their callbacks, which is why the row's own
    // callback counts a single report.
    rig.player().money = 42;
    ASSERT_TRUE(shops->last);
    shops->last();
    EXPECT_EQ(group->cashPanel->numberText()->text(), "42") << "refreshed while the shop is still open";
    EXPECT_EQ(reports, 1);
}

TEST_F(ConsumptionGroupTest, TheMenuButtonOpensTheMenuThroughTheRegistry)
{
    // The factory hands out this one object rather than a new state, so the final check can
    // compare pointers.
    auto menu = std::make_shared<strelltest::ProbeState>("menu", rig.trace);
    zokr::ZoStateFactory::registerState(ConsumptionGroup::MENU_DIALOG, [menu] { return menu; });
    auto group = row(ConsumptionGroup::FLAG_MENU);
    rig.tap(*group->menuButton);
    rig.runFor(200);
    EXPECT_EQ(zokr::Zo::state(), menu);
}

TEST_F(ConsumptionGroupTest, TheRowIsLoadedOnceItsPicturesAre)
{
    // Requests made from here on stay unanswered until release(), which makes the unloaded phase
    // visible. The row is neither added to a screen nor set up, so loading depends on construction
    // alone.
    rig.assets->hold = true;
    auto group = std::make_shared<ConsumptionGroup>(ConsumptionGroup::FLAG_METAL);
    EXPECT_FALSE(group->isLoaded());
    rig.assets->release();
    EXPECT_TRUE(group->isLoaded());
    EXPECT_EQ(std::count(rig.assets->requests.begin(), rig.assets->requests.end(), "locale/btn_jem"), 1);
    // The ticket picture is expected too, though the row has only FLAG_METAL.
    EXPECT_EQ(std::count(rig.assets->requests.begin(), rig.assets->requests.end(), "ui/gachaticket_2"), 1);
}

TEST_F(ConsumptionGroupTest, APanelWithoutACallbackIsNarrowerAndIgnoresTouches)
{
    // The second argument is the distance from the canvas's right edge. Without a callback there
    // is no plus button, and the panel is 24 px narrower: 196 instead of 220.
    auto panel = std::make_shared<MoneyPanel>(MoneyPanel::TYPE_CASH, 100);
    rig.screen->add(panel);
    panel->setValue(7);
    rig.frame();
    EXPECT_DOUBLE_EQ(panel->width, 220 - 24);
    EXPECT_DOUBLE_EQ(fromRight(*panel), 100);
    EXPECT_FALSE(panel->plusButton());
    rig.tap(*panel);
    rig.runFor(160);
    EXPECT_TRUE(shops->kinds.empty());
    // A type outside the known ones is refused in the constructor, so no half-built panel comes
    // out of it.
    EXPECT_THROW(MoneyPanel(5), std::invalid_argument);
}

} // namespace
