// The information frame at the bottom left of the battle screen: a selected hand card's robo as it
// would enter the field, or a selected robo of either grid live (HP, attack, whether its skill can
// be used now), hidden while nothing is selected. A press on it clears the selection.
#pragma once

#include "zokr/ZoGroup.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace plat {
class Bitmap;
class TextField;
}

namespace zokr {
class ZoExtendedSprite;
class ZoSprite;
}

namespace tav {

class BattleGameManager;
class RoboCardSprite;
class RoboSprite;
class ScrollGroup;
class ZoTextLabel;
struct RoboDef;
struct SkillDef;

class RoboStatusPanel : public zokr::ZoGroup {
public:
    static constexpr uint32_t SKILL_USABLE_COLOR = 0xFFFFFF00;
    // A dark grey vanishes on the frame's dark glass; this one still reads as "not now" beside
    // the yellow.
    static constexpr uint32_t SKILL_UNUSABLE_COLOR = 0xFFA0A0A0;
    // Above it only the current HP is shown.
    static constexpr int32_t HP_WITH_MAX_LIMIT = 9999;
    static constexpr int RANGE_TYPES = 6;

    // Starts the loads of the two frames and the range-type pictures.
    explicit RoboStatusPanel(BattleGameManager& manager);

    bool isLoaded() const override { return loadCountdown_ == 0; }
    // Builds the panel, hidden; once the screen is built.
    void setup();
    // nextCombineNum -1 shows the card's own combine count.
    void setRoboCard(RoboCardSprite& card, int32_t nextCombineNum = -1, int32_t deckPowerRate = 0,
                     int32_t deckHpRate = 0);
    void setRoboSprite(RoboSprite& robo, bool updateSkillDescDisable = false,
                       std::optional<int32_t> skillIndicator = std::nullopt);
    void clearRoboStatus();
    void update() override;
    void dispose() override;

    // What is shown, for tests and the benchmark.
    RoboSprite* currentRobo() const;
    int32_t skillIndicator() const { return skillIndicator_; }
    uint32_t skillNameColor() const { return skillColor_; }
    bool showsPlayerFrame() const;
    // Renders of every label since construction.
    int labelRenders() const;

    std::shared_ptr<ZoTextLabel> lvLabel;
    std::shared_ptr<ZoTextLabel> nameLabel;
    std::shared_ptr<ZoTextLabel> hpValueLabel;
    std::shared_ptr<ZoTextLabel> atkValueLabel;
    std::shared_ptr<ZoTextLabel> paramTypeLabel;
    std::shared_ptr<ZoTextLabel> skillLabel;
    std::shared_ptr<zokr::ZoSprite> faceSprite;
    std::shared_ptr<zokr::ZoSprite> rangeTypeSprite;
    std::shared_ptr<ScrollGroup> scrollGroup;
    std::shared_ptr<zokr::ZoSprite> scrollSkillDesc;

private:
    using Picture = std::shared_ptr<plat::Bitmap>;

    void showFrame(bool player);
    void reveal();
    void showCommon(const RoboDef& def, const std::shared_ptr<const SkillDef>& skill, int32_t rangeType);
    void setSkillName(const std::string& name, uint32_t color);
    void setDescription(const std::string& text);
    void requestFace(const RoboDef& def, bool enemy);
    void stampCaptions(plat::Bitmap& frame) const;

    BattleGameManager& manager_;
    Picture playerFrame_;
    Picture enemyFrame_;
    std::array<Picture, RANGE_TYPES> rangePictures_;
    std::shared_ptr<zokr::ZoExtendedSprite> playerFrameSprite_;
    std::shared_ptr<zokr::ZoExtendedSprite> enemyFrameSprite_;
    std::shared_ptr<plat::TextField> descField_;
    std::weak_ptr<RoboSprite> currentRobo_;
    int32_t lastHp_ = 0;
    int32_t lastSp_ = 0;
    int32_t skillIndicator_ = 0;
    int32_t rangeType_ = -1;
    int32_t shownRange_ = -1;
    bool framePlayer_ = true;
    int loadCountdown_ = 0;
    uint32_t skillColor_ = 0;
    std::string description_;
    // The face on show, so that live tracking does not load and upload the same face every frame.
    int32_t shownFace_ = -1;
    bool shownFaceTinted_ = false;
    // Counts face requests, so that a face asked for earlier does not replace a later one.
    uint32_t faceRequest_ = 0;
};

} // namespace tav
