// What the engine may ask of the GPU: a back buffer, textures, vertex and index buffers, programs,
// blend factors, a scissor rectangle, read-back and context-loss notice. Handles are the context's
// own numbers; after a context loss every old handle is dead and using one is an error.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace plat {

class GpuError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct GpuTexture {
    uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
};
struct GpuBuffer {
    uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
};
struct GpuProgram {
    uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
};

enum class BlendFactor {
    Zero,
    One,
    SourceAlpha,
    OneMinusSourceAlpha,
    SourceColor,
    OneMinusSourceColor,
    DestinationAlpha,
    OneMinusDestinationAlpha,
    DestinationColor,
    OneMinusDestinationColor,
};

enum class TextureFilter { Linear, Nearest };
enum class IndexWidth { Bits16, Bits32 };

// One attribute of an interleaved vertex: its location in the program, how many floats it takes and
// where it starts within the vertex, in floats.
struct VertexAttribute {
    int location;
    int components;
    int offsetFloats;
};

struct ScissorRect {
    int x, y, width, height;
};

class GpuContext {
public:
    virtual ~GpuContext() = default;

    // The back buffer every draw goes to; its size in device pixels.
    virtual void configureBackBuffer(int width, int height) = 0;
    virtual int backBufferWidth() const = 0;
    virtual int backBufferHeight() const = 0;
    // Where the back buffer sits on the window when it is presented (the letterbox offset).
    virtual void setPresentOffset(int x, int y) = 0;

    // Clears the current target (see setRenderTarget); clearing the back buffer starts a new frame
    // for drawCallsThisFrame.
    virtual void clear(float red, float green, float blue, float alpha) = 0;

    virtual GpuTexture createTexture(int width, int height) = 0;
    // Uploads a whole texture from premultiplied RGBA bytes, rows top to bottom.
    virtual void uploadTexture(GpuTexture texture, const uint8_t* rgba, int width, int height) = 0;
    // Uploads premultiplied RGBA bytes, rows top to bottom, into the rectangle at x, y (from the
    // top-left) of a texture; the rest of it stays as it was.
    virtual void uploadTextureRegion(GpuTexture texture, int x, int y, const uint8_t* rgba, int width, int height) = 0;
    virtual void deleteTexture(GpuTexture texture) = 0;

    // An off-screen picture that draws can go to instead of the back buffer (filters render a
    // subtree into one, then sample it). Deleted with deleteTexture. Fails with GpuError when the
    // driver cannot complete it.
    virtual GpuTexture createRenderTarget(int width, int height) = 0;
    // Where clear and draws go from now on, with a viewport of the whole target: a render target,
    // or the back buffer when none is given. A deleted target falls back to the back buffer.
    virtual void setRenderTarget(std::optional<GpuTexture> target) = 0;

    virtual GpuBuffer createVertexBuffer(std::span<const float> data) = 0;
    virtual void updateVertexBuffer(GpuBuffer buffer, std::span<const float> data) = 0;
    // A streaming buffer of `capacityFloats`, written in ranges that draws already made do not read
    // again: with `discard` the buffer is handed a fresh store first (what was in it is gone, and
    // the GPU need not wait for draws still reading it), then `data` lands at `offsetFloats`.
    virtual void streamVertices(GpuBuffer buffer, size_t capacityFloats, size_t offsetFloats,
        std::span<const float> data, bool discard) = 0;
    virtual GpuBuffer createIndexBuffer(std::span<const uint16_t> indices) = 0;
    virtual GpuBuffer createIndexBuffer32(std::span<const uint32_t> indices) = 0;
    virtual void updateIndexBuffer(GpuBuffer buffer, std::span<const uint16_t> indices) = 0;
    virtual void deleteBuffer(GpuBuffer buffer) = 0;

    // Compiles and links GLSL ES 1.00 sources; fails with GpuError carrying the compiler's log.
    virtual GpuProgram createProgram(const std::string& vertexSource, const std::string& fragmentSource) = 0;
    virtual void deleteProgram(GpuProgram program) = 0;
    virtual int attributeLocation(GpuProgram program, const std::string& name) = 0;
    virtual int uniformLocation(GpuProgram program, const std::string& name) = 0;

    virtual void useProgram(GpuProgram program) = 0;
    virtual void setUniformMatrix4(int location, const float* columnMajor16) = 0;
    virtual void setUniform4(int location, const float* values4) = 0;
    virtual void setUniform1i(int location, int value) = 0;
    virtual void bindTexture(int unit, GpuTexture texture, TextureFilter filter) = 0;
    virtual void setVertexLayout(GpuBuffer vertices, int strideFloats, std::span<const VertexAttribute> attributes) = 0;
    virtual void setBlend(BlendFactor source, BlendFactor destination) = 0;
    virtual void setScissor(std::optional<ScissorRect> rect) = 0;

    virtual void drawTriangles(GpuBuffer indices, int firstIndex, int triangles, IndexWidth width) = 0;

    // The back buffer as straight RGBA bytes, rows top to bottom.
    virtual std::vector<uint8_t> readBackBuffer() = 0;
    // Shows the back buffer on the window, if there is one.
    virtual void present() = 0;

    // "software" for a software rasteriser, otherwise the driver's own words.
    virtual std::string driverInfo() const = 0;
    // Draw calls since the last clear; read by tests and benchmarks.
    virtual uint32_t drawCallsThisFrame() const = 0;

    // A lost context comes back with nothing in it; the listener runs once the new one exists.
    virtual void setContextRestoredListener(std::function<void()> listener) = 0;
    virtual void simulateContextLoss() = 0;
    virtual uint32_t generation() const = 0;
};

} // namespace plat
