// The engine on a manual clock for UI-kit tests, with the UI ports faked: texts from a table in
// a chosen language, picture loads answered with solid pictures (at once, or held until the test
// lets them through), voices and music by URL, and a recording sound device; settings and a player
// from the model builder on first use.
#pragma once

#include "support/ModelBuilder.h"
#include "support/RenderStage.h"
#include "support/ZoRig.h"

#include "tav/ui/UiPorts.h"

#include "platform/app/scripted/ScriptedTextInput.h"
#include "platform/audio/null/NullAudio.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace strelltest {

class FakeUiTexts : public tav::UiTexts {
public:
    std::string getUIText(const std::string& key) const override;
    std::string getTextPlain(const std::string& phrase) const override;
    std::string language() const override { return lang; }
    // The languages the settings service answers true for.
    bool needsSystemFont() const override;
    std::optional<std::vector<int32_t>> getUIVoice(const std::string& key) const override;

    std::string lang = "ja";
    std::map<std::string, std::string> texts;
    std::map<std::string, std::vector<int32_t>> voices;
};

class FakeUiAssets : public tav::UiAssets {
public:
    void loadUI(const std::string& name, PictureCallback cb) override { picture("ui/" + name, std::move(cb)); }
    void loadLocaleUI(const std::string& name, PictureCallback cb) override
    {
        picture("locale/" + name, std::move(cb));
    }
    void loadDialogPicture(const std::string& path, PictureCallback cb) override
    {
        picture("dialog/" + path, std::move(cb));
    }
    void loadCard(int32_t roboId, PictureCallback cb) override { picture("card/" + std::to_string(roboId), std::move(cb)); }
    void loadRoboIcon(int32_t roboId, PictureCallback cb) override
    {
        picture("robo/rob" + std::to_string(roboId), std::move(cb));
    }
    void loadCutin(int32_t rsrc, PictureCallback cb) override { picture("cutin/" + std::to_string(rsrc), std::move(cb)); }
    void loadBattleItem(int32_t itemId, PictureCallback cb) override
    {
        picture("battleitem/battleitem" + std::to_string(itemId), std::move(cb));
    }
    void loadSmallBattleItem(int32_t itemId, PictureCallback cb) override
    {
        picture("battleitem/s_battleitem" + std::to_string(itemId), std::move(cb));
    }
    void loadResultBattleItem(int32_t itemId, PictureCallback cb) override
    {
        picture("battleitem/" + std::to_string(itemId), std::move(cb));
    }
    void loadBoost(int32_t boostId, PictureCallback cb) override
    {
        picture("boost/boost" + std::to_string(boostId), std::move(cb));
    }
    void loadBoostBig(int32_t boostId, PictureCallback cb) override
    {
        picture("boostbig/" + std::to_string(boostId), std::move(cb));
    }
    void loadChallengeCube(int32_t cubeId, PictureCallback cb) override
    {
        picture("cube/cube" + std::to_string(cubeId), std::move(cb));
    }
    void loadChallengeCubeBig(int32_t cubeId, PictureCallback cb) override
    {
        picture("cubebig/" + std::to_string(cubeId), std::move(cb));
    }
    void loadUpgrade(int32_t upgradeId, PictureCallback cb) override
    {
        picture("upgrade/upgrade" + std::to_string(upgradeId), std::move(cb));
    }
    void loadBg(int32_t fieldId, PictureCallback cb) override { picture("bg/bg" + std::to_string(fieldId), std::move(cb)); }
    void loadLocaleImage(const std::string& name, PictureCallback cb) override
    {
        picture("image/" + name, std::move(cb));
    }
    void loadVoice(int32_t voiceId, UrlCallback cb) override;
    void loadBattoleVoice(int32_t voiceId, UrlCallback cb) override;
    void loadMP3(const std::string& path, UrlCallback cb) override;
    void loadFont(const std::string& path, FontCallback cb) override;
    std::optional<plat::Bitmap> readBuiltIn(const std::string& name) override;

    // Runs the held picture loads, oldest first.
    void release();
    // Sizes of the kit's frame pictures that the rig gives every test.
    static const std::map<std::string, std::pair<int, int>>& kitSizes();

    // The requests so far that start with one of the prefixes, in order.
    std::vector<std::string> requestsOf(const std::vector<std::string>& prefixes) const;

    // While set, picture loads wait for release(): all of them, or with holdOnly those whose
    // request starts with one of its prefixes.
    bool hold = false;
    std::vector<std::string> holdOnly;
    // Voices answered without a file (an edition that plays none).
    bool voicesOff = false;
    // Sizes of pictures by request ("ui/dotline", "locale/txt_ok2", "builtin/mat_unit"); others are 40 x 20.
    std::map<std::string, std::pair<int, int>> sizes;
    // Colours of pictures by request; others are opaque white.
    std::map<std::string, uint32_t> colors;
    // Where set, pictures the build generated under this packaged folder stand in for the plain
    // boxes, so that a frame looks as the program draws it.
    std::optional<std::string> packagedRoot;
    std::vector<std::string> requests;
    std::vector<std::string> fontRequests;
    std::vector<FontCallback> fontCallbacks;

private:
    void picture(const std::string& request, PictureCallback cb);
    plat::Bitmap make(const std::string& request) const;
    std::deque<std::function<void()>> held_;
};

struct UiRig : ZoRig {
    UiRig();
    ~UiRig();

    // Starts the engine on a plain screen state.
    void startScreen();
    void frame(uint32_t ms = 16) { frameAfter(ms); }
    void frames(int n, uint32_t ms = 16);
    // Runs frames until ms have passed on the timer.
    void runFor(uint32_t ms, uint32_t step = 16);
    // A press and a release in the middle of the entity, each followed by a frame, as a finger
    // does it; a button's action comes after its delay.
    void tap(const zokr::ZoEntity& target);
    // A press held for two frames before its release: a swipe list takes a press in the first
    // frame and hands it to the entry under it in the second.
    void hold(const zokr::ZoEntity& target);

    // The pointer as a finger moves it, in canvas pixels; the next frame takes each.
    static void pointerDown(double x, double y);
    static void pointerMove(double x, double y);
    static void pointerUp(double x, double y);

    // The settings (and, once asked for, the player), made and installed on first use.
    ModelBuilder& model();
    tav::GameDef& settings() { return model().settings(); }
    tav::RoboDef& addRobo(int32_t id, int32_t rarity = 0) { return model().addRobo(id, rarity); }
    // The model's logged-in player, logged in on first use.
    tav::UserData& player();

    // Sets the engine's locale as the country chooser does.
    static void setLocale(const std::string& locale);
    // The play calls of the sound device since the last clear: clip path and volume.
    std::vector<std::pair<std::string, double>> plays() const;

    std::shared_ptr<FakeUiTexts> texts = std::make_shared<FakeUiTexts>();
    std::shared_ptr<FakeUiAssets> assets = std::make_shared<FakeUiAssets>();
    std::shared_ptr<plat::NullAudio> audio = std::make_shared<plat::NullAudio>();
    // The keyboard that types into the text-input fields the screens make.
    std::shared_ptr<plat::ScriptedTextInput> keyboard = std::make_shared<plat::ScriptedTextInput>();
    std::shared_ptr<std::vector<std::string>> trace = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<ProbeState> screen;

private:
    std::unique_ptr<ModelBuilder> model_;
};

// The UI ports faked as in UiRig on the render stage, started at once, for pixel read-back of what
// is about layering and colour.
struct UiRenderRig : RenderStage {
    UiRenderRig();
    ~UiRenderRig();

    ZoRig rig;
    std::shared_ptr<FakeUiTexts> texts = std::make_shared<FakeUiTexts>();
    std::shared_ptr<FakeUiAssets> assets = std::make_shared<FakeUiAssets>();
};

} // namespace strelltest
