// The result screen of a lost campaign stage: the defeat caption slides in, a random hint shows,
// the deck robos receive their experience, the supporter follow step runs when there was a
// supporter, and a tap on the pulsing prompt hands control back to the battle mode.
#pragma once

#include "tav/battle/result/ResultScreen.h"
#include "tav/data/compati/UserProfileData.h"

#include <cstdint>
#include <memory>

namespace tav {

class LoseDialog : public ResultScreen {
public:
    static constexpr const char* CLASS_NAME = "LoseDialog";
    static constexpr uint32_t BACKDROP_COLOR = 0x80000000;
    static constexpr int CAPTION_WIDTH = 380;
    static constexpr int CAPTION_HEIGHT = 108;
    static constexpr double CAPTION_TOP = 68;
    static constexpr double CAPTION_SPEED = 1100;
    static constexpr int HINT_WIDTH = 538;
    static constexpr int32_t FINISH_DELAY_MS = 700;

    // What the campaign mode hands over with the finish reply of a defeat.
    struct Arguments {
        int32_t addExp = 0;
        std::shared_ptr<UserProfileData> supportedUserProfileData;
        bool isMaxFollowNum = false;
        Callback callback;
    };

    explicit LoseDialog(Arguments arguments);

    void create() override;

    int32_t hint() const { return hint_; }
    const std::shared_ptr<zokr::ZoSprite>& caption() const { return caption_; }
    const std::shared_ptr<zokr::ZoSprite>& hintPanel() const { return hintPanel_; }

private:
    void phaseHint(const ResultPhaseChain::Next& next);
    void phaseShowDeckRobo(const ResultPhaseChain::Next& next);
    void gaugesDone();

    Arguments arguments_;
    int32_t hint_ = 0;
    ResultPhaseChain::Next deckNext_;
    std::shared_ptr<zokr::ZoSprite> caption_;
    std::shared_ptr<zokr::ZoSprite> hintPanel_;
};

} // namespace tav
