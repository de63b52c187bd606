/*
 * Connects the field and the battle mode without a screen and answers what they ask of a battle
 * session. The constructor sets up the field before the arranger, both against this object;
 * appearing and disappearing robos are passed on to the group that owns their cell.
 */
#include "tav/battle/HeadlessBattle.h"

#include "tav/battle/GhostBattleLog.h"
#include "tav/battle/field/RoboModel.h"
#include "tav/battle/field/SectionGroup.h"
#include "tav/data/UserDataWrapper.h"

#include <algorithm>

namespace tav {

namespace {

// The view's stream is seeded apart from the rules', so that neither follows the other.
constexpr uint64_t LOOKS_SEED_SALT = 0x6C6F6F6B73ULL;

} // namespace

// A mode view given by the caller is held as a plain pointer and must outlive the battle; the
// fallback is the battle's own member.
HeadlessBattle::HeadlessBattle(FieldView& view, uint64_t seed, std::shared_ptr<BattleArranger> arranger,
                               ModeView* modeView)
    : modeView_(modeView ? modeView : &nullModeView_)
    , field_(view, seed, seed ^ LOOKS_SEED_SALT)
    , arranger_(arranger ? std::move(arranger) : std::make_shared<BattleArranger>())
{
    field_.setup(*this);
    arranger_->setup(this);
}

std::shared_ptr<RoboModel> HeadlessBattle::makeModel(uint32_t costLimit)
{
    return RoboModel::make(arranger_.get(), costLimit);
}

std::shared_ptr<GhostBattleData> HeadlessBattle::createGhostBattleData(GhostBattleLog& log)
{
    const auto& user = UserDataWrapper::wrapper;
    return log.createGhostBattleData(deck, user.getEnergyInterval(), uint32_t(user.getInitialEnergy()));
}

void HeadlessBattle::addEnergy(int32_t val, bool)
{
    // Energy above the maximum is lost: 95 plus 10 gives 99.
    energy = std::min(maxEnergy, energy + val);
}

void HeadlessBattle::roboAppeared(SectionSprite& cell)
{
    cell.group->roboAppeared(cell);
}

void HeadlessBattle::roboDisappeared(SectionSprite& cell)
{
    cell.group->roboDisappeared(cell);
}

void HeadlessBattle::setRoboImmortal(bool player, bool on, bool withoutSkill)
{
    // Folds the flags into one mode per side. For the player, on with withoutSkill stores 1 at
    // index 1; isRoboImmortal then holds for ordinary damage but not for skill damage.
    immortal[player ? 1 : 0] = !on ? -1 : withoutSkill ? 1 : 0;
}

bool HeadlessBattle::isRoboImmortal(bool player, bool skillDamage)
{
    const int32_t mode = immortal[player ? 1 : 0];
    return mode == 0 || (mode == 1 && !skillDamage);
}

} // namespace tav
