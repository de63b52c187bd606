/*
 * Answers the UI's text, picture, voice and font requests from tables and plain bitmaps, and
 * drives the engine by posting pointer events and running frames. Building either rig puts its
 * fakes into the static UiPorts, so later requests land in objects the test can fill and inspect.
 * Picture loads with a callback share one path that logs the request, then answers at once or
 * queues it until release(). UiRig leaves the start to startScreen(), while UiRenderRig starts its
 * stage while it is being built.
 */
#include "support/UiRig.h"

#include "tav/common/SoundEffectDesc.h"
#include "tav/data/DataStorage.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/LoadingIcon.h"

#include "zokr/ZoEntity.h"
#include "zokr/ZoSprite.h"
#include "zokr/ZoHooks.h"
#include "platform/app/AppEvent.h"

#include "platform/app/TextInput.h"
#include "platform/audio/SoundManager.h"
#include "platform/bitmap/FontLibrary.h"
#include "platform/bitmap/PngCodec.h"

#include <cstring>
#include <filesystem>
#include <algorithm>
#include <iterator>

namespace strelltest {

std::string FakeUiTexts::getUIText(const std::string& key) const
{
    auto it = texts.find(key);
    // A missing key comes back marked, so "ok" without an entry reads "?ok" and stands out in a
    // comparison.
    return it == texts.end() ? "?" + key : it->second;
}

std::string FakeUiTexts::getTextPlain(const std::string& phrase) const
{
    auto it = texts.find(phrase);
    // Unlike a missing UI key, an unknown phrase comes back unchanged, so a test needs entries
    // only where the wording matters.
    return it == texts.end() ? phrase : it->second;
}

bool FakeUiTexts::needsSystemFont() const
{
    static const std::vector<std::string> system{"ja", "en", "ko", "zh-TW", "zh-CN", "th", "xu", "xv"};
    // The whole code has to match: "zh-TW" is found, a bare "zh" is not.
    return std::find(system.begin(), system.end(), lang) != system.end();
}

std::optional<std::vector<int32_t>> FakeUiTexts::getUIVoice(const std::string& key) const
{
    auto it = voices.find(key);
    // No entry gives nullopt, while an entry with an empty list gives that empty list, so the two
    // stay distinct.
    if (it == voices.end())
        return std::nullopt;
    return it->second;
}

void FakeUiAssets::loadVoice(int32_t voiceId, UrlCallback cb)
{
    // Logged before the answer is chosen, so a voice still counts as requested while voicesOff is
    // set.
    requests.push_back("voice/" + std::to_string(voiceId));
    if (voicesOff)
        cb(std::nullopt);
    else
        cb("rsrc/voice/" + std::to_string(voiceId) + ".mp3");
}

void FakeUiAssets::loadBattoleVoice(int32_t voiceId, UrlCallback cb)
{
    // Voice 7 gets the same URL here as from loadVoice(); only the logged prefix tells the two
    // apart, and voicesOff plays no part.
    requests.push_back("battlevoice/" + std::to_string(voiceId));
    cb("rsrc/voice/" + std::to_string(voiceId) + ".mp3");
}

void FakeUiAssets::loadMP3(const std::string& path, UrlCallback cb)
{
    requests.push_back("mp3/" + path);
    cb(path);
}

void FakeUiAssets::loadFont(const std::string& path, FontCallback cb)
{
    // A font load is not answered here. Its callback waits at the same index as its path, for the
    // test to call.
    fontRequests.push_back(path);
    fontCallbacks.push_back(std::move(cb));
}

std::optional<plat::Bitmap> FakeUiAssets::readBuiltIn(const std::string& name)
{
    // The bitmap is returned directly, so hold does not delay it.
    requests.push_back("builtin/" + name);
    return make("builtin/" + name);
}

namespace {

bool startsWithOneOf(const std::string& request, const std::vector<std::string>& prefixes)
{
    // With position 0, rfind can match only at the start of the request. An empty prefix list
    // matches nothing.
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [&](const std::string& prefix) { return request.rfind(prefix, 0) == 0; });
}

} // namespace

std::vector<std::string> FakeUiAssets::requestsOf(const std::vector<std::string>& prefixes) const
{
    std::vector<std::string> out;
    std::copy_if(requests.begin(), requests.end(), std::back_inserter(out),
                 [&](const std::string& request) { return startsWithOneOf(request, prefixes); });
    return out;
}

void FakeUiAssets::picture(const std::string& request, PictureCallback cb)
{
    requests.push_back(request);
    // The bitmap is made when the closure runs, so a size or colour set while the load is held
    // still takes effect.
    auto run = [this, request, cb = std::move(cb)] { cb(std::make_shared<plat::Bitmap>(make(request))); };
    // The empty list is checked first because it stands for every picture, yet matches none as a
    // prefix list. With holdOnly {"card/"}, "card/12" waits and "ui/dotline" is answered at once.
    if (hold && (holdOnly.empty() || startsWithOneOf(request, holdOnly)))
        held_.push_back(std::move(run));
    else
        run();
}

plat::Bitmap FakeUiAssets::make(const std::string& request) const
{
    if (packagedRoot) {
        static const std::pair<const char*, const char*> folders[] = {
            {"ui/", "rsrc/ui/"}, {"locale/", "rsrc/ui/locale/"}, {"builtin/", "rsrc/embedded/image/"},
            {"boost/", "rsrc/boost/"}, {"upgrade/", "rsrc/upgrade/"}, {"bg/", "rsrc/field/"}, {"image/", "rsrc/image/"}};
        for (const auto& [prefix, folder] : folders)
            if (request.rfind(prefix, 0) == 0) {
                // The request's prefix is swapped for its folder: "boost/boost3" becomes
                // "rsrc/boost/boost3.png" under the root. If no such file exists, the solid
                // picture below is used.
                const std::string path = *packagedRoot + "/" + folder + request.substr(std::strlen(prefix)) + ".png";
                if (std::filesystem::exists(path))
                    return plat::PngCodec::readFile(path);
            }
    }
    auto size = sizes.count(request) ? sizes.at(request) : std::pair<int, int>{40, 20};
    const uint32_t color = colors.count(request) ? colors.at(request) : 0xFFFFFFFF;
    return plat::Bitmap(size.first, size.second, color);
}

const std::map<std::string, std::pair<int, int>>& FakeUiAssets::kitSizes()
{
    // The balloon and window frames have wide fixed borders; a picture must be larger than its grid.
    static const std::map<std::string, std::pair<int, int>> sizes{
        {"builtin/mat_balloon1", {61, 25}}, {"builtin/mat_balloon2", {61, 49}}, {"builtin/mat_balloon3", {28, 25}},
        {"builtin/mat_balloon4", {28, 49}}, {"builtin/mat_balloon5", {52, 22}}, {"builtin/mat_balloon6", {52, 44}},
        {"builtin/mat_balloon7", {22, 22}}, {"builtin/mat_balloon8", {22, 44}}, {"builtin/scrollbar_h", {24, 20}},
        {"builtin/scrollbar_v", {20, 24}},  {"builtin/scrollbar", {12, 12}}, {"builtin/mat_thinband_green", {96, 44}}};
    return sizes;
}

void FakeUiAssets::release()
{
    while (!held_.empty()) {
        // Taken off the queue before it runs, because its callback may ask for further pictures.
        // While hold is set those join the end and are run by this same loop.
        auto run = std::move(held_.front());
        held_.pop_front();
        run();
    }
}

UiRig::UiRig()
{
    plat::SoundManager::install(audio);
    plat::TextInput::install(keyboard);
    tav::UiPorts::texts = texts;
    tav::UiPorts::assets = assets;
    // Copied into this rig's own map, so a test can change a size without touching the shared
    // table.
    assets->sizes.insert(FakeUiAssets::kitSizes().begin(), FakeUiAssets::kitSizes().end());
}

UiRig::~UiRig() = default;

void UiRig::startScreen()
{
    screen = std::make_shared<ProbeState>("screen", trace);
    start(screen);
    frame();
}

void UiRig::frames(int n, uint32_t ms)
{
    for (int i = 0; i < n; ++i)
        frame(ms);
}

void UiRig::runFor(uint32_t ms, uint32_t step)
{
    // The last frame is cut to fit: 100 ms in steps of 16 runs six frames of 16 and one of 4. The
    // step must be above zero, or the loop makes no progress.
    for (uint32_t passed = 0; passed < ms; passed += step)
        frame(std::min(step, ms - passed));
}

void UiRig::tap(const zokr::ZoEntity& target)
{
    // The middle is worked out once, so the release lands where the press did even if the entity
    // moves in the frame between.
    const float x = float(target.globalX() + target.width / 2);
    const float y = float(target.globalY() + target.height / 2);
    zokr::Zo::handleEvent(plat::AppEvent::pointer(plat::AppEventType::PointerDown, x, y));
    frame();
    zokr::Zo::handleEvent(plat::AppEvent::pointer(plat::AppEventType::PointerUp, x, y));
    frame();
}

void UiRig::hold(const zokr::ZoEntity& target)
{
    const float x = float(target.globalX() + target.width / 2);
    const float y = float(target.globalY() + target.height / 2);
    zokr::Zo::handleEvent(plat::AppEvent::pointer(plat::AppEventType::PointerDown, x, y));
    frame();
    frame();
    zokr::Zo::handleEvent(plat::AppEvent::pointer(plat::AppEventType::PointerUp, x, y));
    frame();
}

ModelBuilder& UiRig::model()
{
    if (!model_)
        model_ = std::make_unique<ModelBuilder>();
    return *model_;
}

tav::UserData& UiRig::player()
{
    // A test may already have logged in through model(); that login is then kept.
    if (!model().loggedIn())
        model().login();
    return model().player();
}

void UiRig::pointerDown(double x, double y)
{
    zokr::Zo::handleEvent(plat::AppEvent::pointer(plat::AppEventType::PointerDown, float(x), float(y)));
}

void UiRig::pointerMove(double x, double y)
{
    zokr::Zo::handleEvent(plat::AppEvent::pointer(plat::AppEventType::PointerMove, float(x), float(y)));
}

void UiRig::pointerUp(double x, double y)
{
    zokr::Zo::handleEvent(plat::AppEvent::pointer(plat::AppEventType::PointerUp, float(x), float(y)));
}

void UiRig::setLocale(const std::string& locale)
{
    struct CountryChoice : zokr::ZoRuleHook {
        bool hasRuleFlag(int flag) const override { return flag == zokr::Zo::RULEFLAG_SELECT_COUNTRY; }
        std::string getRuleLocale() const override { return ""; }
    };
    // The hook answers true for the country-selection flag alone. It replaces the rules installed
    // before and stays in place after this call.
    zokr::ZoHooks::rules = std::make_shared<CountryChoice>();
    zokr::Zo::setLocale(locale);
}

std::vector<std::pair<std::string, double>> UiRig::plays() const
{
    std::vector<std::pair<std::string, double>> out;
    for (const auto& call : audio->callsOf("play"))
        out.emplace_back(audio->clipPath(call.clip), call.volume);
    return out;
}

UiRenderRig::UiRenderRig()
{
    // The fakes go in before start(), so whatever the stage requests while starting already
    // reaches them.
    tav::UiPorts::texts = texts;
    tav::UiPorts::assets = assets;
    assets->sizes.insert(FakeUiAssets::kitSizes().begin(), FakeUiAssets::kitSizes().end());
    tav::CommonUIDesc::resetForTests();
    start();
}

UiRenderRig::~UiRenderRig()
{
    // The ports and the common descriptions are static and outlive the rig, so they are reset here
    // to keep its fakes from reaching the next test.
    tav::UiPorts::resetForTests();
    tav::CommonUIDesc::resetForTests();
}

} // namespace strelltest
