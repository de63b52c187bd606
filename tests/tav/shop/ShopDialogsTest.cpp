// The shortage dialog, the premium-currency shop's rows and its purchase confirmation on the UI
// rig: what each type, kind, platform and edition shows, where the answers sit and what they say.
#include "support/UiRig.h"

#include "tav/data/GameSetting.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/MetalShopItemDef.h"
#include "tav/shop/LessMoneyDialog.h"
#include "tav/shop/MetalInfoDialog.h"
#include "tav/shop/MetalShopConfirmDialog.h"
#include "tav/shop/MetalShopGroup.h"
#include "tav/shop/MetalShopListItem.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/MoneyButton.h"
#include "tav/ui/PictureButton.h"

#include "platform/app/AppEvent.h"
#include "zokr/Zo.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

using strelltest::UiRig;
using tav::LessMoneyDialog;
using tav::MetalShopConfirmDialog;
using tav::MetalShopGroup;
using tav::MetalShopItemDef;
using tav::MoneyButton;
using zokr::Zo;

namespace {

// The product id is needed just for store packs, where it is the key into the map of store prices.
std::shared_ptr<MetalShopItemDef> pack(int32_t value, int32_t price, std::string product = "")
{
    auto item = std::make_shared<MetalShopItemDef>();
    item->value = value;
    item->price = price;
    item->product_id = std::move(product);
    return item;
}

struct ShopDialogsTest : ::testing::Test {
    void SetUp() override
    {
        rig.startScreen();
        tav::CommonUIDesc::init();
        // Free and paid currency add up: 1200 and 34 give the "Held: 1,234" of the confirmation.
        rig.player().freeMetal = 1200;
        rig.player().chargeMetal = 34;
        text("confirm.has.metal", "Held: %1");
        text("option.menu.metal.free", "Free %1");
        text("option.menu.metal.charge", "Paid %1");
    }
    // Sets one entry of the UI dictionary. Keys left unset come out as a question mark and the
    // key, which the expectations below rely on.
    void text(const std::string& key, const std::string& value) { rig.settings().dict->uitext.set(key, value); }
    // The platform is static and would carry over into the next test.
    void TearDown() override { Zo::platform = Zo::PLATFORM_UNKNOWN; }
    // Runs a frame before the push so that the dialog has loaded, then 400 ms so that it is ready
    // for input when the test gets it back.
    template <class D> std::shared_ptr<D> open(std::shared_ptr<D> dialog)
    {
        rig.frame();
        EXPECT_TRUE(dialog->isLoaded());
        Zo::pushState(dialog);
        rig.runFor(400);
        return dialog;
    }
    std::shared_ptr<LessMoneyDialog> shortage(int32_t type)
    {
        // The answers go to the fixture's list, so a test can check both what was answered and how
        // often.
        return open(std::make_shared<LessMoneyDialog>(
            tav::LessMoneyArguments{type, "less.metal.desc.boost", [this](int choice) { answers.push_back(choice); }}));
    }
    // Sends the press and the release, a full stroke of the key.
    static void backKey()
    {
        Zo::handleEvent(plat::AppEvent::key(plat::AppEventType::KeyDown, plat::AppEvent::KEY_BACK));
        Zo::handleEvent(plat::AppEvent::key(plat::AppEventType::KeyUp, plat::AppEvent::KEY_BACK));
    }
    UiRig rig;
    std::vector<int> answers;
};

} // namespace

TEST_F(ShopDialogsTest, EachShortageTypeHasItsTitleAndShopCaption)
{
    struct Case {
        int32_t type;
        const char* title;
        const char* caption;
    };
    const Case cases[] = {
        {LessMoneyDialog::TYPE_MONEY, "less.money.title", "txt_charge"},
        {LessMoneyDialog::TYPE_STAMINA, "less.stamina.title", "txt_charge"},
        {LessMoneyDialog::TYPE_METAL, "less.metal.title", "txt_buygem"},
        {LessMoneyDialog::TYPE_CHARGE_METAL, "less.charge.metal.title", "txt_buygem"},
        // An unknown type reads as coins.
        {7, "less.money.title", "txt_charge"},
        {-1, "less.money.title", "txt_charge"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LessMoneyDialog::titleKey(c.type), c.title) << c.type;
        EXPECT_EQ(LessMoneyDialog::shopCaption(c.type), c.caption) << c.type;
    }
    // Goes through a real dialog as well, so the fallback for an unknown type is checked in what
    // is shown and not just in the static helpers.
    const auto dialog = shortage(7);
    EXPECT_EQ(dialog->shownTitle(), tav::GameSetting::getUIText("less.money.title"));
    EXPECT_EQ(dialog->shownMessage(), tav::GameSetting::getUIText("less.metal.desc.boost"));
}

TEST_F(ShopDialogsTest, TheConfirmingButtonStandsLeftOnAndroidOnlyAndTheBackKeyAnswersOne)
{
    for (const int32_t platform : {Zo::PLATFORM_ANDROID, Zo::PLATFORM_IOS, Zo::PLATFORM_OTHER}) {
        Zo::platform = platform;
        answers.clear();
        const auto dialog = shortage(LessMoneyDialog::TYPE_METAL);
        const bool android = platform == Zo::PLATFORM_ANDROID;
        // One comparison covers both sides: confirm must be left of cancel on Android and must not
        // be on the other two.
        EXPECT_EQ(dialog->confirmButton()->x < dialog->cancelButton()->x, android) << platform;
        EXPECT_EQ(dialog->confirmButton()->y, dialog->cancelButton()->y);
        backKey();
        rig.runFor(200);
        EXPECT_EQ(answers, std::vector<int>{1}) << platform;
        EXPECT_NE(Zo::states().back(), dialog) << "the dialog closes before it answers";
    }
    const auto dialog = shortage(LessMoneyDialog::TYPE_METAL);
    // The list still holds the 1 from the last round of the loop, which would spoil the comparison
    // below.
    answers.clear();
    rig.tap(*dialog->confirmButton());
    rig.runFor(200);
    EXPECT_EQ(answers, std::vector<int>{0});
}

TEST_F(ShopDialogsTest, RowsStandAtTheirPitchWithTheBonusAgainstTheFirstPack)
{
    struct Case {
        const char* name;
        int32_t kind;
        std::vector<std::shared_ptr<MetalShopItemDef>> packs;
        // Store prices as formatted text by product id; nullopt means there is no store and the
        // listed prices count.
        std::optional<std::map<std::string, std::string>> prices;
        std::vector<double> shownPrices;
        // Bonus in percent: how much more value per unit of price a pack gives than the first one.
        std::vector<int> bonuses;
    };
    // In "stamina" the first pack gives 10 / 5 = 2 per unit. The second gives 3, which is 50
    // percent more, and the third 1.5, which is 25 percent less. With store prices, 36 / 4.99
    // against 6 / 0.99 is about 1.190, so 19. In "unpriced first" the base is 6 / 120 = 0.05, and
    // 7.214 against it gives 14329 after rounding. In "free" the base price is zero, so no rate is
    // formed and both bonuses stay 0.
    const Case cases[] = {
        {"stamina", 1, {pack(10, 5), pack(30, 10), pack(30, 20)}, std::nullopt, {5, 10, 20}, {0, 50, -25}},
        {"store prices", 3, {pack(6, 120, "a"), pack(36, 600, "b")}, std::map<std::string, std::string>{{"a", "$0.99"}, {"b", "$4.99"}},
         {0.99, 4.99}, {0, 19}},
        // A product the store did not price shows its listed price, and the first one sets the
        // base rate with it.
        {"unpriced first", 3, {pack(6, 120, "a"), pack(36, 600, "b")}, std::map<std::string, std::string>{{"b", "$4.99"}},
         {120, 4.99}, {0, 14329}},
        // A free pack measures nothing.
        {"free", 2, {pack(100, 0), pack(200, 5)}, std::nullopt, {0, 5}, {0, 0}},
    };
    for (const Case& c : cases) {
        auto group = std::make_shared<MetalShopGroup>(552, 428);
        // The empty callback will do because no button is pressed in this test.
        group->setup(c.kind, c.packs, c.prices, {});
        const auto& rows = group->rows();
        ASSERT_EQ(rows.size(), c.packs.size()) << c.name;
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i]->x, MetalShopGroup::ROW_X) << c.name;
            // A row is 80 high and the pitch is 85, which leaves a gap of 5.
            EXPECT_EQ(rows[i]->y, 85.0 * double(i)) << c.name;
            EXPECT_EQ(rows[i]->width, 466) << c.name;
            EXPECT_EQ(rows[i]->height, 80) << c.name;
            EXPECT_DOUBLE_EQ(rows[i]->price(), c.shownPrices[i]) << c.name << " row " << i;
            EXPECT_EQ(rows[i]->bonus(), c.bonuses[i]) << c.name << " row " << i;
            // The number may be negative, but the text is shown for a real gain alone: the row
            // with -25 has none, like the first row with 0.
            EXPECT_EQ(rows[i]->bonusText().empty(), c.bonuses[i] <= 0) << c.name << " row " << i;
            EXPECT_EQ(rows[i]->priceButton()->kind, c.kind == 3 ? MoneyButton::TYPE_REALMONEY : MoneyButton::TYPE_STONE_LARGE);
            // The button's right edge stays 10 inside the row of 466, at 456, whatever width its
            // kind has.
            EXPECT_EQ(rows[i]->priceButton()->x + rows[i]->priceButton()->width, 466 - 10) << c.name;
        }
    }
}

TEST_F(ShopDialogsTest, APriceButtonHandsThePackAndTheShownPriceToTheShop)
{
    auto group = std::make_shared<MetalShopGroup>(552, 428);
    // The group must be on the screen for the tap to reach its button.
    rig.screen->add(group);
    std::vector<std::pair<int32_t, double>> pressed;
    // The second price is written with a point for thousands and a comma for decimals, and must be
    // read as 1234.56, not as 1.234.
    group->setup(3, {pack(6, 120, "a"), pack(36, 600, "b")}, std::map<std::string, std::string>{{"a", "$0.99"}, {"b", "1.234,56 €"}},
                 [&](int32_t kind, int32_t row, const std::shared_ptr<MetalShopItemDef>& item, double price) {
                     EXPECT_EQ(kind, 3);
                     EXPECT_EQ(item->value, row == 0 ? 6 : 36);
                     pressed.emplace_back(row, price);
                 });
    rig.frame();
    rig.tap(*group->rows()[1]->priceButton());
    rig.runFor(200);
    // One tap gives one call, with the index of the row counted from zero and the price as shown,
    // not the listed 600.
    EXPECT_EQ(pressed, (std::vector<std::pair<int32_t, double>>{{1, 1234.56}}));
}

TEST_F(ShopDialogsTest, TheStoreTellsItsCurrencyMarkOnIosOnceForTheRun)
{
    Zo::platform = Zo::PLATFORM_IOS;
    // An empty mark is what lets the store's price text fill it in, so it is cleared before each
    // part.
    tav::GameSetting::realmoneymark.clear();
    std::make_shared<MetalShopGroup>(552, 428)->setup(3, {pack(6, 120, "a")}, std::map<std::string, std::string>{{"a", "$0.99"}}, {});
    EXPECT_EQ(tav::GameSetting::realmoneymark, "$");
    // The mark is no longer empty, so the euro price does not replace the dollar sign.
    std::make_shared<MetalShopGroup>(552, 428)->setup(3, {pack(6, 120, "a")}, std::map<std::string, std::string>{{"a", "0,99 €"}}, {});
    EXPECT_EQ(tav::GameSetting::realmoneymark, "$");
    Zo::platform = Zo::PLATFORM_ANDROID;
    tav::GameSetting::realmoneymark.clear();
    std::make_shared<MetalShopGroup>(552, 428)->setup(3, {pack(6, 120, "a")}, std::map<std::string, std::string>{{"a", "$0.99"}}, {});
    EXPECT_EQ(tav::GameSetting::realmoneymark, "") << "billing tells the mark itself";
}

TEST_F(ShopDialogsTest, TheConfirmationSaysWhatEachKindCostsInEachEdition)
{
    struct Case {
        const char* locale;
        int32_t kind;
        std::string question;
        std::string held;
        std::string mark;
        std::string price;
        // Width of the price box, which depends on the locale and not on the kind: 174 for "ja"
        // and 274 for "en".
        int box;
    };
    // Used by the "en" case with real money; the "ja" one takes its mark from the UI text
    // realmoney.mark instead.
    tav::GameSetting::realmoneymark = "US$";
    const Case cases[] = {
        {"ja", 1, "?confirm.use.metal", "Held: 1,234", "", "1,500", 174},
        {"ja", 2, "?confirm.use.metal", "Held: 1,234", "", "1,500", 174},
        {"ja", 3, "?confirm.use.realmoney", "", "?realmoney.mark", "4.99", 174},
        {"en", 3, "?confirm.use.realmoney", "", "US$", "4.99", 274},
        {"en", 1, "?confirm.use.metal", "Held: 1,234", "", "1,500", 274},
    };
    for (const Case& c : cases) {
        // Set before the dialog is built, so that its texts and layout come from this locale.
        UiRig::setLocale(c.locale);
        // For kind 3 the price differs from the pack's listed 1500, which shows that the dialog
        // prints the price it is given.
        const double price = c.kind == 3 ? 4.99 : 1500;
        const auto dialog = open(std::make_shared<MetalShopConfirmDialog>(c.kind, pack(12000, 1500, "b"), price,
                                                                          [this](int choice) { answers.push_back(choice); }));
        EXPECT_EQ(dialog->shownQuestion(), c.question) << c.locale << c.kind;
        EXPECT_EQ(dialog->shownHeld(), c.held) << c.locale << c.kind;
        EXPECT_EQ(dialog->shownMark(), c.mark) << c.locale << c.kind;
        EXPECT_EQ(dialog->shownPrice(), c.price) << c.locale << c.kind;
        EXPECT_EQ(dialog->priceBoxWidth(), c.box) << c.locale << c.kind;
        backKey();
        rig.runFor(200);
    }
    // Round brackets make this five ones, one for the back key in each case; braces would make a
    // list of 5 and 1.
    EXPECT_EQ(answers, std::vector<int>(std::size(cases), 1));
}

TEST_F(ShopDialogsTest, TheBalanceDialogSplitsFreeAndPaidCurrencyWithoutCommas)
{
    rig.player().freeMetal = 1234;
    rig.player().chargeMetal = 56789;
    const auto dialog = open(std::make_shared<tav::MetalInfoDialog>());
    // No thousands separator here, although the confirmation groups its digits as "1,234".
    EXPECT_EQ(dialog->shownFree(), "Free 1234");
    EXPECT_EQ(dialog->shownPaid(), "Paid 56789");
    // The dialog just informs: there is nothing to confirm, and the back key closes it.
    EXPECT_EQ(dialog->confirmButton(), nullptr);
    backKey();
    rig.runFor(200);
    EXPECT_NE(Zo::states().back(), dialog);
}
