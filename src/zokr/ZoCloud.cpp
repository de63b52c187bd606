#include "zokr/ZoCloud.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"
#include "zokr/camera/ZoCamera.h"
#include "zokr/render/ZoBatch.h"
#include "zokr/render/ZoShaderSources.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace zokr {

namespace {

uint32_t checkedCapacity(uint32_t capacity)
{
    if (capacity > ZoCloud::MAX_CAPACITY)
        throw std::invalid_argument("Maximum capacity of an ZoCloud is 16000 sprites");
    return capacity;
}

double snap(double v)
{
    return std::floor(v + 1e-8 + 0.5);
}

} // namespace

ZoCloud::ZoCloud(uint32_t actionFlags, int32_t layer, double px, double py, uint32_t maxMembers)
    : ZoModel(px, py, ZoShaderSources::COLOURED_VERTEX, ZoShaderSources::fragment(ZoShaderSources::CLOUD_FRAGMENT), ROW,
        plat::TextureFilter::Nearest, std::string("ZoCloud"))
    , actions(actionFlags)
    , capacity(checkedCapacity(maxMembers))
{
    if (layer >= 0)
        drawingLayer = layer;
    vertexData_.assign(size_t(capacity) * 4 * ROW, 0.0f);
    indexData_.resize(size_t(capacity) * 6);
    for (uint32_t k = 0; k < capacity; ++k) {
        const uint16_t v = uint16_t(4 * k);
        const uint16_t quad[]
            = {v, uint16_t(v + 1), uint16_t(v + 2), uint16_t(v + 1), uint16_t(v + 2), uint16_t(v + 3)};
        std::copy(std::begin(quad), std::end(quad), indexData_.begin() + long(k) * 6);
    }
}

ZoCloud& ZoCloud::add(const std::shared_ptr<ZoSprite>& sprite, bool linkParent, bool prepend)
{
    if (!sprite)
        throw std::invalid_argument("Cannot add a null object to a cloud.");
    if (members_.size() >= capacity) {
        full = true;
        return *this;
    }
    sprite->drawInCloud = true;
    if (!texture && sprite->texture)
        texture = sprite->texture;
    if (prepend)
        members_.insert(members_.begin(), sprite);
    else
        members_.push_back(sprite);
    if (linkParent)
        sprite->setParent(shared_from_this());
    dirty = true;
    return *this;
}

ZoCloud& ZoCloud::freeze()
{
    actions = NONE;
    return *this;
}

ZoCloud& ZoCloud::unfreeze()
{
    actions = ALL;
    return *this;
}

void ZoCloud::update()
{
    if (actions == NONE)
        return;
    ZoModel::update();
    const ZoEntity* self = this;
    for (size_t i = 0; i < members_.size();) {
        const std::shared_ptr<ZoSprite> member = members_[i];
        if (member->disposed) {
            members_.erase(members_.begin() + long(i));
            continue;
        }
        if (member->exists && member->active && member->parent().get() == self)
            member->update();
        ++i;
    }
}

void ZoCloud::build()
{
    const bool all = dirty;
    const bool move = all || (actions & MOVE), colour = all || (actions & COLOR);
    const bool transform = all || (actions & TRANSFORM), animate = all || (actions & ANIMATE);
    activeMembers = inactiveMembers = 0;
    for (const auto& member : members_) {
        if (!member->exists || !member->visible) {
            ++inactiveMembers;
            continue;
        }
        float* v = vertexData_.data() + size_t(activeMembers) * 4 * ROW;
        ++activeMembers;
        const double fw = member->frameWidth, fh = member->frameHeight;
        if (move) {
            const double x0 = std::trunc(member->x - member->offset.x + member->parentOffset.x);
            const double y0 = std::trunc(member->y - member->offset.y + member->parentOffset.y);
            const double corners[4][2] = {{x0, y0}, {x0 + fw, y0}, {x0, y0 + fh}, {x0 + fw, y0 + fh}};
            for (int c = 0; c < 4; ++c) {
                v[c * ROW] = float(corners[c][0]);
                v[c * ROW + 1] = float(corners[c][1]);
            }
        }
        if (colour) {
            const ZoColor& k = member->colorComponent;
            for (int c = 0; c < 4; ++c) {
                v[c * ROW + 4] = float(k.red);
                v[c * ROW + 5] = float(k.green);
                v[c * ROW + 6] = float(k.blue);
                v[c * ROW + 7] = float(k.alpha);
            }
        }
        if (transform) {
            const double x0 = v[0], y0 = v[1];
            const double theta = member->angle * M_PI / 180;
            const double cosine = std::cos(theta), sine = std::sin(theta);
            const double px = member->pivot.x, py = member->pivot.y, ox = member->origin.x, oy = member->origin.y;
            const double sx = member->scale.x, sy = member->scale.y;
            for (int c = 0; c < 4; ++c) {
                const double dx = v[c * ROW] - x0, dy = v[c * ROW + 1] - y0;
                const double ax = (dx - ox + px) * sx - px + ox;
                const double ay = (dy - oy + py) * sy - py + oy;
                v[c * ROW] = float(x0 + ax * cosine - ay * sine);
                v[c * ROW + 1] = float(y0 + ax * sine + ay * cosine);
            }
        }
        if (animate && member->texture) {
            const ZoTexture& picture = *member->texture;
            const double uw = fw / picture.sampledWidth, vh = fh / picture.sampledHeight;
            uint32_t f = member->frame;
            if (member->animation && member->frame < member->animation->frames.size())
                f = member->animation->frames[member->frame];
            const uint32_t perRow = std::max(1u, member->framesPerRow);
            const double left = picture.u0 + (f % perRow) * uw, top = picture.v0 + (f / perRow) * vh;
            const double uv[4][2] = {{left, top}, {left + uw, top}, {left, top + vh}, {left + uw, top + vh}};
            for (int c = 0; c < 4; ++c) {
                v[c * ROW + 2] = float(uv[c][0]);
                v[c * ROW + 3] = float(uv[c][1]);
            }
        }
    }
    dirty = false;
    bufferCurrent_ = false;
}

void ZoCloud::upload(plat::GpuContext& gpu)
{
    if (!vertexBuffer)
        vertexBuffer = gpu.createVertexBuffer(vertexData_);
    else
        gpu.updateVertexBuffer(vertexBuffer, vertexData_);
    if (!indexBuffer)
        indexBuffer = gpu.createIndexBuffer(indexData_);
    bufferCurrent_ = true;
}

void ZoCloud::draw()
{
    if (drawingLayer != Zo::currentDrawingLayer || members_.empty() || !texture)
        return;
    plat::GpuContext* gpu = Zo::context();
    if (!gpu)
        return;
    if (dirty || actions != NONE)
        build();
    if (activeMembers == 0)
        return;
    colorTransform = {float(colorComponent.red), float(colorComponent.green), float(colorComponent.blue),
        float(colorComponent.alpha * parentEntityAlpha)};
    double cx, cy;
    cameraTerm(cx, cy);
    matrix.identity();
    matrix.appendTranslation(x - snap(cx) + parentOffset.x, y - snap(cy) + parentOffset.y);
    // A cloud always draws with the camera's zoomed projection.
    if (const ZoCamera* camera = Zo::camera())
        matrix.append(camera->projection);

    if (ZoBatch::enabled) {
        batch(*gpu);
        return;
    }
    // A batched frame leaves the vertex data on the CPU only.
    if (!bufferCurrent_ || !vertexBuffer)
        upload(*gpu);
    bindProgramAndBlend(*gpu);
    const ZoShader& s = *shader;
    gpu->bindTexture(0, texture->texture, s.filter);
    matrix.copyTo(uploaded_.data());
    gpu->setUniformMatrix4(s.uMvp, uploaded_.data());
    gpu->setUniform4(s.uCol, colorTransform.data());
    const plat::VertexAttribute layout[] = {{s.aPos, 2, 0}, {s.aUv, 2, 2}, {s.aRgba, 4, 4}};
    gpu->setVertexLayout(vertexBuffer, int(ROW), layout);
    gpu->drawTriangles(indexBuffer, 0, int(2 * activeMembers), plat::IndexWidth::Bits16);
}

void ZoCloud::batch(plat::GpuContext& gpu)
{
    float* out = ZoBatch::reserve(gpu, texture->texture, program().filter, ZoBlendMode::orDefault(blend), activeMembers);
    const ZoBatch::Transform t(matrix);
    const auto& [r, g, b, a] = colorTransform;
    const float* in = vertexData_.data();
    // The member's colour times the colour constant, as the cloud program multiplies them.
    for (size_t k = 0; k < 4 * size_t(activeMembers); ++k, in += ROW, out += ZoBatch::ROW)
        t.put(out, in[0], in[1], in[2], in[3], in[4] * r, in[5] * g, in[6] * b, in[7] * a);
}

bool ZoCloud::overlaps(const ZoRect& other) const
{
    if (!exists)
        return false;
    bool any = false;
    for (const auto& member : members_)
        if (member && member->exists && member->overlaps(other))
            any = true;
    return any;
}

void ZoCloud::cleanup()
{
    tempMembers_.clear();
    for (const auto& member : members_)
        if (member && member->exists)
            tempMembers_.push_back(member);
    members_.swap(tempMembers_);
    tempMembers_.clear();
}

void ZoCloud::clear(bool disposeMembers)
{
    if (disposeMembers)
        for (size_t i = 0; i < members_.size(); ++i)
            std::shared_ptr<ZoSprite>(members_[i])->dispose();
    members_.clear();
    tempMembers_.clear();
    dirty = true;
}

void ZoCloud::dispose()
{
    if (disposed)
        return;
    clear(true);
    members_.shrink_to_fit();
    ZoModel::dispose();
}

void ZoCloud::resetOnLostContext()
{
    ZoModel::resetOnLostContext();
    dirty = true;
}

} // namespace zokr
