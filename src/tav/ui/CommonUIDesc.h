// The resources every screen shares: the UI click sounds, the named glow filters and colour
// matrices, the body font of the current language and platform, shared text fields, built-in
// pictures of cards and cells, the duplicate-card letter colours, number formatting, voices and
// menu music, and the entry and exit animations of dialogs and panels. Static; init() builds what
// depends on the language and runs again after every change of locale.
#pragma once

#include "tav/ui/UiPorts.h"

#include "zokr/render/ZoEmbeddedImage.h"

#include "platform/audio/Sound.h"
#include "platform/bitmap/Bitmap.h"
#include "platform/bitmap/ColorMatrixFilter.h"
#include "platform/bitmap/GlowFilter.h"
#include "platform/bitmap/TextField.h"
#include "platform/process/ProcessReset.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zokr {
class ZoEntity;
class ZoSprite;
class ZoFont;
}

namespace tav {

class CommonUIDesc {
public:
    using Picture = std::shared_ptr<const zokr::ZoEmbeddedImage>;
    using SoundCallback = std::function<void(const std::shared_ptr<plat::Sound>&)>;

    static constexpr const char* HEADLINE_FONT = "headline";
    static constexpr const char* TITLE_FONT = "title";
    static constexpr const char* NUMBER_FONT = "number";
    static constexpr const char* MENU_MUSIC = "rsrc/music/menu_a0.mp3";
    static constexpr const char* KOREAN_FONT_MODULE = "rsrc/font_ko/EmbedFont";

    // The clips of the four click sounds in the packaged sound folder; the push sound is the clip
    // of the catalogue's "open" and "lock" effects.
    static constexpr const char* BUTTON_CLIP = "_96__mp3";
    static constexpr const char* OK_CLIP = "ui_ok_mp3";
    static constexpr const char* CANCEL_CLIP = "ui_cancel_mp3";
    static constexpr const char* PUSH_CLIP = "ui2_mp3";

    static constexpr std::array<uint32_t, 8> SAME_CARD_INDEX_COLORS{
        0xFFFFFF40, 0xFF40FFFF, 0xFF40FF40, 0xFFFF4080, 0xFFFF9F40, 0xFF884CFF, 0xFF4C88FF, 0xFFE6ECF2};

    // ---- made by init() ----

    static inline bool initialized = false;
    static inline bool skipMenuMusic = false;

    static inline std::string gothicFontName;
    static inline std::string headlineFontName;
    static inline std::string titleFontName;
    static inline std::string numberFontName;

    static inline std::shared_ptr<plat::Sound> buttonSound;
    static inline std::shared_ptr<plat::Sound> okSound;
    static inline std::shared_ptr<plat::Sound> cancelSound;
    static inline std::shared_ptr<plat::Sound> pushSound;

    // Glow filters: colour (low 24 bits), alpha, blur x, blur y, strength, quality, inner, knockout.
    // They are the same in every language, so they hold from the start.
    static inline const plat::GlowFilter GLOW_BLACK{0x000000, 0.8, 3.5, 3.5, 4, 1, false, false};
    static inline const plat::GlowFilter GLOW_BLACK2{0x000000, 0.5, 4, 4, 10, 1, false, false};
    static inline const plat::GlowFilter GLOW_BLACK_THICK{0x000000, 0.95, 4, 4, 10, 1, false, false};
    static inline const plat::GlowFilter GLOW_BLACK_VERYTHICK{0x000000, 1, 6.5, 6.5, 10, 1, false, false};
    static inline const plat::GlowFilter GLOW_ALPHA_BLACK{0x000000, 0.5, 4, 4, 10, 1, false, false};
    static inline const plat::GlowFilter GLOW_ALPHA_BLACK2{0x000000, 0.25, 4, 4, 10, 1, false, false};
    static inline const plat::GlowFilter GLOW_GRAY{0x555555, 0.8, 3.5, 3.5, 4, 1, false, false};
    static inline const plat::GlowFilter GLOW_AQUA_INNER{0x00FFFF, 0.75, 10, 10, 3, 1, true, false};
    static inline const plat::GlowFilter GLOW_RED_VERYTHICK{0x880000, 1, 15, 15, 5, 1, false, false};
    static inline const plat::GlowFilter GLOW_GREEN{0x204040, 0.8, 3.5, 3.5, 4, 1, false, false};

    static inline std::shared_ptr<plat::TextField> roboCardSpriteCostLabel;
    static inline std::shared_ptr<plat::TextField> roboCardSpriteCombineMarkLabel;
    static inline std::shared_ptr<plat::TextField> sameCardIndexLabel;

    static inline std::shared_ptr<plat::Bitmap> cardWaitGaugeMat;

    // Glyph atlases of the battle's counters; built by init() once the GPU context exists.
    static inline std::shared_ptr<zokr::ZoFont> numberFontSmallZo;
    static inline std::shared_ptr<zokr::ZoFont> numberFontSmallZo2;
    static inline std::shared_ptr<zokr::ZoFont> numberFontSmallZo3;
    static inline std::shared_ptr<zokr::ZoFont> numberFontMiddleZo;
    static inline std::shared_ptr<zokr::ZoFont> numberFontLargeZo;
    static inline std::shared_ptr<zokr::ZoFont> secondFontMiddleZo;
    // Built by the first setupDamagePopupFont() and kept for the run.
    static inline std::shared_ptr<zokr::ZoFont> damagePopupFontZo;

    // ---- present from the start ----

    static const plat::ColorMatrixFilter COLORMATRIX_GRAYSCALE;
    static const plat::ColorMatrixFilter COLORMATRIX_BLACK;

    // Built-in pictures: shared, never copied here.
    static Picture cardTypeClass(int rangeType);
    static Picture ImgCardExp();
    static Picture imgEnergy2();
    static Picture largeRoboMark();
    static Picture imgNumCombinesMat();
    static Picture imgSupporterMat();
    static Picture ImgEnergy();
    static Picture ImgGuide();
    static Picture ImgSectionFrame();
    static Picture ImgGroundBreak();
    static Picture ImgGroundPoison();
    // Any picture packaged with the program, by file name, loaded once; a missing one is a small
    // grey placeholder (and a log line).
    static Picture builtIn(const std::string& name);

    // ---- operations ----

    static void init();
    static bool isInitialized() { return initialized; }

    // The same shared small rarity picture for every caller; below 0 counts as 0.
    static Picture getRaritySprite(int rarity);
    static std::shared_ptr<zokr::ZoSprite> createBigRaritySprite(int rarity);

    static void setupDamagePopupFont();

    static void playButtonSound();
    static void playOkSound();
    static void playCancelSound();
    static void playPushSound();

    static void playVoice(int32_t voiceId, SoundCallback callback = {});
    static void playBattleVoice(int32_t voiceId, SoundCallback callback = {});
    // random in [0, 1) picks the entry; the default draws from a stream of its own.
    static void playRandomVoice(const std::optional<std::vector<int32_t>>& voiceIds, SoundCallback callback = {},
                                std::optional<double> random = std::nullopt);
    static void playUIVoice(const std::string& key, SoundCallback callback = {});
    static void playMenuMusic();
    static void setSkipMenuMusic(bool skip) { skipMenuMusic = skip; }

    static std::string getNumStringCommas(double num);
    static std::string convertEuro(const std::string& price);

    // Entry animation of a model, or of every model of a group, recursively (the callback runs once
    // per model reached). Types 0 to 3; others do nothing.
    static void moveonSprite(const std::shared_ptr<zokr::ZoEntity>& target, int type,
                             std::function<void()> callback = {});
    // Type 0 fades a model (or every model of a group) out and destroys it 300 ms later.
    static void moveoutSprite(const std::shared_ptr<zokr::ZoEntity>& target, int type = 0);

    static void resetForTests();
    static inline const plat::ProcessReset processReset{&resetForTests};

private:
    // Requests the Korean module where the platform lacks the font; until it arrives the body
    // font keeps its value.
    static std::string chooseBodyFont(const std::string& current);
    static void loadSounds();
    static void buildTextFields();
    static void buildBitmapFonts();
};

} // namespace tav
