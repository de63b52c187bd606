// Screen changes and dialogs behind the loading protocol: an input lock for the whole change, a
// wait until the new state reports loaded (shown by one shared loading dialog), a 30 s real-time
// limit with the download-error question for screen changes, and camera fades around the change.
// Beside them the small helpers that screens of every kind share.
#pragma once

#include "tav/common/SwitchDialog.h"
#include "tav/data/compati/Value.h"

#include "platform/bitmap/Bitmap.h"
#include "platform/process/ProcessReset.h"

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plat {
class DisplayContainer;
}

namespace zokr {
class ZoEntity;
class ZoGroup;
class ZoSprite;
class ZoState;
}

namespace tav {

class ZoUtil {
public:
    static constexpr int32_t LOADING_TIME = 30000;
    static constexpr const char* LOCK_KEY = "ZoUtil";
    static constexpr const char* TITLE_STATE = "TitleGameState";
    static constexpr uint32_t FADE_COLOR = 0xFF000000;
    static constexpr uint32_t CLEAR_COLOR = 0x00000000;
    static constexpr int32_t FADE_START_MS = 200;
    static constexpr int32_t FADE_MS = 200;
    static constexpr int32_t POP_CALLBACK_MS = 400;
    static constexpr int32_t SWITCH_MS = 500;
    static constexpr int32_t RECHECK_MS = 80;

    struct Ports {
        // Makes the shared loading dialog on first use.
        std::function<std::shared_ptr<SwitchDialog>()> makeLoadingDialog;
        std::function<std::string(const std::string&)> getUIText;
        // The speech balloon of the UI kit showing a text, its tail at (x, y).
        std::function<std::shared_ptr<zokr::ZoEntity>(const std::string& text, double x, double y)> makeMessageBalloon;
    };

    // Main installs the ports at start-up; tests install fakes. Without a dialog maker a wait
    // shows nothing and a time-out goes straight back to the title screen.
    static void install(Ports ports);
    static void resetForTests();
    static inline const plat::ProcessReset processReset{&resetForTests};

    // ---- state switching ----

    // flash is accepted and has no effect.
    static void switchState(std::shared_ptr<zokr::ZoState> state, bool flash = true, bool useLoading = true,
                            bool useFade = true);
    static void switchStatePathBlank(std::shared_ptr<zokr::ZoState> state,
                                     std::optional<plat::Bitmap> screenshot = std::nullopt, bool flash = true,
                                     bool useLoading = true, bool useFade = false);
    // Opens a dialog or sub-screen on top, once it is loaded; no time limit, no fades.
    static void pushState(std::shared_ptr<zokr::ZoState> state);
    // Closes the top state behind a fade; callback at 400 ms, the pop at 500 ms.
    static void popState(std::function<void()> callback = {});
    // The screen or dialog of a class registered with the state factory, made with the argument
    // it takes, switched to or opened on top as above; false when the factory makes none (it has
    // logged why) and nothing happens.
    static bool switchScreen(const std::string& className, const std::any& argument = {});
    static bool pushDialog(const std::string& className, const std::any& argument = {});
    // Takes the lock ahead of a switch that a server reply starts later.
    static void prepareSwitchState();
    // Forgets the shared loading dialog, so the next wait makes a new one.
    static void reset();

    // ---- failures that end at the title screen ----

    // Once the dialog of a failure that ends at the title is on its way, every other screen
    // change and dialog is held back, one already committed too: the screens under the dialog
    // cannot go on to their next ones or cover it, and nothing takes over its way back to the
    // title. The dialog and the title that follows are let through; reaching the title ends the
    // hold. False, and nothing changes, while a hold is already on.
    static bool holdForTitle(const std::shared_ptr<zokr::ZoState>& dialog);
    static bool heldForTitle() { return held_; }
    // Switches to a new title screen (the one a held failure lets through).
    static void switchToTitle();
    static const std::shared_ptr<SwitchDialog>& loadingDialog() { return loadingDialog_; }

    // ---- helpers ----

    static bool isEmptyString(const std::optional<std::string>& s) { return !s || s->empty(); }
    // Elements 0 to length - 1 of anything indexable with a size.
    template <class Indexable> static auto toArray(const Indexable& value)
    {
        std::vector<std::decay_t<decltype(value[0])>> array;
        array.reserve(value.size());
        for (size_t i = 0; i < value.size(); ++i)
            array.push_back(value[i]);
        return array;
    }
    // A copy that shares nothing: the value written in the record format and read back.
    static Value clone(const Value& value);
    // Takes out the element at round(random x (n - 1)) until arr is empty: the end elements are
    // picked half as often as an inner one, as the game has always shuffled.
    template <class T> static std::vector<T> shuffleArray(std::vector<T>& arr)
    {
        std::vector<T> result;
        result.reserve(arr.size());
        while (!arr.empty()) {
            const size_t at = pickIndex(arr.size());
            result.push_back(std::move(arr[at]));
            arr.erase(arr.begin() + long(at));
        }
        return result;
    }
    // Orders the group by sort index, then gives the display objects of its display sprites that
    // sit in the container (the display list's stage when none) its lowest child indices, in order.
    static void sortDisplaySprites(zokr::ZoGroup& group, std::shared_ptr<plat::DisplayContainer> container = nullptr);
    // Draws a brush's frame into the canvas sprite's kept bitmap at (x, y), or at the brush's own
    // position when both are 0; a canvas without a kept bitmap takes the frame as its picture.
    static void stamp(zokr::ZoSprite& canvas, const plat::Bitmap& brushFrame, double brushX, double brushY,
                      double x = 0, double y = 0);
    // A speech balloon with the text, its tail at (x, y), added to the top state; none without a
    // balloon maker or a state.
    static std::shared_ptr<zokr::ZoEntity> showMessage(const std::string& text, double x, double y);
    // Strips the run of blanks and "|" at the start of every line; empty lines go with it.
    static std::string trim(const std::string& s);

private:
    static size_t pickIndex(size_t n);
    static void switchCheck(const std::shared_ptr<zokr::ZoState>& state, bool useLoading, bool useFade);
    static void timeOut(const std::shared_ptr<zokr::ZoState>& state, bool useLoading, bool useFade);
    static void ensureLoadingDialog();
    static bool dialogOpen();
    static bool isNext(const std::shared_ptr<zokr::ZoState>& state);
    static std::string uiText(const std::string& key);
    // False, with a log line, for a state that a hold for the title keeps back.
    static bool admitted(const std::shared_ptr<zokr::ZoState>& state, const char* what);

    static inline Ports ports_;
    static inline uint32_t timeLimit_ = 0;
    static inline std::shared_ptr<SwitchDialog> loadingDialog_;
    static inline std::weak_ptr<zokr::ZoState> nextState_;
    static inline bool held_ = false;
    static inline std::weak_ptr<zokr::ZoState> heldDialog_;
    static inline std::weak_ptr<zokr::ZoState> heldTitle_;
};

} // namespace tav
