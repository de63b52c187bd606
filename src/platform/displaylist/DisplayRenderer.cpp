/*
 * Turns a display tree into GPU draw calls in three stages. emit walks the tree, transforms
 * vertices on the CPU into chunks and records commands, with a slot for each filtered subtree.
 * placeFilters then decides where the slots' pictures lie and fills in the texture coordinates
 * that depend on it. execute uploads the chunks and replays the commands. Slots, passes and
 * commands refer to each other by index and last for one render, while chunks' storage and pooled
 * targets are kept for later frames. The current... fields mirror GPU state, so code that changes
 * a target directly must update them.
 */
#include "platform/displaylist/DisplayRenderer.h"

#include "platform/displaylist/DisplayContainer.h"
#include "platform/displaylist/DisplayImage.h"
#include "platform/displaylist/DisplayQuad.h"
#include "platform/displaylist/DisplayShape.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace plat {

namespace {

// Position, texture coordinate and premultiplied colour as x, y, u, v, r, g, b, a. addVertex
// writes this order and drawChunk describes it to the GPU, so they must change together.
constexpr int FLOATS_PER_VERTEX = 8;
// Indices are 16 bits wide and count from the start of their chunk, so 65536 vertices is the most
// they can address.
constexpr size_t MAX_CHUNK_VERTICES = 65536;
// The smallest vertex store, in floats: a first frame of 10000 floats gets these 32768, one of
// 40000 floats gets 60000.
constexpr size_t MIN_STREAM_FLOATS = 4096 * FLOATS_PER_VERTEX;
// Off-screen targets are pooled in steps of this size so that a subtree whose bounds change every
// frame keeps its picture.
constexpr int TARGET_STEP = 64;
// Counted in rendered frames, not in time; releaseTargets compares it with the frame a target was
// last taken.
constexpr uint64_t TARGET_IDLE_FRAMES = 120;
// Must equal the loop limit written into BLUR_FRAGMENT. The shader needs a constant limit and
// would drop the taps beyond it while still dividing by the full count.
constexpr int MAX_BLUR_TAPS = 32;
// The shared pair of targets is at most this many texels a side.
constexpr int SHARED_SIZE = 2048;

// Shared by the four programs. The colour is passed through untouched, which lets the blur passes
// use it for their step and tap count.
const char* VERTEX_SOURCE = R"(
attribute vec2 position;
attribute vec2 uv;
attribute vec4 color;
uniform mat4 projection;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    vUv = uv;
    vColor = color;
    gl_Position = projection * vec4(position, 0.0, 1.0);
}
)";

// Put in front of each fragment source, so the varyings here must match those of the vertex
// shader.
const char* PRECISION = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
varying vec2 vUv;
varying vec4 vColor;
uniform sampler2D picture;
)";

// Both factors are premultiplied, so a vertex colour of (a, a, a, a) fades the picture by a.
const char* BASIC_FRAGMENT = R"(
void main() {
    gl_FragColor = texture2D(picture, vUv) * vColor;
}
)";

// Colours are premultiplied on the GPU; the matrix works on straight colour.
const char* MATRIX_FRAGMENT = R"(
uniform mat4 colorMatrix;
uniform vec4 colorOffset;
void main() {
    vec4 c = texture2D(picture, vUv);
    if (c.a > 0.0)
        c.rgb /= c.a;
    vec4 r = clamp(colorMatrix * c + colorOffset, 0.0, 1.0);
    r.rgb *= r.a;
    gl_FragColor = r * vColor;
}
)";

// A pass's quad carries its step in texels and its taps as its colour, so that one draw blurs
// pictures of different blurs; blurStep is the size of a texel.
const char* BLUR_FRAGMENT = R"(
uniform vec4 blurStep;
void main() {
    vec4 sum = vec4(0.0);
    float taps = floor(vColor.z + 0.5);
    vec2 step = vColor.xy * blurStep.xy;
    for (int i = 0; i < 32; ++i) {
        if (float(i) >= taps)
            break;
        sum += texture2D(picture, vUv + step * (float(i) - (taps - 1.0) * 0.5));
    }
    gl_FragColor = sum / taps;
}
)";

// glowParams: strength, inner (1) or outer (0), knockout (1); blurredShift: where the blurred
// picture lies from the picture, in uv.
const char* GLOW_FRAGMENT = R"(
uniform sampler2D blurred;
uniform vec4 glowColor;
uniform vec4 glowParams;
uniform vec4 blurredShift;
void main() {
    vec4 src = texture2D(picture, vUv);
    float a = texture2D(blurred, vUv + blurredShift.xy).a;
    vec4 result;
    if (glowParams.y > 0.5) {
        float g = clamp((1.0 - a) * glowParams.x, 0.0, 1.0) * glowColor.a;
        vec4 glow = vec4(glowColor.rgb * g, g) * src.a;
        result = glowParams.z > 0.5 ? glow : vec4(src.rgb * (1.0 - g) + glow.rgb, src.a);
    } else {
        float g = clamp(a * glowParams.x, 0.0, 1.0) * glowColor.a;
        vec4 glow = vec4(glowColor.rgb * g, g) * (1.0 - src.a);
        result = glowParams.z > 0.5 ? glow : src + glow;
    }
    gl_FragColor = result * vColor;
}
)";

// The passes a filter's blur takes, at most `MAX_PASSES`. A blur goes back and forth between
// layers 0 and 1; a glow keeps the picture in layer 0 and blurs between layers 1 and 2.
constexpr int MAX_PASSES = 8;
// Writes the passes in the order they must run and returns their number; out needs room for
// MAX_PASSES entries, which is quality 4 times two axes. Each pass reads the layer the previous
// one wrote. A blur goes 0, 1, 0, 1, while a glow goes 0, 1, 2, 1 and so does not overwrite the
// picture in layer 0. A filter that is neither takes no passes.
template <typename Pass>
int blurPasses(const BitmapFilter& filter, float zoomX, float zoomY, Pass* out)
{
    const BlurFilter* blur = filter.blur();
    const GlowFilter* glowFilter = filter.glow();
    if (!blur && !glowFilter)
        return 0;
    const double sizeX = blur ? blur->blurX : glowFilter->blurX, sizeY = blur ? blur->blurY : glowFilter->blurY;
    const int quality = std::clamp(blur ? blur->quality : glowFilter->quality, 1, 4);
    // A size that is not finite or is negative counts as 0. The zoom turns canvas pixels into
    // device pixels, the unit of the off-screen pictures.
    const float blurX = std::isfinite(sizeX) ? std::fmax(float(sizeX), 0.f) * zoomX : 0.f;
    const float blurY = std::isfinite(sizeY) ? std::fmax(float(sizeY), 0.f) * zoomY : 0.f;
    const bool glow = glowFilter != nullptr;
    int count = 0;
    int from = 0;
    for (int pass = 0; pass < quality; ++pass) {
        for (int axis = 0; axis < 2; ++axis) {
            const float amount = axis == 0 ? blurX : blurY;
            // A box of one texel or less would change nothing, so its pass is left out. The layers
            // alternate over the passes that remain, not over the axes.
            if (amount <= 1)
                continue;
            // The taps cover the whole amount, with a wider step once their number is capped: an
            // amount of 10 gives 10 taps with step 1, and 48 gives 32 taps with step 1.5.
            const int taps = std::clamp(int(std::ceil(amount)), 1, MAX_BLUR_TAPS);
            const float step = amount / float(taps);
            const int to = glow ? (from == 1 ? 2 : 1) : (from == 0 ? 1 : 0);
            out[count++] = Pass{from, to, axis == 0 ? step : 0.f, axis == 1 ? step : 0.f, taps};
            from = to;
        }
    }
    return count;
}

// How far a blur of this size, run `quality` times, spreads a picture.
float spread(double blur, int quality)
{
    // Each run of a box spreads the picture by half its size, and one pixel is added for rounding.
    // A blur of 4 at quality 3 gives ceil(4 x 3 / 2) + 1 = 7 canvas pixels.
    return std::isfinite(blur) && blur > 0 ? float(std::ceil(blur * std::clamp(quality, 1, 4) / 2)) + 1 : 0.f;
}

int roundUp(int value, int step)
{
    // For a value of 0 or more and a positive step: 130 in steps of 64 becomes 192, and 128 stays
    // 128.
    return (value + step - 1) / step * step;
}

// NaN fails the first comparison and becomes 0, so an object with such an alpha is skipped.
float clamp01(float v)
{
    return v > 0 ? (v < 1 ? v : 1) : 0;
}

// Fills a column-major matrix that scales and then shifts: clip x = sx * x + ox, clip y = sy * y +
// oy. A negative sy turns the picture upside down, which is how y-down coordinates are drawn.
void projection(float* m, float sx, float ox, float sy, float oy)
{
    std::fill(m, m + 16, 0.f);
    m[0] = sx;
    m[5] = sy;
    m[10] = 1;
    m[12] = ox;
    m[13] = oy;
    m[15] = 1;
}

} // namespace

DisplayRenderer::DisplayRenderer(GpuContext& gpu) : gpu_(gpu) {}

DisplayRenderer::~DisplayRenderer()
{
    release();
}

// Deletes the GPU objects only while the context that made them is current; after a lost context
// the handles are just forgotten. The handles are cleared in both cases, so a second call deletes
// nothing and a later render would build everything again.
void DisplayRenderer::release()
{
    if (haveResources_ && gpu_.generation() == generation_) {
        for (ProgramInfo& info : programs_)
            gpu_.deleteProgram(info.program);
        gpu_.deleteTexture(white_);
        for (Chunk& chunk : chunks_)
            gpu_.deleteBuffer(chunk.indexBuffer);
        if (stream_)
            gpu_.deleteBuffer(stream_);
        for (PooledTarget& target : pool_)
            gpu_.deleteTexture(target.texture);
    }
    for (Chunk& chunk : chunks_)
        chunk.indexBuffer = {};
    stream_ = {};
    streamCapacity_ = 0;
    pool_.clear();
    haveResources_ = false;
}

// The chunks keep their vertex and index storage and lose only their index buffers. With the
// stream handle and its capacity reset as well, execute makes both kinds of buffer again.
void DisplayRenderer::checkGeneration()
{
    // After a lost context every handle is dead; forget them and make new ones.
    if (haveResources_ && gpu_.generation() != generation_) {
        haveResources_ = false;
        for (Chunk& chunk : chunks_)
            chunk.indexBuffer = {};
        stream_ = {};
        streamCapacity_ = 0;
        pool_.clear();
    }
}

void DisplayRenderer::ensureResources()
{
    checkGeneration();
    if (haveResources_)
        return;
    // Indexed by the value of Program, so this order must follow that enum.
    const char* fragments[] = {BASIC_FRAGMENT, BLUR_FRAGMENT, MATRIX_FRAGMENT, GLOW_FRAGMENT};
    for (int i = 0; i < int(Program::Count); ++i) {
        ProgramInfo& info = programs_[i];
        info = ProgramInfo{};
        info.program = gpu_.createProgram(VERTEX_SOURCE, std::string(PRECISION) + fragments[i]);
        info.position = gpu_.attributeLocation(info.program, "position");
        info.uv = gpu_.attributeLocation(info.program, "uv");
        info.color = gpu_.attributeLocation(info.program, "color");
        info.projection = gpu_.uniformLocation(info.program, "projection");
        info.picture = gpu_.uniformLocation(info.program, "picture");
        info.blurred = gpu_.uniformLocation(info.program, "blurred");
        info.colorMatrix = gpu_.uniformLocation(info.program, "colorMatrix");
        info.colorOffset = gpu_.uniformLocation(info.program, "colorOffset");
        info.blurStep = gpu_.uniformLocation(info.program, "blurStep");
        info.glowColor = gpu_.uniformLocation(info.program, "glowColor");
        info.glowParams = gpu_.uniformLocation(info.program, "glowParams");
        info.blurredShift = gpu_.uniformLocation(info.program, "blurredShift");
    }
    // One white texel lets quads and shapes use the basic program: sampling it at 0.5, 0.5 gives
    // 1, which leaves just the vertex colour. It also lets them join one draw call.
    white_ = gpu_.createTexture(1, 1);
    const uint8_t white[4] = {255, 255, 255, 255};
    gpu_.uploadTexture(white_, white, 1, 1);
    // Recorded after everything has been made, so if a creation above throws, the next render
    // starts over instead of using half a set.
    generation_ = gpu_.generation();
    haveResources_ = true;
}

// Draws one frame. The filters of the tree are kept by pointer in slots and commands until this
// returns, so the tree must not change meanwhile. Whether execute succeeds or throws, the pooled
// targets are released and the back buffer and default blend are set again.
void DisplayRenderer::render(const DisplayObject& root, const DisplayMatrix& view)
{
    ensureResources();
    ++frame_;
    drawCalls_ = 0;
    // The lengths of the view's two axes, in device pixels per canvas pixel. Filter sizes are
    // scaled by the view only, not by the scale of the object that carries the filter.
    zoomX_ = std::hypot(view.a, view.b);
    zoomY_ = std::hypot(view.c, view.d);
    commands_.clear();
    slots_.clear();
    // Only the chunks of the last frame hold data. Clearing keeps their capacity and index buffers
    // for reuse.
    for (size_t i = 0; i < chunksUsed_; ++i) {
        chunks_[i].vertices.clear();
        chunks_[i].indices.clear();
    }
    chunksUsed_ = 0;

    // Target -1 is the back buffer; 0 and up are slots. Starting from Normal is what gives Auto a
    // mode at the top of the tree.
    emit(root, view, 1, Tint{1, 1, 1}, DisplayBlendMode::Normal, -1);
    placeFilters();

    try {
        execute();
    } catch (...) {
        // Without this the targets taken so far would stay marked as in use, and no later frame
        // could take them or let them go.
        releaseTargets();
        gpu_.setRenderTarget(std::nullopt);
        gpu_.setBlend(BlendFactor::One, BlendFactor::OneMinusSourceAlpha);
        throw;
    }
    releaseTargets();
    gpu_.setRenderTarget(std::nullopt);
    gpu_.setBlend(BlendFactor::One, BlendFactor::OneMinusSourceAlpha);
    gpu_.setScissor(std::nullopt);
}

// Works out what an object inherits and sends it on as filtered or plain content. Alpha and tint
// multiply down the tree, the matrix is the parent's times the object's own, and Auto takes the
// blend passed in. tint is a copy, so siblings do not affect each other.
void DisplayRenderer::emit(const DisplayObject& obj, const DisplayMatrix& parent, float alpha, Tint tint,
                           DisplayBlendMode blend, int target)
{
    if (!obj.visible() || obj.disposed())
        return;
    const float a = alpha * clamp01(obj.alpha());
    // Ends the walk for the whole subtree, since the children's alpha could only multiply this 0.
    if (!(a > 0))
        return;
    const DisplayMatrix m = parent * obj.localMatrix();
    const DisplayBlendMode mode = obj.blendMode() == DisplayBlendMode::Auto ? blend : obj.blendMode();
    const uint32_t t = obj.tint();
    tint.r *= float((t >> 16) & 0xFF) / 255.f;
    tint.g *= float((t >> 8) & 0xFF) / 255.f;
    tint.b *= float(t & 0xFF) / 255.f;
    if (obj.filter()) {
        // The cheap way is tried first. It returns true when it has drawn the object or found
        // nothing to draw, and false when the off-screen picture is needed.
        if (!matrixInPlace || !emitMatrixInPlace(obj, *obj.filter(), m, a, tint, mode, target))
            emitFiltered(obj, *obj.filter(), m, a, tint, mode, target);
    } else
        emitContent(obj, m, a, tint, mode, target);
}

// Adds the object's own geometry with the values emit worked out; the object's alpha, tint and
// blend are already in them and must not be applied again. A container goes back through emit for
// each child, in list order, which keeps later children on top.
void DisplayRenderer::emitContent(const DisplayObject& obj, const DisplayMatrix& m, float alpha, Tint tint,
                                  DisplayBlendMode blend, int target)
{
    switch (obj.kind()) {
    case DisplayObject::Kind::Container:
        for (const auto& child : static_cast<const DisplayContainer&>(obj).children())
            emit(*child, m, alpha, tint, blend, target);
        return;
    case DisplayObject::Kind::Image:
        emitImage(static_cast<const DisplayImage&>(obj), m, alpha, tint, blend, target, nullptr);
        return;
    case DisplayObject::Kind::Quad: {
        const auto& quad = static_cast<const DisplayQuad&>(obj);
        const DisplayRect bounds = quad.localBounds();
        if (bounds.empty())
            return;
        const uint32_t argb = quad.color();
        const float a = alpha * float(argb >> 24) / 255.f;
        if (!(a > 0))
            return;
        // Premultiplied: the colour 0x80FF0000 at full alpha and white tint gives a = 128 / 255,
        // about 0.502, and r the same 0.502.
        const float r = tint.r * float((argb >> 16) & 0xFF) / 255.f * a;
        const float g = tint.g * float((argb >> 8) & 0xFF) / 255.f * a;
        const float b = tint.b * float(argb & 0xFF) / 255.f * a;
        const float w = bounds.maxX, h = bounds.maxY;
        // The chunk is asked for before base and first are read, because the call may open a new
        // one, where both are 0.
        Chunk& chunk = chunkFor(4);
        const auto base = uint16_t(chunk.vertices.size() / FLOATS_PER_VERTEX);
        const int first = int(chunk.indices.size());
        addVertex(chunk, target, m.mapX(0, 0), m.mapY(0, 0), 0.5f, 0.5f, r, g, b, a);
        addVertex(chunk, target, m.mapX(w, 0), m.mapY(w, 0), 0.5f, 0.5f, r, g, b, a);
        addVertex(chunk, target, m.mapX(0, h), m.mapY(0, h), 0.5f, 0.5f, r, g, b, a);
        addVertex(chunk, target, m.mapX(w, h), m.mapY(w, h), 0.5f, 0.5f, r, g, b, a);
        addQuadIndices(chunk, base);
        addDraw(target, white_, blend, first, 2);
        return;
    }
    case DisplayObject::Kind::Shape: {
        const auto& shape = static_cast<const DisplayShape&>(obj);
        const auto& vertices = shape.vertices();
        const auto& indices = shape.indices();
        if (vertices.empty() || indices.empty())
            return;
        Chunk& chunk = chunkFor(vertices.size());
        const auto base = uint16_t(chunk.vertices.size() / FLOATS_PER_VERTEX);
        const int first = int(chunk.indices.size());
        for (const DisplayShape::Vertex& v : vertices) {
            const float a = v.a * alpha;
            addVertex(chunk, target, m.mapX(v.x, v.y), m.mapY(v.x, v.y), 0.5f, 0.5f, tint.r * v.r * a,
                      tint.g * v.g * a, tint.b * v.b * a, a);
        }
        // A shape's indices count from its own first vertex; base moves them to where those
        // vertices landed in the chunk.
        for (uint16_t index : indices)
            chunk.indices.push_back(uint16_t(base + index));
        addDraw(target, white_, blend, first, int(indices.size() / 3));
        return;
    }
    }
}

// Draws a texture region as one quad. A matrix filter, when given, selects the matrix program and
// travels with the command, so that runDraw can set its uniforms; nullptr draws the image plainly.
void DisplayRenderer::emitImage(const DisplayImage& image, const DisplayMatrix& m, float alpha, Tint tint,
                                DisplayBlendMode blend, int target, const BitmapFilter* matrix)
{
    const TextureRegion& region = image.region();
    if (!image.texture() || region.width <= 0 || region.height <= 0)
        return;
    const GpuTexture texture = image.texture()->gpuTexture(gpu_);
    if (!texture)
        return;
    const DisplayTexture& picture = *image.texture();
    // Coordinates are taken from the size of the texture actually sampled, in which the picture
    // may start at an origin of its own. With origin 0, a region at x 32 that is 64 wide in a
    // texture 256 wide runs from u 0.125 to 0.375.
    const float tw = float(picture.sampledWidth()), th = float(picture.sampledHeight());
    const float x0 = float(picture.originX() + region.x), y0 = float(picture.originY() + region.y);
    const float u0 = x0 / tw, v0 = y0 / th;
    const float u1 = (x0 + float(region.width)) / tw, v1 = (y0 + float(region.height)) / th;
    const float w = float(region.width), h = float(region.height);
    Chunk& chunk = chunkFor(4);
    const auto base = uint16_t(chunk.vertices.size() / FLOATS_PER_VERTEX);
    const int first = int(chunk.indices.size());
    const float r = tint.r * alpha, g = tint.g * alpha, b = tint.b * alpha;
    addVertex(chunk, target, m.mapX(0, 0), m.mapY(0, 0), u0, v0, r, g, b, alpha);
    addVertex(chunk, target, m.mapX(w, 0), m.mapY(w, 0), u1, v0, r, g, b, alpha);
    addVertex(chunk, target, m.mapX(0, h), m.mapY(0, h), u0, v1, r, g, b, alpha);
    addVertex(chunk, target, m.mapX(w, h), m.mapY(w, h), u1, v1, r, g, b, alpha);
    addQuadIndices(chunk, base);
    addDraw(target, texture, blend, first, 2, matrix ? Program::Matrix : Program::Basic, matrix);
}

// Looks for the single image a subtree would draw and stores it with its accumulated matrix,
// alpha, tint and blend. False means that there is something a draw in place cannot cover: a
// second image, a quad, a shape or a filter further down. True with sole.image still null means
// that the subtree shows nothing.
bool DisplayRenderer::soleImage(const DisplayObject& obj, const DisplayMatrix& m, float alpha, Tint tint,
                                DisplayBlendMode blend, Sole& sole)
{
    switch (obj.kind()) {
    case DisplayObject::Kind::Container:
        // As emit walks it into an off-screen picture.
        for (const auto& child : static_cast<const DisplayContainer&>(obj).children()) {
            // These skips must match those of emit, or a hidden child would count as a second
            // image or as a nested filter.
            if (!child->visible() || child->disposed())
                continue;
            const float a = alpha * clamp01(child->alpha());
            if (!(a > 0))
                continue;
            if (child->filter())
                return false;
            const uint32_t t = child->tint();
            const Tint under{tint.r * float((t >> 16) & 0xFF) / 255.f, tint.g * float((t >> 8) & 0xFF) / 255.f,
                             tint.b * float(t & 0xFF) / 255.f};
            const DisplayBlendMode mode = child->blendMode() == DisplayBlendMode::Auto ? blend : child->blendMode();
            if (!soleImage(*child, m * child->localMatrix(), a, under, mode, sole))
                return false;
        }
        return true;
    case DisplayObject::Kind::Image: {
        const auto& image = static_cast<const DisplayImage&>(obj);
        // An image without a texture or area draws nothing, so it does not use up the one place.
        if (!image.texture() || image.region().width <= 0 || image.region().height <= 0)
            return true;
        if (sole.image)
            return false;
        sole = Sole{&image, m, alpha, tint, blend};
        return true;
    }
    case DisplayObject::Kind::Quad:
    case DisplayObject::Kind::Shape:
        return false;
    }
    return false;
}

// Draws a colour matrix filter without an off-screen picture when the subtree is one untinted
// image, which saves a target and the composite. Before it returns false it has recorded nothing,
// so emitFiltered can start afresh.
bool DisplayRenderer::emitMatrixInPlace(const DisplayObject& obj, const BitmapFilter& filter, const DisplayMatrix& m,
                                        float alpha, Tint tint, DisplayBlendMode blend, int target)
{
    const ColorMatrixFilter* matrix = filter.colorMatrix();
    if (!matrix)
        return false;
    // Alpha as it is: the matrix then gives a picture drawn over another what it gives the two
    // together, and a transparent pixel stays transparent.
    const auto& k = matrix->matrix;
    if (k[15] != 0 || k[16] != 0 || k[17] != 0 || k[18] != 1 || k[19] != 0)
        return false;
    Sole sole;
    // Starts from alpha 1 and the normal blend as emitFiltered does, so sole holds only what
    // applies inside the filtered picture.
    if (!soleImage(obj, m, 1, tint, DisplayBlendMode::Normal, sole))
        return false;
    if (!sole.image)
        return true;
    // A tint goes on before the matrix, which a draw in place cannot do; a multiply over the
    // off-screen picture's transparent black leaves nothing to filter.
    if (sole.tint.r != 1 || sole.tint.g != 1 || sole.tint.b != 1 || sole.blend == DisplayBlendMode::Multiply)
        return false;
    // Both alphas go into the vertex colour, which the shader multiplies in after the matrix. The
    // blend is the filtered object's own: over transparent black, normal, add and screen all give
    // the source itself, so the inner mode can be dropped.
    emitImage(*sole.image, sole.m, alpha * sole.alpha, sole.tint, blend, target, &filter);
    return true;
}

// Records a filtered subtree as a BeginTarget command, its content, an ApplyFilter command and a
// composite quad in the parent's target. The content is emitted first, because its bounds are
// known only from the vertices it adds, and the size of the picture follows from them.
void DisplayRenderer::emitFiltered(const DisplayObject& obj, const BitmapFilter& filter, const DisplayMatrix& m,
                                   float alpha, Tint tint, DisplayBlendMode blend, int target)
{
    // The subtree goes into its own target at full opacity with the normal blend; its alpha and
    // blend mode apply when the filtered picture is composited.
    const int slotIndex = int(slots_.size());
    {
        Slot slot;
        slot.filter = &filter;
        slots_.push_back(slot);
    }
    // Remembers where the commands of this subtree begin, so they can be dropped if nothing turns
    // out to be visible.
    const size_t mark = commands_.size();
    Command begin;
    begin.type = Command::Type::BeginTarget;
    begin.slot = slotIndex;
    commands_.push_back(begin);
    emitContent(obj, m, 1, tint, DisplayBlendMode::Normal, slotIndex);
    // A nested filter that came to nothing has taken its slot away again, so only one that really
    // draws counts here.
    const bool nested = slots_.size() > size_t(slotIndex) + 1;

    // The reference is taken only now, because nested filters add to slots_ during emitContent and
    // that can invalidate an earlier one.
    Slot& slot = slots_[size_t(slotIndex)];
    bool clipped = false;
    float padX = 0, padY = 0;
    if (const BlurFilter* blur = filter.blur()) {
        padX = spread(blur->blurX, blur->quality);
        padY = spread(blur->blurY, blur->quality);
    } else if (const GlowFilter* glow = filter.glow()) {
        padX = spread(glow->blurX, glow->quality);
        padY = spread(glow->blurY, glow->quality);
    }
    // From canvas to device pixels, rounded up: a spread of 7 at zoom 2 pads by 14.
    padX = std::ceil(padX * zoomX_);
    padY = std::ceil(padY * zoomY_);
    if (!slot.bounds.empty()) {
        // Nothing further than the padding off the back buffer can reach it.
        const float minX = std::fmax(slot.bounds.minX - padX, -padX);
        const float minY = std::fmax(slot.bounds.minY - padY, -padY);
        const float maxX = std::fmin(slot.bounds.maxX + padX, float(gpu_.backBufferWidth()) + padX);
        const float maxY = std::fmin(slot.bounds.maxY + padY, float(gpu_.backBufferHeight()) + padY);
        // Rounded outwards to whole pixels, so that the composite can copy texels one to one.
        slot.x = int(std::floor(minX));
        slot.y = int(std::floor(minY));
        slot.width = int(std::ceil(maxX)) - slot.x;
        slot.height = int(std::ceil(maxY)) - slot.y;
        // Notes whether a side was cut. With a padding of 14, a subtree starting at x = -50 would
        // need a picture from -64, but the picture starts at -14.
        clipped = minX != slot.bounds.minX - padX || minY != slot.bounds.minY - padY ||
                  maxX != slot.bounds.maxX + padX || maxY != slot.bounds.maxY + padY;
    }
    if (slot.bounds.empty() || slot.width <= 0 || slot.height <= 0) {
        // Nothing was drawn (or all of it lies off the back buffer): no target, no composite.
        commands_.resize(mark);
        // Takes nested slots away too. The vertices already added stay in their chunks, where no
        // command draws them.
        slots_.resize(size_t(slotIndex));
        return;
    }
    // A glow needs the sharp picture and two layers to blur between, a blur needs two, and a
    // colour matrix one, since its work is done by the composite's shader.
    slot.layers = filter.glow() ? 3 : filter.blur() ? 2 : 1;
    // A picture with none of its content cut off holds all that was drawn into it, so it cannot
    // spill into a neighbour's in the shared pair.
    slot.shareable = !nested && !clipped;
    Command apply;
    apply.type = Command::Type::ApplyFilter;
    apply.slot = slotIndex;
    commands_.push_back(apply);

    // The composite, in the parent's target; its texture coordinates come once the picture's
    // place is known.
    const float x0 = float(slot.x), y0 = float(slot.y);
    const float x1 = float(slot.x + slot.width), y1 = float(slot.y + slot.height);
    Chunk& chunk = chunkFor(4);
    const auto base = uint16_t(chunk.vertices.size() / FLOATS_PER_VERTEX);
    const int first = int(chunk.indices.size());
    // Kept as a chunk number and an offset in floats, not as a pointer, because the vertex storage
    // may move as more is added before placeFilters fills in the coordinates.
    slot.compositeChunk = int(chunksUsed_ - 1);
    slot.compositeVertex = chunk.vertices.size();
    // Equal values in all four channels fade the premultiplied picture evenly. When the parent is
    // a slot itself, these corners also grow its bounds, so the padding of an inner filter fits in
    // the outer picture.
    addVertex(chunk, target, x0, y0, 0, 0, alpha, alpha, alpha, alpha);
    addVertex(chunk, target, x1, y0, 0, 0, alpha, alpha, alpha, alpha);
    addVertex(chunk, target, x0, y1, 0, 0, alpha, alpha, alpha, alpha);
    addVertex(chunk, target, x1, y1, 0, 0, alpha, alpha, alpha, alpha);
    addQuadIndices(chunk, base);
    // The texture stays empty because the target is not chosen until execute; runDraw finds it,
    // and the filter, through the source slot.
    addDraw(target, {}, blend, first, 2,
            filter.colorMatrix() ? Program::Matrix : filter.glow() ? Program::Glow : Program::Basic, nullptr,
            slotIndex);
}

// Runs after the whole tree has been emitted and before anything is uploaded, since it still
// writes vertices. The passes come first because placeShared needs their reach for the margins;
// the placing comes next because both the composites' coordinates and the pass quads depend on it.
void DisplayRenderer::placeFilters()
{
    passes_.clear();
    sharedPasses_.clear();
    sharedWidth_ = sharedHeight_ = 0;
    if (slots_.empty())
        return;
    for (Slot& slot : slots_) {
        slot.firstPass = int(passes_.size());
        Pass passes[MAX_PASSES];
        slot.passes = blurPasses(*slot.filter, zoomX_, zoomY_, passes);
        passes_.insert(passes_.end(), passes, passes + slot.passes);
        // The layer that holds the finished blur. Without passes it is layer 0, so a glow of no
        // size samples the picture itself.
        slot.result = slot.passes > 0 ? passes[slot.passes - 1].to : 0;
    }
    if (sharedTargets)
        placeShared();
    for (Slot& slot : slots_) {
        if (!slot.shared) {
            // A picture 130 wide gets a target 192 wide, which still fits when the picture grows
            // to 192.
            slot.textureWidth = roundUp(slot.width, TARGET_STEP);
            slot.textureHeight = roundUp(slot.height, TARGET_STEP);
        }
        // Off-screen pictures are upright in GL terms, so the top of the picture is the top of
        // its texture rows.
        const float tw = float(slot.textureWidth), th = float(slot.textureHeight);
        const float u0 = float(slot.originX[0]) / tw, u1 = float(slot.originX[0] + slot.width) / tw;
        const float v0 = float(slot.originY[0]) / th, v1 = float(slot.originY[0] + slot.height) / th;
        // In the order of the composite's corners: top left, top right, bottom left, bottom right.
        // The top corners take the larger v because useProgram draws pictures with their top at
        // the higher rows.
        const float uv[4][2] = {{u0, v1}, {u1, v1}, {u0, v0}, {u1, v0}};
        float* vertex = chunks_[size_t(slot.compositeChunk)].vertices.data() + slot.compositeVertex;
        for (int corner = 0; corner < 4; ++corner) {
            // Elements 2 and 3 of a vertex are u and v, which emitFiltered left at 0.
            vertex[corner * FLOATS_PER_VERTEX + 2] = uv[corner][0];
            vertex[corner * FLOATS_PER_VERTEX + 3] = uv[corner][1];
        }
    }
    // The passes' quads: one for each pass of a picture of its own, and for the shared pair one
    // run of quads for each step, the pictures' passes of that step side by side.
    int steps = 0;
    for (const Slot& slot : slots_) {
        if (slot.shared) {
            steps = std::max(steps, slot.passes);
            continue;
        }
        for (int i = 0; i < slot.passes; ++i) {
            Pass& pass = passes_[size_t(slot.firstPass + i)];
            Chunk& chunk = chunkFor(4);
            pass.chunk = int(chunksUsed_ - 1);
            pass.firstIndex = int(chunk.indices.size());
            addPassQuad(slot, pass);
        }
    }
    for (int step = 0; step < steps; ++step) {
        size_t quads = 0;
        for (const Slot& slot : slots_)
            quads += slot.shared && slot.passes > step;
        // Room for the whole step is asked for at once, so that its quads lie in one chunk with
        // consecutive indices and one draw call can blur them all.
        Chunk& chunk = chunkFor(quads * 4);
        // The first index must be read before the quads are added. A picture with fewer passes
        // than the longest one simply has no quad in the later steps.
        sharedPasses_.push_back(SharedPass{int(chunksUsed_ - 1), int(chunk.indices.size()), int(quads * 2)});
        for (const Slot& slot : slots_)
            if (slot.shared && slot.passes > step)
                addPassQuad(slot, passes_[size_t(slot.firstPass + step)]);
    }
}

// Packs the pictures that may share into one pair of targets, which saves target switches. A
// picture that does not fit keeps its shared flag unset and gets targets of its own, so failing
// here costs speed and not the result.
void DisplayRenderer::placeShared()
{
    // Each picture takes a rectangle of the pair with a margin around it that its blur reads as
    // the transparent edge of a target of its own: layers 0 and 1 lie in the same rectangle of
    // the first and the second target, a glow's layer 2 in a rectangle of its own of the first,
    // so that every pass reads one target and draws into the other.
    struct Want {
        int slot, layer, margin, width, height;
    };
    std::vector<Want> wants;
    for (size_t i = 0; i < slots_.size(); ++i) {
        Slot& slot = slots_[i];
        if (!slot.shareable)
            continue;
        // The distance from the centre to the outermost tap, over all passes: 32 taps with step
        // 1.5 reach 1.5 x 31 / 2 = 23.25 texels, which makes a margin of 24 + 2 = 26.
        float reach = 0;
        for (int p = 0; p < slot.passes; ++p) {
            const Pass& pass = passes_[size_t(slot.firstPass + p)];
            reach = std::fmax(reach, std::fmax(pass.stepX, pass.stepY) * float(pass.taps - 1) / 2);
        }
        // A linear sample reads one texel further.
        const int margin = slot.passes > 0 ? int(std::ceil(reach)) + 2 : 0;
        const int width = slot.width + 2 * margin, height = slot.height + 2 * margin;
        // Too large even for an empty pair; the slot then counts as not placed below.
        if (width > SHARED_SIZE || height > SHARED_SIZE)
            continue;
        // One rectangle serves layers 0 and 1, which lie in different targets. A glow's layer 2
        // shares the first target with layer 0 and so must have a second rectangle.
        wants.push_back(Want{int(i), 0, margin, width, height});
        if (slot.layers == 3)
            wants.push_back(Want{int(i), 2, margin, width, height});
    }
    if (wants.empty())
        return;
    // Shelves, the tallest first, so that a shelf wastes little above its shorter pictures.
    std::stable_sort(wants.begin(), wants.end(), [](const Want& a, const Want& b) { return a.height > b.height; });
    int x = 0, y = 0, shelf = 0, used = 0;
    for (const Want& want : wants) {
        // The row is full, so the next one starts below its tallest picture.
        if (x + want.width > SHARED_SIZE) {
            y += shelf;
            x = 0;
            shelf = 0;
        }
        // Only this rectangle is passed over; the later ones are no taller and may still fit.
        if (y + want.height > SHARED_SIZE)
            continue;
        Slot& slot = slots_[size_t(want.slot)];
        for (int layer = want.layer; layer <= (want.layer == 0 ? 1 : 2); ++layer) {
            // The origin is that of the picture itself, inside the margin.
            slot.originX[layer] = x + want.margin;
            slot.originY[layer] = y + want.margin;
        }
        ++slot.placed;
        x += want.width;
        shelf = std::max(shelf, want.height);
        used = std::max(used, x);
    }
    // The pair is made only as large as the shelves need. SHARED_SIZE is a multiple of
    // TARGET_STEP, so rounding up cannot exceed it.
    sharedWidth_ = roundUp(used, TARGET_STEP);
    sharedHeight_ = roundUp(y + shelf, TARGET_STEP);
    for (Slot& slot : slots_) {
        // A glow must have both its rectangles; with just one it falls back to its own targets.
        // The origins go back to 0, because a picture lies at the corner of a target of its own.
        if (!slot.shareable || slot.placed != (slot.layers == 3 ? 2 : 1)) {
            std::fill(std::begin(slot.originX), std::end(slot.originX), 0);
            std::fill(std::begin(slot.originY), std::end(slot.originY), 0);
            continue;
        }
        slot.shared = true;
        slot.textureWidth = sharedWidth_;
        slot.textureHeight = sharedHeight_;
    }
}

// Adds the quad of one blur pass to the chunk opened last, so the caller must call chunkFor first.
// The position comes from the layer written and the texture coordinates from the layer read.
void DisplayRenderer::addPassQuad(const Slot& slot, const Pass& pass)
{
    // Drawn in the target's texels, from the bottom left; the colour carries the step and taps.
    Chunk& chunk = chunks_[chunksUsed_ - 1];
    const auto base = uint16_t(chunk.vertices.size() / FLOATS_PER_VERTEX);
    // The picture's size without its margin, so that the margin stays as transparent as it was
    // cleared.
    const float w = float(slot.width), h = float(slot.height);
    const float x = float(slot.originX[pass.to]), y = float(slot.originY[pass.to]);
    const float tw = float(slot.textureWidth), th = float(slot.textureHeight);
    const float u0 = float(slot.originX[pass.from]) / tw, v0 = float(slot.originY[pass.from]) / th;
    const float u1 = (float(slot.originX[pass.from]) + w) / tw, v1 = (float(slot.originY[pass.from]) + h) / th;
    const float taps = float(pass.taps);
    // Target -2 belongs to no slot, so these corners do not grow any picture's bounds.
    addVertex(chunk, -2, x, y, u0, v0, pass.stepX, pass.stepY, taps, 0);
    addVertex(chunk, -2, x + w, y, u1, v0, pass.stepX, pass.stepY, taps, 0);
    addVertex(chunk, -2, x, y + h, u0, v1, pass.stepX, pass.stepY, taps, 0);
    addVertex(chunk, -2, x + w, y + h, u1, v1, pass.stepX, pass.stepY, taps, 0);
    addQuadIndices(chunk, base);
}

// Returns the last chunk if the vertices fit, or else opens the next. A caller must put its
// vertices in and record its draw before asking again, because addDraw and addPassQuad refer to
// the last chunk.
DisplayRenderer::Chunk& DisplayRenderer::chunkFor(size_t vertices)
{
    if (chunksUsed_ > 0) {
        Chunk& current = chunks_[chunksUsed_ - 1];
        // With 65534 vertices in the chunk, a quad would make 65538, so it goes into a new chunk.
        if (current.vertices.size() / FLOATS_PER_VERTEX + vertices <= MAX_CHUNK_VERTICES)
            return current;
    }
    // Chunks from earlier frames are taken again before a new one is added, along with their index
    // buffers.
    if (chunksUsed_ == chunks_.size())
        chunks_.emplace_back();
    Chunk& chunk = chunks_[chunksUsed_++];
    chunk.vertices.clear();
    chunk.indices.clear();
    return chunk;
}

void DisplayRenderer::addVertex(Chunk& chunk, int target, float x, float y, float u, float v, float r, float g,
                                float b, float a)
{
    // This is how the size of an off-screen picture is found: it covers the vertices drawn into
    // it, already in device pixels.
    if (target >= 0)
        slots_[size_t(target)].bounds.include(x, y);
    const float vertex[FLOATS_PER_VERTEX] = {x, y, u, v, r, g, b, a};
    chunk.vertices.insert(chunk.vertices.end(), std::begin(vertex), std::end(vertex));
}

void DisplayRenderer::addQuadIndices(Chunk& chunk, uint16_t base)
{
    // Corners 0, 1, 2 and 1, 2, 3 of a quad given as top left, top right, bottom left, bottom
    // right. The two triangles wind in opposite directions, so the quads rely on face culling
    // being off.
    const uint16_t quad[] = {base, uint16_t(base + 1), uint16_t(base + 2), uint16_t(base + 1), uint16_t(base + 2),
                             uint16_t(base + 3)};
    chunk.indices.insert(chunk.indices.end(), std::begin(quad), std::end(quad));
}

void DisplayRenderer::addDraw(int target, GpuTexture texture, DisplayBlendMode blend, int firstIndex, int triangles,
                              Program program, const BitmapFilter* filter, int sourceSlot)
{
    const int chunk = int(chunksUsed_ - 1);
    // Joins the draw to the previous one when state and target agree and its indices follow
    // directly: a draw of 2 triangles from index 0 ends at 6, so one starting at 6 makes it 4
    // triangles. Matrix draws and composites stay apart because they need uniforms or a source of
    // their own. Only the last command is looked at, which preserves the drawing order.
    if (program == Program::Basic && sourceSlot < 0 && !commands_.empty()) {
        Command& last = commands_.back();
        if (last.type == Command::Type::Draw && last.program == Program::Basic && last.sourceSlot < 0 &&
            last.target == target && last.chunk == chunk && last.texture.id == texture.id && last.blend == blend &&
            last.firstIndex + last.triangles * 3 == firstIndex) {
            last.triangles += triangles;
            return;
        }
    }
    Command draw;
    draw.type = Command::Type::Draw;
    draw.target = target;
    draw.chunk = chunk;
    draw.firstIndex = firstIndex;
    draw.triangles = triangles;
    draw.texture = texture;
    draw.blend = blend;
    draw.program = program;
    draw.filter = filter;
    draw.sourceSlot = sourceSlot;
    commands_.push_back(draw);
}

// Uploads the chunks into one vertex stream and replays the commands in order. That order puts a
// nested picture's drawing, filter and composite inside its parent's, so each picture is complete
// before it is sampled.
void DisplayRenderer::execute()
{
    if (commands_.empty() || chunksUsed_ == 0)
        return;
    // Offsets are counted in floats from the start of the stream.
    size_t floats = 0;
    for (size_t i = 0; i < chunksUsed_; ++i) {
        chunks_[i].streamOffset = floats;
        floats += chunks_[i].vertices.size();
    }
    // Made with a single vertex just to have a handle; the capacity goes along with each upload
    // below. The early return above ensures that the first chunk has a vertex to give.
    if (!stream_)
        stream_ = gpu_.createVertexBuffer(std::span<const float>(chunks_[0].vertices.data(), FLOATS_PER_VERTEX));
    // The store grows by halves, so that a frame a little larger than the last does not make a
    // new one each time.
    if (floats > streamCapacity_)
        streamCapacity_ = std::max(floats + floats / 2, MIN_STREAM_FLOATS);
    for (size_t i = 0; i < chunksUsed_; ++i) {
        Chunk& chunk = chunks_[i];
        gpu_.streamVertices(stream_, streamCapacity_, chunk.streamOffset, chunk.vertices, i == 0);
        if (chunk.indexBuffer)
            gpu_.updateIndexBuffer(chunk.indexBuffer, chunk.indices);
        else
            chunk.indexBuffer = gpu_.createIndexBuffer(chunk.indices);
    }
    gpu_.setScissor(std::nullopt);
    // The engine has used the GPU since the last frame, so nothing is known of its state. -3 is
    // neither the back buffer nor a slot, and Program::Count is no program, so the first draw sets
    // everything.
    currentTarget_ = -3;
    currentTargetTexture_ = ~0u;
    currentProgram_ = Program::Count;
    projectionTarget_ = -3;
    passProjection_ = false;
    // Comes before the replay because composites may sample the shared pictures at any point in
    // it.
    if (sharedWidth_ > 0)
        runShared();
    for (const Command& command : commands_) {
        switch (command.type) {
        case Command::Type::BeginTarget: {
            Slot& slot = slots_[size_t(command.slot)];
            if (slot.shared)
                break;
            // Pooled targets still hold an old picture, and a blur also reads beyond the quad it
            // draws, so each layer is cleared before use.
            for (int layer = 0; layer < slot.layers; ++layer) {
                slot.pooled[layer] = acquireTarget(slot.textureWidth, slot.textureHeight);
                gpu_.setRenderTarget(pool_[size_t(slot.pooled[layer])].texture);
                gpu_.clear(0, 0, 0, 0);
            }
            // The targets were set without bindTarget, so its record is made invalid and the next
            // draw binds its own.
            currentTarget_ = -3;
            currentTargetTexture_ = ~0u;
            break;
        }
        case Command::Type::ApplyFilter:
            if (!slots_[size_t(command.slot)].shared)
                applyFilter(slots_[size_t(command.slot)]);
            break;
        case Command::Type::Draw:
            // Draws into shared pictures have already run in runShared; repeating them would blend
            // the content in twice.
            if (command.target < 0 || !slots_[size_t(command.target)].shared)
                runDraw(command);
            break;
        }
    }
}

void DisplayRenderer::runShared()
{
    // Before anything samples them: both targets cleared, every shared picture drawn into the
    // first, then blurred a step at a time. Every pass reads one target and draws into the
    // other, starting from the first.
    for (int& pooled : sharedPooled_)
        pooled = acquireTarget(sharedWidth_, sharedHeight_);
    // Layers 0 and 2 lie in the first target and layer 1 in the second, which gives each pass
    // different targets to read and to write.
    for (Slot& slot : slots_) {
        if (slot.shared) {
            slot.pooled[0] = slot.pooled[2] = sharedPooled_[0];
            slot.pooled[1] = sharedPooled_[1];
        }
    }
    const GpuTexture pair[2] = {pool_[size_t(sharedPooled_[0])].texture, pool_[size_t(sharedPooled_[1])].texture};
    gpu_.setRenderTarget(pair[1]);
    gpu_.clear(0, 0, 0, 0);
    gpu_.setRenderTarget(pair[0]);
    gpu_.clear(0, 0, 0, 0);
    currentTarget_ = -3;
    // The first target really is bound, so the draws that follow need no further switch; only
    // their projections differ.
    currentTargetTexture_ = pair[0].id;
    for (const Command& command : commands_)
        if (command.type == Command::Type::Draw && command.target >= 0 && slots_[size_t(command.target)].shared)
            runDraw(command);
    // Even steps read the first target and write the second, odd steps go back. This matches the
    // layers given by blurPasses, because every picture starts from layer 0.
    for (size_t step = 0; step < sharedPasses_.size(); ++step) {
        const SharedPass& pass = sharedPasses_[step];
        blurPass(pair[step % 2], pair[1 - step % 2], sharedWidth_, sharedHeight_, pass.chunk, pass.firstIndex,
                 pass.triangles);
    }
}

// Binds the target, then the program with the projection for that target, then textures, uniforms
// and blend. A command with a source slot composites a filtered picture; one without draws an
// image or plain colour.
void DisplayRenderer::runDraw(const Command& command)
{
    bindTarget(command.target);
    useProgram(command.program, command.target);
    const ProgramInfo& info = programs_[int(command.program)];
    if (command.sourceSlot >= 0) {
        const Slot& source = slots_[size_t(command.sourceSlot)];
        // A composite lies on whole pixels at its natural size, so nearest sampling copies it
        // exactly. A glow takes the sharp picture here and the blurred one on unit 1.
        gpu_.bindTexture(0, slotTexture(source, command.program == Program::Glow ? 0 : source.result),
                         TextureFilter::Nearest);
        gpu_.setUniform1i(info.picture, 0);
        if (command.program == Program::Glow) {
            const GlowFilter& glow = *source.filter->glow();
            gpu_.bindTexture(1, slotTexture(source, source.result), TextureFilter::Nearest);
            gpu_.setUniform1i(info.blurred, 1);
            const float color[4] = {float((glow.color >> 16) & 0xFF) / 255.f, float((glow.color >> 8) & 0xFF) / 255.f,
                                    float(glow.color & 0xFF) / 255.f, clamp01(float(glow.alpha))};
            // A strength that is negative or not finite counts as 0, which leaves no outer glow.
            const float strength = std::isfinite(glow.strength) ? std::fmax(float(glow.strength), 0.f) : 0.f;
            const float params[4] = {strength, glow.inner ? 1.f : 0.f, glow.knockout ? 1.f : 0.f, 0};
            // The two layers of a shared glow lie in different rectangles. With the picture at x
            // 26, its blur at x 300 and a pair 512 wide, the shift is 274 / 512, about 0.535. In
            // targets of its own it is 0.
            const float shift[4] = {
                float(source.originX[source.result] - source.originX[0]) / float(source.textureWidth),
                float(source.originY[source.result] - source.originY[0]) / float(source.textureHeight), 0, 0};
            gpu_.setUniform4(info.glowColor, color);
            gpu_.setUniform4(info.glowParams, params);
            gpu_.setUniform4(info.blurredShift, shift);
        }
        if (command.program == Program::Matrix)
            setColorMatrix(info, *source.filter->colorMatrix());
    } else {
        // Images may be scaled or turned, so they are sampled smoothly.
        gpu_.bindTexture(0, command.texture, TextureFilter::Linear);
        gpu_.setUniform1i(info.picture, 0);
        if (command.program == Program::Matrix)
            setColorMatrix(info, *command.filter->colorMatrix());
    }
    setBlend(command.blend);
    drawChunk(info, command.chunk, command.firstIndex, command.triangles);
}

// Turns the filter's rows into the column-major order of the uniform. Shader colours run from 0 to
// 1, so offsets are divided by 255: an offset of 51 becomes 0.2, while the factors stay as they
// are.
void DisplayRenderer::setColorMatrix(const ProgramInfo& info, const ColorMatrixFilter& filter)
{
    float columns[16];
    float offset[4];
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column)
            columns[column * 4 + row] = float(filter.matrix[size_t(row * 5 + column)]);
        offset[row] = float(filter.matrix[size_t(row * 5 + 4)] / 255.0);
    }
    gpu_.setUniformMatrix4(info.colorMatrix, columns);
    gpu_.setUniform4(info.colorOffset, offset);
}

void DisplayRenderer::bindTarget(int target)
{
    if (target == currentTarget_)
        return;
    // The shared pictures all lie in one target.
    const GpuTexture texture = target < 0 ? GpuTexture{} : slotTexture(slots_[size_t(target)], 0);
    // Going from one shared picture to another keeps the same texture, so just the record changes;
    // useProgram then sees the new target and sets its projection.
    if (target < 0 || texture.id != currentTargetTexture_) {
        if (target < 0)
            gpu_.setRenderTarget(std::nullopt);
        else
            gpu_.setRenderTarget(texture);
    }
    currentTarget_ = target;
    currentTargetTexture_ = target < 0 ? ~0u : texture.id;
}

void DisplayRenderer::useProgram(Program program, int target)
{
    const ProgramInfo& info = programs_[int(program)];
    // The projection belongs to each program and depends on the target, so the setup is skipped
    // only when both are unchanged and no blur pass came between.
    if (program == currentProgram_ && projectionTarget_ == target && !passProjection_)
        return;
    gpu_.useProgram(info.program);
    float m[16];
    if (target < 0) {
        // Device pixels with y down: y = 0 lands at clip 1, the top, and y = height at -1.
        projection(m, 2.f / float(gpu_.backBufferWidth()), -1, -2.f / float(gpu_.backBufferHeight()), 1);
    } else {
        // The picture's top left lands at its place in the target's rows from the bottom.
        const Slot& slot = slots_[size_t(target)];
        const float w = float(slot.textureWidth), h = float(slot.textureHeight);
        // For a picture at y 50 that is 40 high, in a target of its own 64 high, y = 50 gives clip
        // 0.25, which is row 40, and y = 90 gives -1, row 0. The top thus lies at the higher row,
        // as the composite's coordinates expect.
        projection(m, 2.f / w, -1 + 2.f * float(slot.originX[0] - slot.x) / w, -2.f / h,
                   -1 + 2.f * float(slot.originY[0] + slot.y + slot.height) / h);
    }
    gpu_.setUniformMatrix4(info.projection, m);
    currentProgram_ = program;
    projectionTarget_ = target;
    passProjection_ = false;
}

// Source colours are premultiplied, so none of these modes multiplies by the source alpha again. A
// fully transparent source leaves the target unchanged in each of them.
void DisplayRenderer::setBlend(DisplayBlendMode mode)
{
    switch (mode) {
    case DisplayBlendMode::Add: gpu_.setBlend(BlendFactor::One, BlendFactor::One); return;
    // Gives source x target + target x (1 - source alpha), so a half transparent source darkens
    // the target only half as much.
    case DisplayBlendMode::Multiply: gpu_.setBlend(BlendFactor::DestinationColor, BlendFactor::OneMinusSourceAlpha); return;
    case DisplayBlendMode::Screen: gpu_.setBlend(BlendFactor::One, BlendFactor::OneMinusSourceColor); return;
    // emit has replaced Auto by an inherited mode before a command is recorded.
    case DisplayBlendMode::Auto:
    case DisplayBlendMode::Normal: gpu_.setBlend(BlendFactor::One, BlendFactor::OneMinusSourceAlpha); return;
    }
}

// All chunks share one vertex buffer, so the attributes are pointed at this chunk's part of it: at
// stream offset 800, position starts at float 800, texture coordinate at 802 and colour at 804.
// The chunk's indices can then count from 0.
void DisplayRenderer::drawChunk(const ProgramInfo& info, int chunk, int firstIndex, int triangles)
{
    const Chunk& c = chunks_[size_t(chunk)];
    const int at = int(c.streamOffset);
    const VertexAttribute layout[] = {{info.position, 2, at}, {info.uv, 2, at + 2}, {info.color, 4, at + 4}};
    gpu_.setVertexLayout(stream_, FLOATS_PER_VERTEX, layout);
    gpu_.drawTriangles(c.indexBuffer, firstIndex, triangles, IndexWidth::Bits16);
    ++drawCalls_;
}

// Runs the blur passes of a picture that has its own targets, in order, since each reads what the
// last one wrote. A colour matrix has no passes and takes effect in the composite.
void DisplayRenderer::applyFilter(const Slot& slot)
{
    for (int i = 0; i < slot.passes; ++i) {
        const Pass& pass = passes_[size_t(slot.firstPass + i)];
        blurPass(slotTexture(slot, pass.from), slotTexture(slot, pass.to), slot.textureWidth, slot.textureHeight,
                 pass.chunk, pass.firstIndex, 2);
    }
}

void DisplayRenderer::blurPass(GpuTexture from, GpuTexture to, int textureWidth, int textureHeight, int chunk,
                               int firstIndex, int triangles)
{
    gpu_.setRenderTarget(to);
    // The target was set directly, so the next draw must compare textures again instead of
    // trusting an old slot number.
    currentTarget_ = -3;
    currentTargetTexture_ = to.id;
    const ProgramInfo& info = programs_[int(Program::Blur)];
    gpu_.useProgram(info.program);
    float m[16];
    // Unlike useProgram's projections this one has y up, because the pass quads are given in the
    // target's own rows; a pass therefore does not turn the picture over.
    projection(m, 2.f / float(textureWidth), -1, 2.f / float(textureHeight), -1);
    gpu_.setUniformMatrix4(info.projection, m);
    currentProgram_ = Program::Blur;
    passProjection_ = true;
    // Steps may be fractional, and linear sampling then mixes the neighbouring texels.
    gpu_.bindTexture(0, from, TextureFilter::Linear);
    gpu_.setUniform1i(info.picture, 0);
    const float texel[4] = {1.f / float(textureWidth), 1.f / float(textureHeight), 0, 0};
    gpu_.setUniform4(info.blurStep, texel);
    // Replaces what is there. With more than two passes a layer is written again and still holds
    // an earlier result, which must not show through.
    gpu_.setBlend(BlendFactor::One, BlendFactor::Zero);
    drawChunk(info, chunk, firstIndex, triangles);
}

// Returns an index into pool_ that stays valid until releaseTargets, even if the pool grows. A
// target must match in size exactly, which the rounding to TARGET_STEP makes likely. Its old
// contents are still there, so the caller has to clear it.
int DisplayRenderer::acquireTarget(int width, int height)
{
    for (size_t i = 0; i < pool_.size(); ++i) {
        PooledTarget& target = pool_[i];
        if (!target.inUse && target.width == width && target.height == height) {
            target.inUse = true;
            target.lastUsed = frame_;
            return int(i);
        }
    }
    GpuTexture texture;
    try {
        texture = gpu_.createRenderTarget(width, height);
    } catch (const GpuError& error) {
        // The engine's error report turns blur filters off when it sees this number.
        throw std::runtime_error(std::string("Error #3675: the display list cannot make a filter picture: ") +
                                 error.what());
    }
    pool_.push_back(PooledTarget{texture, width, height, true, frame_});
    return int(pool_.size() - 1);
}

// Called once the commands have run or failed, because slots hold pool indices that an erase would
// shift.
void DisplayRenderer::releaseTargets()
{
    for (size_t i = 0; i < pool_.size();) {
        PooledTarget& target = pool_[i];
        target.inUse = false;
        // A target last taken in frame 100 is still kept in frame 220 and deleted in frame 221.
        if (frame_ - target.lastUsed > TARGET_IDLE_FRAMES) {
            gpu_.deleteTexture(target.texture);
            pool_.erase(pool_.begin() + long(i));
            // The erase moved the next target to this index, so it must not be stepped over.
            continue;
        }
        ++i;
    }
}

// Valid only once execute or runShared has given the slot its pool index for that layer.
GpuTexture DisplayRenderer::slotTexture(const Slot& slot, int layer) const
{
    return pool_[size_t(slot.pooled[layer])].texture;
}

} // namespace plat
