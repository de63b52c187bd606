/*
 * Renders small display trees through a recording GPU context and checks how many draws come out,
 * which textures and buffers they use and whether they go to an off-screen target. Each test
 * configures a 64 x 64 back buffer, hangs objects under the list's stage, clears and renders, then
 * reads the counts from the list or the draws from the context. Texture pages are counted through
 * a static call, outside any one list, so that test compares against the count it started with.
 */
#include "platform/displaylist/DisplayImage.h"
#include "platform/displaylist/DisplayList.h"
#include "platform/displaylist/DisplayQuad.h"
#include "platform/gpu/recording/RecordingGpuContext.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace plat;

namespace {

// A context whose driver cannot make off-screen pictures.
struct NoTargets : RecordingGpuContext {
    // The message carries the size but no error number, so the number the first test looks for has
    // to be added on the way up through render.
    GpuTexture createRenderTarget(int width, int height) override
    {
        throw GpuError("render target of " + std::to_string(width) + " x " + std::to_string(height) +
                       " is incomplete");
    }
};

} // namespace

TEST(DisplayListTest, BatchesByTextureAndBlendAndReportsAMissingFilterPictureAsError3675)
{
    NoTargets gpu;
    gpu.configureBackBuffer(64, 64);
    DisplayList list(gpu, 64, 64);
    for (int i = 0; i < 3; ++i)
        list.stage()->addChild(std::make_shared<DisplayQuad>(4, 4, 0xFFFFFFFF));
    // An added quad cannot share a draw with its neighbours, and drawing order must hold, so the
    // first and third quads cannot be joined across it.
    list.stage()->childAt(1)->setBlendMode(DisplayBlendMode::Add);
    gpu.clear(0, 0, 0, 0);
    list.render();
    // Three quads of one texture, the middle one added: three batches, one vertex upload.
    EXPECT_EQ(list.lastDrawCalls(), 3u);
    list.stage()->childAt(1)->setBlendMode(DisplayBlendMode::Auto);
    list.render();
    EXPECT_EQ(list.lastDrawCalls(), 1u);

    list.stage()->childAt(0)->setFilter(BlurFilter{4, 4});
    // FAIL returns from the test instead of throwing, so the catch below sees what render throws.
    try {
        list.render();
        FAIL() << "rendered without its filter picture";
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find("Error #3675"), std::string::npos) << error.what();
    }
    // A failed render must leave no target bound, or the next frame would be drawn off screen.
    EXPECT_FALSE(gpu.renderTarget());
    // Without the filter the list draws again.
    list.stage()->childAt(0)->setFilter(std::nullopt);
    list.render();
    EXPECT_EQ(list.lastDrawCalls(), 1u);
}

TEST(DisplayListTest, ImagesOfSmallPicturesShareATextureAndEveryDrawReadsOneStream)
{
    RecordingGpuContext gpu;
    gpu.configureBackBuffer(64, 64);
    DisplayList list(gpu, 64, 64);
    const size_t pages = DisplayTexture::pageCount();
    auto small = std::make_shared<DisplayTexture>(Bitmap(8, 8, 0xFFFF0000));
    auto other = std::make_shared<DisplayTexture>(Bitmap(16, 3, 0xFF00FF00));
    auto large = std::make_shared<DisplayTexture>(Bitmap(300, 2, 0xFF0000FF));
    // The large picture stands between small ones to break the batch: three small pictures of two
    // triangles each make the 6 expected below.
    for (const auto& texture : {small, other, small, large, small})
        list.stage()->addChild(std::make_shared<DisplayImage>(texture));
    for (int frame = 0; frame < 2; ++frame) {
        gpu.clear(0, 0, 0, 0);
        list.render();
        // The three small ones, then the large one with a texture of its own, then a small one.
        ASSERT_EQ(gpu.draws().size(), 3u);
        EXPECT_EQ(gpu.draws()[0].triangles, 6);
        EXPECT_EQ(gpu.draws()[0].texture.id, gpu.draws()[2].texture.id);
        EXPECT_NE(gpu.draws()[1].texture.id, gpu.draws()[0].texture.id);
        for (const auto& draw : gpu.draws())
            EXPECT_EQ(draw.vertices.id, gpu.draws()[0].vertices.id);
    }
    EXPECT_TRUE(small->onPage() && other->onPage());
    EXPECT_FALSE(large->onPage());
    // The two small textures share one new page, and the 300-wide one adds none.
    EXPECT_EQ(DisplayTexture::pageCount(), pages + 1);
    // The last picture on a page takes the page with it.
    const size_t textures = gpu.liveTextures();
    small->dispose();
    EXPECT_EQ(DisplayTexture::pageCount(), pages + 1);
    other->dispose();
    EXPECT_EQ(DisplayTexture::pageCount(), pages);
    EXPECT_EQ(gpu.liveTextures(), textures - 1);
}

TEST(DisplayListTest, AColourMatrixGoesOffScreenOnlyWhereDrawingInPlaceWouldChangeThePixels)
{
    // Whether the filtered subtree needs an off-screen picture: one picture under a matrix that
    // keeps alpha does not; two pictures, a tint, a matrix that changes alpha, a quad do.
    struct Case {
        const char* what;
        int pictures;
        uint32_t tint;
        double alphaFromRed;
        bool quad;
        bool offScreen;
    };
    const Case cases[] = {
        {"one picture", 1, 0xFFFFFF, 0, false, false},
        {"two pictures", 2, 0xFFFFFF, 0, false, true},
        {"a tinted picture", 1, 0x80FFFF, 0, false, true},
        {"alpha from red", 1, 0xFFFFFF, 0.5, false, true},
        {"a quad", 0, 0xFFFFFF, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingGpuContext gpu;
        gpu.configureBackBuffer(64, 64);
        DisplayList list(gpu, 64, 64);
        auto texture = std::make_shared<DisplayTexture>(Bitmap(8, 8, 0xFFFF0000));
        auto group = std::make_shared<DisplayContainer>();
        for (int i = 0; i < c.pictures; ++i)
            group->addChild(std::make_shared<DisplayImage>(texture));
        if (c.quad)
            group->addChild(std::make_shared<DisplayQuad>(4, 4, 0xFFFFFFFF));
        group->setTint(c.tint);
        // Four rows of five, one row per output channel with the offset last: red takes green,
        // green takes blue, blue takes red, so opaque red turns opaque blue. The last row adds
        // alphaFromRed times red to alpha, which at 0 leaves alpha as it was.
        ColorMatrixFilter swap{{0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, c.alphaFromRed, 0, 0, 1, 0}};
        group->setFilter(swap);
        list.stage()->addChild(group);
        gpu.clear(0, 0, 0, 0);
        list.render();
        const auto& draws = gpu.draws();
        ASSERT_FALSE(draws.empty());
        EXPECT_EQ(std::any_of(draws.begin(), draws.end(), [](const auto& d) { return bool(d.target); }), c.offScreen);
        // With or without off-screen work, the last draw has to land in the back buffer for the
        // result to be seen.
        EXPECT_FALSE(draws.back().target);
    }
}
