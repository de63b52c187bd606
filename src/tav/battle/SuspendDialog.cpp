/*
 * Lays the pause panel over the battle, stops the game clock and undoes both when a button is
 * pressed. show pushes the shared empty state, adds the dialog to the front group and then builds
 * it; the clock stops at the end of the build. Both buttons lead to close, which after a short
 * real-time wait starts the clock, removes the dialog, pops the empty state and last runs the
 * action it was given.
 */
#include "tav/battle/SuspendDialog.h"

#include "tav/battle/BattleGameManager.h"
#include "tav/data/GameSetting.h"
#include "tav/data/PlanetDefWrapper.h"
#include "tav/data/compati/ZoneDef.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/PlateButton.h"
#include "tav/ui/TextButton.h"
#include "tav/ui/UiTextFields.h"
#include "tav/ui/ZoTextLabel.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"
#include "zokr/ZoState.h"

namespace tav {

using zokr::Zo;

namespace {

constexpr uint32_t BACKDROP_COLOR = 0xCC000000;
constexpr int BUTTON_WIDTH = 240;
constexpr int BUTTON_HEIGHT = 100;

// Replaces the first occurrence only, and returns a text without the mark unchanged.
std::string replaced(std::string text, const std::string& mark, const std::string& by)
{
    const size_t at = text.find(mark);
    if (at != std::string::npos)
        text.replace(at, mark.size(), by);
    return text;
}

std::shared_ptr<TextButton> button(const char* plate, const std::string& key, double size, double offsetY)
{
    UiTextStyle look;
    look.width = BUTTON_WIDTH;
    look.font = CommonUIDesc::gothicFontName;
    look.size = size;
    look.color = 0xFFFFFF;
    look.align = plat::TextAlign::CENTER;
    look.filter = plat::BitmapFilter(CommonUIDesc::GLOW_BLACK_THICK);
    return std::make_shared<TextButton>(BUTTON_WIDTH, BUTTON_HEIGHT, PlateButton::plate(plate),
                                        UiTextFields::make(look, GameSetting::getUIText(key)), 0, offsetY);
}

} // namespace

const std::shared_ptr<zokr::ZoState>& SuspendDialog::dummyState()
{
    static const std::shared_ptr<zokr::ZoState> state = std::make_shared<zokr::ZoState>();
    return state;
}

std::shared_ptr<SuspendDialog> SuspendDialog::show(BattleGameManager& manager)
{
    Zo::pushState(dummyState());
    auto dialog = std::make_shared<SuspendDialog>(manager);
    // The dialog is built after it has an owner, because build calls shared_from_this, which the
    // constructor could not do.
    Zo::getFrontGroup()->add(dialog);
    dialog->build();
    return dialog;
}

SuspendDialog::SuspendDialog(BattleGameManager& manager)
    : manager_(&manager)
{
}

void SuspendDialog::build()
{
    // Reaches 100 beyond the top and the bottom edge: at a height of 640 it covers -100 to 740.
    auto backdrop = std::make_shared<zokr::ZoSprite>(0, -100);
    backdrop->create(int(Zo::width), int(Zo::height) + 200, BACKDROP_COLOR);
    add(backdrop);

    if (manager_->isGhostBattle()) {
        modeText_ = GameSetting::getUIText("suspend.stage.ghost");
    } else if (manager_->isRaidBattle()) {
        modeText_ = GameSetting::getUIText("suspend.stage.raid");
    } else {
        // The stage number runs from 1 to 10 within each group of ten ids: id 10 shows 10 and id
        // 11 shows 1. Without a zone the line falls back to id 1 and planet 0.
        const auto zone = manager_->getZoneDef();
        const int32_t id = zone ? zone->id : 1;
        modeText_ = replaced(replaced(GameSetting::getUIText("suspend.stage.zone"), "%1",
                                      PlanetDefWrapper::getPrefix(zone ? zone->planetId : 0)),
                             "%2", std::to_string((id - 1) % 10 + 1));
    }
    auto mode = std::make_shared<ZoTextLabel>(0, 64, uint32_t(Zo::width), CommonUIDesc::titleFontName, 36,
                                              plat::BitmapFilter(CommonUIDesc::GLOW_BLACK_THICK), 0xFFFFFFFF);
    mode->setText(modeText_);
    add(mode);
    auto pause = std::make_shared<ZoTextLabel>(20, 100, uint32_t(Zo::width), CommonUIDesc::titleFontName, 70,
                                               plat::BitmapFilter(CommonUIDesc::GLOW_BLACK_THICK), 0xFFFFFFFF);
    pause->setText(GameSetting::getUIText("suspend.pause"));
    add(pause);

    resume_ = button("btn_matgreen1", "suspend.button.resume", 37, 2);
    resume_->make((Zo::width - BUTTON_WIDTH) / 2, 236);
    resume_->setButtonCallback([this] { close({}); });
    add(resume_);
    giveup_ = button("btn_matpurple", "suspend.button.giveup", 33, 4);
    giveup_->make((Zo::width - BUTTON_WIDTH) / 2, 400);
    // Copied so that the delayed action does not reach through the dialog, which has been disposed
    // of by the time it runs.
    BattleGameManager* manager = manager_;
    giveup_->setButtonCallback([this, manager] { close([manager] { manager->giveup(); }); });
    add(giveup_);

    Zo::suspend(true);
    suspended = true;
    CommonUIDesc::moveonSprite(shared_from_this(), 1);
}

void SuspendDialog::close(std::function<void()> then)
{
    // A second press during the closing delay ends here, so the clock, the state and the action
    // are each handled once.
    if (!suspended)
        return;
    suspended = false;
    Zo::setMouseDownDisabled(true);
    // Held weakly because the dialog may go away before the timer fires. The clock and the mouse
    // must be released even then, so only the removal depends on it.
    std::weak_ptr<zokr::ZoEntity> weak = weak_from_this();
    // Real time is needed because the game clock is still stopped at this point.
    Zo::scheduleCallbackRealTime(CLOSE_MS, [weak, then = std::move(then)] {
        Zo::setMouseDownDisabled(false);
        Zo::suspend(false);
        if (auto self = std::static_pointer_cast<SuspendDialog>(weak.lock())) {
            Zo::getFrontGroup()->remove(self);
            self->dispose();
        }
        // The empty state is shared by every pause and kept for the next.
        if (!Zo::states().empty() && Zo::states().back() == dummyState())
            Zo::popState(true);
        // Runs last, so giving up starts with the clock running and the dialog gone.
        if (then)
            then();
    });
}

} // namespace tav
