// The battle field without a screen: the game clock and its scheduled callbacks, the two random
// streams, the two grids and the depth-sorted robos and drops, driven one frame at a time in the
// battle's order: scheduled callbacks, the player's cells, the enemy's cells, the robos in depth
// order, the battle mode, then the depth sort when one was asked for.
#pragma once

#include "tav/battle/field/BattleClock.h"
#include "tav/battle/field/BattleRandom.h"
#include "tav/battle/field/SectionGroup.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tav {

struct AbilityDef;
class BattleSession;
class FieldEntity;
class FieldView;
class RoboSprite;

// The graphics options of the local data that the rules consult.
struct FieldOptions {
    // Idle robos suspend their armature.
    bool idlingAnimeOff = false;
    // Target lines are shown only when forced.
    bool lineEffectOff = false;
};

// The group abilities collected for one application of a skill's abilities, and the choice drawn
// among them. The robos of a field share this room, which keeps its size from one application to
// the next: one application runs at a time, and nothing it gives starts another.
struct GroupAbilityRoom {
    // Group number and ability, in the order collected.
    std::vector<std::pair<int32_t, std::shared_ptr<const AbilityDef>>> members;
    std::vector<std::shared_ptr<const AbilityDef>> chosen;
};

class BattleField {
public:
    // Error reports of the robos: the error's text and a message naming the robo.
    using Reporter = std::function<void(const std::string& text, const std::string& message)>;

    // `ruleSeed` seeds every draw that can change an outcome, `looksSeed` what is only seen.
    BattleField(FieldView& view, uint64_t ruleSeed, uint64_t looksSeed);
    BattleField(const BattleField&) = delete;
    BattleField& operator=(const BattleField&) = delete;

    // Builds and places both grids for the battle screen.
    void setup(BattleSession& manager, SectionSprite::PressCallback press = {});
    // One frame of `elapsedMs` game milliseconds.
    void frame(uint32_t elapsedMs);

    SectionGroup& getSectionGroup(bool player) { return player ? player_ : enemy_; }
    SectionGroup& getEnemyGroup(const SectionGroup& group) { return &group == &player_ ? enemy_ : player_; }
    void addSortable(std::shared_ptr<FieldEntity> entity);
    void requestSort() { sortRequested_ = true; }
    const std::vector<std::shared_ptr<FieldEntity>>& sortables() const { return sortables_; }
    void report(const std::string& text, const std::string& message);
    // A hash of every cell's ground and every robo on the grids: its cell, HP, SP, state and the
    // number of its status modifiers.
    uint64_t checksum() const;

    FieldView& view;
    BattleClock clock;
    BattleRandom rules;
    BattleRandom looks;
    FieldOptions options;
    Reporter reporter;
    GroupAbilityRoom groupAbilities;

private:
    void updateSortables();
    void sortSortables();

    BattleSession* manager_ = nullptr;
    SectionGroup player_;
    SectionGroup enemy_;
    std::vector<std::shared_ptr<FieldEntity>> sortables_;
    bool sortRequested_ = false;
};

} // namespace tav
