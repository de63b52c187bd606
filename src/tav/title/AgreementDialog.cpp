/*
 * Builds the agreement window in one canvas, lays three buttons over it and hands the player's
 * consent to a callback. Pictures start loading in the constructor, and create() takes them from
 * the same loads object, so it relies on isLoaded() having held the dialog back until then. The
 * terms button opens a page on top and leaves this dialog where it is.
 */
#include "tav/title/AgreementDialog.h"

#include "tav/title/FirstRunLook.h"

#include "tav/common/RsrcManager.h"
#include "tav/common/ZoUtil.h"
#include "tav/data/GameSetting.h"
#include "tav/data/arguments/WebViewArguments.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/WebViewDialog.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

namespace tav {

using zokr::Zo;

namespace {

constexpr double WIDTH = 920;
constexpr double HEIGHT = 566;
constexpr int BUTTON_WIDTH = 240;
constexpr int BUTTON_HEIGHT = 100;
constexpr int TERMS_WIDTH = 344;
constexpr int TERMS_HEIGHT = 100;

} // namespace

AgreementDialog::AgreementDialog(Callback callback)
    : callback_(std::move(callback))
    , loads_(std::make_shared<UiLoads>())
{
    FirstRunLook::load(*loads_, "dotline", false);
    for (const char* caption : {"txt_agree", "txt_disagree", "txt_userpolicy"})
        FirstRunLook::load(*loads_, caption, true);
}

bool AgreementDialog::isLoaded() const { return loads_->done() && ZoState::isLoaded(); }

void AgreementDialog::dispose()
{
    loads_->dispose();
    ZoState::dispose();
}

// The returned pointer is for callers that want to reach the dialog; it may not be laid out yet,
// since its pictures can still be loading.
std::shared_ptr<AgreementDialog> AgreementDialog::show(Callback callback)
{
    auto dialog = std::make_shared<AgreementDialog>(std::move(callback));
    ZoUtil::pushState(dialog);
    return dialog;
}

// Only the exact locale "ja" gets the packaged page. Any other, "en" for instance, gets the link
// stored under "url.purchase".
std::string AgreementDialog::termsAddress()
{
    return Zo::getLocale() == "ja" ? TERMS_PAGE : GameSetting::getOtherText("url.purchase");
}

void AgreementDialog::create()
{
    FirstRunLook::Window window = FirstRunLook::window(0x80, WIDTH, HEIGHT);
    FirstRunLook::band(window, 914, 83, 332, FirstRunLook::picture(*loads_, "dotline"));
    FirstRunLook::text(window, GameSetting::getUIText("agreement.title"), 51, plat::TextAlign::CENTER, 0, 8, WIDTH,
                       0xFFFFFF, true);
    FirstRunLook::text(window, GameSetting::getUIText("agreement.desc"), 30, plat::TextAlign::LEFT, 96, 114, WIDTH - 2 * 96);
    // The sprite starts above the canvas by the overhang, so the drawn veil reaches past the top
    // edge.
    auto veil = std::make_shared<zokr::ZoSprite>(0, -FirstRunLook::VEIL_OVERHANG);
    veil->load(window.canvas);
    add(veil);

    // The buttons are measured up from the window's bottom edge. In a window 566 high the terms
    // button spans 292 to 392 from the top, and the answer buttons start at 438.
    const double bottom = window.y + HEIGHT;
    terms_ = FirstRunLook::button(FirstRunLook::picture(*loads_, "txt_userpolicy"), FirstRunLook::YELLOW, TERMS_WIDTH, TERMS_HEIGHT);
    terms_->x = window.x + (WIDTH - TERMS_WIDTH) / 2;
    terms_->y = bottom - 174 - TERMS_HEIGHT;
    // The address is worked out at each press, so it follows the locale in force at that time.
    terms_->setButtonCallback(guard([] {
        WebViewArguments page;
        page.url = termsAddress();
        ZoUtil::pushDialog(WebViewDialog::CLASS_NAME, page);
    }));

    agree_ = FirstRunLook::button(FirstRunLook::picture(*loads_, "txt_agree"), FirstRunLook::ORANGE, BUTTON_WIDTH, BUTTON_HEIGHT);
    disagree_ = FirstRunLook::button(FirstRunLook::picture(*loads_, "txt_disagree"), FirstRunLook::GREEN, BUTTON_WIDTH, BUTTON_HEIGHT);
    const double left = window.x + 166;
    // Mirrors the left place: both buttons keep 166 from their edge, which puts this one at 920 -
    // 166 - 240 = 514 from the window's left.
    const double right = window.x + WIDTH - 166 - BUTTON_WIDTH;
    agree_->x = FirstRunLook::confirmLeft() ? left : right;
    disagree_->x = FirstRunLook::confirmLeft() ? right : left;
    agree_->y = disagree_->y = bottom - 28 - BUTTON_HEIGHT;
    agree_->setButtonCallback(guard([this] {
        // The pop may dispose this dialog and its callback_ with it, so a local copy is called.
        // Popping first also means that a screen the callback opens is not the one removed.
        const Callback callback = callback_;
        Zo::popState();
        if (callback)
            callback(0);
    }));
    disagree_->setButtonCallback(guard([] { Zo::popState(); }));
    for (const auto& button : {terms_, agree_, disagree_})
        add(button);
    CommonUIDesc::moveonSprite(shared_from_this(), 1);
}

} // namespace tav
