/*
 * Lists sound switches whose changes take effect at once, so closing has nothing left to send or
 * save. A press goes to change(), which updates the LocalData record, saves it, passes the setting
 * to SoundManager through applyAudio() and then redraws the row. isOff() is the one reading of a
 * switch's state, used both to build the rows and to ignore presses that change nothing. The
 * entries of rows_ follow the Row enum, which row() relies on.
 */
#include "tav/data/GameSetting.h"
#include "tav/menu/SoundOptionDialog.h"

#include "tav/common/ZoUtil.h"
#include "tav/data/DataStorage.h"
#include "tav/data/LocalData.h"
#include "tav/friends/map/SocialWindow.h"
#include "tav/menu/OptionWindow.h"
#include "tav/ui/ButtonBase.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/SwipeableGroup.h"
#include "tav/ui/SwitchButton.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"

#include "platform/audio/SoundManager.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

namespace tav {

using zokr::Zo;

namespace {

// Four rows and the list's margins above and below them: the publisher edition's four fit
// without a scroll bar standing over their OFF buttons.
constexpr int LIST_HEIGHT = 4 * OptionSwitchRow::HEIGHT + 2 * SwipeableGroup::DEFAULT_MARGIN;

// The audio's switch of the row, set at once.
void applyAudio(SoundOptionDialog::Row row, bool off)
{
    switch (row) {
    case SoundOptionDialog::MUSIC:
        plat::SoundManager::setMusicOff(off);
        break;
    case SoundOptionDialog::EFFECTS:
        plat::SoundManager::setEffectsOff(off);
        break;
    case SoundOptionDialog::VOICE:
        plat::SoundManager::setVoicesOff(off);
        break;
    // SoundManager is given no switch for this row; the choice lives in the record alone.
    case SoundOptionDialog::EVENT_VOICE:
        break;
    }
}

} // namespace

SoundOptionDialog::SoundOptionDialog()
    : loads_(std::make_shared<UiLoads>())
{
    auto& assets = UiPorts::assetSource();
    assets.loadUI("dotline", loads_->into("dotline"));
    for (const char* name : {"txt_close", "txt_off", "txt_on"})
        assets.loadLocaleUI(name, loads_->into(name));
}

void SoundOptionDialog::show() { ZoUtil::pushState(std::make_shared<SoundOptionDialog>()); }

bool SoundOptionDialog::isLoaded() const { return loads_->done() && ZoState::isLoaded(); }

bool SoundOptionDialog::isOff(Row row) const
{
    const auto local = DataStorage::getLocalData();
    // With no record, music, effects and voice count as on, while the event voice follows
    // DataStorage's own answer.
    if (!local)
        return row != EVENT_VOICE ? false : !DataStorage::isUsingEventVoice();
    switch (row) {
    case MUSIC:
        return local->musicOff;
    case EFFECTS:
        return local->soundOff;
    case VOICE:
        return local->voiceOff;
    case EVENT_VOICE:
        // This setting is stored as "in use", the reverse of the three off flags, so it is negated
        // here and again in change().
        return !local->isUsingEventVoice();
    }
    return false;
}

void SoundOptionDialog::create()
{
    ForeDrawingLayer fore;
    if (!CommonUIDesc::isInitialized())
        CommonUIDesc::init();
    const SocialWindow window(WINDOW_WIDTH, WINDOW_HEIGHT);
    plat::Bitmap canvas = window.compose(nullptr, nullptr, GameSetting::getUIText("option.menu.option.sound"), loads_->get("dotline"));
    auto back = std::make_shared<zokr::ZoSprite>(0, 0);
    back->load(canvas);
    add(back);

    list_ = std::make_shared<SwipeableGroup>(false);
    list_->x = window.x + 30;
    list_->y = window.y + SocialWindow::TITLE_BAND + 12;
    list_->width = WINDOW_WIDTH - 60;
    list_->height = LIST_HEIGHT;
    // The swipe range is the list's own height, which holds four rows and both margins.
    list_->setSwipeRange(0, LIST_HEIGHT);
    list_->setScissorEnabled(true);
    const bool publisher = Zo::isLocaleTovanel();
    // The order must match the Row enum, since row() indexes rows_ by it. EVENT_VOICE is last, so
    // leaving it out on the home edition moves no other row.
    const std::vector<std::pair<Row, const char*>> rows{{MUSIC, "option.menu.option.bgm"},
                                                        {EFFECTS, "option.menu.option.se"},
                                                        {VOICE, "option.menu.option.voice"},
                                                        {EVENT_VOICE, "option.menu.option.eventvoice"}};
    for (const auto& [row, key] : rows) {
        if (row == EVENT_VOICE && !publisher)
            continue;
        auto line = OptionSwitchRow::make(GameSetting::getUIText(key), row == EVENT_VOICE ? 20 : 26, int(list_->width),
                                                      loads_->get("txt_on"), loads_->get("txt_off"), isOff(row),
                                                      guard([this, row = row](bool off) { change(row, off); }));
        // Relative to the list, not the window: the first row is at 0 and the fourth at 3 *
        // HEIGHT.
        line->y = double(rows_.size()) * OptionSwitchRow::HEIGHT;
        // OFF cancels; ON is a plain button, but the effects' ON stays silent until the effects
        // are back, and then plays the button sound itself.
        line->offButton()->setType(ButtonBase::TYPE_CANCEL);
        line->onButton()->setType(row == EFFECTS ? ButtonBase::TYPE_OFF : ButtonBase::TYPE_NORMAL);
        list_->add(line);
        rows_.push_back(line);
    }
    add(list_);
    // The bar's group is added to the dialog beside the list, not among its rows.
    auto bar = std::make_shared<zokr::ZoGroup>();
    add(bar);
    list_->initScrollBar(bar);

    // No callback is set on the button here, because change() has already saved whatever was
    // switched.
    close_ = OptionWindow::closeButton(window, loads_->get("txt_close"));
    add(close_);
    setHardwareBackKeyButton(close_);
    for (const auto& part : {std::static_pointer_cast<zokr::ZoEntity>(back), std::static_pointer_cast<zokr::ZoEntity>(list_),
                             std::static_pointer_cast<zokr::ZoEntity>(close_)})
        CommonUIDesc::moveonSprite(part, 1);
}

std::shared_ptr<OptionSwitchRow> SoundOptionDialog::row(Row row) const
{
    const size_t index = size_t(row);
    // On the home edition rows_ has three entries, so EVENT_VOICE, being 3, gives null. Callers
    // have to check.
    return index < rows_.size() ? rows_[index] : nullptr;
}

void SoundOptionDialog::change(Row which, bool off)
{
    const auto local = DataStorage::getLocalData();
    // Stops a press that matches the current state, so it causes no save, no audio call and no
    // sound. Without a record the press has no effect either.
    if (!local || isOff(which) == off)
        return;
    switch (which) {
    case MUSIC:
        local->musicOff = off;
        break;
    case EFFECTS:
        local->soundOff = off;
        break;
    case VOICE:
        local->voiceOff = off;
        // The voices outside battle cannot stay on without the voices.
        if (off && Zo::isLocaleTovanel() && local->isUsingEventVoice()) {
            local->setUsingEventVoice(false);
            // The refresh at the end covers only the pressed row, so this second row has to be
            // redrawn here.
            if (const auto eventRow = row(EVENT_VOICE))
                eventRow->refresh(true);
        }
        break;
    case EVENT_VOICE:
        local->setUsingEventVoice(!off);
        break;
    }
    // One save after the switch covers both settings when VOICE has changed the event voice as
    // well.
    DataStorage::saveLocalData();
    applyAudio(which, off);
    if (const auto shown = row(which))
        shown->refresh(off);
    // Has to come after applyAudio(), which turns the effects back on; played earlier, the sound
    // would still be muted.
    if (which == EFFECTS && !off)
        CommonUIDesc::playButtonSound();
}

void SoundOptionDialog::dispose()
{
    // The dialog's own pictures are released before the base class disposes the state.
    loads_->dispose();
    ZoState::dispose();
}

} // namespace tav
