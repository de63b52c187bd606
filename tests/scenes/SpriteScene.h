// The sprite scene of the benchmarks: sprites of 64 x 64 over 8 pictures of four frames each,
// either in eight runs of one picture ("runs") or in the order a screen really draws, the picture
// changing at every sprite ("mixed"); every one turning a degree a frame and the first 50 moved on
// to their next frame each frame; a third at three-quarter alpha, a fifth tinted. The pictures are
// packaged ones, so the engine puts them on an atlas page as it does a screen's. Where a sprite lies, how it turns and what it shows is written out here once, for the
// engine's scene and for the plain GLES program it is measured against.
#pragma once

#include "zokr/ZoSprite.h"
#include "zokr/ZoState.h"
#include "zokr/render/ZoCache.h"
#include "zokr/render/ZoEmbeddedImage.h"

#include "platform/app/CanvasSize.h"
#include "platform/bitmap/Bitmap.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace strellbench {

enum class SpriteOrder { Runs, Mixed };

inline const char* orderName(SpriteOrder order)
{
    return order == SpriteOrder::Runs ? "runs" : "mixed";
}

struct SpriteLayout {
    static constexpr int TEXTURES = 8;
    static constexpr int FRAMES = 4;
    static constexpr int SIZE = 64;
    static constexpr int REFRAMED = 50;
    static constexpr int CANVAS_WIDTH = plat::CanvasSize::width;
    static constexpr int CANVAS_HEIGHT = 640;

    // The picture sprite i of n shows.
    static int textureOf(int i, int n, SpriteOrder order)
    {
        return order == SpriteOrder::Runs ? i * TEXTURES / n : i % TEXTURES;
    }
    static double xOf(int i) { return (i * 37) % (CANVAS_WIDTH - SIZE); }
    static double yOf(int i) { return (i * 53) % (CANVAS_HEIGHT - SIZE); }
    // Degrees, after `frame` frames.
    static double angleOf(int i, uint32_t frame) { return (i * 13 + frame) % 360; }
    static uint32_t frameOf(int i, uint32_t frame) { return i < REFRAMED ? (uint32_t(i) + frame) % FRAMES : 0; }
    static double alphaOf(int i) { return i % 3 == 0 ? 0.75 : 1; }
    // ARGB multiplier.
    static uint32_t tintOf(int i) { return i % 5 == 0 ? 0xFFFFC080u : 0xFFFFFFFFu; }

    // Texture t: four frames side by side, each a square of its own colour on a lighter ground.
    static plat::Bitmap picture(int t)
    {
        plat::Bitmap strip(SIZE * FRAMES, SIZE, 0);
        for (int f = 0; f < FRAMES; ++f) {
            const uint32_t ground = 0xFF000000u | (0x3F5F7Fu * uint32_t(t + 1) & 0xFFFFFF);
            strip.fillRect({f * SIZE, 0, SIZE, SIZE}, ground);
            strip.fillRect({f * SIZE + 8 + 4 * f, 8, 24, 40}, 0xFF000000u | (0x102030u * uint32_t(f + 2)));
        }
        return strip;
    }
};

// The engine's version of the scene.
class SpriteScene : public zokr::ZoState {
public:
    // Made whole before the sprites join it, as a group links its members to itself.
    static std::shared_ptr<SpriteScene> make(int count, SpriteOrder order = SpriteOrder::Runs)
    {
        auto scene = std::make_shared<SpriteScene>();
        for (int t = 0; t < SpriteLayout::TEXTURES; ++t) {
            scene->images.push_back(std::make_shared<const zokr::ZoEmbeddedImage>(
                zokr::ZoEmbeddedImage{"sprite" + std::to_string(t), SpriteLayout::picture(t)}));
            scene->textures.push_back(zokr::ZoCache::picture(scene->images.back(), true));
        }
        for (int i = 0; i < count; ++i) {
            auto sprite = std::make_shared<zokr::ZoSprite>(SpriteLayout::xOf(i), SpriteLayout::yOf(i));
            sprite->load(scene->textures[size_t(SpriteLayout::textureOf(i, count, order))], SpriteLayout::SIZE,
                SpriteLayout::SIZE);
            sprite->setAlpha(SpriteLayout::alphaOf(i));
            const uint32_t tint = SpriteLayout::tintOf(i);
            sprite->setColor(((tint >> 16) & 0xFF) / 255.0, ((tint >> 8) & 0xFF) / 255.0, (tint & 0xFF) / 255.0);
            scene->sprites.push_back(sprite);
            scene->add(sprite);
        }
        scene->pose();
        return scene;
    }

    void update() override
    {
        zokr::ZoState::update();
        ++frame;
        pose();
    }

    std::vector<std::shared_ptr<const zokr::ZoEmbeddedImage>> images;
    std::vector<std::shared_ptr<zokr::ZoTexture>> textures;
    std::vector<std::shared_ptr<zokr::ZoSprite>> sprites;
    uint32_t frame = 0;

private:
    void pose()
    {
        for (size_t i = 0; i < sprites.size(); ++i) {
            sprites[i]->angle = SpriteLayout::angleOf(int(i), frame);
            if (int(i) < SpriteLayout::REFRAMED)
                sprites[i]->show(SpriteLayout::frameOf(int(i), frame));
        }
    }
};

} // namespace strellbench
