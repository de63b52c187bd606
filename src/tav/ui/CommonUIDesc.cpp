/*
 * Keeps one set of UI resources in static fields and serves them to callers through static
 * functions. init() fills the sounds, font names, text fields and gauge bitmap, and the glyph
 * atlases too if a GPU context exists; running it again replaces those objects, so code that holds
 * an old pointer keeps the old object. Built-in pictures don't wait for init(): they are read on
 * first request and cached by name. Voices and menu music go through the asset source and start
 * only when it answers with a file. The entry and exit animations keep no state here and walk
 * groups down to their single models.
 */
#include "tav/ui/CommonUIDesc.h"

#include "tav/common/NumberFormat.h"
#include "tav/common/SoundEffectDesc.h"
#include "tav/data/DataStorage.h"
#include "tav/ui/UiTextFields.h"

#include "zokr/Zo.h"
#include "zokr/ZoGroup.h"
#include "zokr/ZoModel.h"
#include "zokr/ZoSprite.h"
#include "zokr/text/ZoFont.h"
#include "zokr/util/ZoNumber.h"

#include "platform/audio/SoundManager.h"
#include "platform/bitmap/FontLibrary.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <random>

namespace tav {

namespace {

// A compile-time constant, so it is ready before the filter matrices below are built during static
// initialisation.
constexpr double THIRD = 1.0 / 3.0;

// The map is created on first use, so a picture can be requested even while other static objects
// are still being initialised.
std::map<std::string, CommonUIDesc::Picture>& builtIns()
{
    static std::map<std::string, CommonUIDesc::Picture> pictures;
    return pictures;
}

// The fixed seed makes the sequence of voice picks the same in each run; resetForTests() seeds it
// again with the same value.
std::mt19937& voiceChance()
{
    static std::mt19937 stream(0x5eed);
    return stream;
}

std::shared_ptr<plat::Sound> uiSound(const char* clip, double volume)
{
    auto file = plat::SoundManager::loadClip(SoundEffectDesc::clipPath(clip));
    return plat::SoundManager::createSound(std::move(file), volume, false, false, plat::SoundKind::Effect);
}

// The sound pointers are empty until init() has run and again after resetForTests(); a click in
// that state is simply silent.
void restart(const std::shared_ptr<plat::Sound>& sound)
{
    if (sound)
        sound->play(true);
}

// Bundles the settings shared by the three label fields, so that buildTextFields() names only what
// differs between them. Colours here carry their alpha in the top byte, as in 0xFFFFFF00.
std::shared_ptr<plat::TextField> sharedField(double width, const std::string& font, double size, uint32_t color,
                                             plat::TextAlign align, const plat::GlowFilter& filter,
                                             const std::string& text)
{
    UiTextStyle style;
    style.width = width;
    style.font = font;
    style.size = size;
    style.color = color;
    style.align = align;
    style.bold = false;
    style.filter = plat::BitmapFilter(filter);
    return UiTextFields::make(style, text);
}

// Common path of menu and battle voices, which differ only in the loader passed as a member
// pointer. The callback moves into the reply handler, so it outlives this call and runs when the
// source answers.
void playVoiceFrom(void (UiAssets::*load)(int32_t, UiAssets::UrlCallback), int32_t voiceId,
                   CommonUIDesc::SoundCallback callback)
{
    (UiPorts::assetSource().*load)(voiceId, [callback = std::move(callback)](const std::optional<std::string>& url) {
        // An edition that plays no such voice answers without a file: nothing plays and no
        // sound is handed back.
        if (!url)
            return;
        // Playback starts before the callback receives the sound, so the callback can't be used to
        // hold the voice back.
        auto sound = plat::SoundManager::playVoice(*url, 1);
        if (callback)
            callback(sound);
    });
}

// Types 1 to 3 first displace the model by 25, then lead it back along a path to where it stood.
// The model must therefore be at its final position when this is called.
void moveonModel(zokr::ZoModel& model, int type, const std::function<void()>& callback)
{
    // The centre is taken before the displacement, because the path has to end at the resting
    // place. With y = 100 and height 40, cy is 120; type 1 moves y to 125, so the centre starts at
    // 145, rises to 115 and settles at 120.
    const double cx = model.x + model.width / 2;
    const double cy = model.y + model.height / 2;
    if (type == 0) {
        model.affect(zokr::ZoModel::AFFECTION_SWING, 400, callback);
        return;
    }
    auto path = std::make_shared<zokr::ZoPath>();
    switch (type) {
    case 1:
        model.y += 25;
        path->add(cx, cy - 5, 200).add(cx, cy, 100);
        break;
    case 2:
        model.x += 25;
        path->add(cx - 5, cy, 200).add(cx, cy, 100);
        break;
    // Type 3 also rises from 25 below, but its first point is 5 short of the goal instead of 5
    // beyond it, so it slows into place without overshooting.
    case 3:
        model.y += 25;
        path->add(cx, cy + 5, 100).add(cx, cy, 100);
        break;
    // An unknown type leaves before anything is moved or faded, and the callback is dropped as
    // well. A caller must not wait for it.
    default:
        return;
    }
    // The callback is tied to the fade of 150, not to the path, whose legs add up to 300 for types
    // 1 and 2 and 200 for type 3. It is no sign that the model has come to rest.
    model.followPath(path, 0, zokr::ZoEntity::PATH_FORWARD, false, true);
    model.affect(zokr::ZoModel::AFFECTION_ALPHA, 150, callback);
}

} // namespace

// Each colour row takes a third of red, green and blue, so the three outputs are equal; the last
// row passes alpha unchanged. Pure red (255, 0, 0) becomes (85, 85, 85).
const plat::ColorMatrixFilter CommonUIDesc::COLORMATRIX_GRAYSCALE{
    {THIRD, THIRD, THIRD, 0, 0, THIRD, THIRD, THIRD, 0, 0, THIRD, THIRD, THIRD, 0, 0, 0, 0, 0, 1, 0}};
// The same scheme with a much smaller weight: white gives 255 * 0.075, about 19 per channel, so a
// picture turns almost black but keeps its shape through the unchanged alpha.
const plat::ColorMatrixFilter CommonUIDesc::COLORMATRIX_BLACK{
    {0.025, 0.025, 0.025, 0, 0, 0.025, 0.025, 0.025, 0, 0, 0.025, 0.025, 0.025, 0, 0, 0, 0, 0, 1, 0}};

// ---- built-in pictures ----

CommonUIDesc::Picture CommonUIDesc::builtIn(const std::string& name)
{
    auto& pictures = builtIns();
    if (auto it = pictures.find(name); it != pictures.end())
        return it->second;
    auto image = std::make_shared<zokr::ZoEmbeddedImage>();
    image->name = name;
    if (auto bitmap = UiPorts::assetSource().readBuiltIn(name)) {
        image->bitmap = std::move(*bitmap);
    } else {
        // The placeholder goes into the cache like a real picture, so a missing name is logged
        // once and not read again until resetForTests() empties the map.
        std::cerr << "built-in picture missing: " << name << "\n";
        image->bitmap = plat::Bitmap(8, 8, 0xFF808080);
    }
    pictures[name] = image;
    return image;
}

// Values outside 0 to 5 are clamped to the nearest end: 9 gives "card5", -1 gives "card0".
CommonUIDesc::Picture CommonUIDesc::cardTypeClass(int rangeType)
{
    return builtIn("card" + std::to_string(std::clamp(rangeType, 0, 5)));
}
CommonUIDesc::Picture CommonUIDesc::ImgCardExp() { return builtIn("card_exp"); }
CommonUIDesc::Picture CommonUIDesc::imgEnergy2() { return builtIn("ico_energy_rect2"); }
CommonUIDesc::Picture CommonUIDesc::largeRoboMark() { return builtIn("ico_largesize"); }
CommonUIDesc::Picture CommonUIDesc::imgNumCombinesMat() { return builtIn("mat_flame"); }
CommonUIDesc::Picture CommonUIDesc::imgSupporterMat() { return builtIn("supporter_card"); }
CommonUIDesc::Picture CommonUIDesc::ImgEnergy() { return builtIn("energypack"); }
CommonUIDesc::Picture CommonUIDesc::ImgGuide() { return builtIn("guide"); }
CommonUIDesc::Picture CommonUIDesc::ImgSectionFrame() { return builtIn("frame_3"); }
CommonUIDesc::Picture CommonUIDesc::ImgGroundBreak() { return builtIn("ground_break"); }
CommonUIDesc::Picture CommonUIDesc::ImgGroundPoison() { return builtIn("map_poison"); }

// The file names count from 1 while rarity counts from 0: rarity 0 reads "rare1", and 4 or more
// reads "rare5".
CommonUIDesc::Picture CommonUIDesc::getRaritySprite(int rarity)
{
    return builtIn("rare" + std::to_string(std::clamp(rarity, 0, 4) + 1));
}

// Each call makes a new sprite that the caller may place freely, while the picture behind it comes
// from the cache. Rarity 2 loads "rare3big".
std::shared_ptr<zokr::ZoSprite> CommonUIDesc::createBigRaritySprite(int rarity)
{
    auto sprite = std::make_shared<zokr::ZoSprite>();
    sprite->load(builtIn("rare" + std::to_string(std::clamp(rarity, 0, 4) + 1) + "big"));
    return sprite;
}

// ---- init ----

void CommonUIDesc::init()
{
    initialized = true;
    loadSounds();
    gothicFontName = chooseBodyFont(gothicFontName);
    headlineFontName = HEADLINE_FONT;
    titleFontName = TITLE_FONT;
    numberFontName = NUMBER_FONT;
    buildTextFields();
    cardWaitGaugeMat = std::make_shared<plat::Bitmap>(88, 5, 0xFF282828);
    buildBitmapFonts();
}

// Each atlas is drawn from a fixed alphabet, so a counter that needs another character must have
// it added here. That is why one alphabet has the comma and another the point and colon.
void CommonUIDesc::buildBitmapFonts()
{
    // Atlases live on the GPU; an init before the context exists leaves them for the next one.
    if (!zokr::Zo::context())
        return;
    const std::string digits = zokr::ZoFont::FIXED_ALPHABET;
    const plat::GlowFilter grey{0x404040, 0.95, 4, 4, 3.6, 1, false, false};
    const plat::GlowFilter teal{0x1F4D45, 0.95, 4, 4, 3.6, 1, false, false};
    numberFontSmallZo = zokr::ZoFont::fromFontFixed(NUMBER_FONT, 21, true, true, -3, 1, 0xFFFFFF, digits);
    numberFontSmallZo2 = zokr::ZoFont::fromFontFixed(NUMBER_FONT, 20, true, true, -4, 1, 0xFFFFFF, digits, grey);
    numberFontSmallZo3 = zokr::ZoFont::fromFontFixed(TITLE_FONT, 24, true, true, -3, 1, 0xFFFFFF, "1234567890,", teal);
    numberFontMiddleZo = zokr::ZoFont::fromFontFixed(NUMBER_FONT, 27, true, true, -3, 1, 0xFFFFFF, digits);
    numberFontLargeZo = zokr::ZoFont::fromFontFixed(NUMBER_FONT, 36, true, true, -3, 1, 0xFFFFFF, digits);
    secondFontMiddleZo = zokr::ZoFont::fromFontFixed(NUMBER_FONT, 27, true, true, -3, 1, 0xFFFFFF, "1234567890.:");
}

// Does its work once. A call without a GPU context leaves the pointer empty, so a later call can
// still build the atlas.
void CommonUIDesc::setupDamagePopupFont()
{
    if (damagePopupFontZo || !zokr::Zo::context())
        return;
    // The translated word for an avoided hit is shown with the same font as the digits, so its
    // characters have to be in the atlas too.
    const std::string alphabet =
        std::string(zokr::ZoFont::FIXED_ALPHABET) + UiPorts::textSource().getUIText("battle.popup.avoid");
    damagePopupFontZo = zokr::ZoFont::fromFontFixed(TITLE_FONT, 24, true, true, -3, 1, 0xFFFFFF, alphabet);
}

void CommonUIDesc::loadSounds()
{
    buttonSound = uiSound(BUTTON_CLIP, 0.5);
    okSound = uiSound(OK_CLIP, 0.35);
    cancelSound = uiSound(CANCEL_CLIP, 0.45);
    pushSound = uiSound(PUSH_CLIP, 0.5);
}

// Picks by platform first, then by language. Mobile devices whose language needs no system font
// leave at once with "_sans", so the rules below don't touch them. The current name matters only
// for Korean on Android, where it stays in use while the font module loads.
std::string CommonUIDesc::chooseBodyFont(const std::string& current)
{
    const UiTexts& texts = UiPorts::textSource();
    const std::string language = texts.language();
    if (!texts.needsSystemFont() && zokr::Zo::mobile)
        return "_sans";
    std::string font = current;
    if (zokr::Zo::isAndroidPlatform() && language == "ko") {
        const auto families = plat::FontLibrary::registeredFamilies();
        if (std::find(families.begin(), families.end(), "gulim") != families.end()) {
            font = "__gulim";
        } else if (font != "__gulim") {
            // The answer writes the static font name directly, since this function may have
            // returned long before. Text fields made earlier aren't touched by it.
            UiPorts::assetSource().loadFont(KOREAN_FONT_MODULE, [](const std::string& family) {
                gothicFontName = "__" + family;
            });
        }
    } else if (language == "th") {
        font = "__tahoma";
    } else if (language == "zh-CN" || language == "xv") {
        font = "_明朝";
    } else {
        font = "_ゴシック";
    }
    // Overrides the default of the last branch: "en" first gets the Gothic font and then "mplus",
    // while a language not named here, such as "fr", keeps the Gothic one.
    if (language == "ja" || language == "en")
        font = "mplus";
    return font;
}

// These fields are single shared objects: a caller that sets a text or colour changes it for the
// next user too, so set what you need just before drawing.
void CommonUIDesc::buildTextFields()
{
    roboCardSpriteCostLabel =
        sharedField(84, NUMBER_FONT, 22, 0xFFFFFF00, plat::TextAlign::RIGHT, GLOW_BLACK, "");
    roboCardSpriteCombineMarkLabel =
        sharedField(50, TITLE_FONT, 27, 0xFF00FFFF, plat::TextAlign::LEFT, GLOW_BLACK_THICK, "+1");
    sameCardIndexLabel = sharedField(50, TITLE_FONT, 30, 0xFF77FF77, plat::TextAlign::LEFT, GLOW_BLACK_THICK, "");
}

// ---- sounds and voices ----

void CommonUIDesc::playButtonSound() { restart(buttonSound); }
void CommonUIDesc::playOkSound() { restart(okSound); }
void CommonUIDesc::playCancelSound() { restart(cancelSound); }
void CommonUIDesc::playPushSound() { restart(pushSound); }

void CommonUIDesc::playVoice(int32_t voiceId, SoundCallback callback)
{
    playVoiceFrom(&UiAssets::loadVoice, voiceId, std::move(callback));
}

void CommonUIDesc::playBattleVoice(int32_t voiceId, SoundCallback callback)
{
    playVoiceFrom(&UiAssets::loadBattoleVoice, voiceId, std::move(callback));
}

void CommonUIDesc::playRandomVoice(const std::optional<std::vector<int32_t>>& voiceIds, SoundCallback callback,
                                   std::optional<double> random)
{
    // The empty check is needed for the index below as well, because size() - 1 would wrap round
    // on an empty list.
    if (!voiceIds || voiceIds->empty())
        return;
    const double r = random ? *random : std::uniform_real_distribution<double>(0, 1)(voiceChance());
    // Scales r to the list: with three ids, 0.5 gives 1.5 and picks index 1. The upper bound
    // catches an r of exactly 1, which would give 3 and is held at 2.
    const size_t index = std::min(voiceIds->size() - 1, size_t(std::floor(r * double(voiceIds->size()))));
    playVoice((*voiceIds)[index], std::move(callback));
}

// In the Tovanel locale these voices play only while event voices are switched on; otherwise the
// call ends silently and the callback doesn't run.
void CommonUIDesc::playUIVoice(const std::string& key, SoundCallback callback)
{
    if (zokr::Zo::isLocaleTovanel() && !DataStorage::isUsingEventVoice())
        return;
    playRandomVoice(UiPorts::textSource().getUIVoice(key), std::move(callback));
}

void CommonUIDesc::playMenuMusic()
{
    // The skip request is good for one call: it suppresses this start and clears itself, so the
    // next call plays the music again.
    if (skipMenuMusic) {
        skipMenuMusic = false;
        return;
    }
    UiPorts::assetSource().loadMP3(MENU_MUSIC, [](const std::optional<std::string>& url) {
        if (url)
            plat::SoundManager::playMusic(*url, 1, true);
    });
}

// ---- number texts ----

std::string CommonUIDesc::getNumStringCommas(double num)
{
    return NumberFormat::getNumStringCommas(num);
}

std::string CommonUIDesc::convertEuro(const std::string& price)
{
    return NumberFormat::convertEuro(price);
}

// ---- entry and exit ----

void CommonUIDesc::moveonSprite(const std::shared_ptr<zokr::ZoEntity>& target, int type,
                                std::function<void()> callback)
{
    if (!target)
        return;
    // Each member gets its own copy of the callback, so a group of three models may report three
    // times and an empty group not at all. The list is copied first, so a change to the group
    // can't upset the loop.
    if (auto* group = target->asGroup()) {
        const auto members = group->members();
        for (const auto& member : members)
            moveonSprite(member, type, callback);
        return;
    }
    if (auto* model = dynamic_cast<zokr::ZoModel*>(target.get()))
        moveonModel(*model, type, callback);
}

void CommonUIDesc::moveoutSprite(const std::shared_ptr<zokr::ZoEntity>& target, int type)
{
    if (!target)
        return;
    if (auto* group = target->asGroup()) {
        const auto members = group->members();
        for (const auto& member : members)
            moveoutSprite(member, type);
        return;
    }
    // Only models fade; other entities and types other than 0 are left as they are. For a group,
    // its models are destroyed but the group object itself is not.
    auto* model = dynamic_cast<zokr::ZoModel*>(target.get());
    if (!model || type != 0)
        return;
    // The model holds this callback, so a strong pointer inside it would make the model own
    // itself. With a weak one, a model that is already gone by the end of the fade is simply
    // skipped.
    std::weak_ptr<zokr::ZoEntity> weak = target;
    model->affect(zokr::ZoModel::AFFECTION_ALPHA_INV, 300, [weak] {
        if (auto entity = weak.lock())
            entity->destroy();
    });
}

// Puts the mutable statics back to their state before init(). A new shared resource must be added
// here too, or it carries over from one test to the next.
void CommonUIDesc::resetForTests()
{
    initialized = false;
    skipMenuMusic = false;
    gothicFontName.clear();
    headlineFontName.clear();
    titleFontName.clear();
    numberFontName.clear();
    buttonSound.reset();
    okSound.reset();
    cancelSound.reset();
    pushSound.reset();
    roboCardSpriteCostLabel.reset();
    roboCardSpriteCombineMarkLabel.reset();
    sameCardIndexLabel.reset();
    cardWaitGaugeMat.reset();
    for (auto* font : {&numberFontSmallZo, &numberFontSmallZo2, &numberFontSmallZo3, &numberFontMiddleZo,
                       &numberFontLargeZo, &secondFontMiddleZo, &damagePopupFontZo})
        font->reset();
    builtIns().clear();
    voiceChance().seed(0x5eed);
}

} // namespace tav
