#pragma once

#include "platform/gpu/GpuContext.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace plat {

// A GpuContext without a GPU: it keeps the objects' sizes and records every draw call with the state
// it was made under, for tests that check what the engine submits and for benchmarks of the engine's
// own cost. Recording reuses its storage, so a steady frame allocates nothing here.
class RecordingGpuContext : public GpuContext {
public:
    struct Draw {
        GpuProgram program;
        GpuTexture texture;
        TextureFilter filter = TextureFilter::Linear;
        BlendFactor source = BlendFactor::One;
        BlendFactor destination = BlendFactor::Zero;
        std::optional<ScissorRect> scissor;
        GpuBuffer vertices;
        GpuBuffer indices;
        // The render target drawn into; none for the back buffer.
        GpuTexture target;
        int firstIndex = 0;
        int triangles = 0;
        // The last values set on each uniform location below 8 at the time of the draw.
        std::array<std::array<float, 16>, 8> uniforms{};
    };

    RecordingGpuContext();

    void configureBackBuffer(int width, int height) override;
    int backBufferWidth() const override { return backWidth_; }
    int backBufferHeight() const override { return backHeight_; }
    void setPresentOffset(int x, int y) override;
    void clear(float red, float green, float blue, float alpha) override;

    GpuTexture createTexture(int width, int height) override;
    void uploadTexture(GpuTexture texture, const uint8_t* rgba, int width, int height) override;
    void uploadTextureRegion(GpuTexture texture, int x, int y, const uint8_t* rgba, int width, int height) override;
    void deleteTexture(GpuTexture texture) override;
    GpuTexture createRenderTarget(int width, int height) override;
    void setRenderTarget(std::optional<GpuTexture> target) override;

    GpuBuffer createVertexBuffer(std::span<const float> data) override;
    void updateVertexBuffer(GpuBuffer buffer, std::span<const float> data) override;
    void streamVertices(GpuBuffer buffer, size_t capacityFloats, size_t offsetFloats, std::span<const float> data,
                        bool discard) override;
    GpuBuffer createIndexBuffer(std::span<const uint16_t> indices) override;
    GpuBuffer createIndexBuffer32(std::span<const uint32_t> indices) override;
    void updateIndexBuffer(GpuBuffer buffer, std::span<const uint16_t> indices) override;
    void deleteBuffer(GpuBuffer buffer) override;

    GpuProgram createProgram(const std::string& vertexSource, const std::string& fragmentSource) override;
    void deleteProgram(GpuProgram program) override;
    int attributeLocation(GpuProgram program, const std::string& name) override;
    int uniformLocation(GpuProgram program, const std::string& name) override;

    void useProgram(GpuProgram program) override;
    void setUniformMatrix4(int location, const float* columnMajor16) override;
    void setUniform4(int location, const float* values4) override;
    void setUniform1i(int location, int value) override;
    void bindTexture(int unit, GpuTexture texture, TextureFilter filter) override;
    void setVertexLayout(GpuBuffer vertices, int strideFloats, std::span<const VertexAttribute> attributes) override;
    void setBlend(BlendFactor source, BlendFactor destination) override;
    void setScissor(std::optional<ScissorRect> rect) override;
    void drawTriangles(GpuBuffer indices, int firstIndex, int triangles, IndexWidth width) override;

    // The clear colour of the last clear, in every pixel: nothing is rasterised.
    std::vector<uint8_t> readBackBuffer() override;
    void present() override;

    std::string driverInfo() const override { return "recording"; }
    uint32_t drawCallsThisFrame() const override { return uint32_t(draws_.size()); }

    void setContextRestoredListener(std::function<void()> listener) override { restored_ = std::move(listener); }
    void simulateContextLoss() override;
    uint32_t generation() const override { return generation_; }

    // What was recorded since the last clear.
    const std::vector<Draw>& draws() const { return draws_; }
    uint32_t clears() const { return clears_; }
    uint32_t presents() const { return presents_; }
    uint32_t uploads() const { return uploads_; }
    // The render target in force now; none for the back buffer.
    GpuTexture renderTarget() const { return state_.target; }
    // The scissor rectangle in force now.
    const std::optional<ScissorRect>& scissor() const { return state_.scissor; }
    size_t liveTextures() const;
    // Called with "clear" and "present" as they happen, for tests that check the order of a frame.
    void setTrace(std::function<void(const char*)> trace) { trace_ = std::move(trace); }
    // A handle of an earlier generation or a deleted object fails as it would on a real context.
    bool isLive(GpuTexture texture) const;

private:
    struct Object {
        uint32_t generation = 0;
        int width = 0;
        int height = 0;
        size_t elements = 0;
        bool live = false;
    };

    uint32_t make(std::vector<Object>& table, int width, int height, size_t elements);
    Object& live(std::vector<Object>& table, uint32_t id, const char* kind);

    int backWidth_ = 0;
    int backHeight_ = 0;
    uint32_t generation_ = 1;
    std::vector<Object> textures_;
    std::vector<Object> buffers_;
    std::vector<Object> programs_;
    std::vector<Draw> draws_;
    Draw state_;
    std::array<float, 4> clearColor_{};
    uint32_t clears_ = 0;
    uint32_t presents_ = 0;
    uint32_t uploads_ = 0;
    std::function<void()> restored_;
    std::function<void(const char*)> trace_;
};

} // namespace plat
