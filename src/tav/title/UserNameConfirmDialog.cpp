/*
 * Asks the player to confirm a name in a window drawn in the first run's shared look. show()
 * creates the dialog and pushes it, the constructor starts the picture loads, and isLoaded() holds
 * until they are done, since create() draws with them. Both buttons lead to answer(), which pops
 * the dialog and then reports the choice.
 */
#include "tav/title/UserNameConfirmDialog.h"

#include "tav/title/FirstRunLook.h"

#include "tav/common/RsrcManager.h"
#include "tav/common/ZoUtil.h"
#include "tav/data/GameSetting.h"
#include "tav/ui/ButtonBase.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/UiLoads.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

namespace tav {

using zokr::Zo;

namespace {

constexpr double WIDTH = 560;
constexpr double HEIGHT = 348;
constexpr int BUTTON_WIDTH = 210;
constexpr int BUTTON_HEIGHT = 81;
constexpr uint32_t NAME_COLOR = 0x4CFFFF;

} // namespace

UserNameConfirmDialog::UserNameConfirmDialog(std::string name, Callback callback)
    : name_(std::move(name))
    , callback_(std::move(callback))
    , loads_(std::make_shared<UiLoads>())
{
    FirstRunLook::load(*loads_, "dotline", false);
    FirstRunLook::load(*loads_, "txt_ok2", true);
    FirstRunLook::load(*loads_, "txt_cancel", true);
}

// Both the dialog's own loads and those of the base state have to be finished.
bool UserNameConfirmDialog::isLoaded() const { return loads_->done() && ZoState::isLoaded(); }

void UserNameConfirmDialog::dispose()
{
    loads_->dispose();
    ZoState::dispose();
}

std::shared_ptr<UserNameConfirmDialog> UserNameConfirmDialog::show(const std::string& name, Callback callback)
{
    // It has to be owned by a shared_ptr, because create() calls shared_from_this().
    auto dialog = std::make_shared<UserNameConfirmDialog>(name, std::move(callback));
    ZoUtil::pushState(dialog);
    return dialog;
}

void UserNameConfirmDialog::create()
{
    FirstRunLook::Window window = FirstRunLook::window(0x78, WIDTH, HEIGHT);
    // 243 - 63 gives 180, to which the height of the dotted line's picture is added: a picture 2
    // high makes 182.
    FirstRunLook::band(window, 554, 63, 243 - 63 + FirstRunLook::picture(*loads_, "dotline").height(), FirstRunLook::picture(*loads_, "dotline"));
    const double textX = (WIDTH - 500) / 2;
    FirstRunLook::text(window, GameSetting::getUIText("login.first.confirm.title"), 33, plat::TextAlign::CENTER, textX, 10, 500);
    FirstRunLook::text(window, name_, 33, plat::TextAlign::CENTER, textX, 124, 500, NAME_COLOR);
    FirstRunLook::text(window, GameSetting::getUIText("login.first.confirm.desc"), 25, plat::TextAlign::CENTER, textX, 184, 500);
    // The sprite is raised by the overhang, so that the window drawn on the larger canvas still
    // lands where window.x and window.y say, which the buttons rely on.
    auto veil = std::make_shared<zokr::ZoSprite>(0, -FirstRunLook::VEIL_OVERHANG);
    veil->load(window.canvas);
    add(veil);

    ok_ = FirstRunLook::button(FirstRunLook::picture(*loads_, "txt_ok2"), FirstRunLook::ORANGE, BUTTON_WIDTH, BUTTON_HEIGHT);
    cancel_ = FirstRunLook::button(FirstRunLook::picture(*loads_, "txt_cancel"), FirstRunLook::GREEN, BUTTON_WIDTH, BUTTON_HEIGHT);
    cancel_->setType(ButtonBase::TYPE_CANCEL);
    const double left = window.x + 41;
    const double right = window.x + WIDTH - 41 - BUTTON_WIDTH;
    // OK and Cancel trade places depending on confirmLeft(): the places are 41 and 309 from the
    // window's left edge. Only the position changes; OK still answers 0.
    ok_->x = FirstRunLook::confirmLeft() ? left : right;
    cancel_->x = FirstRunLook::confirmLeft() ? right : left;
    ok_->y = cancel_->y = window.y + HEIGHT - 13 - BUTTON_HEIGHT;
    for (const auto& [button, choice] : {std::pair{ok_, 0}, std::pair{cancel_, 1}}) {
        // `choice = choice` makes a plain copy, as C++17 does not let a lambda capture a
        // structured binding directly.
        button->setButtonCallback(guard([this, choice = choice] { answer(choice); }));
        add(button);
    }
    CommonUIDesc::moveonSprite(shared_from_this(), 1);
}

void UserNameConfirmDialog::answer(int choice)
{
    // The callback is copied first because the pop may release the dialog and its members. Running
    // it after the pop also lets it push a screen of its own on top.
    const Callback callback = callback_;
    Zo::popState();
    if (callback)
        callback(choice);
}

} // namespace tav
