// The field as the player sees it: the real view behind the rules' cues. It builds a RoboView for
// each robo the first time the rules speak of it, the markers of all eighteen cells, one-shot
// effects and sounds, and follows the rules' field once a frame. The rules never wait on it.
#pragma once

#include "tav/battle/field/FieldView.h"
#include "tav/battle/field/view/FieldLayers.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tav {

class BattleField;
class GroundPictures;
class ModifierCountTimeText;
class RoboView;
class SectionMarkers;
class SectionSprite;
class SkeletonSprite;
struct AbilityDef;

class BattleFieldView : public FieldView {
public:
    // A carried drop's depth relative to its robo's.
    static constexpr int32_t CARRIED_SORT_OFFSET = -1;

    // `blurFilterOff` is the graphics option that drops the combine glow.
    explicit BattleFieldView(bool blurFilterOff = false);
    ~BattleFieldView() override;
    BattleFieldView(const BattleFieldView&) = delete;
    BattleFieldView& operator=(const BattleFieldView&) = delete;

    // The cells' markers start their loads; the field outlives the view's use of it.
    void setup(BattleField& field);
    // True once every cell's pictures are in; builds the markers then.
    bool isLoaded();
    // Once a frame, after the rules' frame: the robos' places and depth order, bingo frames and
    // enemy notices as the cells count them, and the additive canvas cleared after its use.
    void sync();

    RoboView* viewOf(const FieldEntity& robo) const;
    SectionMarkers* markersOf(const SectionSprite* cell) const;
    // The ground pictures of a cell; null until the rules have named one of them.
    GroundPictures* groundOf(const SectionSprite* cell) const;
    // A timed ability's countdown over the cell's robo.
    void addModifierCountTime(const SectionSprite& cell, std::shared_ptr<const AbilityDef> ability);

    bool playAnime(const FieldEntity& who, std::string_view label, double speed, std::string_view next) override;
    void cue(const RoboSprite& robo, RoboCue cue, double value) override;
    void cellCue(const SectionSprite& cell, CellCue cue, double value) override;
    void balloon(const RoboSprite& robo, std::string_view textKey) override;
    void muzzle(const RoboSprite& robo, std::string_view name, int32_t boneIndex) override;
    void affect(const FieldEntity& who, Affection kind, int32_t ms, double work) override;
    void effect(std::string_view name, FieldPoint at, double scale) override;
    void sound(std::string_view name, double volume, const FieldEntity* source, double radius) override;
    void voice(const RoboSprite& robo, int32_t voiceId) override;
    // Through the engine's camera.
    void shake(uint32_t ms, double intensity) override;
    void impact(const RoboSprite& shooter, FieldPoint at) override;
    int32_t lockOn(const RoboSprite& owner, FieldPoint at) override;
    void lockOnExploded(int32_t marker) override;
    void shellLaunched(const ShellSprite& shell) override;
    void shellExploded(const ShellSprite& shell) override;

    FieldLayers layers;
    // One-shot effects still playing.
    size_t effectCount() const { return effects_.size(); }
    // Lock-on markers waiting for their explosion.
    size_t lockOnCount() const { return lockOns_.size(); }
    // The picture of a drop an enemy carries or that flies to its counter; null when it has none.
    std::shared_ptr<SkeletonSprite> dropPicture(const FieldEntity& drop) const;

private:
    // A carried drop as drawn: it follows the rules' drop until that is gone.
    class DropPicture;
    struct DropView {
        std::weak_ptr<const FieldEntity> drop;
        std::shared_ptr<DropPicture> sprite;
        // It arrived: its last animation plays out after the drop itself has gone.
        bool landing = false;
        // Its robo escaped: it goes unseen with it.
        bool escaped = false;
    };

    RoboView* robo(const FieldEntity& who);
    DropView* drop(const FieldEntity& who);
    void syncDrops();
    void land(DropView& view, double speed);
    void sweepLanded();
    void dropFinishedEffects();
    void explodeLockOnsOf(const RoboSprite& owner);
    // An effect armature at a point, set up when its file has loaded.
    std::shared_ptr<SkeletonSprite> effectArmature(const std::string& path, FieldPoint at);

    const bool blurFilterOff_;
    BattleField* field_ = nullptr;
    std::map<const FieldEntity*, std::unique_ptr<RoboView>> robos_;
    std::map<const SectionSprite*, std::unique_ptr<SectionMarkers>> markers_;
    std::map<const SectionSprite*, std::unique_ptr<GroundPictures>> grounds_;
    std::vector<std::shared_ptr<SkeletonSprite>> effects_;
    // The lock-on markers by number, with the robo whose move set them.
    std::map<int32_t, std::pair<const RoboSprite*, std::shared_ptr<SkeletonSprite>>> lockOns_;
    int32_t lastLockOn_ = 0;
    std::map<const FieldEntity*, DropView> drops_;
    // Drops that have paid out, finishing their last animation.
    std::vector<std::shared_ptr<DropPicture>> landed_;
    // The shells in flight and their pictures, which follow them until they explode.
    std::vector<std::pair<std::shared_ptr<const ShellSprite>, std::shared_ptr<SkeletonSprite>>> shells_;
    std::vector<std::shared_ptr<ModifierCountTimeText>> countdowns_;
    bool markersBuilt_ = false;
};

} // namespace tav
