/*
 * Plays the raid boss's entrance as a chain in which each step starts the next. The constructor
 * requests the pictures, and create fades in the dark layer, whose end calls slideIn. There the
 * top band's arrival calls flash, and the end of the flash calls showPanel, whose panel reports to
 * the caller some time after it has stopped. The sprites are kept in members because later steps
 * show, move or remove what earlier ones built. The callbacks pass through guard, as they run long
 * after the method that set them.
 */
#include "tav/battle/result/AppearRaidBossState.h"

#include "tav/battle/result/ResultFormats.h"
#include "tav/battle/result/WarningSlideSprite.h"
#include "tav/common/EnemyTint.h"
#include "tav/common/SoundEffectDesc.h"
#include "tav/data/GameSetting.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/LayoutManager.h"
#include "tav/ui/UiCanvas.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"
#include "tav/ui/UiTextFields.h"

#include "zokr/Zo.h"
#include "zokr/ZoModel.h"
#include "zokr/ZoPath.h"
#include "zokr/ZoSprite.h"

#include <algorithm>

namespace tav {

using zokr::Zo;

namespace {

constexpr const char* WARNING = "txt_warning";
constexpr const char* GLOW = "glowcircle_red";
constexpr const char* ENCOUNTER = "txt_raidbossencounter";
constexpr const char* GUILD = "txt_raidboss_type1";
constexpr const char* CUTIN = "cutin";
constexpr double GLOW_SCALE = 2.5;

} // namespace

AppearRaidBossState::AppearRaidBossState(Arguments arguments)
    : arguments_(std::move(arguments))
    , loads_(std::make_shared<UiLoads>())
    , top_(std::make_shared<WarningSlideSprite>())
    , bottom_(std::make_shared<WarningSlideSprite>())
{
    UiAssets& assets = UiPorts::assetSource();
    // Each name is both the key under which the picture is fetched later and an entry in
    // requested_.
    auto load = [&](const char* name, bool locale) {
        requested_.push_back(name);
        if (locale)
            assets.loadLocaleUI(name, loads_->into(name));
        else
            assets.loadUI(name, loads_->into(name));
    };
    load(WARNING, false);
    load(GLOW, false);
    load(ENCOUNTER, true);
    if (arguments_.isGuildRaidBattle)
        load(GUILD, true);
    const auto def = GameSetting::getRoboDef(shownRoboId());
    // A resource number of 0 or more wins over the robo's id; with no definition the shown id
    // itself is used. A robo 12 with rsrc 7 loads cut-in 7, with rsrc -1 cut-in 12.
    const int32_t art = def ? (def->rsrc >= 0 ? def->rsrc : def->id) : shownRoboId();
    requested_.push_back(std::string(CUTIN) + std::to_string(art));
    // Stored under the plain key, whatever the art number, so slideIn need not work the number out
    // again.
    assets.loadCutin(art, loads_->into(CUTIN));
}

std::string AppearRaidBossState::panelText() const
{
    const auto def = GameSetting::getRoboDef(shownRoboId());
    return ResultFormats::fill(
        GameSetting::getUIText("raid.info.name"), def ? def->name : "", std::to_string(arguments_.level));
}

bool AppearRaidBossState::isLoaded() const
{
    return loads_->done() && top_->isLoaded() && bottom_->isLoaded() && ZoState::isLoaded();
}

// Adds the sprite to the state as well, so the order of calls is the order in which the layers
// join the screen.
std::shared_ptr<zokr::ZoSprite> AppearRaidBossState::centred(const plat::Bitmap& picture)
{
    auto sprite = std::make_shared<zokr::ZoSprite>(0, 0);
    sprite->load(picture);
    sprite->x = (Zo::width - sprite->width) / 2;
    sprite->y = (Zo::height - sprite->height) / 2;
    add(sprite);
    return sprite;
}

void AppearRaidBossState::create()
{
    // No controls: taps and the back key do nothing here.
    setHardwareBackKeyFunction([] {});
    black_ = centred(plat::Bitmap(int(Zo::width), int(Zo::height), BLACK));
    black_->affect(zokr::ZoModel::AFFECTION_ALPHA_TIMER, BLACK_FADE_MS, guard([this] { slideIn(); }));
}

void AppearRaidBossState::slideIn()
{
    plat::Bitmap glow(640, 640);
    if (const auto picture = loads_->get(GLOW); picture && !picture->empty()) {
        const plat::Bitmap big
            = picture->scaled(int(picture->width() * GLOW_SCALE), int(picture->height() * GLOW_SCALE));
        // The offset centres a scaled glow of 260, as 190 + 260 + 190 = 640. Without a picture the
        // canvas stays clear and the sequence still runs.
        glow.copyPixels(big, big.rect(), 190, 190, true);
    }
    glow_ = centred(glow);
    glow_->visible = false;
    const auto cut = loads_->get(CUTIN);
    // A missing cut-in becomes a 1 by 1 picture, so the tint and the reveal need no null check.
    cutinPicture_ = cut ? *cut : plat::Bitmap(1, 1);
    // The boss stands on the enemy's side: its picture takes the enemy tint, as on the field.
    const auto def = GameSetting::getRoboDef(shownRoboId());
    EnemyTint::createColorMatrixFilter(def ? def->enemyHSB : std::nullopt).apply(cutinPicture_);
    cutin_ = centred(cutinPicture_);
    cutin_->visible = false;
    red_ = centred(plat::Bitmap(int(Zo::width), int(Zo::height), 0xFFFF0000));
    red_->visible = false;

    top_->setup();
    // Starts just outside the left edge; the bottom band starts just outside the right one.
    top_->x = -WarningSlideSprite::WIDTH;
    top_->y = 10;
    add(top_);
    auto topPath = std::make_shared<zokr::ZoPath>();
    // Path nodes are given as sprite centres, hence the half height added to y. The top band alone
    // calls flash, so the sequence goes on once although two bands arrive.
    topPath->add(BAND_STOP, top_->y + WarningSlideSprite::HEIGHT / 2.0, SPEED, guard([this] {
        top_->setMove(true, WarningSlideSprite::TYPE_RIGHT, BAND_SCROLL_MS);
        flash();
    }));
    top_->followPath(topPath);

    bottom_->setup();
    bottom_->x = Zo::width;
    bottom_->y = Zo::height - 10 - WarningSlideSprite::HEIGHT;
    add(bottom_);
    auto bottomPath = std::make_shared<zokr::ZoPath>();
    bottomPath->add(BAND_STOP, bottom_->y + WarningSlideSprite::HEIGHT / 2.0, SPEED,
        guard([this] { bottom_->setMove(true, WarningSlideSprite::TYPE_LEFT, BAND_SCROLL_MS); }));
    bottom_->followPath(bottomPath);

    const auto warning = loads_->get(WARNING);
    caption_ = centred(warning ? *warning : plat::Bitmap(1, 1));
    // The resting centre has to be read before the next line moves the caption off the screen.
    const double home = caption_->x + caption_->width / 2;
    caption_->x = Zo::width;
    auto captionPath = std::make_shared<zokr::ZoPath>();
    captionPath->add(home, caption_->y + caption_->height / 2, SPEED);
    caption_->followPath(captionPath);
}

void AppearRaidBossState::flash()
{
    SoundEffectDesc::play("boss");
    red_->visible = true;
    red_->affect(zokr::ZoModel::AFFECTION_ALPHA_RECIPRO_ZERO_TO_MAX, FLASH_MS);
    // The boss turns visible at 900 ms, while the red layer still pulses until 1200, so the flash
    // covers its sudden appearance.
    Zo::scheduleCallback(REVEAL_MS, guard([this] {
        glow_->visible = true;
        cutin_->visible = true;
    }));
    Zo::scheduleCallback(FLASH_MS, guard([this] {
        remove(red_);
        red_->dispose();
        showPanel();
    }));
}

double AppearRaidBossState::encounterTop(double panelTop, double captionHeight, double nameHeight) const
{
    // The cut-in stands centred on the screen and reaches lower than the caption's own place in
    // the panel: the caption goes down just far enough to stay clear of it, but never onto the
    // boss's name.
    const double cutinBottom = cutin_ ? cutin_->bottom() : 0;
    // For a panel top of 612 and a cut-in bottom of 780 this gives 168. With a name 40 high and a
    // caption 60 high the limit is 298 - 40 - 60 = 198, so 168 stands; a bottom of 850 would give
    // 238 and be cut to 198. The outer max keeps 110 as the least result.
    const double clear = std::max(ENCOUNTER_TOP, cutinBottom - panelTop);
    return std::max(ENCOUNTER_TOP, std::min(clear, PANEL_HEIGHT - nameHeight - captionHeight));
}

void AppearRaidBossState::showPanel()
{
    auto caption = caption_;
    auto leave = std::make_shared<zokr::ZoPath>();
    // The end centre lies half a width left of the screen, so the caption is wholly out before it
    // is removed. The pointer is weak because the caption's own path holds this callback.
    leave->add(-caption->width / 2, caption->y + caption->height / 2, SPEED,
        guard([this, weak = std::weak_ptr<zokr::ZoSprite>(caption)] {
            if (auto gone = weak.lock()) {
                remove(gone);
                gone->dispose();
            }
        }));
    caption->followPath(leave);

    plat::Bitmap canvas(PANEL_WIDTH, PANEL_HEIGHT);
    if (arguments_.isGuildRaidBattle)
        if (const auto guild = loads_->get(GUILD))
            UiCanvas::stamp(canvas, *guild, LayoutManager::LEFT_TOP, -20, 0);
    UiTextStyle style;
    style.font = CommonUIDesc::gothicFontName;
    style.size = 33;
    style.color = 0xFFFFFFFF;
    style.width = PANEL_WIDTH;
    style.align = plat::TextAlign::CENTER;
    style.filter = plat::BitmapFilter(CommonUIDesc::GLOW_BLACK);
    // Made before the encounter caption is placed, because the name's height limits how far down
    // that caption may go.
    auto name = UiTextFields::make(style, panelText());
    UiCanvas::stamp(canvas, *name, LayoutManager::CENTER_BOTTOM);
    const double panelTop = Zo::height - PANEL_BOTTOM_GAP - PANEL_HEIGHT;
    if (const auto encounter = loads_->get(ENCOUNTER)) {
        const double top = encounterTop(panelTop, encounter->height(), name->height());
        UiCanvas::stamp(canvas, *encounter, LayoutManager::CENTER_TOP, 0, top);
        encounterY_ = panelTop + top;
    }
    panel_ = std::make_shared<zokr::ZoSprite>(Zo::width, panelTop);
    panel_->load(canvas);
    add(panel_);
    auto path = std::make_shared<zokr::ZoPath>();
    // The wait is counted from the panel's arrival, not from the start of its slide.
    path->add(Zo::width / 2.0, panel_->y + PANEL_HEIGHT / 2.0, SPEED, guard([this] {
        Zo::scheduleCallback(CALLBACK_MS, guard([this] {
            if (!arguments_.callback)
                return;
            // Set before the call, and the function is copied first: the callback may leave this
            // state, and the copy keeps the running function alive if arguments_ goes with it.
            called_ = true;
            const auto callback = arguments_.callback;
            callback();
        }));
    }));
    panel_->followPath(path);
}

void AppearRaidBossState::dispose()
{
    loads_->dispose();
    ZoState::dispose();
    // The bands join the state in slideIn, so a state disposed earlier has to release them here;
    // the check avoids a second dispose once they have joined.
    for (const auto& band : {top_, bottom_})
        if (!band->disposed)
            band->dispose();
}

} // namespace tav
