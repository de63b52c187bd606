/*
 * Asks whether to pay coins to skip a wait, and reports the choice as 0 for run or 1 for cancel.
 * The constructor starts the picture loads and create draws the window from them. A press on run
 * goes through check: a failure opens a further dialog on top and leaves this one waiting, while
 * success ends in answer, as cancel does. Nothing is spent here; acting on the choice is up to the
 * callback.
 */
#include "tav/lobby/RaidTimeCrunchDialog.h"

#include "tav/common/SoundEffectDesc.h"
#include "tav/common/ZoUtil.h"
#include "tav/data/DeckDataWrapper.h"
#include "tav/data/GameSetting.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/arguments/LessMoneyArguments.h"
#include "tav/data/arguments/MetalShopArguments.h"
#include "tav/data/compati/StaminaData.h"
#include "tav/lobby/RaidWindow.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/PlateButton.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

#include <algorithm>
#include <sstream>

namespace tav {

using zokr::Zo;
namespace gc = panelcanvas;

namespace {

// Vertical positions count from the window's top edge. The description band ends at 156, 6 above
// the boxes, and the boxes end at 242, 11 above the buttons.
constexpr int TITLE_BAND = 56;
constexpr int DESC_TOP = 60;
constexpr int DESC_HEIGHT = 96;
constexpr int BOX_TOP = 162;
constexpr int BOX_WIDTH = 250;
constexpr int BOX_HEIGHT = 80;

// The number selects the message text, so it has to match a key: state 1 reads zone.start.error.1.
void startError(int state)
{
    MessageDialog::show(MessageDialog::TYPE_MESSAGE_CHECK, GameSetting::getUIText("zone.start.error." + std::to_string(state)),
                        {}, std::nullopt, 0, std::nullopt, false, Zo::isLocaleTovanel() ? 22 : -1);
}

} // namespace

RaidTimeCrunchDialog::RaidTimeCrunchDialog(int32_t useMoney, int32_t useStamina, std::function<void()> refreshFunc,
                                           Callback callback)
    : useMoney_(useMoney)
    , useStamina_(useStamina)
    , refreshFunc_(std::move(refreshFunc))
    , callback_(std::move(callback))
    , loads_(std::make_shared<UiLoads>())
{
    auto& assets = UiPorts::assetSource();
    assets.loadUI("dotline", loads_->into("dotline"));
    assets.loadLocaleUI("txt_run", loads_->into("txt_run"));
    assets.loadLocaleUI("txt_cancel", loads_->into("txt_cancel"));
}

std::shared_ptr<RaidTimeCrunchDialog> RaidTimeCrunchDialog::show(int32_t useMoney, int32_t useStamina,
                                                                 std::function<void()> refreshFunc, Callback callback)
{
    auto dialog = std::make_shared<RaidTimeCrunchDialog>(useMoney, useStamina, std::move(refreshFunc), std::move(callback));
    ZoUtil::pushState(dialog);
    return dialog;
}

bool RaidTimeCrunchDialog::isLoaded() const { return loads_->done() && ZoState::isLoaded(); }

// Paints the fixed parts into one canvas that becomes a single sprite, then adds the two buttons
// as separate entities over it. The names passed to loads_ must be those used in the constructor.
void RaidTimeCrunchDialog::create()
{
    ForeDrawingLayer fore;
    if (!CommonUIDesc::isInitialized())
        CommonUIDesc::init();
    const RaidWindow window(WINDOW_WIDTH, WINDOW_HEIGHT);
    plat::Bitmap canvas = window.compose(CURTAIN, GameSetting::getUIText("raid.confirm.title.timeCrunch"), 29, TITLE_BAND);
    window.band(canvas, DESC_TOP, WINDOW_WIDTH - 20, DESC_HEIGHT, loads_->get("dotline"), 0x33000000);
    // Lines break only where the description has its own newlines, each centred.
    std::istringstream lines(GameSetting::getUIText("raid.confirm.desc.timeCrunch"));
    std::string line;
    // Lines start 70 below the window's top and step by 28, so three begin at 70, 98 and 126 and
    // stay within the band; a fourth would begin at 154 and run out of it.
    double lineY = window.y + DESC_TOP + 10;
    while (std::getline(lines, line)) {
        auto field = gc::text(22, 500, 0xFFFFFFFF, plat::TextAlign::CENTER);
        gc::place(canvas, *field, line, window.x + (WINDOW_WIDTH - 500) / 2.0, lineY);
        lineY += 28;
    }
    // Both texts must be set before the table below, which holds references to these members.
    shownPrice_ = CommonUIDesc::getNumStringCommas(useMoney_);
    shownStamina_ = CommonUIDesc::getNumStringCommas(useStamina_);
    const struct {
        const char* label;
        const char* icon;
        const std::string& value;
    } boxes[] = {{"raid.dialog.label.expense.money", "money", shownPrice_},
                 {"raid.dialog.label.expense.stamina", "battery", shownStamina_}};
    // Centres two boxes with a gap of 16: (560 - 500 - 16) / 2 puts the first at 22 and the second
    // at 288, leaving 22 on the right as well.
    double boxX = window.x + (WINDOW_WIDTH - 2 * BOX_WIDTH - 16) / 2.0;
    for (const auto& box : boxes) {
        const double boxY = window.y + BOX_TOP;
        gc::drawAt(canvas, gc::box(BOX_WIDTH, BOX_HEIGHT, 0x99000000), boxX, boxY);
        auto label = gc::text(18, BOX_WIDTH - 12, 0xFFFFD24C, plat::TextAlign::LEFT);
        gc::place(canvas, *label, GameSetting::getUIText(box.label), boxX + 6, boxY + 2);
        // The icon and the number share the line under the label.
        if (const auto icon = CommonUIDesc::builtIn(box.icon); icon && !icon->bitmap.empty()) {
            // Shrinks tall icons to a height of 40 but never enlarges: a height of 80 gives 0.5, a
            // height of 20 stays at 1. The lower limits of 1 prevent a division by zero and an
            // empty target size.
            const double scale = std::min(1.0, 40.0 / std::max(1, icon->bitmap.height()));
            const plat::Bitmap small = icon->bitmap.scaled(std::max(1, int(icon->bitmap.width() * scale)),
                                                           std::max(1, int(icon->bitmap.height() * scale)));
            gc::drawAt(canvas, small, boxX + 8, boxY + BOX_HEIGHT - small.height() - 6);
        }
        // The field is 190 wide and starts at 50, so the right-aligned digits end 10 before the
        // box's edge and keep clear of the icon.
        auto number = gc::text(26, BOX_WIDTH - 60, 0xFFFFFFFF, plat::TextAlign::RIGHT, true, CommonUIDesc::numberFontName);
        gc::place(canvas, *number, box.value, boxX + 50, boxY + 40);
        boxX += BOX_WIDTH + 16;
    }
    auto back = std::make_shared<zokr::ZoSprite>(0, 0);
    back->load(canvas);
    add(back);

    run_ = PlateButton::make(loads_->get("txt_run"), BUTTON_WIDTH, BUTTON_HEIGHT, PlateButton::ORANGE);
    run_->setType(ButtonBase::TYPE_OFF);
    run_->setButtonCallback(guard([this] { run(); }));
    cancel_ = PlateButton::make(loads_->get("txt_cancel"), BUTTON_WIDTH, BUTTON_HEIGHT, PlateButton::GREEN);
    cancel_->setType(ButtonBase::TYPE_CANCEL);
    cancel_->setButtonCallback(guard([this] { cancel(); }));
    // The two x positions are 40 and 310 from the window's left edge, mirrored about its middle.
    PlateButton::placeConfirmation(*run_, *cancel_, window.x + 40, window.x + WINDOW_WIDTH - 40 - BUTTON_WIDTH,
                                   window.y + WINDOW_HEIGHT - BUTTON_HEIGHT - 14);
    add(run_);
    add(cancel_);
    for (const auto& part : {std::static_pointer_cast<zokr::ZoEntity>(back), std::static_pointer_cast<zokr::ZoEntity>(run_),
                             std::static_pointer_cast<zokr::ZoEntity>(cancel_)})
        CommonUIDesc::moveonSprite(part, 1);
}

// Reads the user's data at the moment of the call, so pressing run again after a purchase judges
// the new values. The first failure hides later ones.
RaidTimeCrunchDialog::Check RaidTimeCrunchDialog::check(int32_t useMoney, int32_t useStamina)
{
    auto& user = UserDataWrapper::wrapper;
    const auto stamina = user.getStaminaData();
    // Missing stamina data counts as a shortage. Having exactly the required amount passes, here
    // and for the coins.
    if (!stamina || stamina->currentValue < useStamina)
        return Check::STAMINA;
    if (user.getMoney() < useMoney)
        return Check::MONEY;
    const auto deck = user.getDeckWrapper(DECK_TYPE);
    // The leader is the robo at index 0 of the deck; a missing deck is reported the same way.
    if (!deck || !deck->getRobo(0))
        return Check::LEADER;
    if (user.isMaxRobos())
        return Check::ROBOS;
    return Check::OK;
}

// Offers the shop that matches what is short. This dialog stays open and unanswered, so run can be
// pressed again afterwards; refreshFunc_ is handed on to the shop.
void RaidTimeCrunchDialog::shortage(int32_t lessType, const char* messageKey, int32_t shop)
{
    SoundEffectDesc::play("button");
    ZoUtil::pushDialog(LESS_MONEY_DIALOG, LessMoneyArguments{lessType, messageKey, guard([this, shop](int choice) {
                                                                 if (choice == 0)
                                                                     ZoUtil::pushDialog(METAL_SHOP_DIALOG,
                                                                                        MetalShopArguments{shop, refreshFunc_, {}});
                                                             })});
}

void RaidTimeCrunchDialog::run()
{
    switch (check(useMoney_, useStamina_)) {
    case Check::STAMINA:
        shortage(LessMoneyArguments::TYPE_STAMINA, "less.stamina.desc.raid", SHOP_STAMINA);
        return;
    case Check::MONEY:
        shortage(LessMoneyArguments::TYPE_MONEY, "less.money.desc.raid", SHOP_MONEY);
        return;
    case Check::LEADER:
        startError(1);
        return;
    case Check::ROBOS:
        startError(3);
        return;
    case Check::OK:
        answer(0);
        return;
    }
}

void RaidTimeCrunchDialog::cancel() { answer(1); }

// Closes the dialog and delivers the choice at most once, so a second press while it is closing
// has no effect.
void RaidTimeCrunchDialog::answer(int choice)
{
    if (answered_)
        return;
    answered_ = true;
    // Popping may release the last other reference to this dialog, so it is kept alive and the
    // callback copied first. The callback runs after the pop, so a state it pushes is not the one
    // removed.
    auto keep = shared_from_this();
    auto callback = callback_;
    Zo::popState();
    if (callback)
        callback(choice);
}

void RaidTimeCrunchDialog::dispose()
{
    loads_->dispose();
    ZoState::dispose();
}

} // namespace tav
