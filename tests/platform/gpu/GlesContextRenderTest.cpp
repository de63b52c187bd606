/*
 * Draws real pixels with a GpuContext and compares what is read back with colours worked out by
 * hand. offscreenGpu hands the context out by reference; QuadDraw then supplies the program and
 * buffers for one textured rectangle, and solidTexture its picture. Positions are in canvas pixels
 * with y down, both for drawing and for reading. The tests do not own the context, so a changed
 * blend, scissor or listener is put back before the test ends.
 */
#include "platform/app/CanvasSize.h"
#include "support/OffscreenGpu.h"

#include <gtest/gtest.h>

#include <array>

using strelltest::near;
using strelltest::offscreenGpu;
using strelltest::pixelAt;
using strelltest::Rgba;

namespace {

const char* QUAD_VERTEX = R"(
attribute vec2 position;
attribute vec2 uv;
uniform mat4 transform;
varying vec2 vUv;
void main() {
    vUv = uv;
    gl_Position = transform * vec4(position, 0.0, 1.0);
}
)";

// The colour scales all four channels alike, which premultiplied pixels need: halving opacity
// means passing 0.5 for red, green and blue too. GLSL ES gives fragment shaders no default float
// precision, so the precision line has to stay.
const char* QUAD_FRAGMENT = R"(
precision mediump float;
varying vec2 vUv;
uniform sampler2D picture;
uniform vec4 color;
void main() {
    gl_FragColor = color * texture2D(picture, vUv);
}
)";

// Canvas pixels (y down) to clip space for a back buffer of w x h, column-major.
std::array<float, 16> canvasProjection(float w, float h)
{
    // Each group of four is a column, the last one the offset. For 64 x 64, (0, 0) goes to (-1,
    // 1), the top left of clip space, (32, 16) to (0, 0.5) and (64, 64) to (1, -1).
    return {2 / w, 0, 0, 0, 0, -2 / h, 0, 0, 0, 0, 1, 0, -1, 1, 0, 1};
}

// Owns one program, one index buffer and a vertex buffer that the first draw makes and later draws
// refill. The context must outlive it, because the destructor deletes through the reference kept
// here.
struct QuadDraw {
    plat::GpuContext& gpu;
    plat::GpuProgram program;
    plat::GpuBuffer vertices;
    plat::GpuBuffer indices;

    explicit QuadDraw(plat::GpuContext& context) : gpu(context)
    {
        program = gpu.createProgram(QUAD_VERTEX, QUAD_FRAGMENT);
        // Corners 0 to 3 are top left, top right, bottom left and bottom right, and the triangles
        // share the edge from 1 to 2. They wind in opposite directions, so face culling would drop
        // one of them.
        const uint16_t quad[] = {0, 1, 2, 1, 2, 3};
        indices = gpu.createIndexBuffer(quad);
    }
    ~QuadDraw()
    {
        gpu.deleteProgram(program);
        gpu.deleteBuffer(indices);
        gpu.deleteBuffer(vertices);
    }

    void draw(plat::GpuTexture texture, float x, float y, float w, float h, std::array<float, 4> color = {1, 1, 1, 1})
    {
        // Four floats a corner (x, y, u, v), matching the stride of 4 and the offsets 0 and 2 in
        // the layout below.
        const float data[] = {x, y, 0, 0, x + w, y, 1, 0, x, y + h, 0, 1, x + w, y + h, 1, 1};
        if (vertices)
            gpu.updateVertexBuffer(vertices, data);
        else
            vertices = gpu.createVertexBuffer(data);
        gpu.useProgram(program);
        auto projection = canvasProjection(float(gpu.backBufferWidth()), float(gpu.backBufferHeight()));
        gpu.setUniformMatrix4(gpu.uniformLocation(program, "transform"), projection.data());
        gpu.setUniform4(gpu.uniformLocation(program, "color"), color.data());
        gpu.setUniform1i(gpu.uniformLocation(program, "picture"), 0);
        gpu.bindTexture(0, texture, plat::TextureFilter::Nearest);
        const plat::VertexAttribute layout[] = {{gpu.attributeLocation(program, "position"), 2, 0},
                                                {gpu.attributeLocation(program, "uv"), 2, 2}};
        gpu.setVertexLayout(vertices, 4, layout);
        gpu.drawTriangles(indices, 0, 2, plat::IndexWidth::Bits16);
    }
};

// Makes a 4 x 4 texture of one colour, which the caller deletes. The colour bytes must already be
// multiplied by alpha to suit the blending used here.
plat::GpuTexture solidTexture(plat::GpuContext& gpu, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    std::vector<uint8_t> pixels;
    for (int i = 0; i < 16; ++i)
        pixels.insert(pixels.end(), {r, g, b, a});
    plat::GpuTexture texture = gpu.createTexture(4, 4);
    gpu.uploadTexture(texture, pixels.data(), 4, 4);
    return texture;
}

} // namespace

TEST(GlesContext, ClearsToAColourAndReadsBackExactBytes)
{
    plat::GpuContext& gpu = offscreenGpu(32, 16);
    gpu.clear(1.0f, 0.0f, 0.0f, 1.0f);
    std::vector<uint8_t> pixels = gpu.readBackBuffer();
    ASSERT_EQ(pixels.size(), 32u * 16u * 4u);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        ASSERT_EQ(pixels[i], 255);
        ASSERT_EQ(pixels[i + 1], 0);
        ASSERT_EQ(pixels[i + 2], 0);
        ASSERT_EQ(pixels[i + 3], 255);
    }
    gpu.clear(0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_TRUE(near(pixelAt(gpu.readBackBuffer(), 32, 31, 15), Rgba{0, 0, 0, 0}, 0));
}

TEST(GlesContext, BackBufferFollowsTheZoomedCanvas)
{
    // The canvas is 1136 x 640, so three quarters of it is 852 x 480.
    plat::GpuContext& gpu = offscreenGpu(int(plat::CanvasSize::width * 0.75), int(plat::CanvasSize::height * 0.75));
    EXPECT_EQ(gpu.backBufferWidth(), 852);
    EXPECT_EQ(gpu.backBufferHeight(), 480);
    gpu.clear(0, 0, 1, 1);
    EXPECT_EQ(gpu.readBackBuffer().size(), 852u * 480u * 4u);
}

TEST(GlesContext, TexturedQuadBlendsPremultipliedAlpha)
{
    plat::GpuContext& gpu = offscreenGpu(64, 64);
    QuadDraw quad(gpu);
    // Half-transparent white, premultiplied: (128, 128, 128, 128).
    plat::GpuTexture half = solidTexture(gpu, 128, 128, 128, 128);
    plat::GpuTexture opaque = solidTexture(gpu, 0, 255, 0, 255);

    gpu.clear(0, 0, 1, 1);
    gpu.setBlend(plat::BlendFactor::One, plat::BlendFactor::OneMinusSourceAlpha);
    // Green fills x 0 to 31 and the half-white box covers 16 to 47 both ways, so the box lies over
    // green and blue. Each channel ends as source + target x (1 - 128/255): over green, red is 128
    // + 0, while green and alpha are 128 + 127 = 255.
    quad.draw(opaque, 0, 0, 32, 64);
    quad.draw(half, 16, 16, 32, 32);
    std::vector<uint8_t> pixels = gpu.readBackBuffer();
    EXPECT_EQ(gpu.drawCallsThisFrame(), 2u);

    EXPECT_TRUE(near(pixelAt(pixels, 64, 4, 4), Rgba{0, 255, 0, 255}));       // opaque quad alone
    EXPECT_TRUE(near(pixelAt(pixels, 64, 60, 60), Rgba{0, 0, 255, 255}));     // background alone
    EXPECT_TRUE(near(pixelAt(pixels, 64, 20, 20), Rgba{128, 255, 128, 255})); // white over green
    EXPECT_TRUE(near(pixelAt(pixels, 64, 40, 40), Rgba{128, 128, 255, 255})); // white over blue
    // The quad covers exactly its box: the row above it is untouched.
    EXPECT_TRUE(near(pixelAt(pixels, 64, 40, 15), Rgba{0, 0, 255, 255}));

    gpu.clear(0, 0, 0, 1);
    gpu.setBlend(plat::BlendFactor::One, plat::BlendFactor::One);
    // Each pass adds about 127.5 of green, so two of them reach 255, and alpha, already full after
    // the clear, stays clamped there.
    quad.draw(opaque, 0, 0, 64, 64, {0.5f, 0.5f, 0.5f, 0.5f});
    quad.draw(opaque, 0, 0, 64, 64, {0.5f, 0.5f, 0.5f, 0.5f});
    EXPECT_TRUE(near(pixelAt(gpu.readBackBuffer(), 64, 10, 10), Rgba{0, 255, 0, 255}));

    gpu.setBlend(plat::BlendFactor::One, plat::BlendFactor::OneMinusSourceAlpha);
    gpu.deleteTexture(half);
    gpu.deleteTexture(opaque);
}

TEST(GlesContext, ScissorLimitsDrawing)
{
    plat::GpuContext& gpu = offscreenGpu(64, 64);
    QuadDraw quad(gpu);
    plat::GpuTexture red = solidTexture(gpu, 255, 0, 0, 255);
    gpu.clear(0, 0, 0, 1);
    // The rectangle is 16 wide and 8 high from the top left, while GL counts scissor rows from the
    // bottom: unflipped, it would cover rows 56 to 63 and leave (2, 2) black.
    gpu.setScissor(plat::ScissorRect{0, 0, 16, 8});
    quad.draw(red, 0, 0, 64, 64);
    gpu.setScissor(std::nullopt);
    std::vector<uint8_t> pixels = gpu.readBackBuffer();
    EXPECT_TRUE(near(pixelAt(pixels, 64, 2, 2), Rgba{255, 0, 0, 255}));
    EXPECT_TRUE(near(pixelAt(pixels, 64, 2, 12), Rgba{0, 0, 0, 255}));
    EXPECT_TRUE(near(pixelAt(pixels, 64, 20, 2), Rgba{0, 0, 0, 255}));
    gpu.deleteTexture(red);
}

TEST(GlesContext, StateSetOnceStillReachesObjectsMadeAfterIt)
{
    // The context leaves out calls that set what is already set; an object deleted and made
    // again (GL hands its name out again) must still get its state.
    plat::GpuContext& gpu = offscreenGpu(64, 64);
    QuadDraw quad(gpu);
    plat::GpuTexture red = solidTexture(gpu, 255, 0, 0, 255);
    gpu.clear(0, 0, 0, 1);
    gpu.setBlend(plat::BlendFactor::One, plat::BlendFactor::OneMinusSourceAlpha);
    quad.draw(red, 0, 0, 16, 16);
    gpu.deleteBuffer(quad.vertices);
    gpu.deleteTexture(red);
    // An empty handle makes the next draw create a buffer instead of updating the deleted one.
    quad.vertices = plat::GpuBuffer{};
    plat::GpuTexture green = solidTexture(gpu, 0, 255, 0, 255);
    quad.draw(green, 32, 32, 16, 16);
    std::vector<uint8_t> pixels = gpu.readBackBuffer();
    EXPECT_TRUE(near(pixelAt(pixels, 64, 4, 4), Rgba{255, 0, 0, 255}));
    EXPECT_TRUE(near(pixelAt(pixels, 64, 40, 40), Rgba{0, 255, 0, 255}));

    // A scissor set again after clearing (which lifts it) holds again, and lifted, lets the next
    // draw through.
    gpu.setScissor(plat::ScissorRect{0, 0, 8, 8});
    gpu.clear(0, 0, 0, 1);
    gpu.setScissor(plat::ScissorRect{0, 0, 8, 8});
    quad.draw(green, 0, 0, 64, 64);
    // The pixels are read after present, so what was drawn before it at (4, 4) must still be there
    // beside the later draw at (40, 4).
    gpu.present();
    gpu.setScissor(std::nullopt);
    quad.draw(green, 32, 0, 32, 32);
    pixels = gpu.readBackBuffer();
    EXPECT_TRUE(near(pixelAt(pixels, 64, 4, 4), Rgba{0, 255, 0, 255}));
    EXPECT_TRUE(near(pixelAt(pixels, 64, 20, 20), Rgba{0, 0, 0, 255}));
    EXPECT_TRUE(near(pixelAt(pixels, 64, 40, 4), Rgba{0, 255, 0, 255}));
    gpu.deleteTexture(green);
}

TEST(GlesContext, ContextLossKillsOldHandlesAndTellsTheListener)
{
    plat::GpuContext& gpu = offscreenGpu(16, 16);
    plat::GpuTexture before = solidTexture(gpu, 1, 2, 3, 255);
    const uint32_t generation = gpu.generation();
    int restored = 0;
    gpu.setContextRestoredListener([&] { ++restored; });
    gpu.simulateContextLoss();
    gpu.setContextRestoredListener(nullptr);

    EXPECT_EQ(restored, 1);
    EXPECT_EQ(gpu.generation(), generation + 1);
    // The handle dates from the earlier generation, and using it has to throw rather than reach
    // whatever object now bears the same GL name.
    EXPECT_THROW(gpu.bindTexture(0, before, plat::TextureFilter::Linear), plat::GpuError);
    // The back buffer is usable again at once.
    EXPECT_EQ(gpu.backBufferWidth(), 16);
    gpu.clear(0, 1, 0, 1);
    EXPECT_TRUE(near(pixelAt(gpu.readBackBuffer(), 16, 8, 8), Rgba{0, 255, 0, 255}, 0));
}

TEST(GlesContext, BadProgramFailsWithTheCompilerLog)
{
    plat::GpuContext& gpu = offscreenGpu();
    try {
        gpu.createProgram("void main() { gl_Position = nonsense; }", QUAD_FRAGMENT);
        FAIL() << "expected a compile error";
    } catch (const plat::GpuError& error) {
        EXPECT_NE(std::string(error.what()).find("vertex program does not compile"), std::string::npos);
    }
}
