/*
 * Collects quads that share drawing state on the CPU and sends them to the GPU as one indexed
 * draw. A caller reserves room, which first flushes whatever cannot be joined, and must fill it
 * before the next reserve or flush. The GPU objects are made by the first flush that needs them
 * and belong to one context at one generation, so a change of either drops them.
 */
#include "zokr/render/ZoBatch.h"

#include "zokr/Zo.h"
#include "zokr/render/ZoCache.h"
#include "zokr/render/ZoShaderSources.h"

#include <stdexcept>

namespace zokr {

namespace {

double asFloat(double v)
{
    return double(float(v));
}

} // namespace

ZoBatch::Transform::Transform(const ZoMatrix3D& m)
    : a_(asFloat(m.at(0, 0)))
    , b_(asFloat(m.at(1, 0)))
    , c_(asFloat(m.at(0, 1)))
    , d_(asFloat(m.at(1, 1)))
    , tx_(asFloat(m.at(0, 3)))
    , ty_(asFloat(m.at(1, 3)))
{
}

float* ZoBatch::reserve(plat::GpuContext& gpu, plat::GpuTexture texture, plat::TextureFilter filter,
    const ZoBlendMode& blend, size_t quads, bool texelAligned)
{
    if (quads > MAX_QUADS)
        throw std::invalid_argument("A batch takes at most 16384 quads at a time");
    if (&gpu != context_ || gpu.generation() != generation_) {
        // Another context, or this one after a loss: the old objects are gone with it.
        quads_ = 0;
        // Must run before context_ and generation_ change, since it compares them with the live
        // context to decide what may be deleted.
        dropGpuObjects();
        context_ = &gpu;
        generation_ = gpu.generation();
    }
    // Flushing comes before the new state is stored, because flush draws with the stored texture,
    // filter and blend.
    if (quads_ > 0
        && (texture.id != texture_.id || filter != filter_ || blend.source != blend_.source
            || blend.destination != blend_.destination || quads_ + quads > MAX_QUADS))
        flush();
    // An empty batch starts afresh; after that, one unaligned quad makes the whole draw use the
    // requested filter.
    aligned_ = (quads_ == 0 || aligned_) && texelAligned;
    texture_ = texture;
    filter_ = filter;
    blend_ = blend;
    const size_t end = (quads_ + quads) * QUAD;
    // Growing may move the storage, so a pointer from an earlier call must not be used after this
    // one.
    if (vertices_.size() < end)
        vertices_.resize(end);
    float* room = vertices_.data() + quads_ * QUAD;
    quads_ += quads;
    return room;
}

void ZoBatch::flush()
{
    if (quads_ == 0)
        return;
    const size_t quads = quads_;
    // Whatever happens below, these quads are not drawn twice.
    quads_ = 0;
    plat::GpuContext* gpu = context_;
    // Quads reserved for a context that is gone are dropped without drawing.
    if (!gpu || gpu != Zo::context() || gpu->generation() != generation_)
        return;
    if (!program_)
        program_ = ZoCache::shader("ZoBatch", ZoShaderSources::BATCH_VERTEX,
            ZoShaderSources::fragment(ZoShaderSources::BATCH_FRAGMENT), ROW, plat::TextureFilter::Linear);
    if (!indices_) {
        std::vector<uint16_t> indices(MAX_QUADS * 6);
        for (size_t k = 0; k < MAX_QUADS; ++k) {
            // Quad 1 gives 4, 5, 6, 5, 6, 7; the last quad ends at 4 * 16383 + 3 = 65535, the
            // largest 16-bit index.
            const auto v = uint16_t(4 * k);
            const uint16_t quad[]
                = {v, uint16_t(v + 1), uint16_t(v + 2), uint16_t(v + 1), uint16_t(v + 2), uint16_t(v + 3)};
            std::copy(std::begin(quad), std::end(quad), indices.begin() + long(k) * 6);
        }
        indices_ = gpu->createIndexBuffer(indices);
    }
    const std::span<const float> data(vertices_.data(), quads * QUAD);
    if (!stream_) {
        stream_ = gpu->createVertexBuffer(std::span<const float>(vertices_.data(), QUAD));
        // Counting the store as full forces the fresh path below, so the buffer created with one
        // quad is streamed at its full capacity from the start.
        streamed_ = MAX_QUADS;
    }
    // With 16380 quads streamed, 10 more would end at 16390, past 16384, so writing restarts at 0
    // in a fresh store.
    const bool fresh = streamed_ + quads > MAX_QUADS;
    if (fresh)
        streamed_ = 0;
    const size_t base = streamed_ * QUAD;
    gpu->streamVertices(stream_, MAX_QUADS * QUAD, base, data, fresh);
    streamed_ += quads;

    const ZoShader& s = *program_;
    if (Zo::shader.id != s.program.id) {
        gpu->useProgram(s.program);
        gpu->setUniform1i(s.uTex, 0);
        Zo::shader = s.program;
    }
    gpu->setBlend(blend_.source, blend_.destination);
    gpu->bindTexture(0, texture_, aligned_ ? plat::TextureFilter::Nearest : filter_);
    // The range starts where the layout points, so the indices always count from 0.
    const int first = int(base);
    const plat::VertexAttribute layout[] = {{s.aPos, 2, first}, {s.aUv, 2, first + 2}, {s.aRgba, 4, first + 4}};
    gpu->setVertexLayout(stream_, int(ROW), layout);
    gpu->drawTriangles(indices_, 0, int(2 * quads), plat::IndexWidth::Bits16);
}

void ZoBatch::dropGpuObjects()
{
    // Deleted only while they still live on the context they were made on.
    plat::GpuContext* gpu = Zo::context();
    const bool live = gpu && gpu == context_ && gpu->generation() == generation_;
    if (live && indices_)
        gpu->deleteBuffer(indices_);
    if (live && stream_)
        gpu->deleteBuffer(stream_);
    stream_ = plat::GpuBuffer{};
    indices_ = plat::GpuBuffer{};
    program_.reset();
    streamed_ = MAX_QUADS;
}

void ZoBatch::reset()
{
    quads_ = 0;
    dropGpuObjects();
    context_ = Zo::context();
    generation_ = context_ ? context_->generation() : 0;
}

void ZoBatch::resetForTests()
{
    reset();
    context_ = nullptr;
    generation_ = 0;
    enabled = true;
    aligned_ = false;
    vertices_.clear();
}

} // namespace zokr
