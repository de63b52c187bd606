// The sample game's talks as the packaged settings carry them: together they use every event, and
// every file they or the talk player name is among the packaged placeholders.
#include "tav/talk/TalkPanel.h"

#include "tav/data/GameSetting.h"
#include "tav/data/compati/GameDef.h"

#include "platform/store/FileBytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

using tav::TalkDef;

namespace {

// Gathers the talks from both places that hold them: the talk table and the intro and outro of
// each zone's campaigns. A campaign may lack either talk, and a zone may have no campaign list, so
// both are tested before use.
std::vector<std::shared_ptr<TalkDef>> sampleTalks(const tav::GameDef& def)
{
    std::vector<std::shared_ptr<TalkDef>> talks;
    for (const auto& [id, talk] : def.talkTable)
        talks.push_back(talk);
    for (const auto& [id, zone] : def.zoneTable) {
        if (!zone->campaigns)
            continue;
        for (const auto& campaign : *zone->campaigns)
            for (const auto& talk : {campaign->introTalk, campaign->outroTalk})
                if (talk)
                    talks.push_back(talk);
    }
    return talks;
}

// Takes a path relative to the resource folder. A directory of that name does not count.
bool packaged(const std::string& path) { return std::filesystem::is_regular_file(std::string(STRELL_RSRC_DIR) + "/" + path); }

} // namespace

TEST(SampleTalks, TheTalksUseEveryEventAndNameOnlyPackagedFiles)
{
    const auto root = tav::GameSetting::parse(plat::FileBytes::read(std::string(STRELL_RSRC_DIR) + "/setting/0.dat"));
    ASSERT_TRUE(root);
    const auto opening = root->talkTable.find(1);
    ASSERT_TRUE(opening) << "talk 1 is the opening story";

    // Sets, because many lines share an event or a file; each file is looked up once.
    std::set<int> events;
    // Starts with the pictures the talk player needs whatever the talks say; the loop below adds
    // those the talks name.
    std::set<std::string> files{"ui/mat_talk.png",         "ui/talkarrow.png",    "ui/slidecurtain.png",
                                "ui/shutter_up.png",       "ui/shutter_down.png", "ui/locale/btn_skip.png",
                                "ui/locale_en/btn_skip.png", "embedded/image/talking.png"};
    // A negative id means no speaker. ASSERT_TRUE returns only from this lambda, so an unknown
    // robo fails the test but the other talks are still walked.
    auto cutin = [&](int32_t roboId) {
        if (roboId < 0)
            return;
        const auto robo = root->roboTable.find(roboId);
        ASSERT_TRUE(robo) << "robo " << roboId;
        // Drops the leading "rsrc/", five characters, as packaged() adds the folder itself:
        // "rsrc/robo/cutin210.png" becomes "robo/cutin210.png".
        files.insert(tav::TalkPanel::cutinPath(**robo).substr(5));
    };
    // Only a stage or a picture background stands for a file; any other kind adds none.
    auto background = [&](const std::string& name) {
        const auto which = TalkDef::parseBackground(name);
        if (which.kind == TalkDef::Background::Kind::Stage)
            files.insert("stage/stage" + std::to_string(which.number) + ".png");
        else if (which.kind == TalkDef::Background::Kind::Picture)
            files.insert("field/bg" + std::to_string(which.number) + ".png");
    };
    for (const auto& talk : sampleTalks(*root)) {
        for (int32_t id : {talk->speakerLeftId, talk->speakerRightId, talk->subSpeakerLeftId, talk->subSpeakerRightId})
            cutin(id);
        background(talk->defaultBackground);
        for (const auto& line : *talk->sentences) {
            events.insert(line->event);
            // Voice 0 is a real voice; only a negative id means silence.
            if (line->voiceId >= 0)
                files.insert("voice/" + std::to_string(line->voiceId) + ".mp3");
            // What param and paramStr hold depends on the event: a robo, a picture's number, a
            // background's name or a piece of music. An event that brings in a new file needs a
            // case here, or its file goes unchecked.
            switch (line->event) {
            case TalkDef::EVENT_CHANGE:
                cutin(line->param);
                break;
            case TalkDef::EVENT_CENTER_INCOMING:
                files.insert("image/image" + std::to_string(line->param) + ".png");
                break;
            case TalkDef::EVENT_BACKGROUND:
                background(line->paramStr);
                break;
            case TalkDef::EVENT_EMOTION:
                files.insert("emo/" + std::to_string(line->param) + ".png");
                break;
            case TalkDef::EVENT_PLAY_MUSIC:
                // An empty name asks for no file.
                if (!line->paramStr.empty())
                    files.insert("music/" + line->paramStr + ".mp3");
                break;
            default:
                break;
            }
        }
    }
    std::set<int> all;
    // The event codes run from 0 to 27, so a new event has to raise this bound and appear in the
    // opening story.
    for (int code = 0; code < 28; ++code)
        all.insert(code);
    for (int code : all)
        EXPECT_TRUE(events.count(code)) << "no sample talk uses event " << code;
    for (const auto& file : files)
        EXPECT_TRUE(packaged(file)) << "rsrc/" << file;

    // Stricter than the check over all talks: equality also fails on a code outside 0 to 27, which
    // the loop above would let pass.
    std::set<int> openingEvents;
    for (const auto& line : *(*opening)->sentences)
        openingEvents.insert(line->event);
    EXPECT_EQ(openingEvents, all) << "the opening story shows every event";
}
