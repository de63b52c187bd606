/*
 * Lets the player pick a locale and applies it before asking for the final yes. A press on OK
 * downloads the settings of a new locale, switches the game to it and then asks in that language;
 * a yes may still lead through the terms dialog before the dialog closes and reports the code. The
 * checked code drives all these steps, while the locale at opening is kept apart to tell what has
 * changed.
 */
#include "tav/title/ChooseByCountryDialog.h"

#include "tav/common/ZoUtil.h"
#include "tav/data/GameSetting.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/title/AccountDialogParts.h"
#include "tav/title/ChooseCountryListGroup.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/LoadingDialog.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/PlateButton.h"
#include "tav/ui/ScaledBitmap.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

namespace tav {

using zokr::Zo;
using Parts = AccountDialogParts;

namespace {

constexpr const char* KOREAN = "ko";
constexpr double LIST_WIDTH = 510;
constexpr double LIST_HEIGHT = 240;

// Settings, rules and the code list may each be absent; an empty list then stands in, so the
// caller needs no checks.
std::vector<std::string> offeredCodes()
{
    if (!GameSetting::def || !GameSetting::def->rule || !GameSetting::def->rule->localeCode)
        return {};
    return *GameSetting::def->rule->localeCode;
}

plat::Bitmap faint(const char* frame, double width, double height)
{
    plat::Bitmap bitmap = ScaledBitmap::createScale9GridBitmapData(frame, 15, 15, 2, 2, width, height);
    if (bitmap.empty())
        bitmap = plat::Bitmap(int(width), int(height), 0xFF000000);
    // Drawing onto a fully transparent bitmap at 0.15 keeps the frame's shape but leaves an opaque
    // pixel with an alpha of about 38 of 255, so the window shows through.
    plat::Bitmap result(bitmap.width(), bitmap.height(), 0);
    plat::DrawOptions options;
    options.color.alphaMultiplier = 0.15;
    result.draw(bitmap, {}, options);
    return result;
}

} // namespace

// Both fields start from the current locale. openedLocale_ has to be remembered because pressOk()
// changes the global one before confirmed() compares.
ChooseByCountryDialog::ChooseByCountryDialog(std::function<void(const std::string&)> callback)
    : callback_(std::move(callback))
    , checkedCountry_(Zo::getLocale())
    , openedLocale_(Zo::getLocale())
{
    loadUi("dotline");
    loadLocale("txt_ok2");
    listGroup_ = std::make_shared<ChooseCountryListGroup>(LIST_WIDTH, LIST_HEIGHT, offeredCodes(),
                                                          [this](const std::string& code) { setlocaleID(code); });
    listGroup_->setup();
}

void ChooseByCountryDialog::create()
{
    ForeDrawingLayer fore;
    const double left = Parts::centredX(WIDTH);
    const double top = Parts::centredY(HEIGHT);
    plat::Bitmap window = Parts::window(Parts::WINDOW, WIDTH, HEIGHT);
    Parts::Text title;
    title.size = 30;
    Parts::drawHeading(window, GameSetting::getUIText("word.locale.title"), title, 10, 10, picture("dotline"), 52);
    const plat::Bitmap listBox = faint("mat_black", LIST_WIDTH, LIST_HEIGHT);
    // The tinted box and the list group below share the offset (5, 56), one in window and one in
    // canvas coordinates; a change to one needs the other.
    window.copyPixels(listBox, listBox.rect(), 5, 56, true);
    Parts::drawRule(window, picture("dotline"), 3, 300, WIDTH - 6);
    Parts::Text desc;
    desc.size = 20;
    desc.width = 510;
    Parts::drawText(window, GameSetting::getUIText("word.locale.desc"), desc, 5, 306);
    Parts::drawRule(window, picture("dotline"), 3, 376, WIDTH - 6);
    const plat::Bitmap band = faint("mat_unit_black2", WIDTH - 6, 106);
    window.copyPixels(band, band.rect(), 3, 380, true);
    add(Parts::veil(window, left, top));

    listGroup_->x = left + 5;
    listGroup_->y = top + 56;
    // The scroll bar needs a shared pointer to this dialog. None exists yet in the constructor, so
    // this step waits for create().
    listGroup_->initScrollBar(std::static_pointer_cast<zokr::ZoGroup>(shared_from_this()));
    add(listGroup_);

    okButton_ = Parts::button(picture("txt_ok2"), 214, 82, PlateButton::ORANGE);
    okButton_->x = left + (WIDTH - 214) / 2;
    okButton_->y = top + 392;
    okButton_->setButtonCallback(guard([this] { pressOk(); }));
    add(okButton_);
    // The back key is given an empty function, so it does nothing and the way on is the OK button.
    setHardwareBackKeyFunction([] {});
    riseIn();
}

bool ChooseByCountryDialog::isBusy() const { return busy_ && busy_->isOpened(); }

void ChooseByCountryDialog::pressOk()
{
    // The locale is already in force, so there is nothing to download. This also covers a second
    // OK after the player declined the question for a locale that was just applied.
    if (checkedCountry_ == Zo::getLocale()) {
        selectedCountry(0);
        return;
    }
    // Captured by value, so the locale set at the end is the one whose settings were requested.
    const std::string code = checkedCountry_;
    busy_ = std::make_shared<LoadingDialog>(0);
    busy_->open(false);
    // The settings service completes a failed download too, keeping what was in force.
    GameSetting::setupForLocale(code, guard([this, code] {
        busy_->close();
        busy_->dispose();
        busy_.reset();
        // The order matters: the locale is set first so that init() runs under it, and the
        // question comes last so that its texts and font belong to the new language.
        Zo::setLocale(code);
        CommonUIDesc::init();
        selectedCountry(0);
    }));
}

// On Android, Korean waits until its font is the one in use. Each wait schedules another call with
// `tries` one higher; after FONT_WAITS waits the question is shown with whatever font there is, so
// a font that never arrives cannot block the player.
void ChooseByCountryDialog::selectedCountry(int tries)
{
    if (Zo::isAndroidPlatform() && checkedCountry_ == KOREAN && CommonUIDesc::gothicFontName != "__gulim"
        && tries < FONT_WAITS) {
        Zo::scheduleCallback(FONT_WAIT_MS, guard([this, tries] { selectedCountry(tries + 1); }));
        return;
    }
    const std::string name = GameSetting::getUIText("word.locale." + checkedCountry_);
    const std::string text = GameSetting::replaceFirst(GameSetting::getUIText("general.title.fixed.country"), "%1", name);
    const int size = checkedCountry_ == "id" ? 22 : -1;
    // Any choice but 0 leaves the dialog open for another pick. A locale that has been applied
    // stays applied.
    MessageDialog::show(MessageDialog::TYPE_MESSAGE_CONFIRM, text, guard([this](int choice) {
        if (choice == 0)
            confirmed();
    }), std::nullopt, 0, std::nullopt, false, size);
}

void ChooseByCountryDialog::confirmed()
{
    const std::string code = checkedCountry_;
    const auto callback = callback_;
    // Holds its own copies of the code and the callback, since it may run much later, after the
    // terms dialog has been answered.
    auto report = [this, code, callback] {
        closeThen([callback, code] {
            if (callback)
                callback(code);
        });
    };
    // The terms come up only on a move into Korean: "en" to "ko" asks, "ko" to "ko" and "ko" to
    // "en" do not. Comparing with the global locale would never ask, as it is already "ko" by now.
    if (openedLocale_ != KOREAN && code == KOREAN) {
        // Any answer but 0 reports nothing and leaves this dialog open.
        ZoUtil::pushDialog(TERMS_DIALOG, std::function<void(int)>(guard([report](int answer) {
            if (answer == 0)
                report();
        })));
        return;
    }
    report();
}

void ChooseByCountryDialog::dispose()
{
    // Still set when the dialog goes away during a download, so the loading overlay is taken down
    // with it.
    if (busy_) {
        busy_->close();
        busy_->dispose();
        busy_.reset();
    }
    AccountDialog::dispose();
}

} // namespace tav
