/*
 * Holds the splash until start-up may go on, re-running a check by timer instead of blocking.
 * create() picks one of two paths: a first Korean start goes through showPolicyDialog(), any other
 * through checkFont(). Both retry behind a busy dialog up to a fixed count and lead to finish(),
 * which runs the callback at most once.
 */
#include "tav/title/PublisherLogoState.h"

#include "tav/data/DataStorage.h"
#include "tav/data/GameSetting.h"
#include "tav/data/compati/DictDef.h"
#include "tav/data/compati/GameDef.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/LoadingDialog.h"

#include "platform/bitmap/FontLibrary.h"
#include "tav/common/ZoUtil.h"
#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

#include <algorithm>

namespace tav {

using zokr::Zo;

namespace {

constexpr const char* KOREAN = "ko";

// Each pointer is tested first, so settings that are not there yet count as not loaded and the
// policy path keeps waiting.
bool koreanTextsLoaded() { return GameSetting::def && GameSetting::def->dict && GameSetting::def->dict->locale == KOREAN; }

} // namespace

PublisherLogoState::PublisherLogoState(std::function<void()> callback)
    : callback_(std::move(callback))
{
    logo_ = std::make_shared<zokr::ZoSprite>(0, 0);
    if (const auto picture = CommonUIDesc::builtIn("logo_tovanel"))
        logo_->load(picture);
}

bool PublisherLogoState::searchFont()
{
    if (!Zo::isAndroidPlatform())
        return true;
    const auto families = plat::FontLibrary::registeredFamilies();
    if (std::find(families.begin(), families.end(), KOREAN_FONT) == families.end())
        return false;
    CommonUIDesc::gothicFontName = KOREAN_GOTHIC;
    return true;
}

bool PublisherLogoState::isBusy() const { return busy_ && busy_->isOpened(); }

void PublisherLogoState::create()
{
    add(logo_);
    if (Zo::getLocale() == KOREAN && DataStorage::isFirstLogin()) {
        showPolicyDialog();
        return;
    }
    Zo::scheduleCallback(CHECK_DELAY_MS, guard([this] { checkFont(); }));
}

void PublisherLogoState::checkFont()
{
    // Run for every locale, since it also switches the shared font name when the font is
    // registered.
    const bool ready = searchFont();
    // Counted before the comparison: checks 1 to 4 retry and the 5th finishes even without the
    // font, about 5 seconds after create(). Other locales finish at the first check.
    if (Zo::getLocale() == KOREAN && !ready && ++loadingCount_ < FONT_CHECKS) {
        Zo::scheduleCallback(CHECK_DELAY_MS, guard([this] {
            openBusy();
            checkFont();
        }));
        return;
    }
    finish();
}

void PublisherLogoState::showPolicyDialog()
{
    const bool ready = searchFont();
    // Texts and font must both be there, or the 10 waits used up; the 11th pass opens the dialog
    // regardless.
    if ((!koreanTextsLoaded() || !ready) && policyWaits_ < POLICY_WAITS) {
        ++policyWaits_;
        Zo::scheduleCallback(CHECK_DELAY_MS, guard([this] {
            openBusy();
            showPolicyDialog();
        }));
        return;
    }
    if (busy_)
        busy_->close();
    ZoUtil::pushDialog(TERMS_DIALOG, std::function<void(int)>(guard([this](int answer) {
        if (answer != 0)
            return;
        // The device id of a first Korean start is kept in memory until the player has agreed.
        Zo::scheduleCallback(SAVE_DELAY_MS, guard([this] {
            DataStorage::saveUiidStorege();
            finish();
        }));
    })));
}

void PublisherLogoState::openBusy()
{
    if (isBusy())
        return;
    if (!busy_)
        busy_ = std::make_shared<LoadingDialog>(0);
    busy_->open(false);
}

void PublisherLogoState::finish()
{
    if (done_)
        return;
    done_ = true;
    if (busy_) {
        busy_->close();
        busy_->dispose();
        busy_.reset();
    }
    // The shell disposes of the splash in the callback: keep it alive until the call is over.
    auto keep = shared_from_this();
    // Copied so that the call survives callback_ being replaced or destroyed while it runs.
    const auto callback = callback_;
    if (callback)
        callback();
}

void PublisherLogoState::dispose()
{
    // Covers a splash taken down before finish(), which leaves busy_ empty once it has run.
    if (busy_) {
        busy_->close();
        busy_->dispose();
        busy_.reset();
    }
    ZoState::dispose();
}

} // namespace tav
