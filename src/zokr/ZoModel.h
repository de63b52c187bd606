// The base of everything the engine draws itself: program, geometry, texture, colour multiplier,
// blend mode, scale, origin, pivot, scroll factor, drawing layer, and the timed animation and
// flicker whose pose every draw applies.
#pragma once

#include "zokr/ZoAffection.h"
#include "zokr/ZoEntity.h"
#include "zokr/ZoLostContextHandler.h"
#include "zokr/render/ZoBlendMode.h"
#include "zokr/render/ZoColor.h"
#include "zokr/render/ZoMatrix3D.h"
#include "zokr/render/ZoShader.h"
#include "zokr/render/ZoTexture.h"

#include "platform/gpu/GpuContext.h"
#include "platform/process/ProcessReset.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zokr {

class ZoModel : public ZoEntity, public ZoLostContextHandler {
public:
    static constexpr int RED = 0;
    static constexpr int GREEN = 1;
    static constexpr int BLUE = 2;
    static constexpr int ALPHA = 3;

    static constexpr int32_t AFFECTION_NONE = -1;
    static constexpr int32_t AFFECTION_CRASH = 0;
    static constexpr int32_t AFFECTION_CRASH_SHORT = 1;
    static constexpr int32_t AFFECTION_CRASH_HUGE = 2;
    static constexpr int32_t AFFECTION_CRASH_ROTATE = 3;
    static constexpr int32_t AFFECTION_SWING = 10;
    static constexpr int32_t AFFECTION_SWING_SHORT = 11;
    static constexpr int32_t AFFECTION_SWING_FAST = 12;
    static constexpr int32_t AFFECTION_SWING_SLOW = 13;
    static constexpr int32_t AFFECTION_SWING_LARGE = 14;
    static constexpr int32_t AFFECTION_HOP = 16;
    static constexpr int32_t AFFECTION_HOP_REV = 17;
    static constexpr int32_t AFFECTION_TREMBLE = 18;
    static constexpr int32_t AFFECTION_TREMBLE_REV = 19;
    static constexpr int32_t AFFECTION_STRETCH = 20;
    static constexpr int32_t AFFECTION_ELASTIC = 21;
    static constexpr int32_t AFFECTION_ELASTIC_SLOW = 22;
    static constexpr int32_t AFFECTION_ELASTIC_LARGE = 23;
    static constexpr int32_t AFFECTION_ELASTIC_FOR_ABILITY = 24;
    static constexpr int32_t AFFECTION_STRETCH_REVERSE = 25;
    static constexpr int32_t AFFECTION_ALPHA = 30;
    static constexpr int32_t AFFECTION_ALPHA_TIMER = 31;
    static constexpr int32_t AFFECTION_ALPHA_INV = 35;
    static constexpr int32_t AFFECTION_ALPHA_MASK = 36;
    static constexpr int32_t AFFECTION_ALPHA_RECIPRO = 37;
    static constexpr int32_t AFFECTION_ALPHA_INV_EXPANSION = 38;
    static constexpr int32_t AFFECTION_ALPHA_INV_EXPANSION_TIMER = 39;
    static constexpr int32_t AFFECTION_ALPHA_INV_SLIDE_RIGHT = 40;
    static constexpr int32_t AFFECTION_COLOR_RECIPRO_FAST_FADEIN = 41;
    static constexpr int32_t AFFECTION_COLOR_RECIPRO_HALF = 42;
    static constexpr int32_t AFFECTION_COLOR_RECIPRO_MORE_HALF = 43;
    static constexpr int32_t AFFECTION_COLOR_RECIPRO_FAST_FADEIN_LONG = 44;
    static constexpr int32_t AFFECTION_COLOR_RECIPRO_FADEIN = 45;
    static constexpr int32_t AFFECTION_COLOR_RECIPRO_FADEOUT = 46;
    static constexpr int32_t AFFECTION_COLOR_RECIPRO_FAST_FADEIN_MIDDLE = 47;
    static constexpr int32_t AFFECTION_COLOR_RECIPRO = 48;
    static constexpr int32_t AFFECTION_COLOR_RECIPRO_MORE_HALF_SLOW = 49;
    static constexpr int32_t AFFECTION_ROTATE = 50;
    static constexpr int32_t AFFECTION_ROTATE_SLOW = 51;
    static constexpr int32_t AFFECTION_ROTATE_REVERSE_SLOW = 52;
    static constexpr int32_t AFFECTION_PRESSED = 60;
    static constexpr int32_t AFFECTION_RELEASED = 61;
    static constexpr int32_t AFFECTION_PRESSED_ROTATE_REVERSE = 62;
    static constexpr int32_t AFFECTION_RELEASED_ROTATE_REVERSE = 63;
    static constexpr int32_t AFFECTION_EXPANSION = 70;
    static constexpr int32_t AFFECTION_REDUCTION = 71;
    static constexpr int32_t AFFECTION_REDUCTION_MOVE_SHORT_LEFT = 72;
    static constexpr int32_t AFFECTION_PARABOLA_Y = 80;
    static constexpr int32_t AFFECTION_PARABOLA_Y_LOW = 81;
    static constexpr int32_t AFFECTION_ALPHA_RECIPRO_FAST_FADEIN_LONG = 90;
    static constexpr int32_t AFFECTION_ALPHA_INV_TIMER = 91;
    static constexpr int32_t AFFECTION_ALPHA_RECIPRO_FAST_FADEIN_MIDDLE = 92;
    static constexpr int32_t AFFECTION_ALPHA_INV_SLIDE_LEFT = 93;
    static constexpr int32_t AFFECTION_ALPHA_RECIPRO_ZERO_TO_MAX = 94;
    static constexpr int32_t AFFECTION_STAMP = 100;
    static constexpr int32_t AFFECTION_WARP = 101;

    // The program is fetched from the cache under shaderKey, or under the model's class name when
    // none is given, at the first draw.
    ZoModel(double px, double py, std::string vertexSource, std::string fragmentSource, unsigned rowSize,
        plat::TextureFilter filter, std::optional<std::string> shaderKey = std::nullopt);
    ~ZoModel() override;

    std::shared_ptr<ZoShader> shader;
    unsigned triangles = 0;
    plat::GpuBuffer indexBuffer;
    plat::GpuBuffer vertexBuffer;
    ZoMatrix3D matrix;
    std::array<float, 4> colorTransform{1, 1, 1, 1};
    ZoColor colorComponent;
    std::shared_ptr<ZoTexture> texture;
    const ZoBlendMode* blend = nullptr;
    ZoPoint scroll{1, 1};
    bool zooms = true;
    ZoPoint scale{1, 1};
    ZoPoint origin;
    ZoVector pivot;
    int32_t drawingLayer;
    int32_t _affectionWork = 0;
    // What the timed animation and the flicker make of the model this frame.
    ZoPose pose;

    void setColor(double red, double green, double blue, double alphaValue = -1);
    uint32_t color() const { return colorComponent.hex(); }
    void color(uint32_t argb) { colorComponent.setHex(argb); }
    void addColor(uint32_t argb) { colorComponent.addHex(argb); }
    double alpha() const override { return colorComponent.alpha; }
    // Kept within 0..1; children do not inherit it.
    void setAlpha(double value) override;
    ZoModel& noScroll();
    ZoModel& centerOrigin();
    bool hover(double margin = -1) const override;
    void update() override;
    void revive() override;
    void destroy() override;
    void resetOnLostContext() override;
    void dispose() override;
    void inheritScroll(const ZoPoint& groupScroll) override;
    void receiveScroll(const std::shared_ptr<ZoPoint>& point) override;

    // Timed animations: a run of ms (below 0 endless, 0 nothing); a type below 0 stops.
    void affect(int32_t type, int32_t ms = -1, std::function<void()> callback = {});
    bool hasAffection() const { return affectionTimer_ != 0; }
    int32_t affectionType() const { return affectionType_; }
    // ms below 0 flickers until stopped; 0 stops.
    void flicker(int32_t ms = -1, int32_t interval = 4);
    // The shared flicker counter; the frame advances it once.
    static void updateFlicker();
    static uint32_t flickerCounter() { return flickerCounter_; }
    static void resetForTests() { flickerCounter_ = 0; }
    static inline const plat::ProcessReset processReset{&resetForTests};

protected:
    // The program, fetched on first use.
    ZoShader& program();
    // Binds the program unless it is the engine's current one, and sets the blend factors.
    void bindProgramAndBlend(plat::GpuContext& gpu);
    // The camera term of a draw: camera position x scroll + shake, per axis.
    void cameraTerm(double& cx, double& cy) const;
    // The projection a draw ends with: the camera's, or its base one for models that do not zoom.
    const ZoMatrix3D& projection() const;
    // The colour constant of a draw: the colour and the pose's multipliers, alpha times the
    // parent's, premultiplied under the transparent-texture blend; kept in colorTransform.
    void computeColorTransform();
    void animationStep();

private:
    std::string vertexSource_;
    std::string fragmentSource_;
    unsigned rowSize_;
    plat::TextureFilter filter_;
    std::optional<std::string> shaderKey_;
    int32_t affectionType_ = AFFECTION_NONE;
    int32_t affectionTimer_ = 0;
    int32_t affectionDuration_ = 0;
    std::function<void()> affectionCallback_;
    int32_t flickerTimer_ = 0;
    int32_t flickerInterval_ = 4;
    bool registered_ = false;

    static inline uint32_t flickerCounter_ = 0;
};

} // namespace zokr
