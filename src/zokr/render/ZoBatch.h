// Consecutive draws of the engine's models that share a texture, its filter and a blend mode go
// into one vertex buffer, filled on the CPU with vertices already through the models' matrices,
// and reach the GPU as one draw. Whatever changes GPU state in between (a scissor, the
// display-list layer, a model that draws by itself, a texture upload) draws the pending quads
// first, so primitives keep the order of one draw per model and every pixel stays the same.
#pragma once

#include "zokr/render/ZoBlendMode.h"
#include "zokr/render/ZoMatrix3D.h"
#include "zokr/render/ZoShader.h"

#include "platform/gpu/GpuContext.h"
#include "platform/process/ProcessReset.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace zokr {

class ZoBatch {
public:
    // Numbers per vertex: x, y in clip space, u, v, red, green, blue, alpha.
    static constexpr unsigned ROW = 8;
    static constexpr unsigned QUAD = 4 * ROW;
    // The most quads one draw takes: their vertices are numbered in 16 bits.
    static constexpr size_t MAX_QUADS = 16384;

    // Off, every model draws by itself with its own program and constants; the tests compare the
    // two ways.
    static inline bool enabled = true;

    // A model's whole matrix, projection included, as the GPU would take it (in floats). The
    // engine's projections are orthographic, so a vertex keeps w = 1.
    class Transform {
    public:
        explicit Transform(const ZoMatrix3D& matrix);
        // One vertex of (x, y) with its texture coordinate and colour.
        void put(float* out, float x, float y, float u, float v, float r, float g, float b, float a) const
        {
            out[0] = float(a_ * x + c_ * y + tx_);
            out[1] = float(b_ * x + d_ * y + ty_);
            out[2] = u;
            out[3] = v;
            out[4] = r;
            out[5] = g;
            out[6] = b;
            out[7] = a;
        }

    private:
        double a_, b_, c_, d_, tx_, ty_;
    };

    // Room for `quads` more quads (at most MAX_QUADS), four vertices each in the order top-left,
    // top-right, bottom-left, bottom-right, drawn under this state. The pending quads are drawn
    // first when the state differs or they leave no room.
    // `texelAligned` quads lie texel for pixel on whole pixels of the back buffer: a draw of only
    // such quads samples the nearest texel, which is what a linear filter gives at a texel's
    // centre, for about half the work on a software rasteriser.
    static float* reserve(plat::GpuContext& gpu, plat::GpuTexture texture, plat::TextureFilter filter,
        const ZoBlendMode& blend, size_t quads, bool texelAligned = false);
    // Draws what is pending; nothing when nothing is.
    static void flush();
    static size_t pendingQuads() { return quads_; }
    // The frame's first draw gives the streaming buffer a fresh store.
    static void beginFrame() { streamed_ = MAX_QUADS; }
    // A GPU context was created: what was pending and every GPU object belonged to the old one.
    static void reset();
    static void resetForTests();
    static inline const plat::ProcessReset processReset{&resetForTests};

private:
    static void dropGpuObjects();

    static inline plat::GpuContext* context_ = nullptr;
    static inline uint32_t generation_ = 0;
    static inline std::shared_ptr<ZoShader> program_;
    static inline plat::GpuBuffer indices_;
    // One streaming buffer: each draw writes its quads after those of the draws before it and
    // draws that range, so no vertex is written twice and no draw waits for an earlier one to end.
    static inline plat::GpuBuffer stream_;
    // Quads in the buffer's current store.
    static inline size_t streamed_ = MAX_QUADS;

    static inline std::vector<float> vertices_;
    static inline size_t quads_ = 0;
    static inline plat::GpuTexture texture_;
    static inline plat::TextureFilter filter_ = plat::TextureFilter::Linear;
    // Every pending quad is texel-aligned.
    static inline bool aligned_ = false;
    static inline ZoBlendMode blend_ = ZoBlendMode::BLEND;
};

} // namespace zokr
