/*
 * Carries out changes of screen and dialog, then offers some independent helpers. A change is
 * polled: switchCheck() and pushState() schedule themselves again until the target is loaded, with
 * the loading dialog open meanwhile, and then hand it to the engine. nextState_ names the latest
 * target, so polls for an older one stop. Input is locked under LOCK_KEY while a change is under
 * way. After holdForTitle(), admitted() lets only the held dialog and the title through, until the
 * switch to that title is committed.
 */
#include "tav/common/ZoUtil.h"

#include "tav/common/BlankSwitchState.h"
#include "tav/common/RsrcManager.h"
#include "tav/common/ZoDisplaySprite.h"
#include "tav/data/compati/ByteBuffer.h"
#include "tav/data/compati/CompatibleDataIO.h"

#include "platform/displaylist/DisplayList.h"
#include "zokr/Zo.h"
#include "zokr/ZoGroup.h"
#include "zokr/ZoLogger.h"
#include "zokr/ZoSprite.h"
#include "zokr/ZoState.h"
#include "zokr/ZoStateFactory.h"
#include "zokr/camera/ZoCamera.h"
#include "zokr/util/ZoMath.h"
#include "zokr/util/ZoNumber.h"

#include <cmath>

namespace tav {

using zokr::Zo;

namespace {

void cameraFade(uint32_t argb)
{
    if (zokr::ZoCamera* camera = Zo::camera())
        camera->fade(ZoUtil::FADE_MS, argb);
}

// Real time has reached the limit; the two may have wrapped.
bool reached(uint32_t limit) { return int32_t(Zo::realTime - limit) >= 0; }

} // namespace

// Ports may be left empty: the dialog, text and balloon functions are each tested before use.
void ZoUtil::install(Ports ports) { ports_ = std::move(ports); }

void ZoUtil::resetForTests()
{
    ports_ = Ports{};
    timeLimit_ = 0;
    loadingDialog_.reset();
    nextState_.reset();
    held_ = false;
    heldDialog_.reset();
    heldTitle_.reset();
}

// ---- state switching ----

void ZoUtil::switchState(std::shared_ptr<zokr::ZoState> state, bool flash, bool useLoading, bool useFade)
{
    if (!state)
        throw std::invalid_argument("Cannot switch to a null state.");
    // Refused before anything is touched, so the input lock and the current target stay as they
    // are.
    if (!admitted(state, "switch"))
        return;
    Zo::lockInput(LOCK_KEY);
    nextState_ = state;
    // Set once per request, so all polls of it share one limit; timeOut() grants a new one on a
    // retry.
    timeLimit_ = Zo::realTime + uint32_t(LOADING_TIME);
    switchCheck(state, useLoading, useFade);
}

void ZoUtil::switchStatePathBlank(std::shared_ptr<zokr::ZoState> state, std::optional<plat::Bitmap> screenshot,
                                  bool flash, bool useLoading, bool useFade)
{
    switchState(std::make_shared<BlankSwitchState>(std::move(state), std::move(screenshot)), flash, useLoading,
                useFade);
}

void ZoUtil::switchCheck(const std::shared_ptr<zokr::ZoState>& state, bool useLoading, bool useFade)
{
    // Asked on every pass, because a failure may take hold during the wait. The lock taken for
    // this switch is released, as no commit will follow.
    if (!admitted(state, "waiting switch")) {
        Zo::unlockInput(LOCK_KEY);
        return;
    }
    ensureLoadingDialog();
    if (!state->isLoaded()) {
        if (loadingDialog_ && !loadingDialog_->isOpened())
            loadingDialog_->open(true, useLoading);
        Zo::scheduleCallback(1, [state, useLoading, useFade] {
            // A newer request has replaced this target; the wait ends without unlocking, since the
            // lock now serves the newer one.
            if (!isNext(state))
                return;
            if (reached(timeLimit_))
                timeOut(state, useLoading, useFade);
            else
                switchCheck(state, useLoading, useFade);
        });
        return;
    }
    // The loading dialog sits on the state stack, so it is closed before the switch. The next pass
    // finds it closed and goes on to the commit.
    if (dialogOpen()) {
        loadingDialog_->close();
        Zo::scheduleCallback(RECHECK_MS, [state, useLoading, useFade] {
            RsrcManager::getInstance().setPreloadMode(false);
            switchCheck(state, useLoading, useFade);
        });
        return;
    }
    if (useFade)
        Zo::scheduleCallback(FADE_START_MS, [] { cameraFade(FADE_COLOR); });
    Zo::scheduleCallback(SWITCH_MS, [state] {
        // A switch committed before a failure's dialog would take the dialog with it.
        if (admitted(state, "committed switch")) {
            Zo::switchState(state);
            // The hold ends only here, with the title in place; until then other requests stay
            // refused.
            if (held_ && state == heldTitle_.lock()) {
                held_ = false;
                heldDialog_.reset();
                heldTitle_.reset();
            }
        } else {
            Zo::unlockInput(LOCK_KEY);
        }
        // Runs for a refused switch too, so the screen is not left under the fade. The camera is
        // looked up now, after any switch.
        cameraFade(CLEAR_COLOR);
    });
}

void ZoUtil::timeOut(const std::shared_ptr<zokr::ZoState>& state, bool useLoading, bool useFade)
{
    // The player has to be able to press one of the dialog's buttons.
    Zo::unlockInput(LOCK_KEY);
    auto choice = [state, useLoading, useFade](int answer) {
        if (answer == 0) {
            // Answer 0 tries again: a fresh limit, the lock taken back and polling resumed. Any
            // other answer leads to the title.
            timeLimit_ = Zo::realTime + uint32_t(LOADING_TIME);
            if (loadingDialog_)
                loadingDialog_->showLoadingIcon();
            Zo::lockInput(LOCK_KEY);
            switchCheck(state, useLoading, useFade);
            return;
        }
        if (dialogOpen())
            loadingDialog_->close();
        RsrcManager::getInstance().setPreloadMode(false);
        switchToTitle();
    };
    if (!loadingDialog_) {
        zokr::ZoLogger::writeDebugLog("ZoUtil: a screen did not load in time and no loading dialog can ask; back to the title");
        // Takes the same path as the second button.
        choice(1);
        return;
    }
    loadingDialog_->showMessageDialog(SwitchDialog::TYPE_CONNECTION_ERROR_DOWNLOAD,
                                      uiText("message.connection.error.download"), choice);
}

void ZoUtil::pushState(std::shared_ptr<zokr::ZoState> state)
{
    if (!state)
        throw std::invalid_argument("Cannot push a null state.");
    if (!admitted(state, "dialog")) {
        // This may be a later pass of a request that already took the lock, so a refusal gives it
        // back.
        Zo::unlockInput(LOCK_KEY);
        return;
    }
    Zo::lockInput(LOCK_KEY);
    nextState_ = state;
    ensureLoadingDialog();
    // No time limit applies here: polling goes on until the state is loaded, replaced by another
    // target or refused.
    if (!state->isLoaded()) {
        if (loadingDialog_ && !loadingDialog_->isOpened())
            loadingDialog_->open(true, true);
        Zo::scheduleCallback(1, [state] {
            if (isNext(state))
                pushState(state);
        });
        return;
    }
    if (dialogOpen()) {
        loadingDialog_->close();
        Zo::scheduleCallback(RECHECK_MS, [state] {
            RsrcManager::getInstance().setPreloadMode(false);
            pushState(state);
            Zo::unlockInput(LOCK_KEY);
        });
        return;
    }
    Zo::pushState(state);
    Zo::unlockInput(LOCK_KEY);
}

void ZoUtil::popState(std::function<void()> callback)
{
    Zo::lockInput(LOCK_KEY);
    Zo::scheduleCallback(FADE_START_MS, [] { cameraFade(FADE_COLOR); });
    if (callback)
        Zo::scheduleCallback(POP_CALLBACK_MS, std::move(callback));
    Zo::scheduleCallback(SWITCH_MS, [] {
        // Releases locks under every key, not just LOCK_KEY, before the state underneath comes
        // back.
        Zo::unlockInputAll();
        Zo::popState();
        cameraFade(CLEAR_COLOR);
    });
}

void ZoUtil::prepareSwitchState() { Zo::lockInput(LOCK_KEY); }

bool ZoUtil::switchScreen(const std::string& className, const std::any& argument)
{
    std::shared_ptr<zokr::ZoState> state = zokr::ZoStateFactory::create(className, argument);
    // An unknown name is reported as false instead of reaching the null check that throws. True
    // means only that the state was made; its switch may still wait or be refused.
    if (!state)
        return false;
    switchState(std::move(state));
    return true;
}

bool ZoUtil::pushDialog(const std::string& className, const std::any& argument)
{
    std::shared_ptr<zokr::ZoState> state = zokr::ZoStateFactory::create(className, argument);
    if (!state)
        return false;
    pushState(std::move(state));
    return true;
}

// The next wait makes a new dialog through ensureLoadingDialog().
void ZoUtil::reset() { loadingDialog_.reset(); }

void ZoUtil::ensureLoadingDialog()
{
    if (!loadingDialog_ && ports_.makeLoadingDialog)
        loadingDialog_ = ports_.makeLoadingDialog();
}

bool ZoUtil::dialogOpen() { return loadingDialog_ && loadingDialog_->isOpened(); }

// nextState_ does not own its state; the scheduled polls do, through their captures.
bool ZoUtil::isNext(const std::shared_ptr<zokr::ZoState>& state) { return nextState_.lock() == state; }

std::string ZoUtil::uiText(const std::string& key)
{
    return ports_.getUIText ? ports_.getUIText(key) : "?" + key;
}

void ZoUtil::switchToTitle()
{
    std::shared_ptr<zokr::ZoState> title = zokr::ZoStateFactory::create(TITLE_STATE);
    if (!title)
        return;
    // Must be noted before switchState(), whose admitted() would otherwise refuse the title during
    // a hold.
    if (held_)
        heldTitle_ = title;
    switchState(std::move(title));
}

bool ZoUtil::holdForTitle(const std::shared_ptr<zokr::ZoState>& dialog)
{
    // The first failure wins; a second one gets false while the first is on its way.
    if (held_)
        return false;
    held_ = true;
    heldDialog_ = dialog;
    heldTitle_.reset();
    // Whatever the screens underneath were waiting for, the dialog must take its answer.
    Zo::unlockInputAll();
    Zo::setMouseDownDisabled(false);
    return true;
}

bool ZoUtil::admitted(const std::shared_ptr<zokr::ZoState>& state, const char* what)
{
    if (!held_ || state == heldDialog_.lock() || state == heldTitle_.lock())
        return true;
    zokr::ZoLogger::writeDebugLog(std::string("ZoUtil: a failure is on its way to the title; a ") + what
                                  + " is held back");
    return false;
}

// ---- helpers ----

std::shared_ptr<zokr::ZoEntity> ZoUtil::showMessage(const std::string& text, double x, double y)
{
    // The balloon is added to the current state, so there must be one.
    if (!ports_.makeMessageBalloon || Zo::states().empty()) {
        zokr::ZoLogger::writeDebugLog("ZoUtil: no speech balloon to show a message in");
        return nullptr;
    }
    std::shared_ptr<zokr::ZoEntity> balloon = ports_.makeMessageBalloon(text, x, y);
    if (balloon)
        Zo::state()->add(balloon);
    return balloon;
}

Value ZoUtil::clone(const Value& value)
{
    // A deep copy by way of the serialised form; the position goes back to 0 so that reading
    // starts at the first byte.
    ByteBuffer buffer;
    CompatibleDataIO::encode(buffer, value);
    buffer.setPosition(0);
    return CompatibleDataIO::read(buffer);
}

size_t ZoUtil::pickIndex(size_t n)
{
    // n must be at least 1, as n - 1 is unsigned. With n 3, a draw below 0.25 gives 0, one from
    // 0.25 up to 0.75 gives 1, and a higher one gives 2.
    const double at = std::floor(zokr::ZoMath::random() * double(n - 1) + 0.5);
    return std::min(n - 1, size_t(std::max(0.0, at)));
}

void ZoUtil::sortDisplaySprites(zokr::ZoGroup& group, std::shared_ptr<plat::DisplayContainer> container)
{
    group.sort("sortIndex");
    if (!container) {
        plat::DisplayList* list = plat::DisplayList::current();
        if (!list)
            return;
        container = list->stage();
    }
    int k = 0;
    for (const std::shared_ptr<zokr::ZoEntity>& member : group.members()) {
        auto sprite = std::dynamic_pointer_cast<ZoDisplaySprite>(member);
        if (!sprite || !sprite->exists || !sprite->displayObject || sprite->displayObject->parent() != container)
            continue;
        container->setChildIndex(sprite->displayObject, k++);
    }
}

void ZoUtil::stamp(zokr::ZoSprite& canvas, const plat::Bitmap& brushFrame, double brushX, double brushY, double x,
                   double y)
{
    // Two zeros stand for no position given, and the brush's own is used; 0 and 5 are taken as
    // they are.
    if (x == 0 && y == 0) {
        x = brushX;
        y = brushY;
    }
    canvas.keepBitmapData(true);
    const plat::Bitmap* kept = canvas.getKeptBitmapData();
    // With no picture kept yet, the brush frame becomes the whole picture.
    if (!kept) {
        canvas.overwriteDirect(brushFrame);
        return;
    }
    // The kept bitmap is read-only here, so the brush is drawn on a copy that then replaces it.
    plat::Bitmap picture = *kept;
    picture.copyPixels(brushFrame, brushFrame.rect(), zokr::ZoNumber::toInt32(x), zokr::ZoNumber::toInt32(y), true);
    canvas.overwriteDirect(picture);
}

namespace {

// The blanks a line's leading run is made of (and "|"), as UTF-8 sequences.
size_t blankAt(const std::string& s, size_t i)
{
    static const char* const wide[] = {"\xC2\xA0", "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82",
                                       "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86", "\xE2\x80\x87",
                                       "\xE2\x80\x88", "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xA8", "\xE2\x80\xA9",
                                       "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80", "\xEF\xBB\xBF"};
    const char c = s[i];
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v' || c == '|')
        return 1;
    for (const char* w : wide) {
        const size_t n = std::char_traits<char>::length(w);
        // Near the end of the string compare() sees a shorter piece, which does not match, so
        // nothing is read past the end.
        if (s.compare(i, n, w) == 0)
            return n;
    }
    return 0;
}

} // namespace

// Strips blanks and "|" at the start of each line and leaves those inside or at the end: "  |a b
// \n  |c" becomes "a b \nc". Line breaks count as blanks, so empty lines vanish: "a\n\n b" becomes
// "a\nb".
std::string ZoUtil::trim(const std::string& s)
{
    std::string out;
    out.reserve(s.size());
    bool lineStart = true;
    for (size_t i = 0; i < s.size();) {
        if (lineStart) {
            while (i < s.size()) {
                const size_t n = blankAt(s, i);
                if (n == 0)
                    break;
                i += n;
            }
            // Cleared even when nothing was stripped; otherwise the loop would stay at this
            // character for ever.
            lineStart = false;
            continue;
        }
        const char c = s[i++];
        // Copying byte by byte keeps UTF-8 intact, since a line break never occurs inside a
        // multi-byte sequence.
        out += c;
        lineStart = c == '\n' || c == '\r';
    }
    return out;
}

} // namespace tav
