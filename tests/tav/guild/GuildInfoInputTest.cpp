// The checks of a guild's name, comment and keyword as the entry makes them while they are typed,
// and what it hands on.
#include "tav/guild/GuildInfoInputPopupDialog.h"

#include <gtest/gtest.h>

using Entry = tav::GuildInfoInputPopupDialog;

TEST(GuildInfoInput, NamesAndCommentsNeedTwoToTheirMaximumAndKeywordsOnlyHalfWidth)
{
    struct Case {
        int32_t kind;
        std::string text;
        bool acceptable;
        std::string handed;
    };
    const Case cases[] = {
        {Entry::KIND_NAME, "A", false, "A"},
        {Entry::KIND_NAME, "Ab", true, "Ab"},
        {Entry::KIND_NAME, "0123456789", true, "0123456789"},
        {Entry::KIND_NAME, "01234567890", false, "01234567890"},
        // Counted in 16-bit units: two CJK characters are two, one astral character is two.
        {Entry::KIND_NAME, "星翼", true, "星翼"},
        {Entry::KIND_NAME, "\xF0\x9F\x9A\x80", true, "\xF0\x9F\x9A\x80"},
        {Entry::KIND_COMMENT, "x", false, "x"},
        {Entry::KIND_COMMENT, std::string(30, 'c'), true, std::string(30, 'c')},
        {Entry::KIND_COMMENT, std::string(31, 'c'), false, std::string(31, 'c')},
        // A keyword: OK while half-width; only a valid one is handed on, else none.
        {Entry::KIND_KEYWORD, "", true, ""},
        {Entry::KIND_KEYWORD, "a", true, ""},
        {Entry::KIND_KEYWORD, "ab", true, "ab"},
        {Entry::KIND_KEYWORD, "abcDEF1234", true, "abcDEF1234"},
        {Entry::KIND_KEYWORD, "ｱｲｳ", true, "ｱｲｳ"},
        {Entry::KIND_KEYWORD, "ａｂｃ", false, ""},
        {Entry::KIND_KEYWORD, "abｱ", false, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Entry::acceptable(c.kind, c.text), c.acceptable) << c.kind << " " << c.text;
        EXPECT_EQ(Entry::handedOn(c.kind, c.text), c.handed) << c.kind << " " << c.text;
    }
    // The keyword's line always shows its rule; a name's only while it is out of bounds.
    EXPECT_FALSE(Entry::errorOf(Entry::KIND_KEYWORD, "abc").empty());
    EXPECT_TRUE(Entry::errorOf(Entry::KIND_NAME, "abc").empty());
    EXPECT_FALSE(Entry::errorOf(Entry::KIND_NAME, "a").empty());
    EXPECT_EQ(Entry::maxOf(Entry::KIND_NAME), 10);
    EXPECT_EQ(Entry::maxOf(Entry::KIND_COMMENT), 30);
    EXPECT_EQ(Entry::maxOf(Entry::KIND_KEYWORD), 10);
}
