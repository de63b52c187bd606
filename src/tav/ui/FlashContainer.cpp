#include "tav/ui/FlashContainer.h"

#include "tav/ui/UiLoads.h"

#include "zokr/ZoModel.h"
#include "zokr/ZoSprite.h"
#include "zokr/render/ZoBlendMode.h"

#include "platform/bitmap/Matrix2D.h"

namespace tav {

namespace {

// The picture at twice its size, about its own centre, its corner first put at (at, at).
plat::Bitmap doubled(const plat::Bitmap& picture, int canvasSize, double at)
{
    plat::Bitmap canvas(canvasSize, canvasSize);
    if (picture.empty())
        return canvas;
    const double cx = at + picture.width() / 2.0;
    const double cy = at + picture.height() / 2.0;
    const plat::Matrix2D matrix = plat::Matrix2D::translation(-picture.width() / 2.0, -picture.height() / 2.0)
                                      .concat(plat::Matrix2D::scaling(2, 2))
                                      .concat(plat::Matrix2D::translation(cx, cy));
    plat::DrawOptions options;
    options.smoothing = true;
    canvas.draw(picture, matrix, options);
    return canvas;
}

std::shared_ptr<zokr::ZoSprite> additive(const plat::Bitmap& picture, double x, double y)
{
    auto sprite = std::make_shared<zokr::ZoSprite>(x, y);
    sprite->load(picture);
    sprite->blend = &zokr::ZoBlendMode::ADD;
    sprite->visible = false;
    return sprite;
}

} // namespace

FlashContainer::FlashContainer() : loads_(std::make_shared<UiLoads>())
{
    UiPorts::assetSource().loadUI("glowcircle", loads_->into("glowcircle"));
    UiPorts::assetSource().loadUI("halo", loads_->into("halo"));
}

bool FlashContainer::isLoaded() const { return loads_->done() && ZoGroup::isLoaded(); }

void FlashContainer::setup(bool haloEnabled)
{
    width = SIZE;
    height = SIZE;
    if (haloEnabled) {
        const auto picture = loads_->get("halo");
        halo_ = additive(doubled(picture ? *picture : plat::Bitmap(), SIZE, 350), 0, 0);
        add(halo_);
    }
    const auto picture = loads_->get("glowcircle");
    const double at = (SIZE - GLOW_SIZE) / 2.0;
    glow_ = additive(doubled(picture ? *picture : plat::Bitmap(), GLOW_SIZE, 128), at, at);
    add(glow_);
}

void FlashContainer::show()
{
    using zokr::ZoModel;
    auto start = [](const std::shared_ptr<zokr::ZoSprite>& sprite, int32_t then) {
        if (!sprite)
            return;
        sprite->visible = true;
        std::weak_ptr<zokr::ZoSprite> weak = sprite;
        sprite->affect(ZoModel::AFFECTION_COLOR_RECIPRO_FADEIN, FADE_IN_MS, [weak, then] {
            if (auto model = weak.lock(); model && !model->disposed)
                model->affect(then, -1);
        });
    };
    start(halo_, ZoModel::AFFECTION_ROTATE_SLOW);
    start(glow_, ZoModel::AFFECTION_COLOR_RECIPRO_MORE_HALF);
}

void FlashContainer::dispose()
{
    loads_->dispose();
    ZoGroup::dispose();
}

} // namespace tav
