// The detail screen of one owned robo, over the garage or the combine screen: its cut-in, its
// information panel with the combine, sell and favourite-lock buttons, the profile voice, and the
// arrows (or a swipe) that step to the previous or next robo of the opener's list. Selling is
// confirmed here and carried out by the opener; the favourite lock is asked of the server here.
#pragma once

#include "platform/bitmap/Bitmap.h"
#include "zokr/ZoState.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zokr {
class ZoSprite;
}

namespace tav {

class CardListContainer;
class FollowPictureSprite;
class PictureButton;
class RoboDataWrapper;
class RoboInfo;
class UiLoads;

class SwitchButton;

class RoboPanel : public zokr::ZoState {
public:
    static constexpr const char* COMBINE_STATE = "RoboCombineState";
    static constexpr std::array<const char*, 1> SEATS{COMBINE_STATE};
    static constexpr uint32_t BACKDROP = 0x80000000;
    static constexpr int CUTIN_SIZE = 640;
    static constexpr int CUTIN_AREA = 568;

    using NextRobo = std::function<std::shared_ptr<RoboDataWrapper>(const RoboDataWrapper& robo, bool previous)>;
    using RoboStep = std::function<void(const std::shared_ptr<RoboDataWrapper>& robo)>;

    // What the opener hands over; a panel reached by stepping keeps all of it but the robo.
    struct Arguments {
        std::shared_ptr<RoboDataWrapper> robo;
        bool limitEnabled = false;
        NextRobo nextRoboFunc;
        RoboStep processRoboSell;
        RoboStep processGradeEvolution;
        bool sellDisable = false;
        std::function<void(int32_t key)> favoriteCallback;
    };

    // Steps through the cards of the opener's list while the list stands; a disposed list gives none.
    static NextRobo stepsThrough(const std::shared_ptr<CardListContainer>& list);

    explicit RoboPanel(Arguments arguments);
    static std::shared_ptr<RoboPanel> show(Arguments arguments);

    bool isLoaded() const override;
    void create() override;
    void update() override;
    void dispose() override;
    void onGestureSwipe(const zokr::ZoGestureSwipe& event) override;

    // Steps to the robo the opener's list gives; false when it gives none.
    bool step(bool previous);
    void close();
    // What the sell button's state follows on opening.
    static bool sellEnabledOnOpening(const RoboDataWrapper& robo, bool sellDisable);

    const std::shared_ptr<RoboDataWrapper>& robo() const { return arguments_.robo; }
    const std::shared_ptr<RoboInfo>& info() const { return info_; }
    const std::shared_ptr<PictureButton>& closeButton() const { return close_; }
    const std::shared_ptr<PictureButton>& nextArrow() const { return next_; }
    const std::shared_ptr<PictureButton>& previousArrow() const { return previous_; }
    bool sellEnabled() const { return sellEnabled_; }
    // The grade evolution as offered: the button of a ready robo, or the band that names the level
    // at which it will be; neither without the opener's grade-evolution step.
    const std::shared_ptr<PictureButton>& evolutionButton() const { return evolutionButton_; }
    const std::shared_ptr<zokr::ZoSprite>& evolutionBand() const { return evolutionBand_; }
    // The band's text as laid out, its pieces and the text between them in order.
    const std::vector<std::string>& evolutionBandTexts() const { return bandTexts_; }
    // Confirmation, then the opener's grade-evolution step; as the button does.
    void requestGradeEvolution();
    static constexpr int EVOLUTION_BUTTON_WIDTH = 323;
    static constexpr int EVOLUTION_BUTTON_HEIGHT = 152;
    static constexpr int BAND_WIDTH = 292;
    static constexpr int BAND_HEIGHT = 44;
    static constexpr uint32_t LIGHT_PULSE_MS = 1000;

private:
    void sell();
    void lock(const std::shared_ptr<PictureButton>& sell, const std::shared_ptr<SwitchButton>& lock);
    void combine();
    void addEvolutionButton();
    void addEvolutionBand();
    void confirmGradeEvolution();

    Arguments arguments_;
    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<RoboInfo> info_;
    std::shared_ptr<FollowPictureSprite> cutin_;
    std::shared_ptr<const plat::Bitmap> cutinPicture_;
    int pending_ = 0;
    std::shared_ptr<PictureButton> close_;
    std::shared_ptr<PictureButton> next_;
    std::shared_ptr<PictureButton> previous_;
    std::shared_ptr<RoboPanel> stepping_;
    bool sellEnabled_ = false;
    std::shared_ptr<PictureButton> evolutionButton_;
    std::shared_ptr<zokr::ZoSprite> evolutionLight_;
    std::shared_ptr<zokr::ZoSprite> evolutionBand_;
    std::vector<std::string> bandTexts_;
    uint32_t lightStart_ = 0;
};

} // namespace tav
