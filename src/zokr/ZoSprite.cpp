/*
 * Shows one frame of a picture, with frame animations and effects on top. Loading chooses a
 * texture, settles the frame size and calls layOut(), which sets the quad, pivot, origin and UV
 * offset and marks the vertex buffer dirty. update() steps the model's pose, then the screen
 * position, the effects and the animation. draw() turns these into a matrix and either hands four
 * corners to ZoBatch or issues a draw of its own. Until a picture is loaded there is no quad, and
 * nothing is drawn.
 */
#include "zokr/ZoSprite.h"

#include "zokr/Zo.h"
#include "zokr/ZoCloud.h"
#include "zokr/ZoGroup.h"
#include "zokr/camera/ZoCamera.h"
#include "zokr/effect/sprite/ZoAlphaSpriteEffect.h"
#include "zokr/effect/sprite/ZoFlashSpriteEffect.h"
#include "zokr/effect/sprite/ZoFlickerSpriteEffect.h"
#include "zokr/effect/sprite/ZoScaleSpriteEffect.h"
#include "zokr/render/ZoAtlas.h"
#include "zokr/render/ZoBatch.h"
#include "zokr/render/ZoCache.h"
#include "zokr/render/ZoShaderSources.h"

#include <algorithm>
#include <cmath>

namespace zokr {

namespace {

// Whole pixels, halves upward; the nudge keeps values a hair below .5 from rounding down.
double snap(double v)
{
    // 2.5 gives 3, -2.5 gives -2, and 2.499999995 also gives 3.
    return std::floor(v + 1e-8 + 0.5);
}

// Unturned and unscaled, a sprite lands on whole pixels (its draw snaps it), and its picture lies
// texel for pixel when the canvas is the back buffer's size and the frame spans as many texels as
// pixels from a whole texel: every pixel's centre then falls on a texel's centre, and the nearest
// texel is what a linear filter would blend there.
bool texelForPixel(const ZoSprite& sprite, const plat::GpuContext& gpu)
{
    const double rotation = sprite.angle + sprite.pose.angle;
    if (rotation != 0 || sprite.facing == sprite.flip || sprite.scale.x * sprite.pose.scaleX != 1
        || sprite.scale.y * sprite.pose.scaleY != 1)
        return false;
    if (gpu.backBufferWidth() != int(Zo::width) || gpu.backBufferHeight() != int(Zo::height))
        return false;
    // Neither pointer is checked here; draw() has already returned for a sprite lacking one of
    // them.
    const ZoQuad& quad = *sprite.quad;
    const ZoTexture& texture = *sprite.texture;
    const auto& uvOffset = sprite.uvOffset;
    // The tolerance absorbs the rounding of UV values. A 32-pixel frame on a texture 1024 wide has
    // a uvWidth of 0.03125, which comes back as 32 texels and passes; an offset of 64.5 texels
    // fails.
    auto whole = [](double texels) { return std::abs(texels - std::round(texels)) < 1e-4; };
    auto same = [](double texels, double pixels) { return std::abs(texels - pixels) < 1e-4; };
    const double across = texture.sampledWidth, down = texture.sampledHeight;
    return same(quad.uvWidth * across, quad.width) && same(quad.uvHeight * down, quad.height) && whole(quad.width)
        && whole(quad.height) && whole(uvOffset[0] * across) && whole(uvOffset[1] * down);
}

// A small picture shares an atlas page with the others, so that sprites of different pictures
// batch; a large one keeps a texture of its own.
std::shared_ptr<ZoTexture> pictureTexture(const plat::Bitmap& graphic, bool kept)
{
    if (ZoAtlas::enabled && ZoAtlas::fits(graphic))
        return ZoAtlas::place(graphic, kept);
    return ZoCache::texture(graphic, kept);
}

} // namespace

ZoSprite::ZoSprite(double px, double py, double frameW, double frameH)
    : ZoModel(px, py, ZoShaderSources::SPRITE_VERTEX, ZoShaderSources::fragment(ZoShaderSources::SPRITE_FRAGMENT), 4,
        plat::TextureFilter::Linear, std::string(SHADER_KEY))
    , screen(px, py)
    , retain_(Zo::needsHandleLostContext())
{
    blend = &ZoBlendMode::TRANSPARENT_TEXTURE;
    width = frameWidth = frameW;
    height = frameHeight = frameH;
}

ZoSprite::ZoSprite(
    double px, double py, const std::shared_ptr<const ZoEmbeddedImage>& graphic, double frameW, double frameH)
    : ZoSprite(px, py, frameW, frameH)
{
    // A null graphic leaves a sprite that has a size but no picture, ready for a later load().
    if (graphic)
        load(graphic, frameW, frameH);
}

std::shared_ptr<ZoSprite> ZoSprite::self()
{
    // Needs a shared_ptr that already owns the sprite, so effects cannot be added from a
    // constructor or to a sprite on the stack.
    return std::static_pointer_cast<ZoSprite>(shared_from_this());
}

// ---- pictures ----

void ZoSprite::useTexture(std::shared_ptr<ZoTexture> next)
{
    // Cached textures may be in use by other sprites and are only let go. One of the sprite's own
    // is disposed, unless the same texture is being loaded again.
    if (texture && texture != next && !texture->usingCache)
        texture->dispose();
    texture = std::move(next);
}

void ZoSprite::takeImageSize()
{
    // One missing side replaces both: asking for 32 by 0 on a 128 by 64 picture gives a frame of
    // 128 by 64.
    if (frameWidth == 0 || frameHeight == 0) {
        frameWidth = texture->rawWidth;
        frameHeight = texture->rawHeight;
    }
}

void ZoSprite::layOut(bool recountFramesPerRow)
{
    // This undoes an earlier bounds(), which therefore has to be called after loading.
    width = frameWidth;
    height = frameHeight;
    // A picture 130 wide with frames of 32 has 4 per row. The count is kept at 1 or more because
    // setUvOffsetFor() divides by it.
    if (recountFramesPerRow)
        framesPerRow = std::max(1u, width > 0 ? uint32_t(std::floor(texture->rawWidth / width)) : 1u);
    pivot = ZoVector(width / 2, height / 2, 0);
    origin = ZoPoint(width / 2, height / 2);
    // The UV extents are fractions of the whole sampled texture, which can be larger than the
    // picture, as on an atlas page.
    quad = ZoQuad{frameWidth, frameHeight, frameWidth / texture->sampledWidth, frameHeight / texture->sampledHeight};
    frame = 0;
    // Frame 0 of a picture on an atlas page lies where the page put it.
    setUvOffsetFor(0);
    dirty = true;
}

ZoSprite& ZoSprite::load(const std::shared_ptr<const ZoEmbeddedImage>& graphic, double frameW, double frameH)
{
    return load(ZoCache::picture(graphic, retain_), frameW, frameH);
}

ZoSprite& ZoSprite::load(const plat::Bitmap& graphic, double frameW, double frameH)
{
    return load(pictureTexture(graphic, retain_), frameW, frameH);
}

ZoSprite& ZoSprite::load(const std::shared_ptr<ZoTexture>& graphic, double frameW, double frameH)
{
    // Checked before any field changes, so a refused load leaves the sprite as it was.
    if (!graphic)
        throw std::invalid_argument("Cannot create a texture from a null resource");
    frameWidth = frameW;
    frameHeight = frameH;
    useTexture(graphic);
    takeImageSize();
    layOut(true);
    return *this;
}

ZoSprite& ZoSprite::loadForAnimation(const std::shared_ptr<const ZoEmbeddedImage>& graphic, uint32_t perRow)
{
    return loadStrip(ZoCache::picture(graphic, retain_), perRow);
}

ZoSprite& ZoSprite::loadForAnimation(const plat::Bitmap& graphic, uint32_t perRow)
{
    return loadStrip(pictureTexture(graphic, retain_), perRow);
}

ZoSprite& ZoSprite::loadStrip(std::shared_ptr<ZoTexture> strip, uint32_t perRow)
{
    // The frame sizes the sprite already has stay; only a missing one takes the image's.
    useTexture(std::move(strip));
    takeImageSize();
    framesPerRow = std::max(1u, perRow);
    // A strip 256 wide with 8 per row gets frames 32 wide, whatever width was set before. The
    // given count is kept rather than worked out again from the width, where rounding could lose a
    // frame.
    frameWidth = double(texture->rawWidth) / framesPerRow;
    layOut(false);
    return *this;
}

ZoSprite& ZoSprite::create(int w, int h, uint32_t argb)
{
    return load(plat::Bitmap(w, h, argb));
}

void ZoSprite::overwriteDirect(const plat::Bitmap& bitmap, double frameW, double frameH)
{
    // A larger bitmap would not fit the texture, and a shared picture must stay as it is for the
    // other sprites: both get a texture of their own. A picture of the sprite's own on an atlas
    // page is replaced in its slot.
    if (!texture || texture->usingCache || unsigned(bitmap.width()) > texture->width
        || unsigned(bitmap.height()) > texture->height) {
        load(bitmap, frameW, frameH);
        return;
    }
    // Replacing in place keeps the frame size, the current frame and any running animation.
    texture->uploadFromBitmapData(bitmap, retain_);
    dirty = true;
}

void ZoSprite::overwrite(const plat::Bitmap& bitmap, double frameW, double frameH)
{
    overwriteDirect(bitmap, frameW, frameH);
}

void ZoSprite::keepBitmapData(bool on)
{
    // Switching this on makes no copy of the present picture; the flag is passed along at the next
    // load or overwrite.
    retain_ = on;
    if (!on && texture)
        texture->bitmapData.reset();
}

const plat::Bitmap* ZoSprite::getKeptBitmapData() const
{
    if (!texture || !retain_ || !texture->bitmapData)
        return nullptr;
    return &*texture->bitmapData;
}

void ZoSprite::clearKeptBitmapData(uint32_t argb)
{
    // Only the kept copy is filled; nothing is uploaded here, so the picture on screen does not
    // change.
    if (texture && texture->bitmapData)
        texture->bitmapData->fill(argb);
}

ZoSprite& ZoSprite::bounds(double w, double h, double offsetX, double offsetY)
{
    // Changes the collision box and not the frame. For a 32 by 32 frame, bounds(16, 16, 8, 8)
    // draws the picture 8 pixels up and left of the position, which centres the box in it.
    width = w;
    height = h;
    offset.x = offsetX;
    offset.y = offsetY;
    return *this;
}

// ---- animations ----

ZoSprite& ZoSprite::addAnimation(const std::string& name, std::vector<uint32_t> frames, unsigned framerate, bool looped,
    std::function<void()> callback)
{
    auto made = std::make_shared<ZoAnimation>();
    made->name = name;
    made->frames = std::move(frames);
    // A rate of 0 would make the delay in animate() infinite, so it becomes 15.
    made->framerate = framerate < 1 ? 15 : framerate;
    made->looped = looped;
    made->callback = std::move(callback);
    // Reusing a name replaces the entry, but an animation already running stays on its old object
    // until the next switch.
    animations_[name] = made;
    return *this;
}

ZoSprite& ZoSprite::animate(const std::string& name, bool reset)
{
    // Lets callers ask for the same animation every frame without restarting it. An unknown name,
    // below, also leaves the current one running.
    if (!reset && animation && animation->name == name)
        return *this;
    const auto it = animations_.find(name);
    if (it == animations_.end())
        return *this;
    animation = it->second;
    animationDelay_ = 1.0 / animation->framerate;
    animationTimer_ = animationDelay_;
    frame = 0;
    return *this;
}

ZoSprite& ZoSprite::show(uint32_t frameIndex)
{
    // Without an animation, frame is an index into the picture; with one, it is a position in that
    // animation's list. Dropping the animation keeps the next update from reading it the other
    // way.
    animation.reset();
    frame = frameIndex;
    if (quad)
        setUvOffsetFor(frame);
    return *this;
}

void ZoSprite::setUvOffsetFor(uint32_t frameIndex)
{
    // Frames run left to right, then down. With 4 per row, frame 5 is column 1 of row 1: one
    // uvWidth and one uvHeight from the picture's corner at u0, v0.
    const double u0 = texture ? texture->u0 : 0, v0 = texture ? texture->v0 : 0;
    uvOffset[0] = float(u0 + (frameIndex % framesPerRow) * quad->uvWidth);
    uvOffset[1] = float(v0 + (frameIndex / framesPerRow) * quad->uvHeight);
}

void ZoSprite::stepAnimation()
{
    if (!animation) {
        // Repeated every update, so a frame number assigned directly still shows.
        setUvOffsetFor(frame);
        return;
    }
    // Keeps the animation alive through its callback, which may switch to another or dispose the
    // sprite.
    const std::shared_ptr<ZoAnimation> running = animation;
    animationTimer_ += Zo::dt;
    // A long frame catches up: with a delay of 0.1 and 0.25 on the timer, two steps run and 0.05
    // carries over. An empty list is kept out because size() - 1 would wrap.
    while (animationTimer_ >= animationDelay_ && !running->frames.empty()) {
        animationTimer_ -= animationDelay_;
        const uint32_t last = uint32_t(running->frames.size() - 1);
        if (frame < last)
            ++frame;
        else if (running->looped)
            frame = 0;
        // Time and frame still advance here, but neither the picture nor the callback follows.
        if (skipAnimation_)
            continue;
        setUvOffsetFor(running->frames[std::min(frame, last)]);
        if (frame == last && running->callback) {
            const std::function<void()> callback = running->callback;
            callback();
            // After a switch, or a show() from the callback, frame no longer belongs to this list,
            // so stepping on would disturb the new choice.
            if (animation != running)
                return;
        }
    }
}

// ---- effects ----

ZoSprite& ZoSprite::addEffect(const std::shared_ptr<ZoSpriteEffect>& effect)
{
    // The sprite is set first, since start() may need it. Adding an effect that is already listed
    // restarts it without listing it twice.
    effect->setSprite(self());
    effect->start();
    if (std::find(effects_.begin(), effects_.end(), effect) == effects_.end())
        effects_.push_back(effect);
    return *this;
}

void ZoSprite::removeEffect(const std::shared_ptr<ZoSpriteEffect>& effect)
{
    auto it = std::find(effects_.begin(), effects_.end(), effect);
    if (it == effects_.end())
        return;
    effect->active = false;
    effect->destroy();
    // destroy() may lead to changes in the list, which would invalidate the earlier iterator, so
    // the effect is looked up again.
    it = std::find(effects_.begin(), effects_.end(), effect);
    if (it != effects_.end())
        effects_.erase(it);
}

ZoSprite& ZoSprite::clearEffects(bool skipCallback)
{
    std::vector<std::shared_ptr<ZoSpriteEffect>> ending;
    // The list is emptied before any effect ends, so one added while the old ones finish lands in
    // the fresh list and survives.
    ending.swap(effects_);
    for (const auto& effect : ending) {
        if (!effect->active)
            continue;
        if (skipCallback)
            effect->active = false;
        else
            effect->destroy();
    }
    return *this;
}

void ZoSprite::updateEffects()
{
    bool anyActive = false;
    // Indexing and reading the size anew each time lets an effect add others during its update;
    // the shared_ptr copy keeps the current one alive if the list is cleared under it.
    for (size_t i = 0; i < effects_.size(); ++i) {
        const std::shared_ptr<ZoSpriteEffect> effect = effects_[i];
        if (!effect->active)
            continue;
        anyActive = true;
        effect->update();
    }
    // Finished effects stay listed, skipped above, until none is active.
    if (!anyActive)
        effects_.clear();
}

ZoSprite& ZoSprite::replaceEffect(std::shared_ptr<ZoSpriteEffect>& slot, std::shared_ptr<ZoSpriteEffect> next)
{
    // Each kind of effect has one slot, so a new fade ends the fade still running while a grow or
    // flash carries on.
    if (slot && slot->active)
        slot->destroy();
    slot = next;
    return addEffect(next);
}

ZoSprite& ZoSprite::fadeIn(double ms, double targetAlpha, std::function<void()> callback)
{
    return replaceEffect(
        lastFade_, std::make_shared<ZoAlphaSpriteEffect>(ms * 0.001, std::move(callback), targetAlpha));
}

ZoSprite& ZoSprite::fadeOut(double ms, double targetAlpha, std::function<void()> callback)
{
    // The same fade toward a lower target; both share the one slot.
    return fadeIn(ms, targetAlpha, std::move(callback));
}

ZoSprite& ZoSprite::grow(double ms, double targetXScale, double targetYScale, std::function<void()> callback)
{
    return replaceEffect(
        lastGrow_, std::make_shared<ZoScaleSpriteEffect>(ms * 0.001, std::move(callback), targetXScale, targetYScale));
}

ZoSprite& ZoSprite::flash(double ms, uint32_t argb, std::function<void()> callback)
{
    return replaceEffect(lastFlash_, std::make_shared<ZoFlashSpriteEffect>(ms * 0.001, std::move(callback), argb));
}

ZoSprite& ZoSprite::startFlicker(double seconds, std::function<void()> callback, unsigned rate, unsigned type)
{
    // The duration is already in seconds here. The fades, grow() and flash() convert from
    // milliseconds, so fadeIn(500) hands its effect 0.5.
    return replaceEffect(
        lastFlicker_, std::make_shared<ZoFlickerSpriteEffect>(seconds, std::move(callback), rate, type));
}

ZoSprite& ZoSprite::stopFlicker()
{
    if (lastFlicker_)
        lastFlicker_->destroy();
    return *this;
}

// ---- scene ----

bool ZoSprite::overlaps(const ZoRect& other) const
{
    if (!exists)
        return false;
    // A group or a cloud stands for its members, each of which is tested.
    auto anyMember = [this](const auto& members) {
        bool any = false;
        for (const auto& member : members)
            if (member->exists && member->overlaps(*this))
                any = true;
        return any;
    };
    if (const auto* group = dynamic_cast<const ZoGroup*>(&other))
        return anyMember(group->members());
    if (const auto* cloud = dynamic_cast<const ZoCloud*>(&other))
        return anyMember(cloud->members());
    return ZoEntity::overlaps(other);
}

void ZoSprite::update()
{
    ZoModel::update();
    // The model's update can run an affection callback, and that may have disposed this sprite.
    if (disposed)
        return;
    double camX = 0, camY = 0;
    if (const ZoCamera* camera = Zo::camera()) {
        camX = camera->position.x;
        camY = camera->position.y;
    }
    // This position leaves out the camera's shake; draw() uses it to skip sprites outside the
    // view.
    screen.x = x + parentOffset.x - camX * scroll.x;
    screen.y = y + parentOffset.y - camY * scroll.y;
    // Effects stand still while dt is 0, but stepAnimation() below still runs and refreshes the UV
    // offset.
    if (Zo::dt > 0 && !effects_.empty())
        updateEffects();
    if (!texture || !quad)
        return;
    stepAnimation();
}

void ZoSprite::buildVertexBuffer(const ZoQuad& frameQuad)
{
    indexBuffer = ZoCache::spriteIndexBuffer();
    vertexBuffer = ZoCache::vertexBuffer(
        uint32_t(frameQuad.width), uint32_t(frameQuad.height), frameQuad.uvWidth, frameQuad.uvHeight);
    triangles = 2;
}

void ZoSprite::draw()
{
    if (drawingLayer != Zo::currentDrawingLayer || pose.hide || !texture || !quad)
        return;
    plat::GpuContext* gpu = Zo::context();
    if (!gpu)
        return;
    // The buffer waits for the first draw after a change because it needs a GPU context, which
    // loading does not check for.
    if (dirty) {
        buildVertexBuffer(*quad);
        dirty = false;
    }
    if (zooms
        && (screen.x - offset.x > Zo::viewWidth || screen.y - offset.y > Zo::viewHeight || screen.x + frameWidth < 0
            || screen.y + frameHeight < 0))
        return;
    if (scale.x == 0 || scale.y == 0)
        return;
    const double sx = scale.x * pose.scaleX, sy = scale.y * pose.scaleY;
    if (sx == 0 || sy == 0)
        return;

    computeColorTransform();

    // The order counts, as each append acts on the result so far: rotation about the pivot,
    // scaling, the move onto whole pixels, then the projection.
    matrix.identity();
    const double rotation = angle + pose.angle;
    if (rotation != 0)
        matrix.appendRotationZ(rotation, pivot.x, pivot.y);
    double px = x - offset.x + parentOffset.x, py = y - offset.y + parentOffset.y;
    // Clamping comes before the pose's offsets, so an animation can still carry the sprite past
    // the edge. At x 790, a sprite 32 wide on a canvas of 800 is moved to 768.
    if (fitInScreen_) {
        if (px < 0)
            px = 0;
        else if (px + width > Zo::width)
            px = Zo::width - width;
        if (py + height > Zo::height)
            py = Zo::height - height;
        else if (py < 0)
            py = 0;
    }
    px += pose.offsetX;
    py += pose.offsetY;
    double cx, cy;
    cameraTerm(cx, cy);
    if (facing == flip) {
        // Mirrored about the left edge and moved one frame right: the same box at scale 1.
        matrix.appendScale(-sx, sy);
        // With a frame 32 wide at x 100 and scale 1, the picture's left edge lands on 132 and its
        // right edge on 100.
        matrix.appendTranslation(snap(px - cx + frameWidth), snap(py - cy));
    } else if (sx != 1 || sy != 1) {
        // Scales about the origin. With an origin of 16, scale 2 and x 100, a 32-pixel frame spans
        // 84 to 148, growing equally to both sides.
        matrix.appendTranslation(-origin.x, -origin.y);
        matrix.appendScale(sx, sy);
        matrix.appendTranslation(origin.x + snap(px - cx), origin.y + snap(py - cy));
    } else {
        matrix.appendTranslation(snap(px - cx), snap(py - cy));
    }
    matrix.append(projection());

    if (ZoBatch::enabled) {
        batch(*gpu);
        return;
    }
    bindProgramAndBlend(*gpu);
    // bindProgramAndBlend() has fetched the shader by now, so the pointer is set.
    const ZoShader& s = *shader;
    gpu->bindTexture(0, texture->texture, texelForPixel(*this, *gpu) ? plat::TextureFilter::Nearest : s.filter);
    matrix.copyTo(uploaded_.data());
    gpu->setUniformMatrix4(s.uMvp, uploaded_.data());
    gpu->setUniform4(s.uUvOff, uvOffset.data());
    gpu->setUniform4(s.uCol, colorTransform.data());
    // Each vertex is four floats: position at 0 and 1, UV at 2 and 3.
    const plat::VertexAttribute layout[] = {{s.aPos, 2, 0}, {s.aUv, 2, 2}};
    gpu->setVertexLayout(vertexBuffer, 4, layout);
    gpu->drawTriangles(indexBuffer, 0, int(triangles), plat::IndexWidth::Bits16);
}

void ZoSprite::batch(plat::GpuContext& gpu)
{
    // The corners and extents of the cache's quad, and the frame offset added as the program adds it.
    const float w = float(uint32_t(quad->width)), h = float(uint32_t(quad->height));
    const float uw = float(quad->uvWidth), vh = float(quad->uvHeight);
    const float u0 = uvOffset[0], v0 = uvOffset[1];
    const auto& [r, g, b, a] = colorTransform;
    // This path never binds the program itself, so the shader may not have been fetched yet;
    // program() sees to that.
    float* v = ZoBatch::reserve(
        gpu, texture->texture, program().filter, ZoBlendMode::orDefault(blend), 1, texelForPixel(*this, gpu));
    const ZoBatch::Transform t(matrix);
    // The four rows go in as top left, top right, bottom left and bottom right.
    t.put(v, 0, 0, u0, v0, r, g, b, a);
    t.put(v + ZoBatch::ROW, w, 0, uw + u0, v0, r, g, b, a);
    t.put(v + 2 * ZoBatch::ROW, 0, h, u0, vh + v0, r, g, b, a);
    t.put(v + 3 * ZoBatch::ROW, w, h, uw + u0, vh + v0, r, g, b, a);
}

void ZoSprite::resetOnLostContext()
{
    ZoModel::resetOnLostContext();
    // The base class has just dropped the vertex buffer, and this makes the next draw fetch
    // another.
    dirty = true;
}

void ZoSprite::dispose()
{
    if (disposed)
        return;
    if (animation)
        animation->dispose();
    animation.reset();
    animations_.clear();
    // Has to come before ZoModel::dispose(), which lets go of the texture pointer. A cached
    // texture is left for its other users.
    if (texture && !texture->usingCache)
        texture->dispose();
    ZoModel::dispose();
}

} // namespace zokr
