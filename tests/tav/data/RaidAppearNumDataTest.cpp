// The text form of a counted raid boss: four fields at ":", numbers read from their start, the
// guild mark only for the exact "true".
#include "tav/data/RaidAppearNumData.h"

#include <gtest/gtest.h>

using tav::RaidAppearNumData;

TEST(RaidAppearNumData, TheTextFormIsReadFieldByField)
{
    struct Case {
        const char* text;
        int32_t bannerId;
        const char* name;
        int32_t restNum;
        bool guild;
    };
    const Case cases[] = {
        {"12:Name:3:false", 12, "Name", 3, false},
        {"7:Name:0:true", 7, "Name", 0, true},
        {"7:Name:-1:false", 7, "Name", -1, false},
        {"7:Name", 7, "Name", 0, false},
        {"7:Name:2:TRUE", 7, "Name", 2, false},
        {"Boss:Name:2:true", 0, "Name", 2, true},
        {"  +9x:Name: -4 left:true:extra", 9, "Name", -4, true},
        {"5", 5, "", 0, false},
        {"", 0, "", 0, false},
        {"99999999999:Big:1:true", 2147483647, "Big", 1, true},
    };
    for (const Case& c : cases) {
        const RaidAppearNumData data(c.text);
        EXPECT_EQ(data.bannerId, c.bannerId) << c.text;
        EXPECT_EQ(data.bannerName, c.name) << c.text;
        EXPECT_EQ(data.restNum, c.restNum) << c.text;
        EXPECT_EQ(data.isGuildRaidBattle, c.guild) << c.text;
    }
}
