#include "platform/displaylist/DisplayList.h"
#include "platform/displaylist/DisplayQuad.h"
#include "platform/gpu/recording/RecordingGpuContext.h"

#include <gtest/gtest.h>

using namespace plat;

namespace {

// A context whose driver cannot make off-screen pictures.
struct NoTargets : RecordingGpuContext {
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
    list.stage()->childAt(1)->setBlendMode(DisplayBlendMode::Add);
    gpu.clear(0, 0, 0, 0);
    list.render();
    // Three quads of one texture, the middle one added: three batches, one vertex upload.
    EXPECT_EQ(list.lastDrawCalls(), 3u);
    list.stage()->childAt(1)->setBlendMode(DisplayBlendMode::Auto);
    list.render();
    EXPECT_EQ(list.lastDrawCalls(), 1u);

    list.stage()->childAt(0)->setFilter(BlurFilter{4, 4});
    try {
        list.render();
        FAIL() << "rendered without its filter picture";
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find("Error #3675"), std::string::npos) << error.what();
    }
    EXPECT_FALSE(gpu.renderTarget());
    // Without the filter the list draws again.
    list.stage()->childAt(0)->setFilter(std::nullopt);
    list.render();
    EXPECT_EQ(list.lastDrawCalls(), 1u);
}
