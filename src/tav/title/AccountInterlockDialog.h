// The switch of the link between the player's account and the platform's game-service account,
// opened from the menu: one row for the platform when its link rule is on, with an on and an off
// switch. The stored link state changes only once the server has answered; a link that the server
// says belongs to another account moves this device to that account and a new title screen.
#pragma once

#include "tav/title/AccountDialog.h"

#include <array>
#include <memory>
#include <string>

namespace tav {

class PictureButton;
class SwitchButton;
class Value;

class AccountInterlockDialog : public AccountDialog {
public:
    static constexpr const char* CLASS_NAME = "AccountInterlockDialog";
    static constexpr const char* TITLE_STATE = "TitleGameState";
    static constexpr std::array<const char*, 1> SEATS{TITLE_STATE};
    static constexpr int TYPE_INTERLOCK_NONE = -1;
    static constexpr int TYPE_INTERLOCK_GOOGLE = 0;
    static constexpr int TYPE_INTERLOCK_GAMECENTER = 1;
    static constexpr int OVERRIDE_LINKED = -1;
    static constexpr int OVERRIDE_REMOVED = -2;
    static constexpr int REQUEST_LINK = 0;
    static constexpr int REQUEST_UNLINK = 2;
    static constexpr double WIDTH = 708;
    static constexpr double HEIGHT = 460;

    AccountInterlockDialog();

    void create() override;

    // The row's link type on this platform with its rules; none without a row.
    static int rowType();
    // A platform account id is stored and the player has not turned the link off.
    static bool isLinked();

    const std::shared_ptr<SwitchButton>& onSwitch() const { return onSwitch_; }
    const std::shared_ptr<SwitchButton>& offSwitch() const { return offSwitch_; }
    const std::shared_ptr<PictureButton>& closeButton() const { return closeButton_; }

private:
    void refresh(bool linked);
    std::string platformName() const;
    void pressOff();
    void pressOn();
    void linkAnswered(const Value& reply);

    int type_ = TYPE_INTERLOCK_NONE;
    std::shared_ptr<SwitchButton> onSwitch_;
    std::shared_ptr<SwitchButton> offSwitch_;
    std::shared_ptr<PictureButton> closeButton_;
};

} // namespace tav
