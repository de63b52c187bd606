#include "tav/ui/FollowPictureSprite.h"

#include "zokr/ZoPath.h"

namespace tav {

FollowPictureSprite::FollowPictureSprite(double x, double y, const std::optional<plat::Bitmap>& bitmap)
    : ZoSprite(x, y)
{
    if (bitmap)
        overwriteDirect(*bitmap);
}

void FollowPictureSprite::setToPosition(double x, double y)
{
    toX = x;
    toY = y;
}

void FollowPictureSprite::follow(double speed, std::function<void()> callback)
{
    auto path = std::make_shared<zokr::ZoPath>();
    path->add(toX + width / 2, toY + height / 2, speed, std::move(callback));
    followPath(path);
}

void FollowPictureSprite::skip()
{
    stopFollowingPath(false);
    velocity.clear();
    x = toX;
    y = toY;
}

} // namespace tav
