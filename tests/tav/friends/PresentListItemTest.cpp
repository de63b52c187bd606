// What stands for a present in the present box: the picture of each kind of present, the age of a
// present on the zone clock, and the lengths a mail may have.
#include "tav/data/GameSetting.h"
#include "tav/data/compati/ItemParam.h"
#include "tav/data/compati/ReceivedSystemMailData.h"
#include "tav/friends/PresentListItem.h"
#include "tav/mail/MessageInputPopupDialog.h"

#include <gtest/gtest.h>

using tav::ItemParam;
using tav::PresentListItem;
using tav::ReceivedSystemMailData;

// Feeds plain values to two static helpers of the present list and one of the mail input popup,
// with no screen, login or server. Two of the tests run a table of cases through one loop and
// print the kind and id, or the length, so that a failing case can be found. The age test works
// from one fixed moment, so its result does not depend on when it runs.
TEST(PresentListItem, EachKindOfPresentHasItsPictureAndMaterialsAndRankPointsNone)
{
    struct Case {
        int32_t kind;
        int32_t id;
        std::string loader, name;
        int32_t iconId;
    };
    // Where the loader has a picture per id, the name stays empty and the id is handed through:
    // boost ticket 2 gives loader "boost" with id 2. Built-in pictures work the other way, with a
    // name and id 0. For gacha tickets the id picks loader and name together, so ids 0, 1 and 3
    // need a row each.
    const Case cases[] = {
        {ItemParam::KIND_ROBO, 130, "card", "", 130},
        {ItemParam::KIND_MONEY, 0, "builtIn", "money_big", 0},
        {ItemParam::KIND_BATTLE, 2, "battleItem", "", 2},
        {ItemParam::KIND_STAMINA, 0, "builtIn", "battery_big", 0},
        {ItemParam::KIND_FREE_METAL, 0, "builtIn", "magicalstone_big", 0},
        {ItemParam::KIND_CHARGE_METAL, 0, "builtIn", "magicalstone_big", 0},
        {ItemParam::KIND_GACHA_TICKET, 0, "builtIn", "gachaticket_big", 0},
        {ItemParam::KIND_GACHA_TICKET, 1, "localeUI", "gachaticket_slv_big", 0},
        {ItemParam::KIND_GACHA_TICKET, 3, "ui", "gachaticket_big_3", 0},
        {ItemParam::KIND_BOOST_TICKET, 2, "boost", "", 2},
        {ItemParam::KIND_CHALLENGE_CUBE, 3, "cube", "", 3},
        {ItemParam::KIND_MATERIAL, 1, "", "", 0},
        {ItemParam::KIND_RANKPOINT, 0, "", "", 0},
    };
    for (const Case& c : cases) {
        ReceivedSystemMailData present;
        present.type = ReceivedSystemMailData::TYPE_PRESENT;
        // A fresh item for each case, so no kind or id is left over from the row before.
        present.item = std::make_shared<ItemParam>();
        present.item->kind = c.kind;
        present.item->id = c.id;
        const auto icon = PresentListItem::iconOf(present);
        EXPECT_EQ(icon.loader, c.loader) << c.kind << "/" << c.id;
        EXPECT_EQ(icon.name, c.name) << c.kind << "/" << c.id;
        EXPECT_EQ(icon.id, c.iconId) << c.kind << "/" << c.id;
    }
    // A message mail carries no item; its picture follows from the type alone.
    ReceivedSystemMailData message;
    message.type = ReceivedSystemMailData::TYPE_MESSAGE;
    EXPECT_EQ(PresentListItem::iconOf(message).name, "openmail");
    // A present to which no item was given must yield an empty icon, not a crash.
    ReceivedSystemMailData nothing;
    nothing.type = ReceivedSystemMailData::TYPE_PRESENT;
    EXPECT_TRUE(PresentListItem::iconOf(nothing).loader.empty());
}

TEST(PresentListItem, AgesAreTodayWholeDaysNeverRoundedAndADashForATimeAhead)
{
    constexpr double DAY = 24 * 3600000.0;
    // Midday, so that an hour back still falls on the same day.
    const double now = 1772409600000.0 + 12 * 3600000.0;
    const std::string today = tav::GameSetting::getUIText("present.time.today");
    EXPECT_EQ(PresentListItem::ageText(now, now - 3600000.0), today);
    EXPECT_EQ(PresentListItem::ageText(now, now + 3600000.0), "-");
    // 400 days is beyond a year, yet the text still counts in days. The check looks just for the
    // digits, because the wording around them comes from the game's texts.
    const std::string days = PresentListItem::ageText(now, now - 400 * DAY);
    EXPECT_NE(days.find("400"), std::string::npos) << days;
}

TEST(MessageInput, AMailHoldsTwoToAHundredAndTwentyCharacters)
{
    struct Case {
        std::string text;
        bool taken;
    };
    // Both edges are tried from either side: 1 and 2, 120 and 121. The two Chinese rows show that
    // characters count, not bytes: one such character takes three bytes in UTF-8 and is still too
    // short, while two are enough.
    const Case cases[] = {{"a", false}, {"ab", true}, {std::string(120, 'm'), true}, {std::string(121, 'm'), false},
                          {"星", false}, {"星翼", true}, {"", false}};
    // An empty error text means that the mail is accepted. The number printed on failure is the
    // size in bytes, so the single Chinese character reports 3.
    for (const Case& c : cases)
        EXPECT_EQ(tav::MessageInputPopupDialog::lengthErrorOf(c.text).empty(), c.taken) << c.text.size();
}
