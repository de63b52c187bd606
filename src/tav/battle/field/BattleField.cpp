#include "tav/battle/field/BattleField.h"

#include "tav/battle/BattleArranger.h"
#include "tav/battle/BattleSession.h"
#include "tav/battle/field/FieldEntity.h"
#include "tav/battle/field/RoboBones.h"
#include "tav/battle/field/RoboModel.h"
#include "tav/battle/field/RoboSprite.h"
#include "tav/battle/skill/ShellSprite.h"
#include "tav/battle/skill/SkillMoves.h"

#include <algorithm>
#include <bit>
#include <iostream>

namespace tav {

namespace {

// Room for two full grids of robos, their drops and summons without growing mid-battle.
constexpr size_t SORTABLE_RESERVE = 64;
// More abilities than any skill of the sample game lists; a longer list grows the room once.
constexpr size_t GROUP_ABILITY_RESERVE = 16;

void mix(uint64_t& hash, uint64_t value)
{
    for (int i = 0; i < 8; ++i) {
        hash ^= (value >> (8 * i)) & 0xFF;
        hash *= 0x100000001B3ULL;
    }
}

} // namespace

BattleField::BattleField(FieldView& view, uint64_t ruleSeed, uint64_t looksSeed)
    : view(view)
    , rules(ruleSeed)
    , looks(looksSeed)
    , player_(*this)
    , enemy_(*this)
{
    sortables_.reserve(SORTABLE_RESERVE);
    groupAbilities.members.reserve(GROUP_ABILITY_RESERVE);
    groupAbilities.chosen.reserve(GROUP_ABILITY_RESERVE);
    // What the first shot of the battle and the robos entering it would otherwise take from the
    // heap mid-battle.
    ShellSprite::keepReady();
    RoboSprite::keepReady();
    RoboModel::keepReady();
    RoboBones::preparePlaceholderPose();
}

void BattleField::setup(BattleSession& manager, SectionSprite::PressCallback press)
{
    manager_ = &manager;
    // The robos look their moves up as they enter.
    SkillMoves::defineAll();
    player_.init(&manager, true, press);
    enemy_.init(&manager, false, press);
    player_.setup();
    enemy_.setup();
}

void BattleField::addSortable(std::shared_ptr<FieldEntity> entity)
{
    sortables_.push_back(std::move(entity));
}

void BattleField::frame(uint32_t elapsedMs)
{
    clock.advance(elapsedMs);
    player_.update();
    enemy_.update();
    updateSortables();
    if (manager_)
        manager_->getArranger().update();
    if (sortRequested_) {
        sortRequested_ = false;
        sortSortables();
    }
}

void BattleField::updateSortables()
{
    bool anyDisposed = false;
    // Members added during the pass are updated in it too, as the engine's groups do.
    for (size_t i = 0; i < sortables_.size(); ++i) {
        // Held for the call: an update may release the member from its cell.
        const std::shared_ptr<FieldEntity> member = sortables_[i];
        if (member->disposed) {
            anyDisposed = true;
            continue;
        }
        if (!member->exists)
            continue;
        member->update();
        anyDisposed = anyDisposed || member->disposed;
    }
    if (anyDisposed)
        std::erase_if(sortables_, [](const std::shared_ptr<FieldEntity>& e) { return e->disposed; });
}

void BattleField::sortSortables()
{
    // A stable insertion sort: the list is short and nearly sorted, and unlike std::stable_sort it
    // needs no buffer from the heap.
    for (size_t i = 1; i < sortables_.size(); ++i) {
        std::shared_ptr<FieldEntity> moving = std::move(sortables_[i]);
        const int32_t key = moving->sortIndex();
        size_t j = i;
        for (; j > 0 && sortables_[j - 1]->sortIndex() > key; --j)
            sortables_[j] = std::move(sortables_[j - 1]);
        sortables_[j] = std::move(moving);
    }
}

void BattleField::report(const std::string& text, const std::string& message)
{
    if (reporter) {
        reporter(text, message);
        return;
    }
    std::cerr << text << "\n" << message << std::endl;
}

uint64_t BattleField::checksum() const
{
    uint64_t hash = 0xCBF29CE484222325ULL;
    for (const SectionGroup* group : {&player_, &enemy_})
        for (size_t i = 0; i < group->getSize(); ++i) {
            const SectionSprite& cell = group->member(i);
            mix(hash, uint64_t(uint32_t(cell.groundHP)) << 1 | (cell.destroyed ? 1 : 0));
            const RoboSprite* robo = cell.getRobo();
            if (!robo)
                continue;
            mix(hash, uint64_t(group->playerSide) << 8 | i);
            mix(hash, uint64_t(uint32_t(robo->model->hp)));
            mix(hash, std::bit_cast<uint64_t>(robo->model->sp));
            mix(hash, robo->state);
            mix(hash, robo->model->modifier.size());
        }
    return hash;
}

} // namespace tav
