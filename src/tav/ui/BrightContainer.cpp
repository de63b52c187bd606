#include "tav/ui/BrightContainer.h"

#include "tav/ui/CommonUIDesc.h"

#include "zokr/Zo.h"
#include "zokr/ZoModel.h"
#include "zokr/ZoPath.h"
#include "zokr/render/ZoBlendMode.h"

#include <cmath>

namespace tav {

namespace {

constexpr double PI = 3.14159265358979323846;

} // namespace

BrightContainer::BrightContainer(int num, int spd, int start, int time)
    : speed(spd)
    , fadestarttime(start)
    , fadetime(time)
    , effects_(std::make_shared<zokr::ZoGroup>())
{
    width = SIZE;
    height = SIZE;
    for (int i = 0; i < num; ++i) {
        auto sparkle = std::make_shared<zokr::ZoSprite>();
        sparkle->load(CommonUIDesc::builtIn("kira"));
        sparkle->blend = &zokr::ZoBlendMode::ADD;
        sparkle->make((SIZE - sparkle->width) / 2, (SIZE - sparkle->height) / 2);
        sparkle->setVisible(false);
        effects_->add(sparkle, false);
        sparkles_.push_back(sparkle);
    }
    ZoGroup::add(effects_, false);
}

void BrightContainer::show()
{
    for (size_t i = 0; i < sparkles_.size(); ++i)
        setup(int(i));
}

void BrightContainer::setup(int idx)
{
    if (idx < 0 || size_t(idx) >= sparkles_.size())
        return;
    // Linked here rather than in the constructor, where this group is not owned yet.
    if (!effects_->parent())
        effects_->setParent(shared_from_this());
    const auto& sparkle = sparkles_[size_t(idx)];
    if (!sparkle->parent())
        sparkle->setParent(effects_);
    sparkle->setVisible(true);
    // Clockwise from straight up.
    const double a = idx * 360.0 / double(sparkles_.size()) * PI / 180;
    const double cx = sparkle->x + sparkle->width / 2;
    const double cy = sparkle->y + sparkle->height / 2;
    auto path = std::make_shared<zokr::ZoPath>();
    path->add(cx + FLIGHT * std::sin(a), cy - FLIGHT * std::cos(a), speed);
    sparkle->followPath(path);
    std::weak_ptr<zokr::ZoSprite> weakSparkle = sparkle;
    const int fade = fadetime;
    zokr::Zo::scheduleCallback(fadestarttime, [weakSparkle, fade] {
        auto lit = weakSparkle.lock();
        if (!lit || lit->disposed)
            return;
        lit->affect(zokr::ZoModel::AFFECTION_COLOR_RECIPRO_FADEOUT, fade, [weakSparkle] {
            // The group takes a disposed member out once its update has passed all of them, so that
            // the sparkles after this one are not skipped in this frame.
            if (auto done = weakSparkle.lock())
                done->dispose();
        });
    });
}

} // namespace tav
