// A recording GPU that also counts the pixels each draw covers, so a benchmark can tell how many
// fragments a frame sends through the rasteriser: every triangle is mapped as its program maps it
// (the matrix its vertex program multiplies by, or none) onto its target, cut to the target and
// the scissor, and its area added. Pixels written over canvas pixels is the frame's overdraw; the
// off-screen targets of filters are counted apart, since they are drawn in addition to the frame.
#pragma once

#include "platform/gpu/recording/RecordingGpuContext.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace strellbench {

// Shadows the state a draw depends on, so that its coverage can be worked out on the CPU without a
// rasteriser. Overrides pass their call to the recorder and then note the buffer contents, matrix,
// layout, blend, scissor or target it set. drawTriangles reads all of these, so what a draw uses
// must have gone through this object before it. The resulting areas gather in one running tally,
// which a clear of the back buffer closes and starts afresh.
class OverdrawMeter : public plat::RecordingGpuContext {
public:
    // The areas are geometric, so they can be fractions of a pixel. The additive figure is already
    // contained in the first two and must not be added to them.
    struct Tally {
        double backBuffer = 0; // pixels covered on the back buffer
        double offscreen = 0; // pixels covered on off-screen targets, filter passes included
        double additive = 0; // of both, those drawn with an additive blend
        uint64_t draws = 0;
        uint64_t targets = 0; // changes of render target
        Tally& operator+=(const Tally& other)
        {
            backBuffer += other.backBuffer;
            offscreen += other.offscreen;
            additive += other.additive;
            draws += other.draws;
            targets += other.targets;
            return *this;
        }
    };

    // What was counted since the last clear of the back buffer.
    const Tally& frame() const { return frame_; }
    // The tally closed by the latest back-buffer clear. A caller that reads after a frame's draws
    // and before the next clear wants frame() instead.
    const Tally& lastFrame() const { return last_; }

    void clear(float red, float green, float blue, float alpha) override
    {
        RecordingGpuContext::clear(red, green, blue, alpha);
        // Target 0 stands for the back buffer. Clearing an off-screen target in mid-frame must
        // leave the tally running, or the frame would be split.
        if (!target_) {
            last_ = frame_;
            frame_ = {};
        }
    }

    plat::GpuTexture createRenderTarget(int width, int height) override
    {
        const plat::GpuTexture texture = RecordingGpuContext::createRenderTarget(width, height);
        // A draw needs the target's size to turn clip space into pixels, and only the id is at
        // hand by then.
        targetSizes_[texture.id] = {width, height};
        return texture;
    }
    void setRenderTarget(std::optional<plat::GpuTexture> target) override
    {
        RecordingGpuContext::setRenderTarget(target);
        // The recorder must have switched already, and target_ must still hold the old id. Setting
        // the same target again adds 0, so going from the back buffer to target 5, to 5 again and
        // back counts 2 changes.
        frame_.targets += renderTarget().id != target_;
        target_ = renderTarget().id;
    }

    plat::GpuBuffer createVertexBuffer(std::span<const float> data) override
    {
        return keep(vertices_, RecordingGpuContext::createVertexBuffer(data), data);
    }
    void updateVertexBuffer(plat::GpuBuffer buffer, std::span<const float> data) override
    {
        RecordingGpuContext::updateVertexBuffer(buffer, data);
        keep(vertices_, buffer, data);
    }
    void streamVertices(plat::GpuBuffer buffer, size_t capacityFloats, size_t offsetFloats,
        std::span<const float> data, bool discard) override
    {
        RecordingGpuContext::streamVertices(buffer, capacityFloats, offsetFloats, data, discard);
        std::vector<float>& store = vertices_[buffer.id];
        // The copy grows to the larger of the capacity and the end of the written range, and never
        // shrinks here: capacity 100 with 20 floats at offset 90 gives at least 110. Without this
        // the copy below could run past the end.
        store.resize(std::max(store.size(), std::max(capacityFloats, offsetFloats + data.size())));
        std::copy(data.begin(), data.end(), store.begin() + long(offsetFloats));
    }
    plat::GpuBuffer createIndexBuffer(std::span<const uint16_t> indices) override
    {
        // Indices of 16 bits are widened to 32 in the copy, so drawTriangles reads both kinds
        // alike.
        return keep(indices_, RecordingGpuContext::createIndexBuffer(indices), indices);
    }
    plat::GpuBuffer createIndexBuffer32(std::span<const uint32_t> indices) override
    {
        return keep(indices_, RecordingGpuContext::createIndexBuffer32(indices), indices);
    }
    void updateIndexBuffer(plat::GpuBuffer buffer, std::span<const uint16_t> indices) override
    {
        RecordingGpuContext::updateIndexBuffer(buffer, indices);
        keep(indices_, buffer, indices);
    }

    // The display list's names join the engine's, so that its draws are recorded alike.
    int attributeLocation(plat::GpuProgram program, const std::string& name) override
    {
        if (name == "position")
            return RecordingGpuContext::attributeLocation(program, "a_pos");
        return RecordingGpuContext::attributeLocation(program, name);
    }
    int uniformLocation(plat::GpuProgram program, const std::string& name) override
    {
        const int location = RecordingGpuContext::uniformLocation(program, name == "projection" ? "u_mvp" : name);
        // Asking for the matrix marks the program as mapped. Positions of a program that never
        // asked are taken as clip coordinates already.
        if (location == MATRIX)
            hasMatrix_[program.id] = true;
        return location;
    }
    void useProgram(plat::GpuProgram program) override
    {
        RecordingGpuContext::useProgram(program);
        program_ = program.id;
    }
    void setUniformMatrix4(int location, const float* columnMajor16) override
    {
        RecordingGpuContext::setUniformMatrix4(location, columnMajor16);
        // Uniform values belong to the program in use, so the matrix is filed under it and is
        // found again when that program comes back.
        if (location == MATRIX)
            std::copy(columnMajor16, columnMajor16 + 16, matrices_[program_].begin());
    }
    void setVertexLayout(plat::GpuBuffer vertices, int strideFloats,
        std::span<const plat::VertexAttribute> attributes) override
    {
        RecordingGpuContext::setVertexLayout(vertices, strideFloats, attributes);
        layoutBuffer_ = vertices.id;
        stride_ = size_t(strideFloats);
        // Reset first, so that a layout without a position does not inherit the offset of the one
        // before.
        positionOffset_ = 0;
        for (const plat::VertexAttribute& a : attributes)
            if (a.location == POSITION)
                positionOffset_ = size_t(a.offsetFloats);
    }
    void setBlend(plat::BlendFactor source, plat::BlendFactor destination) override
    {
        RecordingGpuContext::setBlend(source, destination);
        // Only the destination factor decides: with One, what is already there stays in full and
        // the source is added to it.
        additive_ = destination == plat::BlendFactor::One;
    }
    void setScissor(std::optional<plat::ScissorRect> rect) override
    {
        RecordingGpuContext::setScissor(rect);
        scissor_ = rect;
    }

    void drawTriangles(plat::GpuBuffer indices, int firstIndex, int triangles, plat::IndexWidth width) override
    {
        RecordingGpuContext::drawTriangles(indices, firstIndex, triangles, width);
        const std::vector<uint32_t>& index = indices_[indices.id];
        const std::vector<float>& vertex = vertices_[layoutBuffer_];
        const auto size = target_ ? targetSizes_[target_] : std::array<int, 2>{backBufferWidth(), backBufferHeight()};
        // The cut the pixels must lie within, in GL's rows from the bottom.
        double x0 = 0, y0 = 0, x1 = size[0], y1 = size[1];
        // The scissor cuts back-buffer draws only. Its y counts from the top and is flipped here:
        // on a height of 600, y 100 and height 50 become the rows 450 to 500.
        if (scissor_ && !target_) {
            x0 = std::max(x0, double(scissor_->x));
            x1 = std::min(x1, double(scissor_->x + scissor_->width));
            y0 = std::max(y0, double(size[1] - scissor_->y - scissor_->height));
            y1 = std::min(y1, double(size[1] - scissor_->y));
        }
        const bool mapped = hasMatrix_[program_];
        const std::array<float, 16>& m = matrices_[program_];
        double area = 0;
        for (int t = 0; t < triangles; ++t) {
            std::vector<Point> polygon;
            for (int corner = 0; corner < 3; ++corner) {
                const size_t k = size_t(firstIndex + t * 3 + corner);
                // Stride and offset are in floats: index 3 with stride 5 and offset 0 starts at
                // float 15. The range checks keep a draw that reaches beyond the copies from
                // reading outside them.
                const size_t at = k < index.size() ? size_t(index[k]) * stride_ + positionOffset_ : 0;
                const double px = at + 1 < vertex.size() ? vertex[at] : 0;
                const double py = at + 1 < vertex.size() ? vertex[at + 1] : 0;
                double cx = px, cy = py, cw = 1;
                if (mapped) {
                    // The matrix is column-major, so the translation sits in 12 and 13. The
                    // corner's z is taken as 0, which is why the third column is left out.
                    cx = m[0] * px + m[4] * py + m[12];
                    cy = m[1] * px + m[5] * py + m[13];
                    cw = m[3] * px + m[7] * py + m[15];
                }
                if (cw == 0)
                    cw = 1;
                // Clip space runs from -1 to 1, so x 0.5 on a target 800 wide lands at (0.5 + 1) /
                // 2 * 800 = 600.
                polygon.push_back({(cx / cw + 1) / 2 * size[0], (cy / cw + 1) / 2 * size[1]});
            }
            // Overlapping triangles each add their full area, which is what makes the sum show
            // overdraw.
            area += clippedArea(polygon, x0, y0, x1, y1);
        }
        (target_ ? frame_.offscreen : frame_.backBuffer) += area;
        if (additive_)
            frame_.additive += area;
        ++frame_.draws;
    }

private:
    static constexpr int POSITION = 0; // "a_pos"
    static constexpr int MATRIX = 0; // "u_mvp"
    struct Point {
        double x, y;
    };

    // A copy of what a buffer holds, to map its triangles by.
    template <typename Kept, typename Data>
    static plat::GpuBuffer keep(std::map<uint32_t, std::vector<Kept>>& store, plat::GpuBuffer buffer,
        std::span<const Data> data)
    {
        // Replaces the whole content, length included. The copy is needed because a span does not
        // own its data.
        store[buffer.id].assign(data.begin(), data.end());
        return buffer;
    }

    // The polygon's area within the rectangle, cut edge by edge.
    static double clippedArea(std::vector<Point> polygon, double x0, double y0, double x1, double y1)
    {
        // One pass keeps the corners inside one edge and adds a point wherever a side crosses it.
        // The result replaces the polygon, so each pass works on what the last one left; an empty
        // polygon passes through and ends with area 0.
        auto cut = [&](auto inside, auto cross) {
            std::vector<Point> out;
            for (size_t i = 0; i < polygon.size(); ++i) {
                const Point a = polygon[i], b = polygon[(i + 1) % polygon.size()];
                if (inside(a))
                    out.push_back(a);
                // The ends lie on different sides here, so their coordinates across the edge
                // differ and the division in cross cannot be by zero.
                if (inside(a) != inside(b))
                    out.push_back(cross(a, b));
            }
            polygon = std::move(out);
        };
        auto atX = [](double x) {
            // From (-10, 0) to (10, 20) with x = 0 this gives y = 0 + 20 * 10 / 20 = 10.
            return [x](Point a, Point b) { return Point{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)}; };
        };
        auto atY = [](double y) {
            return [y](Point a, Point b) { return Point{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y}; };
        };
        cut([&](Point p) { return p.x >= x0; }, atX(x0));
        cut([&](Point p) { return p.x <= x1; }, atX(x1));
        cut([&](Point p) { return p.y >= y0; }, atY(y0));
        cut([&](Point p) { return p.y <= y1; }, atY(y1));
        double twice = 0;
        for (size_t i = 0; i < polygon.size(); ++i) {
            const Point a = polygon[i], b = polygon[(i + 1) % polygon.size()];
            // The shoelace sum is twice the signed area: (0, 0), (10, 0), (0, 10) give 100, hence
            // 50. The sign depends on the winding, so it is dropped below.
            twice += a.x * b.y - b.x * a.y;
        }
        return std::abs(twice) / 2;
    }

    std::map<uint32_t, std::vector<float>> vertices_;
    std::map<uint32_t, std::vector<uint32_t>> indices_;
    std::map<uint32_t, std::array<int, 2>> targetSizes_;
    std::map<uint32_t, std::array<float, 16>> matrices_;
    std::map<uint32_t, bool> hasMatrix_;
    uint32_t program_ = 0;
    uint32_t target_ = 0;
    uint32_t layoutBuffer_ = 0;
    // Until a layout is set, vertices are read as tightly packed x, y pairs.
    size_t stride_ = 2;
    size_t positionOffset_ = 0;
    bool additive_ = false;
    std::optional<plat::ScissorRect> scissor_;
    Tally frame_, last_;
};

} // namespace strellbench
