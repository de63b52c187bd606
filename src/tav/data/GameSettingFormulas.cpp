/*
 * Turns definition tables and a level, rank or grade into game numbers: power, hit points, costs,
 * required points and intervals. Robot stats first pick a growth curve, the raid group's if it
 * brings one and otherwise that of the robot's experience type, then scale the base stat by the
 * curve's value. Player figures read the playerRank definition, by direct index or through
 * getLinearDataValue and getStepDataValue. A missing definition gives 0 rather than an error.
 */
#include "tav/data/GameSettingInternal.h"

namespace tav {

using namespace gamesetting_internal;

// ---- formulas ----

double GameSetting::getRoboPower(const RoboDef& robo, int32_t level, int32_t evolution, bool isSkill,
                                 const RaidBattleInfoWrapper* raidInfo, double raidPowerRate)
{
    // Kept in a local because curve may be a mere view into this group's bossAtkRate, which must
    // stay alive until the lookups below are done.
    const auto group = raidGroupOf(raidInfo);
    const ExperienceDef* experience = experienceOf(robo);
    const LinearTable curve = group && group->bossAtkRate ? spanOf(group->bossAtkRate)
                              : experience                ? spanOf(experience->atkrate)
                                                          : LinearTable();
    double rate;
    // A positive raid rate makes level irrelevant: the curve is read at the group's attack level
    // or, without a group, at the level cap of the robot's rarity at maximum evolution.
    if (raidPowerRate > 0) {
        const int32_t raidLevel = group ? group->attackLevel()
                                        : RoboDef::levelCap(robo.rarity, RoboDef::MAX_EVOLUTION_LIMIT);
        rate = getLinearDataValue(curve, raidLevel) * raidPowerRate;
    } else {
        rate = getLinearDataValue(curve, level);
    }
    const double evolutionFactor = 1 + 0.01 * evolution * RoboDef::EVOLUTION_BONUS;
    // Anything but a skill gets the factor 1.35: power 100 at rate 2 and evolution 0 gives 200 for
    // a skill and 270 otherwise.
    return robo.power * rate * evolutionFactor * (isSkill ? 1 : 1.35);
}

int32_t GameSetting::getRoboHP(int32_t roboId, int32_t level, int32_t grade, const RaidBattleInfoWrapper* raidInfo)
{
    const auto robo = getRoboDef(roboId);
    if (!robo)
        return 0;
    const auto group = raidGroupOf(raidInfo);
    const ExperienceDef* experience = experienceOf(*robo);
    const LinearTable curve = group && group->bossHpRate ? spanOf(group->bossHpRate)
                              : experience               ? spanOf(experience->hprate)
                                                         : LinearTable();
    return ZoNumber::roundedInt(robo->hp * getLinearDataValue(curve, level) *
                                (1 + 0.01 * grade * RoboDef::EVOLUTION_BONUS));
}

int32_t GameSetting::getNeedExp(int32_t roboId, int32_t level)
{
    const auto robo = getRoboDef(roboId);
    const ExperienceDef* experience = robo ? experienceOf(*robo) : nullptr;
    // The list is indexed by the level itself, so 50 entries cover levels 0 to 49 and level 50
    // gives 0.
    if (!experience || !experience->experience || level < 0 || size_t(level) >= experience->experience->size())
        return 0;
    return (*experience->experience)[size_t(level)];
}

int32_t GameSetting::getCombineExpenseMoney(int32_t roboId, int32_t level)
{
    const auto robo = getRoboDef(roboId);
    if (!robo)
        return 0;
    const ExperienceDef* experience = experienceOf(*robo);
    const int32_t cost = ZoNumber::toInt32(getLinearDataValue(experience ? experience->expense : std::nullopt, level));
    // Brings the cost to a multiple of 5; dividing by 5.0 keeps the fraction in the quotient until
    // toInt32 turns it into an integer.
    return ZoNumber::toInt32(cost / 5.0) * 5;
}

int32_t GameSetting::getPlayerNeedRankPoint(int32_t rank)
{
    const PlayerRankDef* ranks = playerRank();
    if (!ranks || !ranks->rankExp || rank < 0 || size_t(rank) >= ranks->rankExp->size())
        return 0;
    return (*ranks->rankExp)[size_t(rank)];
}

int32_t GameSetting::getMaxRobosInDeck(int32_t n)
{
    const PlayerRankDef* ranks = playerRank();
    // Deck size moves in steps: it holds its value until the next key is reached, unlike the
    // interpolated figures below.
    return ZoNumber::roundedInt(ranks ? getStepDataValue(ranks->maxRobosInDeck, n) : 0);
}

int32_t GameSetting::getEnergy(int32_t rank)
{
    const PlayerRankDef* ranks = playerRank();
    return ZoNumber::roundedInt(ranks ? getLinearDataValue(ranks->energy, rank) : 0);
}

int32_t GameSetting::getEnergyInterval(int32_t rank)
{
    const PlayerRankDef* ranks = playerRank();
    return ZoNumber::roundedInt(ranks ? getLinearDataValue(ranks->energyInterval, rank) : 0);
}

int32_t GameSetting::getDrawInterval(int32_t rank)
{
    const PlayerRankDef* ranks = playerRank();
    return ZoNumber::roundedInt(ranks ? getLinearDataValue(ranks->drawInterval, rank) : 0);
}

int32_t GameSetting::getUpgradeExpense(int32_t id, int32_t level)
{
    const auto upgrade = getUpgrade(id);
    return ZoNumber::roundedInt(upgrade ? getLinearDataValue(upgrade->expense, level) : 0);
}

} // namespace tav
