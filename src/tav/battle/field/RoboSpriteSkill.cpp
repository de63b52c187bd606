// The skill side of a robo: its skill-target list, orders and reservations, the start of the
// skill state with its waits, counters, sacrifices and the skill balloons.
#include "tav/battle/field/RoboSprite.h"

#include "tav/battle/BattleArranger.h"
#include "tav/battle/BattleSession.h"
#include "tav/battle/ModeView.h"
#include "tav/battle/field/BattleField.h"
#include "tav/battle/field/RoboModel.h"
#include "tav/battle/field/SectionGroup.h"
#include "tav/data/compati/SkillDef.h"

#include <algorithm>

namespace tav {

// ---- the skill-target list ----

void RoboSprite::setSkillTarget(SectionSprite* cell)
{
    skillTargets.clear();
    // A null cell is stored as it stands, which is why other methods test the front entry as well
    // as the empty list.
    skillTargets.push_back(cell);
}

void RoboSprite::addSkillTarget(SectionSprite* cell)
{
    // Only the front entry is what getSkillTarget works from; appended cells wait behind it.
    skillTargets.push_back(cell);
}

void RoboSprite::removeSkillTarget(SectionSprite* cell)
{
    if (!cell)
        return;
    const auto found = std::find(skillTargets.begin(), skillTargets.end(), cell);
    // A move handed a covering robo's cell by getSkillTarget passes that cell back; its stored
    // target then leaves from the end of the list, which the moves that append rely on.
    if (found != skillTargets.end())
        skillTargets.erase(found);
    else if (!skillTargets.empty())
        skillTargets.pop_back();
    // The hold is released on the cell that was passed in, even when a different entry left the
    // list.
    cell->endSkillPossessed(*this);
}

// Only the front entry is exchanged, and its hold released; the cells behind it keep their order.
// An empty list simply gains the cell.
void RoboSprite::switchFrontSkillTarget(SectionSprite* cell)
{
    if (!cell)
        return;
    if (!skillTargets.empty()) {
        if (skillTargets.front())
            skillTargets.front()->endSkillPossessed(*this);
        skillTargets.erase(skillTargets.begin());
    }
    skillTargets.insert(skillTargets.begin(), cell);
}

void RoboSprite::clearSkillTargets()
{
    // The hold has to be released while the front entry can still be read, before the list is
    // emptied.
    if (!skillTargets.empty() && skillTargets.front())
        skillTargets.front()->endSkillPossessed(*this);
    hideSkillNameBalloon(false);
    skillTargets.clear();
    skillReservingTime = -1;
}

// A covering robo steps in only for a target in the other group, so healing or swapping within the
// own group is not redirected. The cell returned may therefore not be in the list.
SectionSprite* RoboSprite::getSkillTarget()
{
    if (skillTargets.empty())
        return nullptr;
    SectionSprite* first = skillTargets.front();
    if (first && first->group != section_->group)
        if (SectionSprite* cover = getCoveringRobo(*first))
            return cover;
    return first;
}

bool RoboSprite::containsSkillTarget(const SectionSprite* cell) const
{
    return std::find(skillTargets.begin(), skillTargets.end(), cell) != skillTargets.end();
}

// Judges the stored front cell and not a robo covering it. The tests run in this order so that the
// rate is not asked of a missing or null entry.
bool RoboSprite::isSkillTargetLost()
{
    return skillTargets.empty() || !skillTargets.front() || skillTargets.front()->getSkillTargetRate(*section_) <= 0;
}

// ---- orders ----

bool RoboSprite::isSkillTargeted() const
{
    // Goes through the whole field, so a robo of either side that has this cell anywhere in its
    // list counts, friendly support included.
    for (const auto& member : field().sortables()) {
        const RoboSprite* other = dynamic_cast<const RoboSprite*>(member.get());
        if (other && other != this && !other->disposed && other->containsSkillTarget(section_))
            return true;
    }
    return false;
}

bool RoboSprite::canStartSkill()
{
    if (isTimeStopped() || !isStateActable() || isSkillTargeted())
        return false;
    SectionSprite* skillTarget = getSkillTarget();
    // A missing target does not prevent the start here; startSkill then abandons the skill with a
    // notice.
    return !(skillTarget && skillTarget->isSkillPossessedOrKeepTargeter(*this));
}

bool RoboSprite::useSkill(SectionSprite& skillTarget)
{
    return arranger().useRoboSkill(*this, skillTarget);
}

void RoboSprite::checkCounter(SectionSprite& attacker)
{
    const int32_t counterWait = model->skilldef->counterWait;
    // Only a hit inside the stance counts, with the wait above 0 and still below counterWait. An
    // attacker that is already gone is ignored.
    if (counterWait <= 0 || stateWaitingTime <= 0 || stateWaitingTime >= counterWait || !attacker.isRoboAlive())
        return;
    switchFrontSkillTarget(&attacker);
    // Completes the wait at once: with a counterWait of 3000 and a hit at 1200, startSkill finds
    // 3000 and goes on to strike the attacker, now the front target.
    stateWaitingTime = counterWait;
    isWaitingCounter = true;
}

bool RoboSprite::checkSacrifice()
{
    return arranger().getUnlockedCardNum(*this) >= model->skilldef->sacrificeNum;
}

int32_t RoboSprite::getSacrificeType() const
{
    return model->skilldef->sacrificeType;
}

int32_t RoboSprite::getSacrificeNum() const
{
    return model->skilldef->sacrificeNum;
}

// ---- the skill state ----

RoboSprite::SkillStart RoboSprite::startSkill()
{
    skillReservingTime = -1;
    auto abandon = [this] {
        popupNoTargetBalloon();
        // The cards set aside for this skill are handed back, as it will not be using them.
        arranger().releaseSacrificeCards(*this);
        changeState(STATE_IDLE, 100);
        return SkillStart::Abandoned;
    };
    if (isSkillTargetLost())
        return abandon();
    const SkillDef& skill = *model->skilldef;
    // The charge and the counter stance count on one accumulated wait.
    if (skill.charge > 0 && stateWaitingTime < skill.charge) {
        if (stateWaitingTime == 0) {
            // With idle animations switched off the robo may be suspended, so it is woken to show
            // the charge, except while time is stopped.
            if (field().options.idlingAnimeOff && !isTimeStopped())
                setAnimeSuspended(false);
            playAnime("psych_loop");
        }
        waitForState();
        return SkillStart::Waiting;
    }
    if (skill.counterWait > 0 && stateWaitingTime < skill.counterWait) {
        if (stateWaitingTime == 0) {
            if (field().options.idlingAnimeOff && !isTimeStopped())
                setAnimeSuspended(false);
            playAnime("counter_start", -1, "counter_loop");
        }
        waitForState();
        return SkillStart::Waiting;
    }
    SectionSprite* skillTarget = getSkillTarget();
    if (!skillTarget)
        return abandon();
    // Held by another robo's running skill, or its robo cannot be struck now: wait, without limit.
    if (skillTarget->isSkillPossessedOrKeepTargeter(*this)) {
        waitForState();
        return SkillStart::Waiting;
    }
    // The target is held from here on, so other robos' skills wait at the test above until
    // endSkillPossessed lets it go.
    skillTarget->beginSkillPossessed(*this);
    model->chainNum = ownGroup().checkChain();
    if (playerSide())
        manager_->modeView().showSkillChain(model->chainNum);
    // The gauge and the ready state are cleared before the name balloon is hidden, because
    // hideSkillNameBalloon asks whether the skill is ready and would otherwise see the old state.
    setSp(0);
    skillTargetHit = -1;
    skillReady = SKILLREADY_NONE;
    view().cue(*this, RoboCue::AuraDisposed);
    hideSkillNameBalloon(true);
    arranger().sacrificeCards(*this);
    if (isWaitingCounter)
        doCounter = true;
    return SkillStart::Begun;
}

void RoboSprite::stateSkill(int32_t currentTime, int32_t lastTime)
{
    // Both the pointer and the function it points to may be empty; in either case the robo dashes
    // home.
    if (skillStateFunc && *skillStateFunc) {
        (*skillStateFunc)(*this, currentTime, lastTime);
        return;
    }
    dashHomeWithoutMove("no move for skill type " + std::to_string(model->skilldef->type));
}

void RoboSprite::dashHomeWithoutMove(const std::string& reason)
{
    // As when a move fails: reported, and the robo dashes home with its gauge spent.
    reportError(reason);
    changeState(STATE_DASHHOMING);
}

// ---- balloons ----

void RoboSprite::popupNoTargetBalloon()
{
    if (!playerSide() || !isStateAlive())
        return;
    // A notice on screen keeps its own timer.
    const uint32_t now = clock_.now;
    // A repeated request is dropped and does not lengthen the notice. The flag tells whether the
    // stored time has been set at all.
    if (noTargetBalloonShown_ && BattleClock::isBefore(now, noTargetBalloonUntil_))
        return;
    noTargetBalloonShown_ = true;
    noTargetBalloonUntil_ = now + uint32_t(NOTICE_SHOWN_MS);
    view().cue(*this, RoboCue::NoTargetBalloon);
}

void RoboSprite::popupCanNotUseBalloon(std::string_view message)
{
    if (!playerSide() || !isStateAlive())
        return;
    const uint32_t now = clock_.now;
    // This timer is separate from the no-target one, but it does not look at the text: a different
    // message is dropped too while one is showing.
    if (canNotUseBalloonShown_ && BattleClock::isBefore(now, canNotUseBalloonUntil_))
        return;
    canNotUseBalloonShown_ = true;
    canNotUseBalloonUntil_ = now + uint32_t(NOTICE_SHOWN_MS);
    view().balloon(*this, message);
}

void RoboSprite::showSkillNameBalloon()
{
    // The ready mark goes before the checks, so it is hidden even when the skill turns out to be
    // unusable. The checks run from cards to seal to target, and the first that fails chooses the
    // notice.
    hideSkillReady();
    if (!checkSacrifice()) {
        popupCanNotUseBalloon("battle.skill.limit.lesscard");
        return;
    }
    if (model->applyStatusModifier(SkillDef::ABILITY_ATTACKOFF, SkillDef::FLAG_SKILL)) {
        popupCanNotUseBalloon("battle.skill.limit.seal");
        return;
    }
    if (!section_->getBestSkillTarget()) {
        popupNoTargetBalloon();
        return;
    }
    // The balloon takes the place of a no-target notice on screen.
    noTargetBalloonShown_ = false;
    skillNameBalloonShown = true;
    view().cue(*this, RoboCue::SkillNameBalloonShown);
}

void RoboSprite::showSkillTargetMarker(SectionSprite* skillTarget)
{
    // Side and cell are packed into one number: index 4 is 4 on the enemy side and 13 on the
    // player's, and -1 stands for no target.
    const double cell = skillTarget ? skillTarget->getIndex() + (skillTarget->playerSide() ? 9 : 0) : -1;
    view().cue(*this, RoboCue::SkillTargetMarker, cell);
}

void RoboSprite::hideSkillNameBalloon(bool anime)
{
    // Callers such as clearSkillTargets need not know whether the balloon is up.
    if (!skillNameBalloonShown)
        return;
    skillNameBalloonShown = false;
    // The balloon had replaced the ready mark, which comes back only if the skill can still be
    // used on some target.
    if (playerSide() && isSkillReady() && section_->getBestSkillTarget())
        showSkillReady();
    view().cue(*this, RoboCue::SkillNameBalloonHidden, anime ? 1 : 0);
}

} // namespace tav
