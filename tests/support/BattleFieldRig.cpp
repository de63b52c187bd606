/*
 * Builds a small set of game settings in code, installs it in the global facades and drives a
 * headless battle over it, frame by frame. The constructor resets the facades, fills the settings
 * and only then makes the battle. The add methods put further definitions into that same settings
 * object. Robos enter through a model the battle makes, and the waiting helpers advance time until
 * a condition holds or a limit is reached.
 */
#include "support/BattleFieldRig.h"

#include "support/ModelFixture.h"

#include "tav/battle/field/SkillMoveTable.h"
#include "tav/data/GameSetting.h"
#include "tav/data/UserDataWrapper.h"

namespace strelltest {

namespace {

// These facades are process-wide, so definitions left by one test would otherwise be seen by the
// next.
void resetFacades()
{
    tav::GameSetting::resetForTests();
    tav::UserDataWrapper::resetForTests();
    tav::SkillMoveTable::resetForTests();
}

} // namespace

std::shared_ptr<tav::AbilityDef> ability(int32_t id, int32_t val, int32_t flag, int32_t time, int32_t interval,
                                         int32_t efxId)
{
    auto a = std::make_shared<tav::AbilityDef>();
    a->id = id;
    a->val = val;
    a->flag = flag;
    a->time = time;
    a->interval = interval;
    a->efxId = efxId;
    return a;
}

std::shared_ptr<tav::AbilityDef> skillAbility(int32_t target, int32_t extent, int32_t id, int32_t val, int32_t rate,
                                              int32_t group, int32_t phase)
{
    // Flag, time, interval and effect keep the defaults declared for ability(). Target, extent,
    // group and phase are narrowed to 8 bits, so they must lie between -128 and 127.
    auto a = ability(id, val);
    a->target = int8_t(target);
    a->extent = int8_t(extent);
    a->rate = rate;
    a->group = int8_t(group);
    a->phase = int8_t(phase);
    return a;
}

std::vector<std::vector<int32_t>> groundMatrix(int32_t fill, std::initializer_list<std::array<int32_t, 3>> cells)
{
    std::vector<std::vector<int32_t>> m(3, std::vector<int32_t>(3, fill));
    // Depth picks the row and lane the column, both from 0 to 2: {0, 2, 5} sets m[0][2] to 5. When
    // a cell is listed twice, the later value stays.
    for (const auto& [depth, lane, value] : cells)
        m[size_t(depth)][size_t(lane)] = value;
    return m;
}

BattleFieldRig::BattleFieldRig(uint64_t seed, std::shared_ptr<tav::BattleArranger> arranger)
{
    resetFacades();
    settings_ = std::make_shared<tav::GameDef>();
    settings_->dict = std::make_shared<tav::DictDef>();
    settings_->rule = std::make_shared<tav::RuleDef>();
    settings_->playerRank = std::make_shared<tav::PlayerRankDef>();
    auto experience = std::make_shared<tav::ExperienceDef>();
    experience->id = 1;
    experience->atkrate = linear({{0, 1}, {100, 1}});
    experience->hprate = linear({{0, 1}, {100, 1}});
    settings_->experienceTable.set(1, experience);
    // The facade and settings_ share one object, so definitions added after construction are
    // visible to the battle as well.
    tav::GameSetting::def = settings_;
    // addRobo names weapon 1 and skill 1 by default, so both must exist before a robo is used.
    addWeapon(1);
    addSkill(1);
    battle = std::make_unique<tav::HeadlessBattle>(view, seed, std::move(arranger), &hud);
    // The callback holds this rig's address, which is one reason the rig cannot be copied.
    battle->field().reporter = [this](const std::string& text, const std::string& message) {
        reports.push_back(text + "\n" + message);
    };
}

BattleFieldRig::~BattleFieldRig()
{
    // Members are destroyed only after this body, so the battle is released by hand while the
    // settings it reads are still installed.
    battle.reset();
    resetFacades();
}

void BattleFieldRig::setRuleFlag(int32_t n, bool on)
{
    // The list is made on first use and grows to reach n, which must not be negative: flag 5 on an
    // empty list gives six entries, the first five 0.
    auto& flags = settings_->rule->ruleFlags;
    if (!flags)
        flags.emplace();
    if (flags->size() <= size_t(n))
        flags->resize(size_t(n) + 1, 0);
    (*flags)[size_t(n)] = on ? 1 : 0;
}

tav::WeaponDef& BattleFieldRig::addWeapon(int32_t id, int32_t rangeType, int32_t ready, int32_t interval,
                                          int32_t repeat, int32_t reload)
{
    auto weapon = std::make_shared<tav::WeaponDef>();
    weapon->id = id;
    weapon->rangeType = int8_t(rangeType);
    weapon->ready = ready;
    weapon->interval = interval;
    weapon->repeat = repeat;
    weapon->reload = reload;
    weapon->sound = "shot";
    return *settings_->weaponTable.set(id, weapon);
}

tav::SkillDef& BattleFieldRig::addSkill(int32_t id, int32_t target, int32_t sp, int32_t type)
{
    auto skill = std::make_shared<tav::SkillDef>();
    skill->id = id;
    skill->name = "skill" + std::to_string(id);
    skill->type = int16_t(type);
    skill->target = target;
    skill->sp = sp;
    skill->power = 100;
    skill->atkRate = 1;
    return *settings_->skillTable.set(id, skill);
}

tav::RoboDef& BattleFieldRig::addRobo(int32_t id, int32_t hp, int32_t power, int32_t weaponId, int32_t skillId)
{
    auto robo = std::make_shared<tav::RoboDef>();
    robo->id = id;
    robo->name = "robo" + std::to_string(id);
    robo->rsrc = -1;
    robo->scale = 1;
    robo->cutinScale = 1;
    robo->cost = 10;
    robo->hp = hp;
    robo->power = power;
    robo->weaponId = weaponId;
    robo->skills = std::vector<int32_t>{skillId};
    // Type 1 is the flat experience table made in the constructor, which keeps the HP given here
    // unchanged by level.
    robo->experienceType = 1;
    return *settings_->roboTable.set(id, robo);
}

tav::GroundConditionDef& BattleFieldRig::addGroundCondition(int32_t id)
{
    auto ground = std::make_shared<tav::GroundConditionDef>();
    ground->id = id;
    ground->groundPlayerDamageRate = 1;
    ground->groundEnemyDamageRate = 1;
    return *settings_->groundConditionTable.set(id, ground);
}

void BattleFieldRig::setGroundCondition(int32_t id)
{
    for (bool player : {true, false})
        for (size_t i = 0; i < grid(player).getSize(); ++i) {
            tav::SectionSprite& cell = grid(player).member(i);
            cell.setupGroundCondtionSprite(id);
            cell.initGroundCondtion();
        }
}

std::shared_ptr<tav::RoboModel> BattleFieldRig::model(int32_t roboId, bool player, int32_t combines)
{
    auto m = battle->makeModel();
    m->setup(roboId, combines, -1, 0, -1, 0, 0, 0, 0, 0, 0, -1, 0, player);
    return m;
}

tav::RoboSprite* BattleFieldRig::enter(bool player, int32_t roboId, int32_t ix, int32_t iy, int32_t combines)
{
    tav::SectionGroup& group = grid(player);
    auto m = model(roboId, player, combines);
    // The robo may land on another cell than (ix, iy), so its sprite is found by looking through
    // the grid for the model just entered.
    if (!group.enterRobo(m, ix, iy))
        return nullptr;
    for (size_t i = 0; i < group.getSize(); ++i)
        if (tav::RoboSprite* robo = group.member(i).getRobo(); robo && robo->model == m)
            return robo;
    return nullptr;
}

tav::RoboSprite* BattleFieldRig::settle(bool player, int32_t roboId, int32_t ix, int32_t iy)
{
    tav::RoboSprite* robo = enter(player, roboId, ix, iy);
    if (!robo)
        return nullptr;
    // PSYCH does not count as settled even if the state is actable. The wait is capped at 2000
    // frames of 16 ms, 32 seconds of game time, and the robo is returned after the cap too.
    for (int i = 0; i < 2000 && !(robo->isStateActable() && robo->state != tav::RoboSprite::STATE_PSYCH); ++i)
        frame();
    return robo;
}

tav::SectionSprite& BattleFieldRig::cell(bool player, int32_t ix, int32_t iy)
{
    return *grid(player).getSection(ix, iy);
}

void BattleFieldRig::run(uint32_t ms, uint32_t step)
{
    // Steps are not shortened at the end: 100 ms in steps of 16 runs 7 frames, 112 ms. The step
    // must be above 0.
    for (uint32_t t = 0; t < ms; t += step)
        frame(step);
}

void BattleFieldRig::kill(tav::RoboSprite& robo)
{
    // The HP is set directly, without a hit, and the frames that follow carry the robo into its
    // crash.
    robo.model->hp = 0;
    runUntilState(robo, tav::RoboSprite::STATE_CRASH);
    frame();
}

std::vector<int32_t> BattleFieldRig::timesOf(const std::string& fragment, uint32_t ms, uint32_t from)
{
    std::vector<int32_t> times;
    if (from == 0)
        from = now();
    for (uint32_t t = 0; t < ms; ++t) {
        // Clearing before each frame makes the count cover that frame alone, and also discards
        // what the view recorded earlier. Two matching lines in one frame give the same time
        // twice; with from at 5000, a line seen at 5003 gives 3.
        view.clear();
        frame(1);
        for (size_t n = view.count(fragment); n > 0; --n)
            times.push_back(int32_t(now() - from));
    }
    return times;
}

bool BattleFieldRig::runUntilState(const tav::RoboSprite& robo, uint32_t state, uint32_t limitMs, uint32_t step)
{
    // The state is checked before each frame, so a robo already in it costs no game time. The
    // check after the loop covers the last frame.
    for (uint32_t t = 0; t < limitMs; t += step) {
        if (robo.state == state)
            return true;
        frame(step);
    }
    return robo.state == state;
}

} // namespace strelltest
