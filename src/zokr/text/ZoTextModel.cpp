/*
 * Keeps a text's glyph quads in step with its string, width and font, and draws them. A change of
 * text or width runs build, which gets the lines from the subclass, has ZoTextLayout make the
 * geometry, and stores it both in memory and in GPU buffers. The draw then builds the matrix and
 * either draws from those buffers or copies the vertices kept in memory into the batch. Buffers
 * are tied to the context and generation they were made on.
 */
#include "zokr/text/ZoTextModel.h"

#include "zokr/Zo.h"
#include "zokr/render/ZoBatch.h"
#include "zokr/render/ZoBlendMode.h"
#include "zokr/render/ZoShaderSources.h"
#include "zokr/resource/ZoResource.h"
#include "zokr/text/ZoTextCode.h"

#include "platform/bitmap/TextWatch.h"

#include <algorithm>
#include <cmath>

namespace zokr {

namespace {

constexpr unsigned ROW = ZoTextGeometry::FLOATS_PER_VERTEX;
// The batch path steps through both arrays one row at a time, so the two row sizes have to agree.
static_assert(ROW == ZoBatch::ROW, "a glyph's vertices go into the batch as they are laid out");
// Past this many glyphs a text's indices no longer fit 16 bits.
constexpr size_t MAX_SHORT_INDEXED_GLYPHS = 16383;

// Halves go up on both sides of zero: 2.5 gives 3 and -2.5 gives -2, so a text moving across zero
// steps evenly.
double snap(double v)
{
    return std::floor(v + 0.5);
}

} // namespace

const std::map<std::string, uint32_t>& ZoTextModel::COLOR_TABLE = ZoTextCode::colorTable();

// Builds nothing, because layoutLines and flavor are pure virtual here; the subclass constructor
// has to call build itself. A null font is replaced by the shared resource font.
ZoTextModel::ZoTextModel(double x, double y, std::shared_ptr<ZoFont> f, std::string text, unsigned width,
                         std::string alignment, int32_t limitChars, const char* shaderKey)
    : ZoModel(x, y, ZoShaderSources::COLOURED_VERTEX, ZoShaderSources::fragment(ZoShaderSources::TEXT_FRAGMENT), ROW,
              plat::TextureFilter::Linear, std::string(shaderKey)),
      font(f ? std::move(f) : ZoResource::font()), align(std::move(alignment)), requestedWidth(width),
      limitLetters(limitChars), text_(std::move(text))
{
    this->width = width;
    blend = &ZoBlendMode::TRANSPARENT_TEXTURE;
}

ZoTextModel::~ZoTextModel()
{
    releaseBuffers();
}

void ZoTextModel::text(const std::string& value)
{
    // Compared with the stored text, which layoutLines may have replaced by the lines it kept.
    if (value == text_)
        return;
    text_ = value;
    build();
}

void ZoTextModel::resize(unsigned w)
{
    requestedWidth = w;
    // Stands when build returns early; otherwise build overwrites it with the measured width.
    width = w;
    build();
}

void ZoTextModel::build()
{
    // The old geometry stays in place, but draw skips an empty text.
    if (text_.empty())
        return;
    if (limitLetters == 0) {
        buildLettersLimitted = true;
        return;
    }
    const std::vector<ZoTextLine> lines = layoutLines();
    ZoTextLayoutOptions options;
    options.flavor = flavor();
    options.align = align;
    options.requestedWidth = requestedWidth;
    options.limitLetters = limitLetters;
    options.baseColor = {baseTextColor.red, baseTextColor.green, baseTextColor.blue, baseTextColor.alpha};
    ZoTextGeometry geometry = ZoTextLayout::build(lines, font->glyphs(), options);
    width = geometry.width;
    buildLettersLimitted = geometry.lettersLimitted;
    // Without a glyph the previous geometry, height and origin stay.
    if (geometry.glyphs() == 0)
        return;
    height = geometry.height;
    uploadGeometry(std::move(geometry));
    centerOrigin();
}

// Releases the old buffers before their handles are overwritten. The arrays are kept after the
// upload because the batch path reads them, and they are filled even when there is no context.
void ZoTextModel::uploadGeometry(ZoTextGeometry&& geometry)
{
    releaseBuffers();
    vertexData = std::move(geometry.vertices);
    indexData = std::move(geometry.indices);
    triangles = unsigned(indexData.size() / 3);
    plat::GpuContext* gpu = Zo::context();
    if (!gpu)
        return;
    bufferContext_ = gpu;
    bufferGeneration_ = gpu->generation();
    vertexBuffer = gpu->createVertexBuffer(vertexData);
    // With 16383 glyphs the highest index is 16383 * 4 - 1 = 65531, within 16 bits. The draw has
    // to use the same index width, hence the flag.
    wideIndices_ = indexData.size() / 6 > MAX_SHORT_INDEXED_GLYPHS;
    if (wideIndices_) {
        indexBuffer = gpu->createIndexBuffer32(indexData);
    } else {
        const std::vector<uint16_t> shortIndices(indexData.begin(), indexData.end());
        indexBuffer = gpu->createIndexBuffer(shortIndices);
    }
}

// Deletes only on the context and generation the buffers came from, as a handle may mean nothing
// elsewhere. The handles are cleared in either case, so a second call deletes nothing.
void ZoTextModel::releaseBuffers()
{
    plat::GpuContext* gpu = Zo::context();
    if (gpu && gpu == bufferContext_ && gpu->generation() == bufferGeneration_) {
        if (vertexBuffer)
            gpu->deleteBuffer(vertexBuffer);
        if (indexBuffer)
            gpu->deleteBuffer(indexBuffer);
    }
    vertexBuffer = plat::GpuBuffer{};
    indexBuffer = plat::GpuBuffer{};
}

void ZoTextModel::draw()
{
    // Text ignores the drawing layer and the flicker's hide flag: it draws in every pass.
    plat::GpuContext* gpu = Zo::context();
    if (!gpu || text_.empty() || triangles == 0 || !vertexBuffer || !indexBuffer || !font || !font->texture)
        return;
    // A zero scale on either axis leaves nothing to see.
    const double sx = scale.x * pose.scaleX, sy = scale.y * pose.scaleY;
    if (sx == 0 || sy == 0)
        return;
    if (plat::TextWatch::drawn)
        plat::TextWatch::drawn(text_);

    computeColorTransform();

    matrix.identity();
    const double rotation = angle + pose.angle;
    if (rotation != 0)
        matrix.appendRotationZ(rotation, pivot.x, pivot.y);
    const double s = scale.x - 1;
    // Moves a scaled text back by its growth so that the aligned edge or middle holds: at width
    // 100 and scale 1.5, right shifts by 50 and center by 25.
    const double shift = align == "right" ? std::trunc(width * s) : align == "center" ? std::trunc(width / 2 * s) : 0;
    const double px = x - offset.x + parentOffset.x + pose.offsetX, py = y - offset.y + parentOffset.y + pose.offsetY;
    double cx, cy;
    cameraTerm(cx, cy);
    // Whole pixels keep the glyphs sharp; the 1e-8 lifts a value that rounding error left just
    // under a half.
    const double tx = snap(px - cx + 1e-8 - shift), ty = snap(py - cy + 1e-8);
    if (sx != 1 || sy != 1) {
        // Scaling happens around the origin point: it is moved to 0, scaled and moved back, all
        // after the rotation about the pivot.
        matrix.appendTranslation(-origin.x, -origin.y);
        matrix.appendScale(sx, sy);
        matrix.appendTranslation(origin.x + tx, origin.y + ty);
    } else {
        matrix.appendTranslation(tx, ty);
    }
    matrix.append(projection());

    if (ZoBatch::enabled) {
        batch(*gpu);
        return;
    }
    bindProgramAndBlend(*gpu);
    const ZoShader& shaderRef = *shader;
    gpu->bindTexture(0, font->texture->texture, shaderRef.filter);
    matrix.copyTo(uploaded_.data());
    gpu->setUniformMatrix4(shaderRef.uMvp, uploaded_.data());
    gpu->setUniform4(shaderRef.uCol, colorTransform.data());
    // Size and offset in floats: position at 0, texture coordinates at 2, colour at 4, together
    // the 8 of a row.
    const plat::VertexAttribute layout[] = {{shaderRef.aPos, 2, 0}, {shaderRef.aUv, 2, 2}, {shaderRef.aRgba, 4, 4}};
    gpu->setVertexLayout(vertexBuffer, int(ROW), layout);
    gpu->drawTriangles(indexBuffer, 0, int(triangles), wideIndices_ ? plat::IndexWidth::Bits32 : plat::IndexWidth::Bits16);
}

void ZoTextModel::batch(plat::GpuContext& gpu)
{
    const plat::TextureFilter filter = program().filter;
    const ZoBlendMode& mode = ZoBlendMode::orDefault(blend);
    const ZoBatch::Transform t(matrix);
    const auto& [r, g, b, a] = colorTransform;
    const size_t glyphs = vertexData.size() / ZoBatch::QUAD;
    // A long text goes in several portions: with a cap of 4, ten glyphs would be reserved as 4, 4
    // and 2.
    for (size_t first = 0; first < glyphs;) {
        const size_t count = std::min(glyphs - first, ZoBatch::MAX_QUADS);
        float* out = ZoBatch::reserve(gpu, font->texture->texture, filter, mode, count);
        const float* in = vertexData.data() + first * ZoBatch::QUAD;
        // The glyph's colour times the colour constant, as the text program multiplies them.
        for (size_t k = 0; k < 4 * count; ++k, in += ROW, out += ZoBatch::ROW)
            t.put(out, in[0], in[1], in[2], in[3], r * in[4], g * in[5], b * in[6], a * in[7]);
        first += count;
    }
}

void ZoTextModel::resetOnLostContext()
{
    ZoModel::resetOnLostContext();
    // The old buffers died with the context; the build makes new ones.
    vertexData.clear();
    indexData.clear();
    // Build can return before uploading anything; with no triangles the draw then skips the text.
    triangles = 0;
    build();
}

void ZoTextModel::dispose()
{
    if (disposed)
        return;
    releaseBuffers();
    ZoModel::dispose();
}

} // namespace zokr
