// The talk player on the UI rig with the real resource manager: packaged files in a temporary
// folder, written by the test with known sizes (the talk's UI pictures are there from the start),
// skeletons through the resource manager, robos and talks in the rig's settings.
#pragma once

#include "platform/app/CanvasSize.h"
#include "support/TempDir.h"
#include "support/UiRig.h"

#include "tav/data/compati/RoboDef.h"
#include "tav/data/compati/TalkDef.h"
#include "tav/data/compati/TalkSentenceDef.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace strelltest {

// The packaged files of a talk in temporary folders and the resource manager reading them; the
// talk's own UI pictures are there from the start. A file the test did not write ends as the
// packaged dummy.
struct TalkFiles {
    TalkFiles();

    void picture(const std::string& path, int width, int height, uint32_t argb = 0xFF808080);
    void skeleton(const std::string& path);
    void sound(const std::string& path);

    TempDir packagedDir;
    TempDir dataDir;
    TempDir cacheDir;
};

struct TalkRig : UiRig {
    // Sizes of the talk's own pictures in the packaged folder.
    static constexpr int CUTIN_WIDTH = 480, CUTIN_HEIGHT = 200;
    static constexpr int SHUTTER_WIDTH = plat::CanvasSize::width, SHUTTER_HEIGHT = 320;
    static constexpr int PLATE_WIDTH = 400, PLATE_HEIGHT = 60;

    TalkRig();
    ~TalkRig();

    // A packaged picture, skeleton or sound file.
    void picture(const std::string& path, int width, int height, uint32_t argb = 0xFF808080)
    {
        files.picture(path, width, height, argb);
    }
    void skeleton(const std::string& path) { files.skeleton(path); }
    void sound(const std::string& path) { files.sound(path); }
    // A robo with a cut-in picture of the rig's size (or the one given).
    tav::RoboDef& robo(int32_t id, int width = CUTIN_WIDTH, int height = CUTIN_HEIGHT);
    // A talk in the settings' talk table.
    tav::TalkDef& talk(int32_t id);
    static std::shared_ptr<tav::TalkDef> makeTalk(int32_t left = -1, int32_t right = -1);
    static std::shared_ptr<tav::TalkSentenceDef> line(int32_t speaker, const std::string& words, int32_t event = -1,
                                                      int32_t param = 0, const std::string& paramStr = "",
                                                      int32_t voiceId = -1);

    // Frames of 16 ms until the condition holds or the game time bound passes; whether it held.
    bool frameUntil(const std::function<bool()>& condition, uint32_t gameMillis = 20000);
    // The paths of the sound effects played since the last clear, by catalogue name.
    std::vector<std::string> effectsPlayed() const;

    TalkFiles files;
};

} // namespace strelltest
