/*
 * Checks how the button classes compose their faces, by reading pixels from each button's brush
 * and positions from its text fields. Most buttons here are built directly and never put on a
 * screen. Solid red, blue and green stand for pictures, borders and backgrounds, so one pixel
 * tells which layer is on top. The tests go from plain picture and text buttons to two-state
 * buttons and a tab with a count badge, and call refresh or the background setters to check that
 * the face is redrawn.
 */
#include "support/UiRig.h"

#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/ScaledBitmap.h"
#include "tav/ui/SwitchButton.h"
#include "tav/ui/SwitchTextButton.h"
#include "tav/ui/SwitchTextMessageListButton.h"
#include "tav/ui/TextButton.h"
#include "tav/ui/UiTextFields.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr uint32_t RED = 0xFFFF0000;
constexpr uint32_t BLUE = 0xFF0000FF;
constexpr uint32_t GREEN = 0xFF00FF00;

struct ButtonFacesTest : ::testing::Test {
    void SetUp() override
    {
        rig.startScreen();
        tav::CommonUIDesc::init();
    }

    // A 32 x 32 frame with a dark 15 px border around a light centre, for the grid (15, 15, 2, 2).
    static std::shared_ptr<tav::ScaledBitmap> frame(uint32_t border, uint32_t centre)
    {
        plat::Bitmap b(32, 32, border);
        b.fillRect({15, 15, 2, 2}, centre);
        auto nine = std::make_shared<tav::ScaledBitmap>(b);
        // The grid leaves 15 px borders and a 2 x 2 centre. Scaling stretches the centre, so on a
        // larger button a point more than 15 px from every edge shows the centre colour.
        nine->setScale9Grid(plat::PixelRect{15, 15, 2, 2});
        return nine;
    }
    // The fixed width of 80 px is what the x positions expected below are calculated from.
    static std::shared_ptr<plat::TextField> field(const std::string& text)
    {
        tav::UiTextStyle style;
        style.width = 80;
        style.font = "title";
        style.size = 20;
        style.align = plat::TextAlign::CENTER;
        return tav::UiTextFields::make(style, text);
    }
    // The rows of the canvas holding any visible pixel.
    static int inkRows(const plat::Bitmap& canvas)
    {
        int rows = 0;
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x)
                if (canvas.getPixel32(x, y) >> 24) {
                    // One visible pixel is enough, so the rest of the row is skipped and no row
                    // counts twice.
                    ++rows;
                    break;
                }
        return rows;
    }

    strelltest::UiRig rig;
};

TEST_F(ButtonFacesTest, PictureButtonCentresItsPictureOnItsBackground)
{
    const auto bg = frame(BLUE, GREEN);
    tav::PictureButton button(plat::Bitmap(40, 20, RED), 120, 60, bg);
    const plat::Bitmap& face = button.brush();
    ASSERT_EQ(face.width(), 120);
    ASSERT_EQ(face.height(), 60);
    EXPECT_DOUBLE_EQ(button.width, 120);
    EXPECT_EQ(bg->bitmapData().width(), 120) << "the caller's 9-slice is sized to the button";
    // (120 - 40) / 2 and (60 - 20) / 2 put the picture at 40, 20, so its last pixel is 79, 39 and
    // the one left of it shows the background.
    EXPECT_EQ(face.getPixel32(40, 20), RED);
    EXPECT_EQ(face.getPixel32(79, 39), RED);
    EXPECT_EQ(face.getPixel32(39, 20), GREEN);
    EXPECT_EQ(face.getPixel32(0, 0), BLUE);
    EXPECT_EQ(face.getPixel32(119, 59), BLUE);

    // A positioned picture keeps its position as an offset from the centre.
    tav::PictureButton moved(tav::ButtonPicture(plat::Bitmap(40, 20, RED), 10, -5), 120, 60, bg);
    // The offset of 10, -5 moves the picture's corner from 40, 20 to 50, 15.
    EXPECT_EQ(moved.brush().getPixel32(50, 15), RED);
    EXPECT_EQ(moved.brush().getPixel32(49, 15), GREEN);

    // A new background comes with changeBG; the caption takes the button's tint.
    moved.visualDisable();
    moved.changeBG(plat::Bitmap(10, 10, RED), frame(GREEN, GREEN), 0, 0, "OK");
    EXPECT_EQ(moved.brush().getPixel32(0, 0), GREEN);
    ASSERT_TRUE(moved.caption());
    // The tint was set before changeBG, so a caption created later has to pick it up. The text
    // format holds the colour without alpha.
    EXPECT_EQ(moved.caption()->format().color, 0x707070u);
    EXPECT_TRUE(moved.mouseAccessible()) << "visualDisable leaves the pointer alone";
}

TEST_F(ButtonFacesTest, CaptionsAreTranslatedAndFourPointsSmallerInFrench)
{
    rig.texts->texts["Back"] = "Retour";
    // Builds the same button under the given language and returns its font size with the number of
    // rows the caption covers.
    auto heightIn = [&](const std::string& language) {
        rig.texts->lang = language;
        tav::PictureButton button(tav::ButtonPicture(), 200, 80, nullptr, "Back");
        EXPECT_EQ(button.caption()->text(), "Retour");
        EXPECT_TRUE(button.caption()->format().bold);
        return std::make_pair(button.caption()->format().size, inkRows(button.brush()));
    };
    const auto ja = heightIn("ja");
    const auto fr = heightIn("fr");
    EXPECT_EQ(ja.first, 28);
    EXPECT_EQ(fr.first, 24);
    EXPECT_GT(ja.second, fr.second) << "the French caption is drawn lower";

    tav::PictureButton silent(tav::ButtonPicture(), 200, 80);
    EXPECT_FALSE(silent.caption());
    // Without a picture, background or caption the face stays fully transparent.
    EXPECT_EQ(inkRows(silent.brush()), 0);
}

TEST_F(ButtonFacesTest, TextButtonDrawsItsTextThreePixelsAboveTheCentre)
{
    auto text = field("Go");
    tav::TextButton button(160, 60, frame(BLUE, GREEN), text);
    // The height is cut to whole pixels before centring, so the expected value has to do the same.
    EXPECT_DOUBLE_EQ(text->y(), (60 - int(text->height())) / 2.0 - 3);
    // The 80 px field is centred in the 160 px button, which gives 40.
    EXPECT_DOUBLE_EQ(text->x(), 40);
    const double before = text->height();

    button.refresh("Two\nlines");
    EXPECT_EQ(text->text(), "Two\nlines");
    EXPECT_GT(text->height(), before);
    button.refresh();
    EXPECT_EQ(text->text(), "Two\nlines") << "an empty text keeps the field's";

    // Only a button built with a background takes a new one.
    tav::TextButton bare(160, 60, nullptr, field("Go"));
    bare.setBackground(frame(RED, RED));
    EXPECT_EQ(bare.brush().getPixel32(0, 0), 0u);
    button.setBackground(frame(RED, RED));
    EXPECT_EQ(button.brush().getPixel32(0, 0), RED);
}

TEST_F(ButtonFacesTest, SwitchButtonsShowTheFaceTheOwnerChose)
{
    // Pictures and backgrounds are passed with the off face first: false shows red on blue, true
    // brings the green background.
    tav::SwitchButton pictures(plat::Bitmap(10, 10, RED), plat::Bitmap(10, 10, GREEN), 100, 50, false,
                               frame(BLUE, BLUE), frame(GREEN, GREEN), 20, 0);
    EXPECT_EQ(pictures.brush().getPixel32(0, 0), BLUE);
    // (100 - 10) / 2 + 20 is 65 and (50 - 10) / 2 is 20, the picture's first pixel.
    EXPECT_EQ(pictures.brush().getPixel32(65, 20), RED) << "offset 20 px right of the centre";
    pictures.refresh(true);
    EXPECT_TRUE(pictures.isOn());
    EXPECT_EQ(pictures.brush().getPixel32(0, 0), GREEN);

    auto on = field("ON");
    auto off = field("OFF");
    tav::SwitchTextButton texts(on, off, 114, 60, true, frame(BLUE, BLUE), frame(GREEN, GREEN));
    EXPECT_EQ(texts.brush().getPixel32(0, 0), GREEN);
    // (114 - 80) / 2 is 17, the plain centre without an offset.
    EXPECT_DOUBLE_EQ(on->x(), 17);
    texts.refresh(false);
    EXPECT_EQ(texts.brush().getPixel32(0, 0), BLUE);
}

TEST_F(ButtonFacesTest, MessageListTabShowsItsCountCappedAt99)
{
    // The badge picture's size and colour must be known before the tab is built, as the face is
    // read straight after.
    rig.assets->sizes["builtin/mat_notice"] = {30, 30};
    rig.assets->colors["builtin/mat_notice"] = RED;
    auto on = field("Mail");
    tav::SwitchTextMessageListButton tab(on, field("Mail"), 155, 60, true, frame(BLUE, BLUE), frame(GREEN, GREEN),
                                         -20, 0, 150);
    const plat::Bitmap& face = tab.brush();
    // The 155 x 60 tab gets 20 px more in both directions. Its background sits at the bottom left,
    // which leaves room above and to the right for the badge to stick out.
    ASSERT_EQ(face.width(), 175);
    ASSERT_EQ(face.height(), 80);
    EXPECT_EQ(face.getPixel32(0, 20), GREEN) << "the background leaves a 20 px margin above";
    EXPECT_EQ(face.getPixel32(154, 79), GREEN);
    EXPECT_EQ(face.getPixel32(0, 19), 0u);
    EXPECT_EQ(face.getPixel32(155, 79), 0u);
    // The field is centred on the widened face, moved 10 px right and then by the offset of -20,
    // which gives 37.5.
    EXPECT_DOUBLE_EQ(on->x(), (175 - 80) / 2.0 + 10 - 20);
    EXPECT_TRUE(tab.showsBadge());
    EXPECT_EQ(tab.countField()->text(), "99");
    EXPECT_DOUBLE_EQ(tab.countField()->x(), 175 - 51);
    EXPECT_DOUBLE_EQ(tab.countField()->y(), 12);
    // This point is right of the background and above it, so it is red with the badge and empty
    // without.
    EXPECT_EQ(face.getPixel32(162, 11), RED) << "the badge at the top right, 10 px in";

    tab.refreshNum(0);
    EXPECT_FALSE(tab.showsBadge());
    EXPECT_EQ(tab.brush().getPixel32(162, 11), 0u);
    // The second argument replaces the count, which brings the badge back after the zero.
    tab.refresh(false, 3);
    EXPECT_EQ(tab.countField()->text(), "3");
    EXPECT_EQ(tab.brush().getPixel32(0, 20), BLUE);
    tab.refresh(true);
    EXPECT_TRUE(tab.showsBadge()) << "a refresh of the state keeps the count";
}

} // namespace
