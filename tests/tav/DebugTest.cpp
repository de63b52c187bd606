/*
 * Checks the debug text, which goes to the log until a text buffer is set up, and the on-screen
 * read-out, which is fed frame times by hand.
 */
#include "support/ZoRig.h"

#include "tav/Debug.h"
#include "tav/common/DebugConfig.h"

#include <gtest/gtest.h>

using strelltest::ZoRig;
using tav::Debug;

TEST(Debug, WithoutTheReadOutDebugTextOnlyReachesTheLog)
{
    ZoRig rig;
    Debug::resetForTests();
    EXPECT_FALSE(Debug::isEnabled());
    Debug::debugText("hello");
    EXPECT_EQ(rig.log.back(), "[DEBUG] hello");
    EXPECT_FALSE(Debug::debugTextShown());

    Debug::setupDebugText();
    Debug::debugText("one");
    Debug::debugText("two");
    EXPECT_EQ(Debug::debugTextShown(), "one\ntwo\n");
    Debug::clearDebugText();
    // Clearing leaves an empty text, not the missing value seen before setup.
    EXPECT_EQ(Debug::debugTextShown(), "");
    Debug::resetForTests();
    EXPECT_EQ(tav::DebugConfig::STAGETEST_DEBUG, -1);
    EXPECT_FALSE(tav::DebugConfig::SKIPSTAGE_DEBUG.has_value());
}

TEST(Debug, ReadOutSamplesOncePerSecondUntilTapped)
{
    Debug::resetForTests();
    Debug::init();
    ASSERT_TRUE(Debug::isEnabled());
    Debug& overlay = *Debug::singleton();
    overlay.onFrame(1000, 60);
    for (uint32_t t = 1020; t <= 2000; t += 20)
        overlay.onFrame(t, 60);
    EXPECT_EQ(overlay.lines()[0], "");
    // At 2000 exactly 1000 ms have passed and nothing is shown yet. The frame at 2020 passes the
    // second, and the count includes the first frame: 1 + 50 + 1 = 52.
    overlay.onFrame(2020, 60);
    EXPECT_EQ(overlay.lines()[0], "FPS  : 52 / 60");
    EXPECT_EQ(overlay.lines()[1].rfind("MEM  : ", 0), 0u);
    EXPECT_EQ(overlay.lines()[3].rfind("C_MEM: ", 0), 0u);
    overlay.tap();
    EXPECT_FALSE(Debug::isEnabled());
    Debug::resetForTests();
}
