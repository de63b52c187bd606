/*
 * Moves a picture to a stored target, either gliding along a one-point path or jumping there. The
 * target must be set before follow(), which reads it once to build the path.
 */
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
    // The path runs through the sprite's centre while the target is its corner: toX 100 at width
    // 50 gives 125.
    path->add(toX + width / 2, toY + height / 2, speed, std::move(callback));
    followPath(path);
}

void FollowPictureSprite::skip()
{
    stopFollowingPath(false);
    // Leftover speed from the path would carry the sprite on past the target.
    velocity.clear();
    x = toX;
    y = toY;
}

std::shared_ptr<FollowPictureSprite> FollowPictureSprite::mirroredCutin(const plat::Bitmap* picture, double size,
                                                                         double area)
{
    plat::Bitmap canvas{int(size), int(size)};
    double pictureWidth = size;
    if (picture && !picture->empty()) {
        pictureWidth = picture->width();
        // The picture is shown mirrored, so it is stamped mirrored at the canvas's right edge.
        const plat::Bitmap mirrored = picture->flippedHorizontally();
        canvas.copyPixels(mirrored, mirrored.rect(), int(size) - mirrored.width(), (int(size) - mirrored.height()) / 2,
                          true);
    }
    auto cutin = std::make_shared<FollowPictureSprite>(-size, 0, canvas);
    // With size 800, a 600 wide picture and area 1000 this gives 0: the picture fills canvas
    // columns 200 to 800, leaving 200 on either side.
    cutin->setToPosition(pictureWidth - size + (area - pictureWidth) / 2, 0);
    return cutin;
}

} // namespace tav
