#pragma once

#include "platform/gpu/GpuContext.h"

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>
#include <functional>
#include <unordered_map>

namespace plat {

// GpuContext over OpenGL ES 2.0 on whatever context is current. Draws go into a framebuffer object
// of the back-buffer size; present() scales it onto the window and swaps.
class GlesContext : public GpuContext {
public:
    struct Window {
        std::function<void(int& width, int& height)> drawableSize;
        std::function<void()> swap;
    };

    // Without a window the context only renders off-screen (present does nothing but count).
    explicit GlesContext(Window window = {});
    ~GlesContext() override;
    GlesContext(const GlesContext&) = delete;
    GlesContext& operator=(const GlesContext&) = delete;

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

    std::vector<uint8_t> readBackBuffer() override;
    void present() override;
    // Waits until the GPU has done every draw given so far: a frame timed on the wall ends here,
    // not when its commands were only queued.
    void finish();

    std::string driverInfo() const override;
    uint32_t drawCallsThisFrame() const override { return drawCalls_; }
    // Textures (render targets among them) created and not yet deleted.
    size_t liveTextures() const { return textures_.size(); }

    void setContextRestoredListener(std::function<void()> listener) override { restored_ = std::move(listener); }
    void simulateContextLoss() override;
    uint32_t generation() const override { return generation_; }

private:
    struct BufferEntry {
        uint32_t name;
        bool index;
        size_t bytes;
    };

    uint32_t textureName(GpuTexture texture) const;
    const BufferEntry& buffer(GpuBuffer buffer) const;
    uint32_t programName(GpuProgram program) const;
    void createBackBuffer();
    void destroyBackBuffer();
    void destroyEverything();
    void bindBackBuffer();
    // Binds the render target chosen by setRenderTarget, or the back buffer.
    void bindTarget();

    // GL state as this context last set it, so that a call setting what is already set is left
    // out. UNKNOWN where GL may hold anything (at the start, after a loss, after a present).
    static constexpr uint32_t UNKNOWN = 0xFFFFFFFFu;
    struct Layout {
        uint32_t buffer;
        int stride;
        std::vector<VertexAttribute> attributes;
    };
    void forgetState();
    void bindFramebuffer(uint32_t name);
    void viewport(int x, int y, int width, int height);
    void bindArrayBuffer(uint32_t name);
    // A vertex or index buffer made and filled; one filled again, grown if it must.
    GpuBuffer makeBuffer(bool index, const void* data, size_t bytes);
    void refillBuffer(GpuBuffer handle, bool index, const void* data, size_t bytes);
    void bindElementBuffer(uint32_t name);
    void activeUnit(int unit);
    void bindTexture2D(uint32_t name);
    void enableBlend(bool on);
    // A GL object that is deleted leaves no binding of it behind.
    void forgetTexture(uint32_t name);
    void forgetBuffer(uint32_t name);

    Window window_;
    uint32_t boundFramebuffer_ = UNKNOWN;
    std::array<int, 4> viewport_{-1, -1, -1, -1};
    uint32_t boundArrayBuffer_ = UNKNOWN;
    uint32_t boundElementBuffer_ = UNKNOWN;
    int activeUnit_ = -1;
    std::array<uint32_t, 8> boundTextures_{};
    int blendEnabled_ = -1;
    std::optional<std::pair<BlendFactor, BlendFactor>> blendFactors_;
    int scissorEnabled_ = -1;
    std::optional<ScissorRect> scissorRect_;
    std::optional<Layout> layout_;
    // The minifying and magnifying filter each texture was last given.
    std::unordered_map<uint32_t, int> filters_;
    int backWidth_ = 0;
    int backHeight_ = 0;
    int presentX_ = 0;
    int presentY_ = 0;
    uint32_t framebuffer_ = 0;
    uint32_t colorTexture_ = 0;
    // The filter the back buffer's picture is shown through (a GL enum).
    int blitFilter_ = 0;
    uint32_t blitProgram_ = 0;
    uint32_t blitBuffer_ = 0;
    uint32_t nextId_ = 1;
    uint32_t generation_ = 1;
    uint32_t drawCalls_ = 0;
    uint32_t boundProgram_ = 0;
    std::unordered_map<uint32_t, uint32_t> textures_;
    struct TargetEntry {
        uint32_t framebuffer;
        int width;
        int height;
    };
    std::unordered_map<uint32_t, TargetEntry> targets_;
    uint32_t currentTarget_ = 0;
    std::unordered_map<uint32_t, BufferEntry> buffers_;
    std::unordered_map<uint32_t, uint32_t> programs_;
    std::vector<int> enabledAttributes_;
    // Room for the next layout's attributes, so that a steady frame allocates nothing.
    std::vector<int> nextAttributes_;
    std::function<void()> restored_;
};

} // namespace plat
