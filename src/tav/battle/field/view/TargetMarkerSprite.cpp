/*
 * Runs an invisible-sized head from an attacker to its target and redraws the arc behind it each
 * frame. start revives the marker, fixes its offset from the attacker and lays the path; update
 * then draws from the attacker's present place to the head, so the arc follows a moving attacker.
 * Nothing is drawn before setup has given a canvas.
 */
#include "tav/battle/field/view/TargetMarkerSprite.h"

#include "tav/battle/field/FieldEntity.h"

#include "platform/displaylist/DisplayShape.h"
#include "zokr/util/ZoMath.h"

#include <cmath>

namespace tav {

TargetMarkerSprite::TargetMarkerSprite()
    : ZoSprite(0, 0)
{
    width = 0;
    height = 0;
    exists = false;
    path = std::make_shared<zokr::ZoPath>();
}

void TargetMarkerSprite::setup(Canvas canvas) { canvas_ = std::move(canvas); }

void TargetMarkerSprite::start(const FieldEntity& attacker, const FieldEntity& to, bool isSkill)
{
    revive();
    from = attacker.weak_from_this();
    skill = isSkill;
    // The side of the target: for an attacker at x 300 and a target at 100, s is -1, so the curve
    // starts 20 left of the attacker's middle and ends 12 right of the target's.
    const int s = attacker.x > to.x ? -1 : 1;
    offsX = int32_t(attacker.width / 2 + 20 * s);
    offsY = int32_t(attacker.height / 2 - 40);
    x = attacker.x + offsX;
    y = attacker.y + offsY;
    const double tx = std::trunc(to.x + to.width / 2 - 12 * s + std::trunc(zokr::ZoMath::random() * 6 - 3));
    const double ty = std::trunc(to.y + to.height / 2 - 20 + std::trunc(zokr::ZoMath::random() * 16 - 8));
    const int k = x > tx ? 1 : -1;
    path->destroy();
    // The marker holds the path and the path holds this callback, so a strong pointer here would
    // keep the marker alive through itself.
    std::weak_ptr<TargetMarkerSprite> weak = std::static_pointer_cast<TargetMarkerSprite>(shared_from_this());
    auto arrived = [weak] {
        if (auto marker = weak.lock())
            marker->destroy();
    };
    path->add(0.3 * x + 0.7 * tx, (y + ty) / 2 - (skill ? 60 : 80), skill ? 1500 : 1600);
    // This node lies 10 short of the target on the head's side; the last leg is far slower, so the
    // finished curve lingers.
    path->add(tx + 10 * k, ty, skill ? 1100 : 1200);
    path->add(tx, ty, skill ? 36 : 27, arrived);
    followPath(path);
}

void TargetMarkerSprite::update()
{
    ZoSprite::update();
    auto attacker = from.lock();
    if (!exists || !attacker || !canvas_)
        return;
    const double sx = std::trunc(attacker->x + offsX);
    const double sy = std::trunc(attacker->y + offsY);
    plat::DisplayShape& g = canvas_();
    g.moveTo(float(sx), float(sy));
    g.lineStyle(float(skill ? SKILL_LINE_WIDTH : SHOT_LINE_WIDTH), markerColor);
    // The arc's height follows the distance: a shot 200 across lifts the control point by 70.
    const double bend = std::abs(sx - x) * (skill ? 0.25 : 0.35);
    g.curveTo(float(0.45 * sx + 0.55 * x), float((sy + y) / 2 - bend), float(x), float(y));
    g.lineStyle(0, 0);
    g.beginFill(markerColor, 1);
    g.drawRoundRect(float(x - 2), float(y - 2), 4, 4, 2);
    g.endFill();
}

} // namespace tav
