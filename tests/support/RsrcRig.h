// The resource manager on the engine rig: packaged files and the disk cache in temporary folders,
// fake game data, shell and card art installed, and helpers to place files and run frames.
#pragma once

#include "support/TempDir.h"
#include "support/ZoRig.h"

#include "tav/common/RsrcCardArt.h"
#include "tav/ports/GameRsrcData.h"
#include "tav/common/RsrcShell.h"

#include "platform/bitmap/Bitmap.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace strelltest {

// The definitions and the acquired robos from the test; the addresses and the voice choice as the
// game answers them.
class FakeRsrcGameData : public tav::GameRsrcData {
public:
    std::optional<tav::RsrcRoboFacts> getRoboDef(int32_t roboId) const override;
    std::optional<int> getWeaponRangeType(int32_t weaponId) const override;
    bool isAcquiredRobo(int32_t roboId) const override { return acquired.count(roboId) > 0; }
    std::string getUIText(const std::string& key) const override { return "text:" + key; }

    std::map<int32_t, tav::RsrcRoboFacts> robos;
    std::map<int32_t, int> weaponRanges;
    std::set<int32_t> acquired;
};

class FakeRsrcShell : public tav::RsrcShell {
public:
    void showErrorDialog(const std::string& text, std::function<void()> closed) override;
    void switchToTitle() override { ++titleSwitches; }

    // Presses the button of the last dialog shown.
    void pressDialogButton();

    std::vector<std::string> dialogs;
    std::function<void()> lastClosed;
    int titleSwitches = 0;
};

// Every piece a plain block of its own colour, so a probe tells them apart.
class FakeCardArt : public tav::RsrcCardArt {
public:
    static constexpr uint32_t FRAME = 0xFF203040, EXP_FRAME = 0xFF402020, ENERGY = 0xFF00C000,
                              RARITY = 0xFFC0C000, LARGE = 0xFFC000C0;
    static constexpr int FRAME_WIDTH = 108, FRAME_HEIGHT = 124;

    FakeCardArt();
    const plat::Bitmap& energyIcon() const override { return energy_; }
    const plat::Bitmap& cardExpFrame() const override { return expFrame_; }
    const plat::Bitmap& cardFrame(int rangeType) const override { return frames_.at(rangeType); }
    const plat::Bitmap& raritySprite(int rarity) const override { return rarity_; }
    const plat::Bitmap& largeRoboMark() const override { return large_; }
    plat::GlowFilter glowBlackThick() const override { return {0x000000, 0.95, 4, 4, 10}; }

    // The frame colour of a range type.
    static uint32_t frameColor(int rangeType) { return FRAME + uint32_t(rangeType) * 0x10; }

private:
    std::vector<plat::Bitmap> frames_;
    plat::Bitmap expFrame_, energy_, rarity_, large_;
};

class RsrcRig {
public:
    RsrcRig();
    ~RsrcRig();

    // A file in the packaged folder or in the disk cache ("tav/" + path).
    void packaged(const std::string& path, const std::vector<uint8_t>& bytes);
    void cached(const std::string& path, const std::vector<uint8_t>& bytes);
    std::filesystem::path cacheFile(const std::string& path) const;
    // The engine's locale, as a settings file that lets the player choose would leave it.
    void setLocale(const std::string& locale);
    // The game server the connection talks to ("host:port"), whose static path serves settings.
    void setServletHost(const std::string& host);
    // One frame of 16 ms (the sequenced completions run in it), the HTTP client pumped first.
    void frame();
    // Frames until done() holds or `limit` frames have run; whether it held.
    bool frameUntil(const std::function<bool()>& done, int limit = 400);

    static std::vector<uint8_t> png(int width, int height, uint32_t argb);

    ZoRig engine;
    TempDir packagedDir;
    TempDir dataDir;
    TempDir cacheDir;
    std::shared_ptr<FakeRsrcGameData> game = std::make_shared<FakeRsrcGameData>();
    std::shared_ptr<FakeRsrcShell> shell = std::make_shared<FakeRsrcShell>();
    std::shared_ptr<FakeCardArt> cardArt = std::make_shared<FakeCardArt>();
    // Pump the process-wide HTTP client in every frame.
    bool pumpHttp = false;
};

} // namespace strelltest
