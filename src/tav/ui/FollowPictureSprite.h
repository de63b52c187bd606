// A picture that glides on a straight line to a set place, calling back on arrival, and can be
// made to jump there at once (the title's sliding pictures, the robo cut-ins of the shows).
#pragma once

#include "zokr/ZoSprite.h"

#include "platform/bitmap/Bitmap.h"

#include <functional>
#include <memory>
#include <optional>

namespace tav {

class FollowPictureSprite : public zokr::ZoSprite {
public:
    // The target of the top-left corner.
    double toX = 0;
    double toY = 0;

    explicit FollowPictureSprite(double x = 0, double y = 0, const std::optional<plat::Bitmap>& bitmap = std::nullopt);

    void setToPosition(double x, double y);
    void follow(double speed, std::function<void()> callback = {});
    // Stops at the target without the arrival callback.
    void skip();

    // A robo's cut-in as the shows bring it in: mirrored on a square canvas of `size`, starting off
    // the left edge and coming to rest centred in the left `area` pixels of the screen.
    static std::shared_ptr<FollowPictureSprite> mirroredCutin(const plat::Bitmap* picture, double size, double area);
};

} // namespace tav
