/*
 * Times a skill move by wrapping its table entry and running the battle field in 1 ms frames. The
 * wrapper notes the game time of the move's first call in start, and hits, view lines and the
 * user's path are recorded against that zero. A test places the user first, then its targets, and
 * orders the skill with use or startMove, both of which dereference the user. Nothing resets start
 * or the records, so one rig serves one move.
 */
#include "support/SkillMoveRig.h"

#include "tav/battle/field/SkillMoveTable.h"
#include "tav/battle/field/SectionSprite.h"
#include "tav/battle/skill/SkillMoves.h"

#include <algorithm>
#include <cmath>

namespace strelltest {

SkillMoveRig::SkillMoveRig(int32_t type, uint64_t seed)
    : rig(seed)
    , skill(rig.addSkill(2, tav::SkillDef::TARGET_ENEMY_ALL, 1000, type))
    , userDef(rig.addRobo(10, 100000, 0, 1, 2))
    , enemyDef(rig.addRobo(20, 100000))
{
    // The move runs as built, its first call noted.
    const tav::SkillMoves::Entry* entry = tav::SkillMoves::find(type);
    // Without a built move no wrapper is defined and start stays at -1, so startMove returns false
    // and use records neither hits nor track.
    if (!entry || !entry->run)
        return;
    tav::SkillMoves::Move run = entry->run;
    tav::SkillMoveTable::define(type, [this, run](tav::RoboSprite& robo, int32_t currentTime, int32_t lastTime) {
        // Other robos may run the same move type, so only the user's first call sets the zero. The
        // time already elapsed is taken off: a first call at game time 1500 with currentTime 3
        // puts start at 1497.
        if (&robo == user && lastTime == 0 && start < 0)
            start = int64_t(rig.now()) - currentTime;
        run(robo, currentTime, lastTime);
    });
}

tav::RoboSprite* SkillMoveRig::placeUser(int32_t ix, int32_t iy, bool player)
{
    user = rig.settle(player, 10, ix, iy);
    return user;
}

tav::RoboSprite* SkillMoveRig::place(bool player, int32_t ix, int32_t iy, int32_t roboId)
{
    return rig.settle(player, roboId, ix, iy);
}

bool SkillMoveRig::startMove(tav::SectionSprite& target, uint32_t limit)
{
    // Gives the user exactly the skill's cost, so the order does not depend on points gathered in
    // battle.
    user->model->sp = skill.sp;
    if (user->getSection().useSkill(target) < 0)
        return false;
    for (uint32_t t = 0; t < limit && start < 0; ++t)
        rig.frame(1);
    return start >= 0;
}

int32_t SkillMoveRig::cellOf(const tav::SectionSprite& cell)
{
    return cell.getIndex() + (cell.playerSide() ? 9 : 0);
}

void SkillMoveRig::use(tav::SectionSprite& target, uint32_t after, uint32_t limit)
{
    user->model->sp = skill.sp;
    rig.view.clear();
    if (user->getSection().useSkill(target) < 0)
        return;
    struct Seen {
        int32_t hp;
        int32_t cell;
    };
    std::map<const tav::RoboSprite*, Seen> seen;
    auto look = [&](bool record) {
        for (bool player : {true, false})
            for (size_t i = 0; i < rig.grid(player).getSize(); ++i) {
                const tav::RoboSprite* robo = rig.grid(player).member(i).getRobo();
                if (!robo || robo == user)
                    continue;
                const auto found = seen.find(robo);
                // Compares with the previous frame and reports the cell from then, since the hit
                // itself may move the robo. HP falling from 1000 to 940 records 60; a rise records
                // nothing, and losses within one frame merge into one hit.
                if (record && found != seen.end() && robo->model->hp < found->second.hp)
                    hits.push_back({int32_t(int64_t(rig.now()) - start), found->second.cell,
                                    found->second.hp - robo->model->hp});
                seen[robo] = {robo->model->hp, cellOf(robo->getSection())};
            }
    };
    // Takes the starting HP and cells without recording, so the first frame has something to
    // compare with.
    look(false);
    size_t told = 0;
    int64_t endAt = -1;
    for (uint32_t t = 0; t < limit; ++t) {
        // Read before the frame, because leaving the skill only shows as a change of state across
        // it.
        const uint32_t before = user->state;
        rig.frame(1);
        const int32_t now = int32_t(int64_t(rig.now()) - start);
        for (; told < rig.view.events.size(); ++told)
            lines.emplace_back(now, rig.view.events[told]);
        look(start >= 0);
        if (start >= 0)
            track.push_back({user->centerX(), user->centerY()});
        if (before == tav::RoboSprite::STATE_SKILL && user->state != before && leftAt < 0 && start >= 0) {
            leftAt = now;
            leftFor = user->state;
            // The new state may begin later than now: stateTime 2300 at game time 2000 is a delay
            // of 300.
            leftDelay = int32_t(user->stateTime - rig.now());
            endAt = int64_t(t) + after;
        }
        // With `after` 0 this ends in the very frame the user left; leaving at t 400 with `after`
        // 50 runs on through t 450.
        if (endAt >= 0 && int64_t(t) >= endAt)
            break;
    }
}

double SkillMoveRig::closestTo(tav::FieldPoint at) const
{
    // Also the answer when the track is empty, so a move that never began is close to nothing.
    double best = 1e9;
    for (const tav::FieldPoint& p : track)
        best = std::min(best, std::hypot(p.x - at.x, p.y - at.y));
    return best;
}

std::vector<int32_t> SkillMoveRig::hitTimes() const
{
    std::vector<int32_t> times;
    for (const Hit& h : hits)
        times.push_back(h.time);
    return times;
}

std::vector<int32_t> SkillMoveRig::hitCells() const
{
    std::vector<int32_t> cells;
    for (const Hit& h : hits)
        cells.push_back(h.cell);
    return cells;
}

std::vector<int32_t> SkillMoveRig::timesOf(const std::string& fragment) const
{
    std::vector<int32_t> times;
    for (const auto& [time, line] : lines)
        if (line.find(fragment) != std::string::npos)
            times.push_back(time);
    return times;
}

} // namespace strelltest
