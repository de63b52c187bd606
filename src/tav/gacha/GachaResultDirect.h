// Presents the robos of one gacha draw one after another: each robo's cut-in slides in, a
// celebration as strong as its rarity plays, and its information panel drops in with its banner;
// a white flash leads to the next robo. A redraw gacha's show ends with the question whether to
// draw again. The show changes no player data.
#pragma once

#include "tav/ui/RoboShowSteps.h"
#include "zokr/ZoState.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plat {
class Sound;
}

namespace zokr {
class ZoEntity;
class ZoSprite;
}

namespace tav {

class BrightContainer;
class CardCounter;
class EvolutionInfo;
class FlashContainer;
class FollowPictureSprite;
class GachaDataWrapper;
class GetRoboTitle;
class RoboData;
class RoboDataWrapper;
class RoboInfo;
class SkeletonSprite;
class UiLoads;
class ZoDisplaySpriteGroup;
class ZoTextLabel;

class GachaResultDirect : public zokr::ZoState {
public:
    using Robos = std::vector<std::shared_ptr<RoboData>>;
    using Flags = std::vector<int32_t>;
    // The answer of the redraw question (0 draw again, 1 keep), or 1 after a show without it.
    using Callback = std::function<void(int answer)>;

    static constexpr const char* EFFECT_FILE = "gacha_rareskit.png";
    static constexpr int32_t FLASH_MS = roboshow::FLASH_MS;
    static constexpr int32_t FLASH_WHITE_MS = roboshow::FLASH_WHITE_MS;
    static constexpr int32_t PANEL_DELAY_MS = 50;
    static constexpr int32_t BACK_KEY_DELAY_MS = 500;
    static constexpr double CUTIN_SIZE = 640;
    static constexpr double CUTIN_AREA = 568;
    static constexpr double SLIDE_SPEED = 3000;
    static constexpr double COUNTER_SPEED = 2000;

    GachaResultDirect(std::shared_ptr<GachaDataWrapper> data, Robos oldRobo, Robos newRobo, Flags newRoboFlag,
                      Flags bonusFlag, int32_t decisionNumber, bool redrawEnabled, Callback callback);
    static std::shared_ptr<GachaResultDirect> show(std::shared_ptr<GachaDataWrapper> data, Robos oldRobo, Robos newRobo,
                                                   Flags newRoboFlag, Flags bonusFlag, int32_t decisionNumber,
                                                   bool redrawEnabled, Callback callback);

    // The celebration of a robo: the skeletal effect's first label (none below rarity 3) and the
    // voice key (none below rarity 3; "evolution" for a limit break).
    static std::string effectLabel(int rarity, bool decision);
    static std::string voiceKey(int rarity, bool limitBreak);
    // The full path of the effect file for the locale.
    static std::string effectPath(const std::string& locale);

    bool isLoaded() const override;
    void create() override;
    void dispose() override;

    int count() const { return int(newRobo_.size()); }
    int shown() const { return shown_; }
    const std::shared_ptr<CardCounter>& counter() const { return counter_; }
    const std::shared_ptr<RoboInfo>& infoPanel() const { return info_; }
    const std::shared_ptr<EvolutionInfo>& evolutionPanel() const { return evolution_; }
    const std::shared_ptr<GetRoboTitle>& banner() const { return banner_; }
    const std::shared_ptr<FollowPictureSprite>& cutin() const { return cutin_; }
    const std::shared_ptr<FlashContainer>& glow() const { return glow_; }
    const std::shared_ptr<SkeletonSprite>& effect() const { return effect_; }
    const std::shared_ptr<ZoTextLabel>& bonusLabel() const { return bonus_; }
    const std::shared_ptr<zokr::ZoSprite>& flash() const { return flash_.sprite(); }
    const std::string& playedLabel() const { return playedLabel_; }
    // The displays of the robo now shown that are in the show.
    int displaysShown() const;

private:
    void present(int i);
    void showPanel(int i);
    void panelAction(int i);
    void startFlash(int next);
    void clearShown();
    void finish(int answer);
    void askRedraw();
    bool limitBreak(int i) const;

    std::shared_ptr<GachaDataWrapper> data_;
    Robos oldRobo_;
    Robos newRobo_;
    Flags newRoboFlag_;
    Flags bonusFlag_;
    int32_t decisionNumber_;
    bool redrawEnabled_;
    Callback callback_;
    int32_t savedLayer_;
    std::shared_ptr<UiLoads> loads_;
    std::vector<std::shared_ptr<zokr::ZoEntity>> warmUps_;
    std::shared_ptr<ZoDisplaySpriteGroup> displayGroup_;
    std::shared_ptr<CardCounter> counter_;
    std::shared_ptr<FollowPictureSprite> cutin_;
    std::shared_ptr<FlashContainer> glow_;
    std::shared_ptr<SkeletonSprite> effect_;
    std::shared_ptr<BrightContainer> sparkles_;
    std::shared_ptr<RoboInfo> info_;
    std::shared_ptr<EvolutionInfo> evolution_;
    std::shared_ptr<GetRoboTitle> banner_;
    std::shared_ptr<ZoTextLabel> bonus_;
    roboshow::WhiteFlash flash_;
    std::shared_ptr<plat::Sound> voice_;
    std::string playedLabel_;
    int shown_ = -1;
    bool finished_ = false;
};

} // namespace tav
