// The common picture: one textured quad showing one frame of an image, with frame animations,
// sprite effects, mirroring, culling outside the view and an optional clamp into the canvas.
#pragma once

#include "zokr/ZoAnimation.h"
#include "zokr/ZoModel.h"
#include "zokr/render/ZoEmbeddedImage.h"
#include "zokr/render/ZoQuad.h"

#include "platform/bitmap/Bitmap.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zokr {

class ZoSpriteEffect;

class ZoSprite : public ZoModel {
public:
    // Every sprite class draws with the one program cached under this key.
    static constexpr const char* SHADER_KEY = "ZoSprite";

    explicit ZoSprite(double px = 0, double py = 0, double frameW = 0, double frameH = 0);
    ZoSprite(double px, double py, const std::shared_ptr<const ZoEmbeddedImage>& graphic, double frameW = 0,
        double frameH = 0);

    std::optional<ZoQuad> quad;
    bool dirty = true;
    // The on-screen position of the last update: global position minus the camera times scroll.
    ZoPoint screen;
    uint32_t frame = 0;
    uint32_t framesPerRow = 1;
    double frameWidth = 0;
    double frameHeight = 0;
    std::shared_ptr<ZoAnimation> animation;
    // The shown frame's top-left in the texture, added to the quad's coordinates.
    std::array<float, 4> uvOffset{0, 0, 0, 0};
    uint32_t facing = RIGHT;
    // Drawn mirrored while facing equals flip.
    uint32_t flip = LEFT;

    ZoSprite& make(double px, double py)
    {
        ZoEntity::make(px, py);
        return *this;
    }

    // Pictures. A frame size of 0 on either side takes the whole image.
    ZoSprite& load(const std::shared_ptr<const ZoEmbeddedImage>& graphic, double frameW = 0, double frameH = 0);
    ZoSprite& load(const plat::Bitmap& graphic, double frameW = 0, double frameH = 0);
    ZoSprite& load(const std::shared_ptr<ZoTexture>& graphic, double frameW = 0, double frameH = 0);
    // A strip of framesPerRow frames in one row.
    ZoSprite& loadForAnimation(const std::shared_ptr<const ZoEmbeddedImage>& graphic, uint32_t perRow = 1);
    ZoSprite& loadForAnimation(const plat::Bitmap& graphic, uint32_t perRow = 1);
    ZoSprite& create(int w, int h, uint32_t argb = 0xFF000000);
    // A new picture in the existing texture (frame layout unchanged); loads when there is none yet.
    void overwriteDirect(const plat::Bitmap& bitmap, double frameW = 0, double frameH = 0);
    void overwrite(const plat::Bitmap& bitmap, double frameW = 0, double frameH = 0);
    bool isLoaded() const override { return texture != nullptr; }
    void keepBitmapData(bool on);
    const plat::Bitmap* getKeptBitmapData() const;
    void clearKeptBitmapData(uint32_t argb = 0);
    void setFitInScreen(bool on) { fitInScreen_ = on; }
    void skipAnimation(bool on) { skipAnimation_ = on; }
    // The hit box, leaving the picture alone.
    ZoSprite& bounds(double w, double h, double offsetX, double offsetY);

    // Frame animations.
    ZoSprite& addAnimation(const std::string& name, std::vector<uint32_t> frames, unsigned framerate = 15,
        bool looped = true, std::function<void()> callback = {});
    ZoSprite& animate(const std::string& name, bool reset = false);
    ZoSprite& show(uint32_t frameIndex);

    // Effects.
    ZoSprite& addEffect(const std::shared_ptr<ZoSpriteEffect>& effect);
    void removeEffect(const std::shared_ptr<ZoSpriteEffect>& effect);
    ZoSprite& clearEffects(bool skipCallback = false);
    ZoSprite& fadeIn(double ms = 1000, double targetAlpha = 1, std::function<void()> callback = {});
    ZoSprite& fadeOut(double ms = 1000, double targetAlpha = 0, std::function<void()> callback = {});
    ZoSprite& grow(
        double ms = 1000, double targetXScale = 2, double targetYScale = 2, std::function<void()> callback = {});
    ZoSprite& flash(double ms = 1000, uint32_t argb = 0xFFFF0000, std::function<void()> callback = {});
    ZoSprite& startFlicker(
        double seconds = 0, std::function<void()> callback = {}, unsigned rate = 1, unsigned type = 0);
    ZoSprite& stopFlicker();
    const std::vector<std::shared_ptr<ZoSpriteEffect>>& effects() const { return effects_; }

    double right() const override { return x + width * scale.x; }
    double bottom() const override { return y + height * scale.y; }
    bool overlaps(const ZoRect& other) const override;

    void buildVertexBuffer(const ZoQuad& frameQuad);
    void update() override;
    void draw() override;
    void resetOnLostContext() override;
    void dispose() override;

private:
    // The draw's quad into the engine's batch, through the matrix the draw just built.
    void batch(plat::GpuContext& gpu);
    void useTexture(std::shared_ptr<ZoTexture> next);
    ZoSprite& loadStrip(std::shared_ptr<ZoTexture> strip, uint32_t perRow);
    void takeImageSize();
    void layOut(bool recountFramesPerRow);
    void setUvOffsetFor(uint32_t frameIndex);
    void stepAnimation();
    void updateEffects();
    std::shared_ptr<ZoSprite> self();
    ZoSprite& replaceEffect(std::shared_ptr<ZoSpriteEffect>& slot, std::shared_ptr<ZoSpriteEffect> next);

    std::map<std::string, std::shared_ptr<ZoAnimation>> animations_;
    double animationDelay_ = 0;
    double animationTimer_ = 0;
    std::vector<std::shared_ptr<ZoSpriteEffect>> effects_;
    std::shared_ptr<ZoSpriteEffect> lastFlicker_;
    std::shared_ptr<ZoSpriteEffect> lastFade_;
    std::shared_ptr<ZoSpriteEffect> lastGrow_;
    std::shared_ptr<ZoSpriteEffect> lastFlash_;
    bool retain_;
    bool fitInScreen_ = false;
    bool skipAnimation_ = false;
    std::array<float, 16> uploaded_{};
};

} // namespace zokr
