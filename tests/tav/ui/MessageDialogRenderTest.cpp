/*
 * Draws a confirmation dialog through an offscreen GPU context and checks the back buffer by
 * colour at chosen points. The fixture starts Zo on a hand-driven clock, with a white screen
 * underneath and plain coloured pictures in place of the real ones. The test pushes a dialog,
 * steps frames until it stands still, then samples a single shot at points measured from the
 * dialog's own window corner. The ports and the shared UI pictures are static, so the fixture
 * clears them when it ends.
 */
#include "support/OffscreenGpu.h"
#include "support/UiRig.h"
#include "support/ZoGl.h"

#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/PictureButton.h"

#include "platform/app/CanvasSize.h"
#include "platform/app/scripted/ScriptedAppRuntime.h"
#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"
#include "zokr/ex/ZoExtendedSprite.h"

#include <gtest/gtest.h>

using strelltest::Rgba;
using tav::MessageDialog;
using zokr::Zo;

namespace {

constexpr int W = plat::CanvasSize::width;
constexpr int H = 640;

// The whole canvas on the offscreen context over a white screen, with faked UI pictures in
// telling colours.
struct MessageDialogRenderTest : ::testing::Test {
    strelltest::ZoRig rig;
    plat::ManualClock clock;
    // Takes a reference to clock, so clock has to stay declared above it: members are initialised
    // in declaration order.
    plat::ScriptedAppRuntime runtime{clock, &strelltest::offscreenGpu(W, H), {W, H, W, H}};
    std::shared_ptr<strelltest::FakeUiTexts> texts = std::make_shared<strelltest::FakeUiTexts>();
    std::shared_ptr<strelltest::FakeUiAssets> assets = std::make_shared<strelltest::FakeUiAssets>();

    MessageDialogRenderTest()
    {
        // The ports and the colours have to be set before a dialog is built, since its pictures
        // are asked for through them.
        tav::UiPorts::texts = texts;
        tav::UiPorts::assets = assets;
        tav::CommonUIDesc::resetForTests();
        assets->colors = {{"builtin/mat_unit", 0xFF0000FF},
                          {"builtin/btn_matorange", 0xFFFF8000},
                          {"builtin/btn_matgreen3", 0xFF00A000}};
        zokr::ZoOptions options;
        options.width = W;
        options.height = H;
        options.initialState = [] {
            auto screen = std::make_shared<zokr::ZoState>();
            auto white = std::make_shared<zokr::ZoSprite>();
            white->load(plat::Bitmap(W, H, 0xFFFFFFFF));
            screen->add(white);
            return screen;
        };
        Zo::start(runtime, options);
        step(16);
    }
    ~MessageDialogRenderTest() override
    {
        tav::UiPorts::resetForTests();
        tav::CommonUIDesc::resetForTests();
    }
    void step(uint32_t ms)
    {
        clock.advance(ms);
        Zo::frame();
    }
    Rgba at(const std::vector<uint8_t>& shot, double x, double y) const
    {
        // Drops the fraction of the coordinates. W is the length of one row in the shot.
        return strelltest::pixelAt(shot, W, int(x), int(y));
    }
};

::testing::AssertionResult shows(Rgba actual, Rgba expected)
{
    if (strelltest::near(actual, expected, 4))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual.r << "," << actual.g << "," << actual.b << "," << actual.a;
}

TEST_F(MessageDialogRenderTest, ConfirmationShowsVeilWindowTextAreaAndButtonsInPlace)
{
    auto dialog = std::make_shared<MessageDialog>(MessageDialog::TYPE_MESSAGE_CONFIRM, "", nullptr, std::string());
    Zo::pushState(dialog);
    // 20 frames of 16 ms make 320 ms, enough for the entry movement to end, so the picture matches
    // windowX and windowY.
    for (int i = 0; i < 20; ++i)
        step(16);
    const std::vector<uint8_t> shot = Zo::context()->readBackBuffer();

    // 0x77 black over white outside the window.
    EXPECT_TRUE(shows(at(shot, 20, 20), Rgba{136, 136, 136, 255}));
    EXPECT_TRUE(shows(at(shot, 20, H - 5), Rgba{136, 136, 136, 255})) << "the veil covers the bottom too";
    const double wx = dialog->windowX();
    const double wy = dialog->windowY();
    // The window's own picture in the title band, the light text area below the dotted line.
    EXPECT_TRUE(shows(at(shot, wx + 10, wy + 30), Rgba{0, 0, 255, 255}));
    // 280 is half the window's width of 560. The window picture has no red, so red above 220 can
    // only come from the light area drawn over it. The message is empty, so no letter can lie
    // under the point.
    const Rgba area = at(shot, wx + 280, wy + 150);
    EXPECT_GT(area.r, 220);
    EXPECT_GT(area.b, 220);
    // Desktop: confirming (orange) on the right, cancelling (green) on the left, clear of captions.
    const double by = wy + 318 - 13 - 81 + 10;
    // The button starts 560 - 41 - 210 = 309 px into the window. The sample lies 20 px further
    // right and 10 px below its top.
    EXPECT_TRUE(shows(at(shot, wx + 560 - 41 - 210 + 20, by), Rgba{255, 128, 0, 255}));
    EXPECT_TRUE(shows(at(shot, wx + 41 + 20, by), Rgba{0, 160, 0, 255}));
}

} // namespace
