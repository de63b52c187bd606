/*
 * Checks that the settings description under data/settings compiles into files that decode back to
 * what it states. Each test loads a SettingsDescription, picks SettingsFile entries from it and
 * reads their bytes through CompatibleDataIO into a GameDef. The first two tests use the real
 * description and compare with the build's output or with literal values, which have to change
 * along with the data. The last two edit a scratch copy, so faults and merged texts can be tried
 * without touching the source folder.
 */
#include "SettingsDescription.h"

#include "support/RecordSamples.h"
#include "support/TempDir.h"
#include "tav/data/compati/CompatibleDataIO.h"
#include "tav/data/compati/GameDef.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace tav;
using strelltools::SettingsDescription;
using strelltools::SettingsFile;

namespace {

const std::filesystem::path dataDir = std::filesystem::path(STRELL_SOURCE_DIR) / "data" / "settings";

// Every value the description states is in the decoded form: numbers compare as the field's
// width holds them, fields the description leaves out may hold anything (they are zero).
void expectDescribed(const Json& decoded, const Json& described, const std::string& path)
{
    // The walk follows the description, so extra decoded fields go unnoticed. A failed ASSERT
    // returns from this call alone; the caller's loop goes on with its next entry, and path tells
    // which value differed.
    if (described.is_object()) {
        ASSERT_TRUE(decoded.is_object()) << path;
        for (auto it = described.begin(); it != described.end(); ++it) {
            ASSERT_TRUE(decoded.contains(it.key())) << path << "." << it.key();
            expectDescribed(decoded.at(it.key()), it.value(), path + "." + it.key());
        }
    } else if (described.is_array()) {
        ASSERT_TRUE(decoded.is_array()) << path;
        // Sizes have to match first, because the loop below indexes decoded by the description's
        // length.
        ASSERT_EQ(decoded.size(), described.size()) << path;
        for (size_t i = 0; i < described.size(); ++i)
            expectDescribed(decoded[i], described[i], path + "[" + std::to_string(i) + "]");
    } else if (described.is_number()) {
        ASSERT_TRUE(decoded.is_number()) << path;
        // A 0.1 kept in a 32-bit field decodes to about 0.100000001, which differs from 0.1 as a
        // double; narrowing both sides to float makes them equal again.
        EXPECT_EQ(float(decoded.get<double>()), float(described.get<double>())) << path;
    } else {
        EXPECT_EQ(decoded, described) << path;
    }
}

// The bytes must hold one root value and nothing after it. That check is an EXPECT because ASSERT
// cannot be used in a function that returns a value.
std::shared_ptr<GameDef> decode(const std::vector<uint8_t>& bytes)
{
    ByteBuffer buffer(bytes);
    const Value root = CompatibleDataIO::read(buffer);
    EXPECT_EQ(buffer.remaining(), 0u);
    return root.recordAs<GameDef>();
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// vector, which then fails the comparison with the compiled bytes.
std::vector<uint8_t> fileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

} // namespace

TEST(SettingsCompiler, CompiledSampleDecodesBackToTheDescription)
{
    const SettingsDescription description = SettingsDescription::load(dataDir);
    for (const SettingsFile& file : description.files()) {
        SCOPED_TRACE(file.path);
        const std::vector<uint8_t> bytes = file.bytes();
        ASSERT_GE(bytes.size(), 2u);
        // The type id leads the file, high byte first: bytes 0x01 0x02 would read as 0x0102.
        EXPECT_EQ(bytes[0] << 8 | bytes[1], CompatibleDataIO::ID_GameDef);
        const auto def = decode(bytes);
        ASSERT_NE(def, nullptr);
        expectDescribed(def->toJson(), file.description, "GameDef");
        // The build ran the compiler: what it wrote is these bytes.
        const auto root = file.root == SettingsFile::Root::Packaged ? STRELL_RSRC_DIR : STRELL_STATIC_DIR;
        EXPECT_EQ(fileBytes(std::filesystem::path(root) / file.path), bytes);
    }
}

TEST(SettingsCompiler, EditionsLocalesAndVersionsGetTheirFiles)
{
    const SettingsDescription description = SettingsDescription::load(dataDir);
    // A path the description does not produce fails the test here, and a fresh GameDef is returned
    // so that no null file is dereferenced.
    const auto def = [&](const std::string& path) {
        const SettingsFile* file = description.find(path);
        EXPECT_NE(file, nullptr) << path;
        return file ? decode(file->bytes()) : std::make_shared<GameDef>();
    };
    // A missing flag array, or one too short to reach index k, counts as the flag being off. The
    // size test has to come before the indexing.
    const auto flag = [](const GameDef& game, size_t k) {
        return game.rule->ruleFlags && k < game.rule->ruleFlags->size() && (*game.rule->ruleFlags)[k] != 0;
    };

    const auto home = def("setting/0.dat");
    EXPECT_EQ(home->dict->locale, "ja");
    EXPECT_FALSE(flag(*home, RuleDef::RULEFLAG_SELECT_COUNTRY));
    EXPECT_TRUE(flag(*home, RuleDef::RULEFLAG_GUILD));
    EXPECT_NE(home->dict->uitext.find("message.connection.error"), nullptr);
    // The key must be found with an empty text, which is not the same as the key having been
    // dropped.
    EXPECT_EQ(*home->dict->uitext.find("empty.text"), "");
    EXPECT_EQ(*home->dict->voice.find("title"), (std::vector<int32_t>{1, 2}));

    const auto publisher = def("setting/0_en.dat");
    EXPECT_EQ(publisher->dict->locale, "en");
    EXPECT_TRUE(flag(*publisher, RuleDef::RULEFLAG_SELECT_COUNTRY));
    EXPECT_TRUE(flag(*publisher, RuleDef::RULEFLAG_MULTI_LANGUAGE));

    EXPECT_EQ(def("setting/setting.dat.0.ja.31")->dict->locale, "ja");
    // A locale without texts of its own gets the publisher edition's.
    const auto korean = def("setting/setting.dat.0.ko.31");
    EXPECT_EQ(korean->dict->locale, "en");
    EXPECT_TRUE(flag(*korean, RuleDef::RULEFLAG_SELECT_COUNTRY));

    // The number after setting.dat in these two paths is the version the decoded GameDef must
    // carry.
    EXPECT_EQ(def("setting/setting.dat.1.31")->version, 1);
    const auto later = def("setting/setting.dat.2.31");
    EXPECT_EQ(later->version, 2);
    EXPECT_EQ(later->refreshCacheTable.size(), 3u);
    // find takes the entry's key and not its position: a table of three has no position 3 when
    // counted from zero.
    EXPECT_EQ((*later->refreshCacheTable.find(3))->robo, (std::vector<int32_t>{12}));
}

TEST(SettingsCompiler, FaultsInTheDescriptionNameTheFileAndField)
{
    // A copy of the test's own: another run at the same time edits its own.
    const strelltest::TempDir dir;
    const auto scratch = dir.path() / "settings";
    std::filesystem::copy(dataDir, scratch, std::filesystem::copy_options::recursive);
    // Puts content in place of the whole file, expects load to throw a DescriptionError whose text
    // contains message, then puts the old bytes back so that the next case starts from a good
    // description.
    const auto expectFault = [&](const std::string& file, const std::string& content, const std::string& message) {
        const auto path = scratch / file;
        const std::vector<uint8_t> original = fileBytes(path);
        // The temporary stream closes at the end of this statement, so the new content is on disk
        // before load reads it.
        std::ofstream(path, std::ios::trunc) << content;
        try {
            SettingsDescription::load(scratch);
            ADD_FAILURE() << message;
        } catch (const DescriptionError& error) {
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
        }
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(original.data()), std::streamsize(original.size()));
    };
    // Field faults are named by edition and field path, here the home edition's rule, and entries
    // of a map by their key in brackets.
    expectFault("game.json", R"({"rule": {"drawCardMax": "five"}})", "home.rule.drawCardMax needs an integer");
    expectFault("game.json", "{", "game.json is not valid JSON");
    expectFault("editions.json", R"({"home": {"texts": "xx"}, "publisher": {"texts": "en"}})", "no texts/xx.json");
    expectFault("texts/en.json", R"({"uitext": {"a": 1}})", "publisher.dict.uitext[a] needs a text");
    // The locale becomes part of a file name, as in setting.dat.0.ko.31, so a code holding path
    // characters has to be refused.
    expectFault("editions.json",
                R"({"home": {"texts": "ja"}, "publisher": {"texts": "en", "patch": {"rule": {"localeCode": ["../x"]}}}})",
                "locale \"../x\" is not a plain locale code");
}

TEST(SettingsCompiler, ALocalesTextsMergeFromItsFolderAndAKeyGivenTwiceIsAFault)
{
    // A copy of the test's own: another run at the same time edits its own.
    const strelltest::TempDir dir;
    const auto scratch = dir.path() / "settings";
    std::filesystem::copy(dataDir, scratch, std::filesystem::copy_options::recursive);
    // An ofstream does not create folders, so the locale's folder has to be made before its first
    // file.
    const auto write = [&](const std::string& file, const std::string& content) {
        std::filesystem::create_directories((scratch / file).parent_path());
        std::ofstream(scratch / file, std::ios::trunc) << content;
    };
    // Loads the description anew on each call and so sees the files written up to then.
    const auto dictOf = [&](const char* path) {
        const SettingsDescription description = SettingsDescription::load(scratch);
        const SettingsFile* file = description.find(path);
        EXPECT_NE(file, nullptr) << path;
        return decode(file->bytes())->dict;
    };
    write("texts/en/garage.json", R"({"uitext": {"garage.title": "Garage"}, "textplain": {"GARAGE": "GARAGE"}})");
    write("texts/en/gacha.json", R"({"uitext": {"gacha.title": "Gacha"}})");
    write("texts/ja/garage.json", R"({"uitext": {"garage.title": "ガレージ"}})");
    // A locale may hold all its texts in its folder.
    write("texts/fr/all.json", R"({"uitext": {"garage.title": "Garage FR"}, "locale": "fr"})");

    const auto en = dictOf("setting/0_en.dat");
    EXPECT_EQ(*en->uitext.find("garage.title"), "Garage");
    EXPECT_EQ(*en->uitext.find("gacha.title"), "Gacha");
    EXPECT_EQ(*en->textplain.find("GARAGE"), "GARAGE");
    EXPECT_NE(en->uitext.find("message.connection.error"), nullptr) << "texts/en.json is still read";
    // The same key in another locale is no clash; a key has to be unique only among the files of
    // one locale.
    EXPECT_EQ(*dictOf("setting/0.dat")->uitext.find("garage.title"), "ガレージ");
    EXPECT_EQ(*dictOf("setting/setting.dat.0.fr.31")->uitext.find("garage.title"), "Garage FR");

    // The faulty file is a new one, so removing it is enough to restore the folder. Left behind,
    // it would make the next load fail as well.
    const auto expectFault = [&](const std::string& file, const std::string& content, const std::string& message) {
        write(file, content);
        try {
            SettingsDescription::load(scratch);
            ADD_FAILURE() << message;
        } catch (const DescriptionError& error) {
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
        }
        std::filesystem::remove(scratch / file);
    };
    // The repeat is blamed on zoo.json and the first use on gacha.json, which fixes the order in
    // which the folder's files are merged.
    expectFault("texts/en/zoo.json", R"({"uitext": {"gacha.title": "Again"}})",
                "texts/en/zoo.json: uitext[gacha.title] is already given in texts/en/gacha.json");
    // The locale's single file counts as read before its folder, so the folder's file is the one
    // at fault.
    expectFault("texts/en/zoo.json", R"({"uitext": {"message.title": "Again"}})",
                "texts/en/zoo.json: uitext[message.title] is already given in texts/en.json");
    // The rule covers plain fields as well as map entries.
    expectFault("texts/en/zoo.json", R"({"locale": "de"})", "texts/en/zoo.json: locale is already given in texts/en.json");
    expectFault("texts/en/zoo.json", R"(["garage"])", "texts/en/zoo.json needs an object");
}
