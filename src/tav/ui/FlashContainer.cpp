/*
 * Builds the light behind a presented robo from two pictures, each drawn doubled onto its own
 * additive sprite. The constructor only requests the pictures; setup() needs them loaded and makes
 * hidden sprites, and show() reveals those and starts the fades. Called before setup(), show()
 * does nothing.
 */
#include "tav/ui/FlashContainer.h"

#include "tav/ui/UiLoads.h"

#include "zokr/ZoModel.h"
#include "zokr/render/ZoBlendMode.h"

namespace tav {

namespace {

constexpr const char* GLOW_PICTURE = "glowcircle";
constexpr const char* HALO_PICTURE = "halo";

// The picture at twice its size about its centre, its corner stamped at `at` of a square canvas.
std::shared_ptr<zokr::ZoSprite> doubled(const std::shared_ptr<const plat::Bitmap>& picture, int canvasSize, double at)
{
    // A 256 px wide picture with `at` 128 starts at 0 and, doubled, just fills a 512 canvas. A
    // missing picture leaves the canvas undrawn, yet the sprite is still made.
    plat::Bitmap canvas(canvasSize, canvasSize);
    if (picture && !picture->empty())
        canvas.draw(*picture, plat::Matrix2D(2, 0, 0, 2, at - picture->width() / 2.0, at - picture->height() / 2.0));
    auto sprite = std::make_shared<zokr::ZoSprite>();
    sprite->load(canvas);
    sprite->blend = &zokr::ZoBlendMode::ADD;
    sprite->setVisible(false);
    return sprite;
}

} // namespace

FlashContainer::FlashContainer()
    : loads_(std::make_shared<UiLoads>())
{
    UiAssets& assets = UiPorts::assetSource();
    assets.loadUI(GLOW_PICTURE, loads_->into(GLOW_PICTURE));
    assets.loadUI(HALO_PICTURE, loads_->into(HALO_PICTURE));
}

bool FlashContainer::isLoaded() const
{
    if (!loads_->done())
        return false;
    // Before setup() there are no members from here, so the pictures alone decide; afterwards the
    // sprites count too.
    for (const auto& member : members())
        if (!member->isLoaded())
            return false;
    return true;
}

void FlashContainer::setup(bool haloEnabled)
{
    width = SIZE;
    height = SIZE;
    if (haloEnabled) {
        halo_ = doubled(loads_->get(HALO_PICTURE), SIZE, 350);
        add(halo_);
    }
    glow_ = doubled(loads_->get(GLOW_PICTURE), GLOW_SIZE, 128);
    // Centres the smaller square in the container: (1400 - 512) / 2 = 444 on both axes.
    glow_->make((SIZE - GLOW_SIZE) / 2.0, (SIZE - GLOW_SIZE) / 2.0);
    add(glow_);
}

void FlashContainer::show()
{
    if (halo_) {
        halo_->setVisible(true);
        // Held weakly, so that a sprite's pending callback does not keep that sprite alive.
        std::weak_ptr<zokr::ZoSprite> halo = halo_;
        halo_->affect(zokr::ZoModel::AFFECTION_COLOR_RECIPRO_FADEIN, FADE_MS, [halo] {
            if (auto sprite = halo.lock())
                sprite->affect(zokr::ZoModel::AFFECTION_ROTATE_SLOW);
        });
    }
    if (glow_) {
        glow_->setVisible(true);
        std::weak_ptr<zokr::ZoSprite> glow = glow_;
        glow_->affect(zokr::ZoModel::AFFECTION_COLOR_RECIPRO_FADEIN, FADE_MS, [glow] {
            if (auto sprite = glow.lock())
                sprite->affect(zokr::ZoModel::AFFECTION_COLOR_RECIPRO_MORE_HALF);
        });
    }
}

} // namespace tav
