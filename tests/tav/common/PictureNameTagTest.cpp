/*
 * Runs PictureNameTag::apply with its config switch off and then on, and expects the 120 by 40
 * bitmap to change only in the second pass.
 */
#include "tav/common/PictureNameTag.h"

#include "platform/config/Config.h"

#include <gtest/gtest.h>

TEST(PictureNameTag, OnlyTheConfigSwitchPutsTheFileNameOnAPicture)
{
    const plat::Bitmap plain(120, 40, 0xFF3366CC);
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        plat::Config::instance().resetForTests();
        if (on)
            plat::Config::instance().set(tav::PictureNameTag::CONFIG_KEY, true);
        // Each pass tags a fresh copy, so plain stays untouched as the reference for the
        // comparisons.
        plat::Bitmap picture = plain;
        tav::PictureNameTag::apply(picture, "rsrc/ui/locale/txt_gamestart.png");
        EXPECT_EQ(picture != plain, on);
        // The tag sits in the lower left corner; the rest of the picture is untouched.
        EXPECT_EQ(picture.getPixel32(119, 0), plain.getPixel32(119, 0));
        if (on)
            EXPECT_NE(picture.getPixel32(1, 39), plain.getPixel32(1, 39));
    }
    plat::Config::instance().resetForTests();
}
