// A full-screen guide page (a picture and a text) shown when a campaign battle with a guide starts,
// again after a retry. It freezes the game clock while it is up and closes on a tap or the back
// key, not before about a second has passed.
#pragma once

#include "zokr/ZoState.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace zokr {
class ZoExtendedSprite;
class ZoSprite;
}

namespace tav {

class GuideDialog : public zokr::ZoState {
public:
    static constexpr const char* CLASS_NAME = "GuideDialog";
    static constexpr int32_t ID_OFFSET_GARAGE = 30;
    static constexpr int32_t HEADING_DELAY_MS = 80;
    static constexpr int32_t FREEZE_DELAY_MS = 420;
    static constexpr uint32_t CLOSE_LOCK_MS = 500;
    static constexpr int32_t CLOSE_MS = 150;

    struct Arguments {
        int32_t id = 0;
        std::function<void()> callback;
    };

    explicit GuideDialog(Arguments arguments);

    bool isLoaded() const override { return loadCountdown == 0 && ZoState::isLoaded(); }
    void create() override;
    void onHardwareBackKeyDown() override { close(); }
    void close();

    bool isInitialized() const { return initialized; }
    const std::shared_ptr<zokr::ZoExtendedSprite>& page() const { return page_; }

private:
    Arguments arguments_;
    bool initialized = false;
    uint32_t closeLockTime = 0;
    bool alreadyClosed = false;
    int32_t loadCountdown = 0;
    std::shared_ptr<zokr::ZoExtendedSprite> page_;
};

} // namespace tav
