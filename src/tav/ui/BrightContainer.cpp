/*
 * Stacks hidden sparkles at the centre of the box and, on show, sends them out along evenly spread
 * straight paths. Each one starts to fade after fadestarttime, then leaves the effects group and
 * is disposed. A sparkle flies only once, since setup skips those already disposed. Speed and fade
 * times are read at launch, so changes made before show still count.
 */
#include "tav/ui/BrightContainer.h"

#include "tav/ui/CommonUIDesc.h"

#include "zokr/Zo.h"
#include "zokr/ZoModel.h"
#include "zokr/ZoPath.h"
#include "zokr/ZoSprite.h"
#include "zokr/render/ZoBlendMode.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tav {

BrightContainer::BrightContainer(int num, int spd, int start, int time)
    : zokr::ZoGroup(0, 0)
    , speed(spd)
    , fadestarttime(start)
    , fadetime(time)
    , num_(num)
    , effects_(std::make_shared<zokr::ZoGroup>(0, 0))
{
    width = SIZE;
    height = SIZE;
    const auto kira = CommonUIDesc::builtIn("kira");
    for (int i = 0; i < num_; ++i) {
        auto sparkle = std::make_shared<zokr::ZoSprite>(0, 0, kira);
        // Half the sparkle's size is taken off so that its centre, not its corner, sits at 700,
        // 700.
        sparkle->x = SIZE / 2.0 - sparkle->width / 2;
        sparkle->y = SIZE / 2.0 - sparkle->height / 2;
        sparkle->blend = &zokr::ZoBlendMode::ADD;
        sparkle->visible = false;
        sparkles_.push_back(sparkle);
        effects_->add(sparkle);
    }
}

void BrightContainer::show()
{
    // Linked here rather than in the constructor, where the container cannot hand itself out yet.
    if (std::find(members().begin(), members().end(), effects_) == members().end())
        add(effects_);
    for (int i = 0; i < num_; ++i)
        setup(i);
}

void BrightContainer::setup(int idx)
{
    if (idx < 0 || size_t(idx) >= sparkles_.size() || num_ <= 0)
        return;
    auto sparkle = std::static_pointer_cast<zokr::ZoSprite>(sparkles_[size_t(idx)]);
    if (sparkle->disposed)
        return;
    sparkle->visible = true;
    // With 8 sparkles, idx 2 gives 90 degrees: the sine is 1 and the cosine 0, so the target is
    // 1400, 700, straight to the right. The cosine is subtracted because y grows downwards.
    const double angle = idx * 360.0 / num_ * std::numbers::pi / 180;
    const double cx = sparkle->x + sparkle->width / 2;
    const double cy = sparkle->y + sparkle->height / 2;
    auto path = std::make_shared<zokr::ZoPath>();
    path->add(cx + REACH * std::sin(angle), cy - REACH * std::cos(angle), speed);
    sparkle->followPath(path);
    // The callbacks hold weak references, so they do not keep a dropped burst alive, and one that
    // fires late finds nothing and stops.
    const std::weak_ptr<zokr::ZoSprite> weak = sparkle;
    const std::weak_ptr<zokr::ZoGroup> group = effects_;
    const int fade = fadetime;
    zokr::Zo::scheduleCallback(fadestarttime, [weak, group, fade] {
        auto model = weak.lock();
        if (!model || model->disposed)
            return;
        model->affect(zokr::ZoModel::AFFECTION_COLOR_RECIPRO_FADEOUT, fade, [weak, group] {
            auto gone = weak.lock();
            if (!gone || gone->disposed)
                return;
            if (auto effects = group.lock())
                effects->remove(gone);
            gone->dispose();
        });
    });
}

} // namespace tav
