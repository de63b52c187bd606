/*
 * Holds what drawable entities share: the shader, the camera and colour terms of a draw, and a
 * pose rebuilt from timers. update() runs the entity's own update and then animationStep(), which
 * resets the pose and applies the flicker and the running affection for the draw to read.
 * Registration for lost contexts lasts from the constructor to dispose() or the destructor,
 * whichever comes first.
 */
#include "zokr/ZoModel.h"

#include "zokr/Zo.h"
#include "zokr/camera/ZoCamera.h"
#include "zokr/input/ZoInputDevices.h"
#include "zokr/render/ZoBatch.h"
#include "zokr/render/ZoCache.h"

#include <algorithm>
#include <cmath>

namespace zokr {

ZoModel::ZoModel(double px, double py, std::string vertexSource, std::string fragmentSource, unsigned rowSize,
    plat::TextureFilter filter, std::optional<std::string> shaderKey)
    : ZoEntity(px, py)
    , drawingLayer(Zo::defaultDrawingLayer)
    , vertexSource_(std::move(vertexSource))
    , fragmentSource_(std::move(fragmentSource))
    , rowSize_(rowSize)
    , filter_(filter)
    , shaderKey_(std::move(shaderKey))
{
    Zo::registerLostContextHandler(this);
    registered_ = true;
}

ZoModel::~ZoModel()
{
    if (registered_)
        Zo::unregisterLostContextHandler(this);
}

ZoShader& ZoModel::program()
{
    if (!shader)
        shader = ZoCache::shader(
            shaderKey_ ? *shaderKey_ : className(), vertexSource_, fragmentSource_, rowSize_, filter_);
    return *shader;
}

void ZoModel::bindProgramAndBlend(plat::GpuContext& gpu)
{
    // A model drawing by itself comes after whatever was batched before it.
    ZoBatch::flush();
    ZoShader& s = program();
    // Zo::shader remembers the program last bound, so successive draws with one program skip the
    // switch. The blend is set every time, as models sharing a program may differ in it.
    if (Zo::shader.id != s.program.id) {
        gpu.useProgram(s.program);
        if (s.uTex >= 0)
            gpu.setUniform1i(s.uTex, 0);
        Zo::shader = s.program;
    }
    const ZoBlendMode& mode = ZoBlendMode::orDefault(blend);
    gpu.setBlend(mode.source, mode.destination);
}

void ZoModel::cameraTerm(double& cx, double& cy) const
{
    const ZoCamera* camera = Zo::camera();
    if (!camera) {
        cx = cy = 0;
        return;
    }
    // Only the camera position is scaled: at position 100, scroll 0.5 and a shake of 3 the term is
    // 53, and a model with scroll 0 still shakes.
    cx = camera->position.x * scroll.x + camera->effectOffset.x;
    cy = camera->position.y * scroll.y + camera->effectOffset.y;
}

const ZoMatrix3D& ZoModel::projection() const
{
    static const ZoMatrix3D identity;
    const ZoCamera* camera = Zo::camera();
    if (!camera)
        return identity;
    return zooms ? camera->projection : camera->baseProjection;
}

void ZoModel::setColor(double red, double green, double blue, double alphaValue)
{
    colorComponent.red = red;
    colorComponent.green = green;
    colorComponent.blue = blue;
    if (alphaValue != -1)
        colorComponent.alpha = alphaValue;
}

void ZoModel::setAlpha(double value)
{
    colorComponent.alpha = std::clamp(value, 0.0, 1.0);
}

ZoModel& ZoModel::noScroll()
{
    scroll = ZoPoint(0, 0);
    return *this;
}

ZoModel& ZoModel::centerOrigin()
{
    origin = ZoPoint(width / 2, height / 2);
    return *this;
}

bool ZoModel::hover(double margin) const
{
    if (disposed)
        return false;
    const ZoPointerDevice* pointer = Zo::mouse();
    const double px = pointer ? pointer->worldX() : 0, py = pointer ? pointer->worldY() : 0;
    const ZoCamera* camera = Zo::camera();
    const double camX = camera ? camera->position.x : 0, camY = camera ? camera->position.y : 0;
    // Takes out the part of the camera's movement the model does not follow. With the camera at
    // 100 and scroll 0, a pointer at world x 130 is tested at 30.
    return contains(
        px - camX * (1 - scroll.x), py - camY * (1 - scroll.y), margin >= 0 ? margin : Zo::getHoverMargin());
}

void ZoModel::update()
{
    ZoEntity::update();
    animationStep();
}

void ZoModel::revive()
{
    ZoEntity::revive();
}

void ZoModel::destroy()
{
    if (exists) {
        // Stopping this way drops the pending callback without running it.
        affect(AFFECTION_NONE);
        flicker(0);
    }
    ZoEntity::destroy();
}

void ZoModel::computeColorTransform()
{
    const double a = colorComponent.alpha * parentEntityAlpha * pose.alpha;
    double r = colorComponent.red * pose.red, g = colorComponent.green * pose.green, b = colorComponent.blue * pose.blue;
    // With alpha 0.5 under a parent of 0.5, a is 0.25, and a red of 0.8 goes out as 0.2.
    if (blend == &ZoBlendMode::TRANSPARENT_TEXTURE) {
        r *= a;
        g *= a;
        b *= a;
    }
    colorTransform = {float(r), float(g), float(b), float(a)};
}

void ZoModel::resetOnLostContext()
{
    if (shader)
        shader = ZoCache::shader(
            shader->key, shader->vertexShader, shader->fragmentShader, shader->rowSize, shader->filter);
    // These handles belong to the replaced context. Empty ones must be filled again before the
    // next draw, which ZoSprite does by marking itself dirty.
    indexBuffer = plat::GpuBuffer{};
    vertexBuffer = plat::GpuBuffer{};
    if (texture)
        texture->resetOnLostContext();
}

void ZoModel::dispose()
{
    if (registered_) {
        Zo::unregisterLostContextHandler(this);
        registered_ = false;
    }
    indexBuffer = plat::GpuBuffer{};
    vertexBuffer = plat::GpuBuffer{};
    shader.reset();
    texture.reset();
    ZoEntity::dispose();
}

void ZoModel::inheritScroll(const ZoPoint& groupScroll)
{
    // A factor of 1 counts as not chosen by the model, and -1 as none given by the group, so a
    // model at 0.5 keeps its own value.
    if (scroll.x == 1 && groupScroll.x != -1)
        scroll.x = groupScroll.x;
    if (scroll.y == 1 && groupScroll.y != -1)
        scroll.y = groupScroll.y;
}

void ZoModel::receiveScroll(const std::shared_ptr<ZoPoint>& point)
{
    if (point)
        scroll = *point;
}

// ---- timed animations ----

void ZoModel::affect(int32_t type, int32_t ms, std::function<void()> callback)
{
    if (type < 0) {
        affectionType_ = AFFECTION_NONE;
        affectionTimer_ = affectionDuration_ = 0;
        affectionCallback_ = nullptr;
    } else {
        affectionType_ = type;
        affectionTimer_ = affectionDuration_ = ms;
        affectionCallback_ = std::move(callback);
    }
    // Stepping here updates the pose at once instead of at the next update, and also puts it back
    // to neutral when the animation was stopped.
    _affectionWork = 0;
    animationStep();
}

void ZoModel::flicker(int32_t ms, int32_t interval)
{
    flickerTimer_ = ms;
    flickerInterval_ = interval;
}

void ZoModel::updateFlicker()
{
    if (Zo::dt == 0)
        return;
    // Slow frames count double, so flickering keeps roughly its pace at a low frame rate.
    flickerCounter_ = (flickerCounter_ + (Zo::dt < 0.03 ? 1 : 2)) % 1024;
}

void ZoModel::animationStep()
{
    pose.neutral();
    const int32_t step = ZoNumber::toInt32(Zo::dt * 1000);
    if (flickerTimer_ != 0 && Zo::dt > 0) {
        // An interval of 0 or less never hides, as a remainder by it has no value.
        if (flickerInterval_ > 0)
            pose.hide = double(flickerCounter_ % uint32_t(flickerInterval_)) < flickerInterval_ / 2.0;
        // Stopping at 0 matters, since a timer that slipped below it would flicker endlessly.
        if (flickerTimer_ > 0)
            flickerTimer_ = std::max(0, ZoNumber::toInt32(flickerTimer_ - Zo::dt * 1000));
    }
    if (affectionTimer_ == 0)
        return;
    // An endless run starts below 0 and keeps falling, so its negation is the time passed. A run
    // of 300 with 200 left has 100 behind it.
    const int32_t elapsed = affectionTimer_ < 0 ? -affectionTimer_ : affectionDuration_ - affectionTimer_;
    ZoAffection::pose(affectionType_, elapsed, affectionDuration_, _affectionWork, width, height, pose);
    if (affectionTimer_ < 0) {
        affectionTimer_ -= step;
        return;
    }
    affectionTimer_ = std::max(0, affectionTimer_ - step);
    if (affectionTimer_ == 0 && affectionCallback_) {
        // The callback is moved out and cleared before it runs, so it can call affect() again
        // without its new callback being wiped.
        const std::function<void()> callback = std::move(affectionCallback_);
        affectionCallback_ = nullptr;
        callback();
    }
}

} // namespace zokr
