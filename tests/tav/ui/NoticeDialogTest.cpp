/*
 * Checks when a notice picture appears and when it may be closed. The dialog becomes Zo's state at
 * once, but its canvas is made only after the given delay, and a guide follows later. A tap soon
 * after it appears is ignored; a later one plays a sound, takes the dialog down and runs the
 * callback once. The fixture sets the notices and the picture's size before the screen starts.
 */
#include "platform/app/CanvasSize.h"
#include "support/ShowRig.h"

#include "tav/data/compati/DictDef.h"
#include "tav/ui/NoticeDialog.h"

#include "zokr/Zo.h"
#include "zokr/ex/ZoExtendedSprite.h"

#include <gtest/gtest.h>

using tav::NoticeDialog;
using zokr::Zo;

namespace {

struct NoticeDialogTest : ::testing::Test {
    strelltest::ShowRig rig;
    int closed = 0;

    NoticeDialogTest()
    {
        rig.settings().dict->notice = std::vector<std::string>{"zero", "one"};
        rig.assets->sizes["image/notice1"] = {400, 200};
        rig.startScreen();
    }
    void backKey() { Zo::handleEvent(plat::AppEvent::key(plat::AppEventType::KeyDown, plat::AppEvent::KEY_BACK)); }
    std::shared_ptr<NoticeDialog> open(int delay)
    {
        auto dialog = NoticeDialog::show(1, delay, [this] { ++closed; });
        EXPECT_EQ(rig.assets->requestsOf({"image/"}).back(), "image/notice1");
        EXPECT_EQ(Zo::state(), dialog) << "its picture was in, so it went up at once";
        return dialog;
    }
};

} // namespace

TEST_F(NoticeDialogTest, NothingShowsDuringTheDelayAndTheVeilCarriesThePicture)
{
    auto dialog = open(600);
    rig.runFor(590);
    EXPECT_EQ(dialog->canvas(), nullptr);
    // 590 + 32 = 622 ms, just past the delay of 600. The 240 ms further down in turn reach past
    // the guide's 220.
    rig.runFor(32);
    ASSERT_NE(dialog->canvas(), nullptr);
    EXPECT_EQ(dialog->canvas()->width, plat::CanvasSize::width);
    EXPECT_EQ(dialog->canvas()->height, 640 + 200);
    // The picture, centred 126 px below the veil's top; the veil 0xCC black beside it.
    const plat::Bitmap* veil = dialog->canvas()->getKeptBitmapData();
    ASSERT_NE(veil, nullptr);
    // On the 1136 px canvas the 400 px picture runs from x 368 to 768, so 568 is its middle and
    // 300 lies beside it. Row 130 is 4 px below its top.
    EXPECT_EQ(veil->getPixel32(568, 130), 0xFFFFFFFFu);
    EXPECT_EQ(veil->getPixel32(300, 130), 0xCC000000u);
    EXPECT_EQ(dialog->guide(), nullptr);
    rig.runFor(240);
    ASSERT_NE(dialog->guide(), nullptr) << "the guide comes 220 ms later";
}

TEST_F(NoticeDialogTest, EarlyTapsAreIgnoredAndTheFirstLaterOneClosesOnce)
{
    auto dialog = open(0);
    ASSERT_NE(dialog->canvas(), nullptr) << "a delay of 0 shows at once";
    rig.runFor(400);
    rig.tap(*dialog->canvas());
    // Another 400 ms without input show that the early tap was dropped, not kept for later.
    rig.runFor(400);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(Zo::state(), dialog);

    rig.runFor(400);
    rig.audio->clearCalls();
    rig.tap(*dialog->canvas());
    rig.frame();
    EXPECT_FALSE(rig.plays().empty()) << "the OK sound";
    // Within the next 8 s neither a tap nor the back key asks again.
    backKey();
    rig.runFor(200);
    EXPECT_EQ(closed, 1);
    EXPECT_NE(Zo::state(), dialog);
    rig.runFor(400);
    EXPECT_EQ(closed, 1);
}
