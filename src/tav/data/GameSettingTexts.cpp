/*
 * Looks up display texts, voices and achievement ids in the loaded definitions and builds item
 * names from them. Each lookup asks for the dictionary anew, so it follows the current
 * definitions. A missing entry does not fail: display lookups mostly return a question mark with
 * the key or index, and the optional-returning variants leave the fallback to the caller.
 * Templates mark their gap with %1, which getItemName fills through replaceFirst.
 */
#include "tav/data/GameSettingInternal.h"

namespace tav {

using namespace gamesetting_internal;

// ---- texts ----

std::string GameSetting::replaceFirst(std::string text, std::string_view from, std::string_view to)
{
    const size_t at = text.find(from);
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

std::string GameSetting::getUIText(std::string_view key)
{
    const DictDef* d = dict();
    if (const std::string* text = d ? d->uitext.find(key) : nullptr)
        return *text;
    return "?" + std::string(key);
}

// An unknown key and an index out of range both give the question mark and key; use
// getUITextArrayWithOutKey where a caller must notice the gap.
std::string GameSetting::getUITextArray(std::string_view key, int index)
{
    return getUITextArrayWithOutKey(key, index).value_or("?" + std::string(key));
}

std::optional<std::string> GameSetting::getUITextArrayWithOutKey(std::string_view key, int index)
{
    const auto parts = splitUIText(key);
    if (!parts || index < 0 || size_t(index) >= parts->size())
        return std::nullopt;
    return (*parts)[size_t(index)];
}

// Counts the parts as getUITextArray sees them, with the escaped comma not dividing: a\,b,c counts
// 2. An unknown key counts 0.
int GameSetting::getUITextArrayLength(std::string_view key)
{
    const auto parts = splitUIText(key);
    return parts ? int(parts->size()) : 0;
}

// Unlike getUIText, a missing entry returns the key unmarked, so the key itself can serve as the
// text.
std::string GameSetting::getTextPlain(std::string_view key)
{
    const DictDef* d = dict();
    if (const std::string* text = d ? d->textplain.find(key) : nullptr)
        return *text;
    return std::string(key);
}

std::string GameSetting::getOtherText(std::string_view key)
{
    return getOtherTextWithOutKey(key).value_or("?" + std::string(key));
}

std::optional<std::string> GameSetting::getOtherTextWithOutKey(std::string_view key)
{
    const DictDef* d = dict();
    if (const std::string* text = d ? d->others.find(key) : nullptr)
        return *text;
    return std::nullopt;
}

// Shares the dictionary's others table with getOtherText, but a missing code stays empty so that
// no question-mark text is taken for a code.
std::optional<std::string> GameSetting::getAnalyticesCode(std::string_view key)
{
    return getOtherTextWithOutKey(key);
}

// The index counts from 0; a missing list or entry gives a question mark and the index, such as
// ?12.
std::string GameSetting::getGuide(int32_t index)
{
    const DictDef* d = dict();
    return indexedText(d ? d->guide : std::nullopt, index);
}

std::string GameSetting::getNotice(int32_t index)
{
    const DictDef* d = dict();
    return indexedText(d ? d->notice : std::nullopt, index);
}

int32_t GameSetting::getHintNum()
{
    const DictDef* d = dict();
    return d ? d->hintNum : 0;
}

std::optional<std::vector<int32_t>> GameSetting::getUIVoice(std::string_view key)
{
    const DictDef* d = dict();
    if (const auto* voices = d ? d->voice.find(key) : nullptr)
        return *voices;
    return std::nullopt;
}

std::optional<std::string> GameSetting::getAchievementKey(std::string_view key)
{
    if (!def || !def->achievement)
        return std::nullopt;
    // Stays null on a platform that is neither iOS nor Android, which then has no achievement id
    // for any key.
    const OrderedMap<std::string, std::string>* ids = nullptr;
    if (zokr::Zo::isIOSPlatform())
        ids = &def->achievement->achievementGameCenter;
    else if (zokr::Zo::isAndroidPlatform())
        ids = &def->achievement->achievementGoogle;
    const std::string* id = ids ? ids->find(key) : nullptr;
    return id ? std::optional<std::string>(*id) : std::nullopt;
}

bool GameSetting::needsSystemFont()
{
    static constexpr std::string_view SYSTEM_FONT_LANGUAGES[] = {"ja", "en", "ko", "zh-TW", "zh-CN", "th", "xu", "xv"};
    // Compares the whole language code, so zh-TW matches but a bare zh would not.
    return std::find(std::begin(SYSTEM_FONT_LANGUAGES), std::end(SYSTEM_FONT_LANGUAGES), language) !=
           std::end(SYSTEM_FONT_LANGUAGES);
}

// What item.id means depends on the kind. For money, stamina, metal and rank points it is the
// amount itself; for battle items and tickets it selects the text and item.num is the amount.
// Robots and challenge cubes are named by their definition, and an unknown one, like an unlisted
// kind, gives an empty name.
std::string GameSetting::getItemName(const ItemParam& item)
{
    // If the template is missing, getUIText returns the marked key, which normally has no %1, so
    // the amount does not appear.
    auto filled = [](std::string_view key, const std::string& value) {
        return replaceFirst(getUIText(key), "%1", value);
    };
    const std::string id = std::to_string(item.id);
    switch (item.kind) {
    case ItemParam::KIND_ROBO: {
        const auto robo = getRoboDef(item.id);
        return robo ? robo->name : "";
    }
    case ItemParam::KIND_MONEY:
        return filled("present.item.coin", NumberFormat::getNumStringCommas(item.id));
    case ItemParam::KIND_BATTLE:
        // Two texts joined: id 3 with num 2 gives the text of battle.item.name.3 followed by
        // present.item.other filled with 2.
        return getUIText("battle.item.name." + id) + filled("present.item.other", NumberFormat::getNumStringCommas(item.num));
    case ItemParam::KIND_STAMINA:
        return filled("present.item.battery", id);
    case ItemParam::KIND_FREE_METAL:
    case ItemParam::KIND_CHARGE_METAL:
        return filled("present.item.stone", NumberFormat::getNumStringCommas(item.id));
    case ItemParam::KIND_GACHA_TICKET:
        return filled("present.item.ticket.gacha." + id, NumberFormat::getNumStringCommas(item.num));
    case ItemParam::KIND_RANKPOINT:
        return filled("present.item.rankpoint", NumberFormat::getNumStringCommas(item.id));
    case ItemParam::KIND_BOOST_TICKET:
        return filled("boost.item.name." + id, std::to_string(item.num));
    case ItemParam::KIND_CHALLENGE_CUBE: {
        const auto cube = getChallengeCubeDef(item.id);
        return cube ? cube->name : "";
    }
    default:
        return "";
    }
}

} // namespace tav
