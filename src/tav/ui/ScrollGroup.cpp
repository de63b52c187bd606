/*
 * Places members by anchor and runs a small state machine for each. add() positions a member,
 * records that spot as its start and picks its first phase; update() then steps the recorded
 * members, and the last phase leads back to the first.
 */
#include "tav/ui/ScrollGroup.h"

#include "zokr/Zo.h"

namespace tav {

using zokr::Zo;

namespace {

// The game clock has reached the time; the two may have wrapped.
bool reached(uint32_t time) { return int32_t(Zo::now - time) >= 0; }

} // namespace

ScrollGroup::ScrollGroup(double w, double h, int layoutAnchor, double sx, double sy, int begin, int finish,
                         bool within)
    : layout(layoutAnchor)
    , speedX(sx)
    , speedY(sy)
    , waittimeBegin(begin)
    , waittimeFinish(finish)
    , scrollIfRangeWithin(within)
{
    width = w;
    height = h;
    setScissorEnabled(true);
}

void ScrollGroup::place(zokr::ZoEntity& member) const
{
    // Anchors count row by row: 5 is column 2, row 1, so the right edge at middle height.
    const int column = layout % 3;
    const int row = layout / 3;
    // An oversized member on a scrolling axis ignores the anchor and starts with the side that
    // leaves first against its edge. Moving left it starts at 0; moving right, 300 wide in a box
    // of 200, it starts at -100.
    if (member.width > width && speedX != 0)
        member.x = speedX <= 0 ? 0 : width - member.width;
    else
        member.x = column == 0 ? 0 : column == 1 ? (width - member.width) / 2 : width - member.width;
    if (member.height > height && speedY != 0)
        member.y = speedY <= 0 ? 0 : height - member.height;
    else
        member.y = row == 0 ? 0 : row == 1 ? (height - member.height) / 2 : height - member.height;
}

ScrollGroup& ScrollGroup::add(const std::shared_ptr<zokr::ZoEntity>& entity, bool linkParent, bool inheritScroll,
                              long pushIndex)
{
    if (entity)
        place(*entity);
    ZoGroup::add(entity, linkParent, inheritScroll, pushIndex);
    // Adding a member again reuses its record, with a fresh start position and phase.
    Marquee& marquee = marquees_[entity];
    marquee.base = zokr::ZoPoint(entity->x, entity->y);
    marquee.phase = scrollIfRangeWithin || entity->width > width ? PHASE_WAIT_BEGIN : PHASE_NONE;
    return *this;
}

ScrollGroup& ScrollGroup::remove(const std::shared_ptr<zokr::ZoEntity>& entity, bool unlinkParent)
{
    ZoGroup::remove(entity, unlinkParent);
    // The map holds a shared pointer, so a record left behind would keep the member alive and
    // moving.
    marquees_.erase(entity);
    return *this;
}

int ScrollGroup::phaseOf(const std::shared_ptr<zokr::ZoEntity>& member) const
{
    auto it = marquees_.find(member);
    // A stranger and a member that stands still both give PHASE_NONE.
    return it == marquees_.end() ? PHASE_NONE : it->second.phase;
}

void ScrollGroup::update()
{
    ZoGroup::update();
    for (auto& [member, marquee] : marquees_)
        step(*member, marquee);
}

void ScrollGroup::step(zokr::ZoEntity& member, Marquee& marquee) const
{
    switch (marquee.phase) {
    case PHASE_WAIT_BEGIN:
        // The wait counts from the first update in this phase, not from add(), so time before the
        // group runs is not lost from it.
        marquee.next = Zo::now + uint32_t(waittimeBegin);
        marquee.phase = PHASE_MOVE;
        break;
    case PHASE_MOVE:
        if (!reached(marquee.next))
            break;
        // Per frame, whatever the frame's length, as the game has always scrolled.
        member.x += speedX;
        member.y += speedY;
        // True once the member is wholly outside on any side; touching the edge counts as outside.
        // From x 0, 300 wide at -1.5 a frame, that takes 200 moves.
        if (!(member.x < width && member.x + member.width > 0 && member.y < height && member.y + member.height > 0)) {
            marquee.next = Zo::now + uint32_t(waittimeFinish);
            marquee.phase = PHASE_WAIT_FINISH;
        }
        break;
    case PHASE_WAIT_FINISH:
        if (!reached(marquee.next))
            break;
        member.x = marquee.base.x;
        member.y = marquee.base.y;
        marquee.phase = PHASE_WAIT_BEGIN;
        break;
    default:
        break;
    }
}

} // namespace tav
