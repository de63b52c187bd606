// Every text key the client's code asks for is in the sample game's texts, in every locale the
// sample ships. The keys are found in the sources themselves (every folder under src/, so a new
// screen is covered without being listed here): each quoted dotted key such as "zone.rank.title",
// and each key made at run time from a quoted prefix such as "planet.name." + id.
#include "SettingsDescription.h"

#include "tav/data/compati/CompatibleDataIO.h"
#include "tav/data/compati/GameDef.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>

using namespace tav;
using strelltools::SettingsDescription;
using strelltools::SettingsFile;

namespace {

const std::filesystem::path sourceDir = std::filesystem::path(STRELL_SOURCE_DIR);

struct Literal {
    std::string text;
    int line = 0;
    // The code just before the literal, comments left out: tells the call it is an argument of.
    std::string before;
};

// The string literals of a C++ source, outside comments and character literals.
std::vector<Literal> literalsOf(const std::string& source)
{
    std::vector<Literal> literals;
    std::string code;
    int line = 1;
    for (size_t i = 0; i < source.size(); ++i) {
        const char c = source[i];
        if (c == '\n')
            ++line;
        if (c == '/' && i + 1 < source.size() && source[i + 1] == '/') {
            while (i < source.size() && source[i] != '\n')
                ++i;
            ++line;
            code += '\n';
        } else if (c == '/' && i + 1 < source.size() && source[i + 1] == '*') {
            const size_t end = source.find("*/", i + 2);
            const size_t stop = end == std::string::npos ? source.size() : end + 2;
            line += int(std::count(source.begin() + long(i), source.begin() + long(stop), '\n'));
            i = stop - 1;
            code += ' ';
        } else if (c == 'R' && i + 1 < source.size() && source[i + 1] == '"') {
            const size_t open = source.find('(', i);
            const std::string close = ")" + source.substr(i + 2, open - i - 2) + "\"";
            const size_t end = source.find(close, open);
            const size_t stop = end == std::string::npos ? source.size() : end + close.size();
            line += int(std::count(source.begin() + long(i), source.begin() + long(stop), '\n'));
            i = stop - 1;
            code += "\"\"";
        } else if (c == '"' || c == '\'') {
            std::string text;
            size_t j = i + 1;
            for (; j < source.size() && source[j] != c && source[j] != '\n'; ++j) {
                if (source[j] == '\\' && j + 1 < source.size())
                    ++j;
                text += source[j];
            }
            if (c == '"')
                literals.push_back({text, line, code.substr(code.size() > 60 ? code.size() - 60 : 0)});
            code += "\"\"";
            i = j;
        } else {
            code += c;
        }
    }
    return literals;
}

// Dotted names in quotes that are not text keys: configuration and command-line settings, system
// properties, package and store ids, achievement ids.
// The dictionary's "others" section holds the addresses and ids a locale may change.
const std::set<std::string> OTHERS_NAMESPACES = {"url", "code"};
const std::set<std::string> NOT_TEXT_NAMESPACES = {"analytics", "app",      "attribution", "client", "com", "debug",
                                                   "http",      "platform", "push",        "ro",     "server",
                                                   "store",     "tanative"};
const std::set<std::string> NOT_TEXT_NAMES = {"clearzonf.first"};
const std::set<std::string> FILE_EXTENSIONS = {"png", "jpg", "dat", "json", "mp3", "ttf", "otf", "txt",
                                               "html", "xml", "ane", "skel", "atlas"};

// What completes each key prefix at run time, from the sample game. A new prefix needs its line
// here, so that the keys it makes are checked too.
using Completions = std::function<std::vector<std::string>(const GameDef&)>;

template <class Table>
std::vector<std::string> idsOf(const Table& table)
{
    std::vector<std::string> ids;
    for (const auto& [id, value] : table)
        ids.push_back(std::to_string(id));
    return ids;
}

std::vector<std::string> upTo(int32_t count)
{
    std::vector<std::string> numbers;
    for (int32_t n = 1; n <= count; ++n)
        numbers.push_back(std::to_string(n));
    return numbers;
}

// The boosts the boost-ticket offers add time to.
std::vector<std::string> boostIdsOf(const GameDef& def)
{
    std::set<std::string> boosts;
    for (const auto& [id, offer] : def.boostShopItemTable)
        if (offer->item)
            boosts.insert(std::to_string(offer->item->id));
    return std::vector<std::string>(boosts.begin(), boosts.end());
}

const std::map<std::string, Completions>& prefixCompletions()
{
    static const std::map<std::string, Completions> table = {
        {"battle.item.name.", [](const GameDef& def) { return idsOf(def.battleItemShopTable); }},
        {"boost.item.name.", boostIdsOf},
        {"boost.shop.item.name.", boostIdsOf},
        // The combine screen's two refusals of a material.
        {"garage.combine.material.unique.error.", [](const GameDef&) { return std::vector<std::string>{"1", "2"}; }},
        // The marks of a robo's detail: only a large and a flying robo carry one.
        // The gacha tickets of kinds 0 to 2.
        {"gacha.confirm.ticket.", [](const GameDef&) { return std::vector<std::string>{"0", "1", "2"}; }},
        {"less.ticket.desc.gacha.", [](const GameDef&) { return std::vector<std::string>{"0", "1", "2"}; }},
        {"less.ticket.title.", [](const GameDef&) { return std::vector<std::string>{"0", "1", "2"}; }},
        {"garage.robo.size.", [](const GameDef&) { return std::vector<std::string>{"1"}; }},
        {"garage.robo.type.", [](const GameDef&) { return std::vector<std::string>{"1"}; }},
        {"hint.message.", [](const GameDef& def) { return upTo(def.dict->hintNum); }},
        {"hint.title.", [](const GameDef& def) { return upTo(def.dict->hintNum); }},
        {"message.network.connection.error.", [](const GameDef&) { return std::vector<std::string>{"ja", "en"}; }},
        // The platform accounts a player may link: the game service of each store.
        {"option.menu.option.interlock.", [](const GameDef&) { return std::vector<std::string>{"0", "1"}; }},
        {"planet.name.", [](const GameDef& def) { return idsOf(def.planetTable); }},
        // The store's failures the shop explains: a failed price list, a purchase that did not start.
        {"pricelist.error.", [](const GameDef&) { return std::vector<std::string>{"1", "2"}; }},
        {"purchase.error.", [](const GameDef&) { return std::vector<std::string>{"1", "2", "4"}; }},
        {"present.item.ticket.gacha.", [](const GameDef&) { return std::vector<std::string>{"0", "1", "2"}; }},
        {"shop.metal.desc_fixed.", [](const GameDef& def) { return idsOf(def.metalShopTable); }},
        // The raid requests' error codes the stand-in answers with, and the raid that is gone.
        {"raid.error.message.",
         [](const GameDef&) {
             return std::vector<std::string>{"notFoundEnemy", "interval", "stamina", "notinterval", "money", "norescuer"};
         }},
        // The ranking kinds of the sample's raid events (data/server/raid-events.json).
        {"raid.ranking.", [](const GameDef&) { return std::vector<std::string>{"1", "2", "3"}; }},
        {"robo.paramtype.",
         [](const GameDef& def) {
             std::set<std::string> types;
             for (const auto& [id, robo] : def.roboTable)
                 types.insert(std::to_string(robo->paramType));
             return std::vector<std::string>(types.begin(), types.end());
         }},
        {"word.locale.",
         [](const GameDef&) {
             return std::vector<std::string>{"ja", "en", "ko", "zh-TW", "fr", "id", "pt", "th", "zh-CN"};
         }},
        {"zone.rank.time.", [](const GameDef&) { return std::vector<std::string>{"within", "over"}; }},
        // The refusals of an enter-zone request that the world map explains.
        {"zone.start.error.", [](const GameDef&) { return std::vector<std::string>{"1", "3"}; }},
    };
    return table;
}

enum class Section { None, UiText, Others, Prefix };

// What a literal of the code asks of the texts, if anything.
Section sectionOf(const Literal& literal)
{
    static const std::regex dotted(R"(^[a-z][A-Za-z0-9_]*(\.[A-Za-z0-9_-]+)+\.?$)");
    // A lookup that answers "none" for a missing key: its absence is what the code asks.
    static const std::regex optionalLookup(R"(getOtherTextWithOutKey\s*\([^;()]*$)");
    // Voices are looked up by keys of their own, and a key without voices plays none.
    static const std::regex voiceLookup(R"(Voices?\s*\([^;()]*$|VOICE_[A-Z_]*\s*=\s*$)");
    if (!std::regex_match(literal.text, dotted))
        return Section::None;
    const std::string head = literal.text.substr(0, literal.text.find('.'));
    const std::string tail = literal.text.substr(literal.text.rfind('.') + 1);
    if (NOT_TEXT_NAMESPACES.count(head) || NOT_TEXT_NAMES.count(literal.text) || FILE_EXTENSIONS.count(tail))
        return Section::None;
    if (std::regex_search(literal.before, optionalLookup) || std::regex_search(literal.before, voiceLookup))
        return Section::None;
    if (literal.text.back() == '.')
        return Section::Prefix;
    return OTHERS_NAMESPACES.count(head) ? Section::Others : Section::UiText;
}

struct Asked {
    // Where each key is asked for, "src/…:line".
    std::map<std::string, std::string> uitext;
    std::map<std::string, std::string> others;
    std::map<std::string, std::string> prefixes;
};

Asked keysTheCodeAsksFor()
{
    Asked asked;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sourceDir / "src")) {
        const auto extension = entry.path().extension();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h"))
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string source{std::istreambuf_iterator<char>(in), {}};
        const std::string file = std::filesystem::relative(entry.path(), sourceDir).generic_string();
        for (const Literal& literal : literalsOf(source)) {
            const std::string where = file + ":" + std::to_string(literal.line);
            switch (sectionOf(literal)) {
            case Section::UiText: asked.uitext.emplace(literal.text, where); break;
            case Section::Others: asked.others.emplace(literal.text, where); break;
            case Section::Prefix: asked.prefixes.emplace(literal.text, where); break;
            case Section::None: break;
            }
        }
    }
    return asked;
}

std::shared_ptr<GameDef> decode(const SettingsFile& file)
{
    ByteBuffer buffer(file.bytes());
    return CompatibleDataIO::read(buffer).recordAs<GameDef>();
}

} // namespace

TEST(SampleTexts, TheScanFindsKeysOutsideCommentsAndTellsWhichSectionTheyAreLookedUpIn)
{
    const auto literals = literalsOf("// \"not.this\"\n"
                                     "a(\"one.key\"); /* \"nor.this\"\n */ b('\"', \"two.key\");\n"
                                     "c(R\"x(raw.text)x\", \"three.key\");\n");
    ASSERT_EQ(literals.size(), 3u);
    EXPECT_EQ(literals[0].text, "one.key");
    EXPECT_EQ(literals[0].line, 2);
    EXPECT_EQ(literals[1].text, "two.key");
    EXPECT_EQ(literals[1].line, 3);
    EXPECT_EQ(literals[2].text, "three.key");
    EXPECT_EQ(literals[2].line, 4);

    struct Case {
        const char* code;
        Section section;
    };
    const Case cases[] = {
        {"label->setText(GameSetting::getUIText(\"zone.rank.title\"));", Section::UiText},
        {"const char* TAP_TEXT = \"battle.reward.please.tap\";", Section::UiText},
        {"GameSetting::getOtherText(\"url.info\")", Section::Others},
        {"GameSetting::getUIText(\"planet.name.\" + std::to_string(id))", Section::Prefix},
        {"GameSetting::getOtherTextWithOutKey(\"url.challenge.cube.list\")", Section::None},
        {"getOtherTextWithOutKey(android ? \"url.tovanel.crosspromotion\" : \"x\")", Section::None},
        {"CommonUIDesc::playUIVoice(\"zone.clear\");", Section::None},
        {"constexpr const char* VOICE_MISSILE = \"zone.use.missile\";", Section::None},
        {"load(\"rsrc/ui/btn_unit.png\")", Section::None},
        {"load(\"setting.dat\")", Section::None},
        {"settings.value(\"http.caFile\")", Section::None},
        {"unlockAchievement(\"clearzonf.first\")", Section::None},
        {"setText(\"WAVE\")", Section::None},
    };
    for (const Case& c : cases) {
        const auto found = literalsOf(c.code);
        ASSERT_FALSE(found.empty()) << c.code;
        EXPECT_EQ(sectionOf(found.front()), c.section) << c.code;
    }
}

TEST(SampleTexts, EveryKeyTheCodeAsksForIsInEveryLocalesTexts)
{
    const Asked asked = keysTheCodeAsksFor();
    ASSERT_GT(asked.uitext.size(), 100u) << "the scan of src/ found almost no keys";

    std::string unknownPrefixes;
    for (const auto& [prefix, where] : asked.prefixes)
        if (!prefixCompletions().count(prefix))
            unknownPrefixes += "\n  \"" + prefix + "\" (" + where + ")";
    EXPECT_TRUE(unknownPrefixes.empty())
        << "keys are made at run time from these prefixes; say in prefixCompletions() what completes them:"
        << unknownPrefixes;

    // One report per locale, each missing key with where the code asks for it.
    std::set<std::string> checked;
    const SettingsDescription description = SettingsDescription::load(sourceDir / "data" / "settings");
    for (const SettingsFile& file : description.files()) {
        const auto def = decode(file);
        ASSERT_TRUE(def && def->dict) << file.path;
        if (!checked.insert(def->dict->locale).second)
            continue;
        std::string missing;
        for (const auto& [key, where] : asked.uitext)
            if (!def->dict->uitext.find(key))
                missing += "\n  \"" + key + "\" (" + where + ")";
        for (const auto& [key, where] : asked.others)
            if (!def->dict->others.find(key))
                missing += "\n  others \"" + key + "\" (" + where + ")";
        for (const auto& [prefix, where] : asked.prefixes) {
            const auto it = prefixCompletions().find(prefix);
            if (it == prefixCompletions().end())
                continue;
            for (const std::string& suffix : it->second(*def))
                if (!def->dict->uitext.find(prefix + suffix))
                    missing += "\n  \"" + prefix + suffix + "\" (" + where + ")";
        }
        EXPECT_TRUE(missing.empty()) << "texts/" << def->dict->locale << " (first seen in " << file.path
                                     << ") lacks the keys:" << missing;
    }
    EXPECT_TRUE(checked.count("ja") && checked.count("en"));
}
