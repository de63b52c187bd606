/*
 * Shows switches for push notices and reports the result to the server once, when the dialog
 * closes. create() notes the flags in force at opening; change() alters the shared LocalData
 * record in memory only; close() compares the two and sends a request only if they differ. The
 * reply decides whether the record is saved or put back to the opening flags. The record is
 * fetched from DataStorage at each step and may be null, which the methods check.
 */
#include "tav/data/GameSetting.h"
#include "tav/menu/PushNotificateOptionDialog.h"

#include "tav/common/ZoUtil.h"
#include "tav/data/DataStorage.h"
#include "tav/data/LocalData.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/friends/map/SocialWindow.h"
#include "tav/menu/OptionWindow.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/StrellPacketUtil.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

namespace tav {

using zokr::Zo;
namespace gc = panelcanvas;

namespace {

// Maps a row to its "off" flag inside the record, so the pointer is only good while the record
// lives. create() and change() dereference the result unchecked, so a new Row value needs a case
// here.
bool* fieldOf(LocalData& local, PushNotificateOptionDialog::Row row)
{
    switch (row) {
    case PushNotificateOptionDialog::STAMINA:
        return &local.pushStaminaOff;
    case PushNotificateOptionDialog::EVENT:
        return &local.pushEventOff;
    case PushNotificateOptionDialog::RAID_RESCUE:
        return &local.pushRaidRescueOff;
    }
    return nullptr;
}

void setFlags(LocalData& local, int32_t flags)
{
    // The bits say what is permitted while the record stores what is off, hence the negation.
    // Flags with only the event bit set give stamina off, event on and raid rescue off.
    local.pushStaminaOff = !(flags & ServletConstants::PUSH_PERMIT_STAMINACHARGE);
    local.pushEventOff = !(flags & ServletConstants::PUSH_PERMIT_EVENTINFO);
    local.pushRaidRescueOff = !(flags & ServletConstants::PUSH_PERMIT_RAIDRESCUE);
}

} // namespace

PushNotificateOptionDialog::PushNotificateOptionDialog()
    : loads_(std::make_shared<UiLoads>())
{
    auto& assets = UiPorts::assetSource();
    assets.loadUI("dotline", loads_->into("dotline"));
    for (const char* name : {"txt_close", "txt_off", "txt_on"})
        assets.loadLocaleUI(name, loads_->into(name));
}

void PushNotificateOptionDialog::show() { ZoUtil::pushState(std::make_shared<PushNotificateOptionDialog>()); }

bool PushNotificateOptionDialog::isLoaded() const { return loads_->done() && ZoState::isLoaded(); }

void PushNotificateOptionDialog::create()
{
    ForeDrawingLayer fore;
    if (!CommonUIDesc::isInitialized())
        CommonUIDesc::init();
    const auto local = DataStorage::getLocalData();
    // Must be read before a switch can be pressed, since close() uses it both to detect a change
    // and to undo one. With no record it counts as everything permitted.
    opening_ = local ? local->getPushFlags() : ServletConstants::PUSH_PERMIT_ALL;
    const bool raid = GameSetting::hasRuleFlag(RULEFLAG_RAID_BATTLE);
    // With raids the window grows from 420 to 496 to hold the third row.
    const SocialWindow window(WINDOW_WIDTH, WINDOW_HEIGHT + (raid ? RAID_ROW_HEIGHT : 0));
    plat::Bitmap canvas = window.compose(nullptr, nullptr, GameSetting::getUIText("option.menu.option.push"), loads_->get("dotline"));
    const double rowsY = window.y + SocialWindow::TITLE_BAND + 12;
    // Has to agree with the number of rows the loop below builds, as the note is drawn right under
    // them.
    const int rowCount = raid ? 3 : 2;
    auto note = gc::text(18, WINDOW_WIDTH - 60, 0xFFFFFFFF, plat::TextAlign::CENTER);
    note->setWordWrap(true);
    gc::place(canvas, *note, GameSetting::getUIText(Zo::isAndroidPlatform() ? "option.menu.option.push.android" : "option.menu.option.push.ios"),
              window.x + 30, rowsY + rowCount * OptionSwitchRow::HEIGHT + 10);
    auto back = std::make_shared<zokr::ZoSprite>(0, 0);
    back->load(canvas);
    add(back);

    // Kept in the order of the Row enum, because row() uses the enum value as an index into rows_.
    // The optional raid row comes last, so skipping it shifts no other row.
    const std::vector<std::pair<Row, const char*>> rows{{STAMINA, "option.menu.option.push.staminacharge"},
                                                        {EVENT, "option.menu.option.push.event"},
                                                        {RAID_RESCUE, "option.menu.option.push.raidrescue"}};
    std::vector<std::shared_ptr<zokr::ZoEntity>> parts{back};
    for (const auto& [row, key] : rows) {
        if (row == RAID_RESCUE && !raid)
            continue;
        // Without a record the switches are shown as on.
        const bool off = local && *fieldOf(*local, row);
        // The row is copied into the callback because the rows list is gone once create() returns.
        auto line = OptionSwitchRow::make(GameSetting::getUIText(key), 24, WINDOW_WIDTH - 60, loads_->get("txt_on"),
                                                      loads_->get("txt_off"), off, guard([this, row = row](bool o) { change(row, o); }));
        line->x = window.x + 30;
        // rows_ does not hold this line yet, so its size is the line's index: the third row sits 2
        // * HEIGHT below the first.
        line->y = rowsY + double(rows_.size()) * OptionSwitchRow::HEIGHT;
        add(line);
        rows_.push_back(line);
        parts.push_back(line);
    }
    close_ = OptionWindow::closeButton(window, loads_->get("txt_close"));
    close_->setButtonCallback(guard([this] { close(); }));
    add(close_);
    setHardwareBackKeyButton(close_);
    parts.push_back(close_);
    for (const auto& part : parts)
        CommonUIDesc::moveonSprite(part, 1);
}

std::shared_ptr<OptionSwitchRow> PushNotificateOptionDialog::row(Row row) const
{
    // Without raids rows_ has two entries, and RAID_RESCUE, being 2, falls outside and gives null.
    // Before create() the same holds for every row.
    return size_t(row) < rows_.size() ? rows_[size_t(row)] : nullptr;
}

void PushNotificateOptionDialog::change(Row row, bool off)
{
    const auto local = DataStorage::getLocalData();
    // Presses are ignored once closing has begun: the flags are already on their way, and a later
    // change would be saved or undone by a reply that does not concern it.
    if (!local || closing_)
        return;
    bool& field = *fieldOf(*local, row);
    if (field == off)
        return;
    field = off;
    // The parameter hides the method of the same name, so this-> is needed.
    if (const auto shown = this->row(row))
        shown->refresh(off);
}

void PushNotificateOptionDialog::close()
{
    const auto local = DataStorage::getLocalData();
    if (closing_)
        return;
    // The flags are compared, not the presses: a switch turned off and on again leaves them equal,
    // and the dialog closes without a request.
    if (!local || local->getPushFlags() == opening_) {
        Zo::popState();
        return;
    }
    // Set before sending and not reset, since the reply ends in the pop. It also keeps a second
    // press on Close from sending again.
    closing_ = true;
    const int32_t flags = local->getPushFlags();
    HttpConnector::main().sendRequest(
        StrellPacketUtil::createWithIntAndObject(ServletConstants::PACKET_PUSH_TOKEN, Value::list({Value::number(flags)}),
                                                 Value::text(local->getPushToken())),
        guard([this](const Value& reply) {
            const auto record = DataStorage::getLocalData();
            if (record) {
                // Only here does the choice made through change() get written to the device by
                // this dialog.
                if (SocialWindow::accepted(reply))
                    DataStorage::saveLocalData();
                else
                    // The server keeps the old choice; so does the device, or the two would
                    // disagree until some other change was sent.
                    setFlags(*record, opening_);
            }
            // The dialog closes whether the server accepted or refused.
            Zo::popState();
        }));
}

void PushNotificateOptionDialog::dispose()
{
    loads_->dispose();
    ZoState::dispose();
}

} // namespace tav
