/*
 * Checks that log joins its values with commas into one entry while info writes an entry for each
 * value, and that a console receives warnings but not debug output.
 */
#include "support/ZoRig.h"

#include "zokr/ZoLogger.h"

#include <gtest/gtest.h>

using strelltest::ZoRig;
using zokr::ZoLogger;

TEST(ZoLogger, LogJoinsValuesWhileLevelsWriteOneLineEach)
{
    ZoRig rig;
    std::vector<std::string> console;
    ZoLogger logger;
    EXPECT_FALSE(logger.external());
    logger.log("a", 2, true);
    logger.info("a", 2.5);
    EXPECT_EQ(rig.log, (std::vector<std::string>{"a,2,true", "a", "2.5"}));

    logger.setConsole(
        [&](const std::string& level, const std::string& value) { console.push_back(level + ":" + value); });
    logger.debug("quiet");
    logger.warn("loud");
    EXPECT_EQ(console, (std::vector<std::string>{"warn:loud"}));
    // Both levels still reach the rig's log, whatever the console gets.
    EXPECT_EQ(rig.log.back(), "loud");
    EXPECT_EQ(rig.log[rig.log.size() - 2], "quiet");
}
