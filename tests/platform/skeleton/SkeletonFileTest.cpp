/*
 * Checks the skeleton file format, a PNG atlas that carries the skeleton's description in an extra
 * chunk, and the factory that turns such files into armatures. Valid files come from
 * PlaceholderArmature and must read back unchanged. Bad ones are made from a valid one by changing
 * a single thing, or by random edits, and must end in SkeletonFormatError. The last tests go
 * through SkeletonFactory, where the order matters: filter first, then parse, then build.
 */
#include "platform/bitmap/PngCodec.h"
#include "platform/displaylist/ColorMatrix.h"
#include "platform/skeleton/PlaceholderArmature.h"
#include "platform/skeleton/SkeletonFactory.h"
#include "platform/skeleton/SkeletonFile.h"
#include "platform/skeleton/SkeletonFormatError.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <random>

using namespace plat;
using nlohmann::json;

namespace {

// The one model behind most tests here. Its 32 x 24 size returns in fileWithText() and in the
// calls to parse(), because regions are checked against the size of the atlas.
PlaceholderArmature::Spec robo()
{
    PlaceholderArmature::Spec spec;
    spec.name = "robo";
    spec.width = 32;
    spec.height = 24;
    spec.color = 0xFF3366CC;
    spec.anchor = PlaceholderArmature::Anchor::Feet;
    spec.bones = PlaceholderArmature::roboBones();
    spec.labels = {{"start", 0.5f, 1}, {"loop", 1, 0}};
    return spec;
}

// Puts the chunk together by hand, a version byte, an encoding byte and then the plain text, so
// that text which SkeletonFile::write() would not produce can reach the reader.
std::vector<uint8_t> fileWithText(const std::string& text, int w = 32, int h = 24)
{
    std::vector<uint8_t> body{SkeletonFile::VERSION, SkeletonFile::ENCODING_JSON};
    body.insert(body.end(), text.begin(), text.end());
    return PngCodec::encode(Bitmap(w, h, 0xFFFFFFFF), {{SkeletonFile::CHUNK, body}});
}

// Gives the reader's message, or "(read)" if the file was accepted. That text lacks the prefix the
// caller looks for, so a bad file that gets through fails its case. An exception of another type
// is not caught and fails the test.
std::string errorOf(const std::vector<uint8_t>& bytes)
{
    try {
        SkeletonFile::read(bytes);
    } catch (const SkeletonFormatError& error) {
        return error.what();
    }
    return "(read)";
}

// Taken from the writer instead of being spelled out, so the edited cases below start from what
// the format looks like now.
json validJson()
{
    return json::parse(SkeletonFile::toJson(PlaceholderArmature::data(robo())));
}

} // namespace

TEST(SkeletonFileTest, WrittenFilesReadBackWithTheirArmatures)
{
    // The chunk may hold its text compressed or plain, and both must give the same result.
    for (bool compress : {true, false}) {
        const std::vector<uint8_t> bytes = SkeletonFile::write(PlaceholderArmature::atlas(robo()),
                                                               PlaceholderArmature::data(robo()), compress);
        const SkeletonFile::Contents contents = SkeletonFile::read(bytes);
        EXPECT_EQ(contents.atlas.width(), 32);
        // The middle of the 32 x 24 atlas, which carries the body's colour.
        EXPECT_EQ(contents.atlas.getPixel32(16, 12), 0xFF3366CCu);
        ASSERT_EQ(contents.data.armatures.size(), 1u);
        const SkeletonArmatureData& armature = contents.data.armatures[0];
        EXPECT_EQ(armature.name, "robo");
        std::vector<std::string> bones;
        for (const auto& b : armature.bones)
            bones.push_back(b.name);
        EXPECT_EQ(bones, (std::vector<std::string>{"root", "body", "muzzle_null", "muzzle_null1", "muzzle_null2",
                                                   "info_null"}));
        ASSERT_EQ(armature.animations.size(), 2u);
        EXPECT_EQ(armature.animations[0].playTimes, 1);
        EXPECT_FLOAT_EQ(armature.animations[0].duration, 0.5f);
        EXPECT_EQ(armature.animations[1].playTimes, 0);
        EXPECT_NEAR(armature.animations[0].boneTimelines[0].keys[1].offset.rotation, 4 * 3.14159265 / 180, 1e-6);
        // Comparing the two texts also covers the fields not checked one by one above.
        EXPECT_EQ(SkeletonFile::toJson(contents.data), SkeletonFile::toJson(PlaceholderArmature::data(robo())));
    }
}

TEST(SkeletonFileTest, BadFilesAreRefusedWithAClearError)
{
    const json valid = validJson();
    // Each change works on its own copy of the valid description, so a case differs from a good
    // file in one place and its error can be put down to that.
    auto edited = [&](auto change) {
        json j = valid;
        change(j);
        return fileWithText(j.dump());
    };
    std::vector<uint8_t> compressed = SkeletonFile::write(Bitmap(32, 24, 0xFFFFFFFF), PlaceholderArmature::data(robo()));
    std::map<std::string, std::vector<uint8_t>> chunks;
    const Bitmap atlas = PngCodec::decode(compressed, chunks);
    // In a compressed chunk bytes 0 and 1 are version and encoding, bytes 2 to 5 the declared
    // length with the highest byte first, and the compressed stream follows.
    std::vector<uint8_t> body = chunks[SkeletonFile::CHUNK];
    auto withBody = [&](std::vector<uint8_t> b) { return PngCodec::encode(atlas, {{SkeletonFile::CHUNK, b}}); };
    std::vector<uint8_t> lyingLength = body;
    // Flipping the lowest bit of the last length byte makes the declared length wrong by one,
    // while the stream itself stays intact.
    lyingLength[5] ^= 0x01;
    std::vector<uint8_t> damaged = body;
    damaged[body.size() / 2] ^= 0xFF;
    std::vector<uint8_t> hugeLength = body;
    // With 0x7F as its highest byte the length claims over two billion bytes, which must be
    // refused for its size.
    hugeLength[2] = 0x7F;

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* message;
    };
    // In the edited rows a region moved to x = 10 would end at 10 + 32 = 42 in an atlas 32 wide,
    // and a key at 9 s lies beyond an animation of 0.5 s. A parent must stand before its child in
    // the list, which also rules out rings of bones; "info_null" is the last bone and so cannot be
    // the parent of the second.
    const std::vector<Case> cases = {
        {"empty file", {}, "not a PNG"},
        {"plain picture", PngCodec::encode(Bitmap(4, 4, 0xFF000000)), "no skEl chunk"},
        {"truncated", std::vector<uint8_t>(compressed.begin(), compressed.begin() + long(compressed.size() / 2)),
         "atlas"},
        {"other version", withBody({2, 0, '{', '}'}), "version 2"},
        {"unknown encoding", withBody({1, 7, '{', '}'}), "unknown encoding"},
        {"wrong declared length", withBody(lyingLength), "declared"},
        {"damaged stream", withBody(damaged), "damaged"},
        {"declared length too large", withBody(hugeLength), "more than allowed"},
        {"not json", fileWithText("{\"format\": "), "not valid JSON"},
        {"deep nesting", fileWithText(std::string(100, '[') + std::string(100, ']')), "nested deeper"},
        {"wrong format", edited([](json& j) { j["format"] = "other"; }), "\"format\""},
        {"no armatures", edited([](json& j) { j["armatures"] = json::array(); }), "has no armatures"},
        {"no bones", edited([](json& j) { j["armatures"][0]["bones"] = json::array(); }), "has no bones"},
        {"unknown parent", edited([](json& j) { j["armatures"][0]["bones"][1]["parent"] = "nobody"; }),
         "parent bone \"nobody\" is not defined"},
        {"parent after child",
         edited([](json& j) { j["armatures"][0]["bones"][1]["parent"] = "info_null"; }), "is not defined"},
        {"bone twice", edited([](json& j) { j["armatures"][0]["bones"][2]["name"] = "body"; }), "used twice"},
        {"region outside the atlas", edited([](json& j) { j["regions"][0]["x"] = 10; }), "outside"},
        {"unknown region",
         edited([](json& j) { j["armatures"][0]["slots"][0]["displays"][0]["region"] = "arm"; }),
         "region \"arm\" is not defined"},
        {"display index out of range", edited([](json& j) { j["armatures"][0]["slots"][0]["displayIndex"] = 3; }),
         "displayIndex"},
        {"bad colour", edited([](json& j) { j["armatures"][0]["slots"][0]["color"] = "red"; }), "hexadecimal"},
        {"key after the end",
         edited([](json& j) { j["armatures"][0]["animations"][0]["boneTimelines"][0]["keys"][1]["time"] = 9; }),
         "\"time\""},
        {"keys out of order",
         edited([](json& j) { j["armatures"][0]["animations"][0]["boneTimelines"][0]["keys"][2]["time"] = 0.1; }),
         "in order of time"},
        {"huge coordinate", edited([](json& j) { j["armatures"][0]["bones"][1]["x"] = 1e30; }), "\"x\""},
        {"loop count not whole", edited([](json& j) { j["armatures"][0]["animations"][0]["playTimes"] = 1.5; }),
         "whole number"},
        {"label twice", edited([](json& j) { j["armatures"][0]["animations"][1]["name"] = "start"; }),
         "used twice"},
        {"name not a text", edited([](json& j) { j["armatures"][0]["name"] = 5; }), "not a text"},
    };
    for (const Case& c : cases) {
        const std::string message = errorOf(c.bytes);
        EXPECT_NE(message.find(c.message), std::string::npos) << c.name << ": " << message;
        // Asking rfind() to look at position 0 makes this a test of how the message starts: each
        // refusal carries the same prefix, whichever step it comes from.
        EXPECT_EQ(message.rfind("bad skeleton file", 0), 0u) << c.name << ": " << message;
    }
}

TEST(SkeletonFileTest, MutatedFilesParseOrFailCleanly)
{
    // A bounded run of the same mutations the fuzz target makes: every input either reads or is
    // refused with SkeletonFormatError (the sanitizers catch anything worse).
    std::mt19937 random(20240915);
    const std::string text = SkeletonFile::toJson(PlaceholderArmature::data(robo()));
    const std::vector<uint8_t> file = PlaceholderArmature::write(robo());
    const std::string alphabet = "{}[]\":,0123456789.-e+ aZ\\";
    int read = 0, refused = 0;
    for (int round = 0; round < 1500; ++round) {
        std::string mutated = text;
        const int edits = 1 + int(random() % 4);
        // An erase can remove the last character, and the loop must stop then because the next
        // line would divide by a size of 0.
        for (int e = 0; e < edits && !mutated.empty(); ++e) {
            const size_t at = random() % mutated.size();
            switch (random() % 4) {
            case 0: mutated[at] = alphabet[random() % alphabet.size()]; break;
            case 1: mutated.erase(at, 1 + random() % 8); break;
            case 2: mutated.insert(at, 1, alphabet[random() % alphabet.size()]); break;
            // substr() returns a copy, so the text can be inserted into itself, and it stops at
            // the end when fewer characters are left than asked for.
            case 3: mutated.insert(at, mutated.substr(random() % mutated.size(), 1 + random() % 16)); break;
            }
        }
        try {
            // Parses the text directly, without a PNG around it, so that the edits reach the JSON
            // and field checks; the size stands in for the atlas.
            SkeletonFile::parse(mutated, 32, 24);
            ++read;
        } catch (const SkeletonFormatError&) {
            ++refused;
        }
    }
    for (int round = 0; round < 300; ++round) {
        std::vector<uint8_t> mutated = file;
        // The value is from 1 to 255, so the chosen byte does change. Every third round also cuts
        // the file short, possibly to nothing.
        mutated[random() % mutated.size()] ^= uint8_t(1 + random() % 255);
        if (round % 3 == 0)
            mutated.resize(random() % mutated.size());
        try {
            SkeletonFactory factory;
            factory.parse(mutated);
            ++read;
        } catch (const SkeletonFormatError&) {
            ++refused;
        }
    }
    // 1500 texts and 300 files make 1800. The second check shows that the edits do damage, since a
    // run in which everything was read would prove little.
    EXPECT_EQ(read + refused, 1800);
    EXPECT_GT(refused, 0);
}

TEST(SkeletonFileTest, TheDummyArmatureCarriesEveryLabelOnce)
{
    PlaceholderArmature::Spec spec;
    spec.bones = PlaceholderArmature::roboBones();
    // A label used twice is refused by the reader, so a parse that succeeds already shows that
    // none repeats; the loop below checks that the listed ones are there.
    spec.labels = PlaceholderArmature::dummyLabels();
    SkeletonFactory factory;
    factory.parse(PlaceholderArmature::write(spec));
    auto armature = factory.buildArmature();
    for (const char* label : {"start", "loop", "exp", "idle_start", "psych_start", "fight_start", "change", "rare"})
        EXPECT_TRUE(armature->animation()->hasAnimation(label)) << label;
    EXPECT_TRUE(armature->hasBone("info_null"));
}

TEST(SkeletonFileTest, FactoryFiltersTheAtlasAndBuildsArmaturesByName)
{
    SkeletonFactory factory;
    // Every colour to pure green.
    factory.setTextureFilter(ColorMatrix({0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}).filter());
    // Before a parse there is nothing to build from and the answer is null; an unknown name and a
    // disposed factory give the same.
    EXPECT_EQ(factory.buildArmature(), nullptr);
    factory.parse(PlaceholderArmature::write(robo()));
    EXPECT_EQ(factory.atlas()->bitmap().getPixel32(3, 3), 0xFF00FF00u);
    EXPECT_EQ(factory.armatureNames(), std::vector<std::string>{"robo"});
    auto first = factory.buildArmature();
    auto second = factory.buildArmature("robo");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(factory.buildArmature("other"), nullptr);
    // Disposing of the factory ends building but leaves finished armatures alone: the first one
    // keeps its single picture.
    factory.dispose();
    EXPECT_EQ(factory.buildArmature(), nullptr);
    EXPECT_TRUE(first->display()->children().size() == 1);

    SkeletonFactory broken;
    EXPECT_THROW(broken.parse({1, 2, 3}), SkeletonFormatError);
    // A failed parse must leave the factory as not parsed, so that callers do not take it for
    // ready.
    EXPECT_FALSE(broken.parsed());
}
