// One slot of a deck: its pedestal (red with the leader mark for the leader), the robo standing on
// it, and under it the robo's deck information (appear count, range type, duplicate letter, cost)
// or its level with an experience gauge that runs up and plays a level-up effect. The slot draws
// into groups its owner provides and adds to its screen in drawing order.
#pragma once

#include "zokr/ZoEntity.h"

#include "platform/bitmap/Bitmap.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace zokr {
class ZoExtendedSprite;
class ZoGroup;
class ZoSprite;
}

namespace tav {

class CommonRoboSprite;
class GaugeSprite;
class RoboDataWrapper;
class SkeletonSprite;
class UiLoads;

class DeckRoboSprite : public zokr::ZoEntity {
public:
    static constexpr int TYPE_CARD_NUM = 0;
    static constexpr int TYPE_EXP = 1;
    static constexpr int WIDTH = 232;
    static constexpr int HEIGHT = 132;
    static constexpr int PEDESTAL_HEIGHT = 94;
    static constexpr double PEDESTAL_RAISE = 24;
    static constexpr uint32_t LEADER_COST_COLOR = 0xFFFEFE00;
    // Below this many pixels of travel on both axes a release in the combine screen is a tap.
    static constexpr double TAP_TRAVEL = 30;
    static constexpr double PSYCH_START_CHANCE = 0.65;
    static constexpr const char* LEVELUP_EFFECT = "rsrc/other/levelup.png";

    using RoboPointer = std::shared_ptr<CommonRoboSprite>;
    using PressCallback = std::function<void(const RoboPointer& robo)>;
    // The slot index, the robo, a function that empties the slot and, in the combine screen, the
    // release type: 0 for a tap, -1 after a move.
    using ReleaseCallback = std::function<void(const RoboPointer& robo, int index, const std::shared_ptr<RoboDataWrapper>&,
                                               const std::function<void()>& empty, std::optional<int> releaseType)>;
    using Callback = std::function<void()>;

    DeckRoboSprite(int deckType, std::shared_ptr<zokr::ZoGroup> roboGroup, std::shared_ptr<zokr::ZoGroup> backgroundGroup,
                   std::shared_ptr<zokr::ZoGroup> numberGroup, double x, double y, int index, bool leader, int type,
                   PressCallback pressCallback = {}, ReleaseCallback releaseCallback = {}, bool isCombineState = false);

    // Starts the loads; with a robo also its skeleton and the pictures its information needs.
    void init(const std::shared_ptr<RoboDataWrapper>& robo);
    bool isLoaded() const override;
    // Experience mode only, before setup: init and rest in percent, loops the wraps past 100 %.
    void setExpGaugeParam(std::shared_ptr<zokr::ZoGroup> levelGroup, std::shared_ptr<zokr::ZoGroup> levelUpGroup,
                          int init, int loops, int rest, int time = 2000, Callback levelUpCallback = {},
                          Callback finishCallback = {});
    // Draws the pedestal and puts the robo on it, or empties the slot.
    void setup(const std::shared_ptr<RoboDataWrapper>& robo);
    void addRobo(const std::shared_ptr<RoboDataWrapper>& robo);
    void removeRobo();
    void refresh(std::shared_ptr<RoboDataWrapper> robo = nullptr);
    const std::shared_ptr<RoboDataWrapper>& getRoboData() const { return robodata; }
    // The gauge's wrap past 100 %: one level more, and the effect at the first.
    void lvupExpGauge();

    void update() override;
    void dispose() override;

    std::shared_ptr<RoboDataWrapper> robodata;
    RoboPointer robo;
    std::shared_ptr<zokr::ZoSprite> background;
    std::shared_ptr<zokr::ZoSprite> infoSprite;
    std::shared_ptr<GaugeSprite> expGauge;

    // What card mode drew.
    int32_t shownCost() const { return shownCost_; }
    uint32_t costColor() const { return costColor_; }
    // "" when the robo is the only one of its kind in the deck.
    const std::string& letter() const { return letter_; }
    uint32_t letterColor() const { return letterColor_; }
    const std::string& typePicture() const { return typePicture_; }
    bool showsAppearCount() const { return showsAppearCount_; }
    // Experience mode: the level shown and the level-up effect.
    int level() const { return level_; }
    const std::shared_ptr<zokr::ZoSprite>& levelView() const { return levelView_; }
    const std::shared_ptr<SkeletonSprite>& levelUpEffect() const { return levelUpEffect_; }
    bool leader() const { return leader_; }
    int index() const { return index_; }

    // The chance of the level-up pose; a stream of its own unless a test sets one.
    static inline std::function<double()> chance;

private:
    void drawBackground();
    void refreshCard();
    void refreshExp();
    void drawLevel();
    void pressed();
    void released();

    int deckType_;
    std::weak_ptr<zokr::ZoGroup> roboGroup_;
    std::weak_ptr<zokr::ZoGroup> backgroundGroup_;
    std::weak_ptr<zokr::ZoGroup> numberGroup_;
    std::weak_ptr<zokr::ZoGroup> levelGroup_;
    std::weak_ptr<zokr::ZoGroup> levelUpGroup_;
    int index_;
    bool leader_;
    int type_;
    PressCallback pressCallback_;
    ReleaseCallback releaseCallback_;
    bool isCombineState_;
    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<CommonRoboSprite> preloadRobo_;
    bool waitsForRobo_ = false;

    struct GaugeParams {
        int init = 0;
        int loops = 0;
        int rest = 0;
        int time = 2000;
        Callback levelUp;
        Callback finish;
    };
    GaugeParams gauge_;

    bool moving_ = false;
    double pressX_ = 0;
    double pressY_ = 0;
    int32_t shownCost_ = 0;
    uint32_t costColor_ = 0xFFFFFFFF;
    std::string letter_;
    uint32_t letterColor_ = 0;
    std::string typePicture_;
    bool showsAppearCount_ = false;
    int level_ = 0;
    std::shared_ptr<zokr::ZoSprite> levelView_;
    std::shared_ptr<SkeletonSprite> levelUpEffect_;
};

} // namespace tav
