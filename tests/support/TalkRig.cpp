/*
 * Prepares talk scenes whose pictures, skeletons and sounds come from files written into temporary
 * folders. TalkFiles points the process-wide stores there and installs the resource manager with
 * fake partners, then writes the dummies and the talk's UI pictures. TalkRig builds definitions on
 * top, with -1 for speakers and voices that are not given. Tests advance the scene through
 * frameUntil(), which moves HTTP and game frames together, and read the sounds back by name.
 */
#include "support/TalkRig.h"

#include "support/FakeConnection.h"
#include "support/RsrcRig.h"

#include "tav/ApplicationSettings.h"
#include "tav/common/ArmatureSource.h"
#include "tav/common/RsrcManager.h"
#include "tav/common/SoundEffectDesc.h"
#include "tav/data/DataStorage.h"
#include "tav/data/GameSetting.h"
#include "tav/data/compati/GameDef.h"
#include "tav/net/HttpConnector.h"
#include "tav/ports/RsrcArmatureSource.h"

#include "platform/bitmap/PngCodec.h"
#include "platform/http/Http.h"
#include "platform/skeleton/PlaceholderArmature.h"
#include "platform/store/FileBytes.h"
#include "platform/store/PackagedFiles.h"
#include "platform/store/Stores.h"

namespace strelltest {

TalkFiles::TalkFiles()
{
    plat::Stores::resetForTests(dataDir.path(), cacheDir.path());
    plat::PackagedFiles::setRootForTests(packagedDir.path());
    tav::RsrcManager::install({std::make_shared<FakeRsrcGameData>(), std::make_shared<FakeRsrcShell>(),
                               std::make_shared<FakeCardArt>()});
    tav::ArmatureSource::install(std::make_shared<tav::RsrcArmatureSource>());
    // Nothing listens there: a file the test did not package ends as the packaged dummy.
    tav::ApplicationSettings::setResourceUrlBase("http://127.0.0.1:9/pelm/static/");
    tav::DataStorage::setLastConnectedServletHost("127.0.0.1:9");
    tav::HttpConnector::install({std::make_shared<FakeShell>(), std::make_shared<FakeDialog>(),
                                 std::make_shared<FakeGameData>(), nullptr});

    picture("rsrc/test/dummy.png", 64, 64, 0xFFFF00FF);
    // A skeleton goes by a .png name too, but its bytes come from PlaceholderArmature::write(),
    // not from picture().
    skeleton("rsrc/test/_10.png");
    sound("rsrc/test/dummy.mp3");
    picture("rsrc/ui/mat_talk.png", TalkRig::PLATE_WIDTH, TalkRig::PLATE_HEIGHT, 0xFF3060C0);
    picture("rsrc/ui/talkarrow.png", 64, 32, 0xFFFFFF00);
    picture("rsrc/ui/slidecurtain.png", 432, 512, 0xFF202020);
    picture("rsrc/ui/shutter_up.png", TalkRig::SHUTTER_WIDTH, TalkRig::SHUTTER_HEIGHT, 0xFF404040);
    picture("rsrc/ui/shutter_down.png", TalkRig::SHUTTER_WIDTH, TalkRig::SHUTTER_HEIGHT, 0xFF404040);
    picture("rsrc/ui/locale/btn_skip.png", 120, 50, 0xFF00A0FF);
}

void TalkFiles::picture(const std::string& path, int width, int height, uint32_t argb)
{
    plat::FileBytes::write(packagedDir.path() / path, plat::PngCodec::encode(plat::Bitmap(width, height, argb)));
}

void TalkFiles::skeleton(const std::string& path)
{
    plat::PlaceholderArmature::Spec spec;
    spec.labels = plat::PlaceholderArmature::dummyLabels();
    plat::FileBytes::write(packagedDir.path() / path, plat::PlaceholderArmature::write(spec));
}

void TalkFiles::sound(const std::string& path)
{
    // The file is present and not empty, but its 64 zero bytes hold no real audio.
    plat::FileBytes::write(packagedDir.path() / path, std::vector<uint8_t>(64, 0));
}

TalkRig::TalkRig()
{
    // The files member is already built when this body runs, so the fakes and the packaged
    // pictures are in place before the screen starts.
    settings();
    startScreen();
}

TalkRig::~TalkRig() = default;

tav::RoboDef& TalkRig::robo(int32_t id, int width, int height)
{
    tav::RoboDef& def = addRobo(id);
    def.rsrc = -1;
    def.cutinScale = 1;
    // The colour follows from the id, so cut-ins can be told apart: id 1 gives 0xFF010305 and id 2
    // gives 0xFF02060A. The OR keeps the picture opaque even when a large id carries into the top
    // byte.
    picture("rsrc/robo/cutin" + std::to_string(id) + ".png", width, height, 0xFF000000 | uint32_t(id * 0x010305));
    return def;
}

tav::TalkDef& TalkRig::talk(int32_t id)
{
    return *settings().talkTable.set(id, makeTalk());
}

std::shared_ptr<tav::TalkDef> TalkRig::makeTalk(int32_t left, int32_t right)
{
    auto def = std::make_shared<tav::TalkDef>();
    def->speakerLeftId = left;
    def->speakerRightId = right;
    def->subSpeakerLeftId = -1;
    def->subSpeakerRightId = -1;
    def->defaultShutter = -1;
    def->sentences.emplace();
    return def;
}

std::shared_ptr<tav::TalkSentenceDef> TalkRig::line(int32_t speaker, const std::string& words, int32_t event,
                                                    int32_t param, const std::string& paramStr, int32_t voiceId)
{
    auto s = std::make_shared<tav::TalkSentenceDef>();
    // Speaker and event are narrowed to eight bits, so they must lie within -128 to 127; 200 would
    // arrive as -56.
    s->speaker = int8_t(speaker);
    s->words = words;
    s->event = int8_t(event);
    s->param = param;
    s->paramStr = paramStr;
    s->voiceId = voiceId;
    return s;
}

// The condition is tested before each frame, so one that already holds costs no frame. The bound
// is inclusive: 20000 ms allows 1251 frames (0, 16, up to 20000), and 0 still allows one. The last
// test after the loop catches a condition that the final frame made true.
bool TalkRig::frameUntil(const std::function<bool()>& condition, uint32_t gameMillis)
{
    for (uint32_t passed = 0; passed <= gameMillis; passed += 16) {
        if (condition())
            return true;
        // Pumping first lets replies that have come in take effect before the frame that follows.
        plat::Http::client().pump();
        frame();
    }
    return condition();
}

// Keeps the order and the repeats of the plays. A path that matches no catalogue entry is left
// out, and when several names share a clip the first entry gives the name.
std::vector<std::string> TalkRig::effectsPlayed() const
{
    std::vector<std::string> names;
    for (const auto& [path, volume] : plays()) {
        for (const auto& [name, clip] : tav::SoundEffectDesc::entries())
            if (path == tav::SoundEffectDesc::clipPath(clip)) {
                names.push_back(name);
                break;
            }
    }
    return names;
}

} // namespace strelltest
