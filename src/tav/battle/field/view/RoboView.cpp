/*
 * Draws one robo on the field and plays what happens to it. The constructor builds the parts,
 * parents most of them to body and spreads them over the FieldLayers groups; when the armature has
 * loaded, armatureReady() adds what needs its bones. sync() copies the robo's place and looks into
 * the view, while cue() turns single events into changes of the sprites. Effects that play once go
 * through playOnce() into oneShots and are swept by a later sync(). Delayed steps go through
 * setLater(), bound to life_, which dispose() ends.
 */
#include "tav/battle/field/view/RoboView.h"

#include "tav/battle/field/RoboModel.h"
#include "tav/battle/field/RoboSprite.h"
#include "tav/battle/field/view/AbilityIconManager.h"
#include "tav/battle/field/view/DamageFlashEffect.h"
#include "tav/battle/field/view/FieldLayers.h"
#include "tav/battle/field/view/GroundDamageEffect.h"
#include "tav/battle/field/view/HpSpBar.h"
#include "tav/battle/field/view/SkillNameBalloon.h"
#include "tav/common/ArmatureSource.h"
#include "tav/common/EnemyTint.h"
#include "tav/common/SkeletonSprite.h"
#include "tav/common/SoundEffectDesc.h"
#include "tav/data/compati/RoboDef.h"
#include "tav/data/compati/SkillDef.h"
#include "tav/data/compati/WeaponDef.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/MessageWindowSprite.h"
#include "tav/ui/ScaledBitmap.h"
#include "tav/ui/UiPorts.h"

#include "platform/bitmap/Matrix2D.h"
#include "platform/bitmap/TextField.h"
#include "zokr/Zo.h"
#include "zokr/text/ZoFont.h"

#include <algorithm>
#include <cmath>

namespace tav {

const plat::ColorMatrixFilter RoboView::COLORMATRIX_ENEMY = EnemyTint::COLORMATRIX_ENEMY;

namespace {

// The slot only watches the font. It lives as long as some caller holds it, and the first call
// after the last holder has gone, or after the font was disposed, makes a new one and puts it in
// the slot.
std::shared_ptr<zokr::ZoFont> sharedFont(std::weak_ptr<zokr::ZoFont>& slot,
                                         const std::function<std::shared_ptr<zokr::ZoFont>()>& make)
{
    if (auto font = slot.lock(); font && !font->disposed())
        return font;
    auto font = make();
    slot = font;
    return font;
}

std::shared_ptr<zokr::ZoFont> escapeFont()
{
    if (CommonUIDesc::numberFontSmallZo2)
        return CommonUIDesc::numberFontSmallZo2;
    static std::weak_ptr<zokr::ZoFont> slot;
    return sharedFont(slot, [] {
        return zokr::ZoFont::fromFontFixed(CommonUIDesc::NUMBER_FONT, 20, true, true, -4, 1, 0xFFFFFF,
                                           zokr::ZoFont::FIXED_ALPHABET,
                                           plat::GlowFilter{0x404040, 1, 2, 2, 4, 1, false, false});
    });
}

std::shared_ptr<zokr::ZoFont> popupFont()
{
    if (CommonUIDesc::damagePopupFontZo)
        return CommonUIDesc::damagePopupFontZo;
    static std::weak_ptr<zokr::ZoFont> slot;
    return sharedFont(slot, [] {
        return zokr::ZoFont::fromFontFixed(CommonUIDesc::TITLE_FONT, 24, true, true, -3, 1, 0xFFFFFF,
                                           zokr::ZoFont::FIXED_ALPHABET);
    });
}

std::shared_ptr<zokr::ZoSprite> picture(const plat::Bitmap& bitmap, bool back)
{
    auto sprite = std::make_shared<zokr::ZoSprite>();
    sprite->load(bitmap);
    sprite->drawingLayer = back ? zokr::Zo::DRAWINGLAYER_BACK : zokr::Zo::DRAWINGLAYER_FORE;
    return sprite;
}

RoboArt artOf(const RoboDef& def)
{
    RoboArt art;
    art.id = def.id;
    art.rsrc = def.rsrc;
    art.scale = def.scale;
    art.weaponId = def.weaponId;
    return art;
}

} // namespace

// The name becomes part of a file path, so only ASCII letters, digits and underscores pass:
// "eff_heal" gives rsrc/effect/eff_heal.png, while an empty name, "a/b" or "a.png" gives nullopt,
// for which effectSprite() makes no sprite.
std::optional<std::string> RoboView::effectPath(std::string_view name)
{
    const bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
    if (!plain)
        return std::nullopt;
    return "rsrc/effect/" + std::string(name) + ".png";
}

// Plays label, or fallback where label cannot be started, and destroys the sprite when the
// animation ends. True means that one of them has started. On false the sprite is destroyed at
// once if its armature is there, since no end callback would come to do it.
bool RoboView::playThenHide(const std::shared_ptr<SkeletonSprite>& sprite, const std::string& label, double speed,
                            const std::string& fallback)
{
    std::weak_ptr<SkeletonSprite> weak = sprite;
    const auto hide = [weak] {
        if (auto s = weak.lock())
            s->destroy();
    };
    if (sprite->playAnime(label, speed, hide) || (!fallback.empty() && sprite->playAnime(fallback, speed, hide)))
        return true;
    // Not yet arrived, the label waits for the armature.
    if (sprite->armature)
        sprite->destroy();
    return false;
}

// A three-byte character counts once, as only its first byte lacks the continuation pattern, so
// "ab" and two such characters both give the base plus twice the per-character time.
uint32_t RoboView::speechMs(std::string_view text)
{
    // Characters, not bytes: continuation bytes of UTF-8 are not counted.
    const auto characters = std::count_if(text.begin(), text.end(), [](char c) { return (uint8_t(c) & 0xC0) != 0x80; });
    return SPEECH_BASE_MS + SPEECH_PER_CHARACTER_MS * uint32_t(characters);
}

// The bar has to be built before the combine mark, which takes its place from it. armatureReady()
// may not count on the bar, the mark or the icons, as the armature's loading is started before
// they are made.
RoboView::RoboView(const RoboSprite& r, FieldLayers& layers, bool blurFilterOff)
    : robo(r)
    , layout(RoboLayout::of(r.model->isLargeRobo(), r.model->isAirRobo()))
    , player(r.playerSide())
    , body(std::make_shared<zokr::ZoEntity>(r.x, r.y))
    , backpackY(-layout.offset.y)
    , layers_(layers)
{
    body->width = layout.width;
    body->height = layout.height;
    // Blur is multiplied by four and the table's alpha goes in the fifth field, with the second
    // fixed at 1. A player robo of level 2 gets 8 for both blurs and 3.5 in the fifth field; level
    // 0 has no glow and leaves baseFilter as it was.
    if (auto glow = blurFilterOff ? std::nullopt : RoboLayout::glow(player, robo.model->getBlurLevel()))
        baseFilter = plat::BitmapFilter(plat::GlowFilter{glow->color, 1, glow->blur * 4, glow->blur * 4,
                                                         glow->alpha, 1, false, false});
    buildShadow();
    const RoboModel& model = *robo.model;
    const WeaponArt weapon{model.weapondef->muzzle, model.weapondef->impact};
    impactEffectSprite = effectSprite(CommonRoboSprite::getImpactPath(weapon), !player);
    if (impactEffectSprite)
        layers_.effect->add(impactEffectSprite, false);
    muzzleFlashSprite = effectSprite(CommonRoboSprite::getMuzzlePath(weapon), !player);

    armature = std::make_shared<Armature>();
    // The negated offset is the robo's anchor inside its box: offset.x is -width / 2, so the
    // armature stands at the middle of the width.
    armature->make(-layout.offset.x, -layout.offset.y);
    armature->setParent(body);
    // The armature loader mirrors once more: player robos face left, enemy robos right.
    if (!player)
        armature->scale.x = -armature->scale.x;
    // Hooked up before the setup call below, so that a load completing within that call is caught
    // as well. The callback uses this, so it is bound to life_.
    armature->setupCompleted = life_.guard([this](ZoDisplaySprite&) { armatureReady(); });
    layers_.sortable->add(armature, false);
    // rsrcDef, where set, lends the art together with its weaponId; the muzzle and impact effects
    // still come from the model's weapondef.
    armature->setupByRoboDef(artOf(*(model.rsrcDef ? model.rsrcDef : model.def)),
                             player ? std::nullopt : std::optional<plat::BitmapFilter>(COLORMATRIX_ENEMY));
    if (!model.isAirRobo()) {
        smokeSprite = effectSprite(std::string("rsrc/effect/eff_runsmoke.png"), !player);
        if (smokeSprite) {
            // Doubling keeps the sign from effectSprite(), so an enemy's -1 becomes -2. The
            // sideways shift of 15 goes to the robo's back.
            smokeSprite->scale = {smokeSprite->scale.x * 2, 2};
            smokeSprite->make(layout.width / 2 + (player ? 15 : -15), layout.height - 40);
            smokeSprite->setParent(body);
            smokeSprite->setSortParent(armature, SMOKE_SORT_OFFSET);
            smokeSprite->destroy();
            layers_.sortable->add(smokeSprite, false);
        }
    }
    buildBar();
    buildCombineMark();
    buildIcons();
}

RoboView::~RoboView() { dispose(); }

// Returns a hidden sprite, possibly before its armature has arrived; callers place and show it
// themselves. Null comes back only for a missing path. The request holds the sprite weakly, so one
// that was dropped or disposed in the meantime is not set up.
std::shared_ptr<SkeletonSprite> RoboView::effectSprite(const std::optional<std::string>& path, bool mirror)
{
    if (!path)
        return nullptr;
    auto sprite = std::make_shared<SkeletonSprite>();
    if (mirror)
        sprite->scale.x = -1;
    sprite->visible = false;
    std::weak_ptr<SkeletonSprite> weak = sprite;
    ArmatureSource::request(*path, [weak](const std::shared_ptr<plat::SkeletonFactory>& factory) {
        auto s = weak.lock();
        if (s && !s->disposed && factory)
            s->setupByArmature(factory->buildArmature());
    });
    return sprite;
}

void RoboView::buildShadow()
{
    shadowSprite = picture(CommonUIDesc::builtIn("dropshadow")->bitmap, true);
    const FieldPoint at = layout.shadowPlace(shadowSprite->width, shadowSprite->height);
    shadowSprite->make(at.x, at.y);
    shadowSprite->scale = {layout.shadowScale, layout.shadowScale};
    shadowSprite->setParent(body);
    layers_.marker->add(shadowSprite, false);
}

// A maximum of zero skips the division and keeps the ratio from setup(), full for HP and empty for
// SP. With 300 of 400 HP the gauge starts at 0.75.
void RoboView::buildBar()
{
    hpSpBar = std::make_shared<HpSpBar>();
    hpSpBar->setup();
    const FieldPoint at = layout.barPlace(player, hpSpBar->width, hpSpBar->height);
    hpSpBar->make(at.x, at.y);
    const RoboModel& model = *robo.model;
    if (model.getMaxHp() > 0)
        hpSpBar->setHpRatio(double(model.hp) / model.getMaxHp());
    if (model.skilldef->sp > 0)
        hpSpBar->setSpRatio(model.sp / model.skilldef->sp);
    if (model.escapeTime > 0)
        hpSpBar->setupEscapeCount(robo.model, escapeFont());
    hpSpBar->setVisible(false);
    hpSpBar->setParent(body);
    layers_.marker->add(hpSpBar, false);
}

// A robo gets a mark when combineNum is above 0 or it is a supporter. A supporter with 0 gets the
// bare mat; with 3, "+3" is drawn on it.
void RoboView::buildCombineMark()
{
    const RoboModel& model = *robo.model;
    const bool supporter = model.isSupporter();
    if (model.combineNum <= 0 && !supporter)
        return;
    plat::Bitmap mat = (supporter ? CommonUIDesc::imgSupporterMat() : CommonUIDesc::imgNumCombinesMat())->bitmap;
    if (model.combineNum > 0) {
        plat::TextField label;
        if (CommonUIDesc::roboCardSpriteCombineMarkLabel)
            label = *CommonUIDesc::roboCardSpriteCombineMarkLabel;
        label.setAutoSize(plat::AutoSize::LEFT);
        label.setText("+" + std::to_string(model.combineNum));
        const FieldPoint at = RoboLayout::combineLabelPlace(supporter);
        label.setPosition(at.x, at.y);
        label.drawOnto(mat);
    }
    numCombinesSprite = picture(mat, true);
    const FieldPoint bar{hpSpBar->x, hpSpBar->y};
    const FieldPoint at = layout.combineMarkPlace(player, bar, hpSpBar->width, numCombinesSprite->width);
    numCombinesSprite->make(at.x, at.y);
    numCombinesSprite->setAlpha(RoboLayout::COMBINE_MARK_ALPHA);
    numCombinesSprite->visible = false;
    numCombinesSprite->setParent(body);
    layers_.marker->add(numCombinesSprite, false);
}

void RoboView::buildIcons()
{
    buffIconManager = std::make_shared<AbilityIconManager>(robo.model);
    debuffIconManager = std::make_shared<AbilityIconManager>(robo.model);
    // Buffs sit on the side the robo faces, the left for a player, and debuffs on the other. far
    // is the x at which an icon of SIZE ends at the box's right edge.
    const double far = layout.width - AbilityIconManager::SIZE;
    buffIconManager->make(player ? 0 : far, 0);
    debuffIconManager->make(player ? far : 0, 0);
    for (const auto& icons : {buffIconManager, debuffIconManager}) {
        icons->setParent(body);
        layers_.abilityIcon->add(icons, false);
    }
}

// Finishes what had to wait for the armature's bones. The info point comes first, since the popup
// paths and the ready icon are worked out from backpackY, which until now was the anchor's height.
void RoboView::armatureReady()
{
    if (armature->hasBone("info_null")) {
        zokr::ZoPoint at;
        // The distance to the anchor is divided by the scale here and multiplied again in
        // layout.backpackY(). A bone 60 above the anchor at scale 0.5 gives -120, then -60, so
        // backpackY ends 60 above the anchor.
        armature->getBonePosGlobal("info_null", at);
        // Relative to the anchor, in robo coordinates.
        backpackY = layout.backpackY((at.y - (armature->y - armature->offset.y)) / armature->scale.y,
                                     armature->scale.y);
    } else {
        backpackY = layout.backpackY(std::nullopt, 1);
        zokr::Zo::traceLog("info_null not found: " + std::to_string(robo.model->roboId));
    }
    // Numbers shown while the armature was on its way rose from the robo's feet; the next ones
    // rise from its info point.
    if (popups[0])
        placePopupPaths();
    // Only player robos get the touch icon, hence the null checks on readySprite elsewhere. It
    // waits destroyed until SkillReadyShown revives it.
    if (player) {
        readySprite = picture(CommonUIDesc::builtIn("touch")->bitmap, false);
        const FieldPoint at = layout.readyIconPlace(readySprite->width, readySprite->height, backpackY);
        readySprite->make(at.x, at.y);
        readySprite->setFitInScreen(true);
        readySprite->setParent(body);
        readySprite->destroy();
        layers_.effect->add(readySprite, false);
    }
    // The flashes are drawn just over the robo, wherever it stands in depth.
    const WeaponArt weapon{robo.model->weapondef->muzzle, robo.model->weapondef->impact};
    if (muzzleFlashSprite) {
        muzzleFlashSprite->setSortParent(armature, MUZZLE_SORT_OFFSET);
        layers_.sortable->add(muzzleFlashSprite, false);
        if (armature->hasBone("muzzle_null1")) {
            muzzleFlashSprite1 = effectSprite(CommonRoboSprite::getMuzzlePath(weapon), !player);
            muzzleFlashSprite1->setSortParent(armature, MUZZLE_SORT_OFFSET);
            layers_.sortable->add(muzzleFlashSprite1, false);
        }
    }
    if (armature->displayObject)
        armature->displayObject->setFilter(baseFilter);
}

// Moving body moves what is parented to it. The armature's visible and alpha are overwritten from
// robo here, so what the Shown and Hidden cues set holds only until the next call.
void RoboView::sync()
{
    if (disposed_)
        return;
    body->make(robo.x, robo.y);
    armature->visible = robo.visible && robo.exists;
    armature->setAlpha(robo.alpha);
    armature->sortKey = robo.sortIndex();
    sweepOneShots();
    if (introSpeechClosed_)
        closeIntroSpeech();
}

// A one-shot is over once playThenHide() has destroyed it; its layer and the list let go of it
// here. The guard slot is tested after the sweep, so an effect disposed in this pass frees the
// slot in the same pass.
void RoboView::sweepOneShots()
{
    std::erase_if(oneShots, [](const auto& shot) {
        const auto& [layer, fx] = shot;
        if (fx->exists)
            return false;
        layer->remove(fx);
        fx->dispose();
        return true;
    });
    if (guardEffect && guardEffect->disposed)
        guardEffect.reset();
}

// Each sprite is noted together with its layer, so that the sweep and dispose() know where to
// remove it. One whose label cannot be played is destroyed by playThenHide() and goes with the
// next sweep.
void RoboView::playOnce(const std::shared_ptr<SkeletonSprite>& fx, const std::shared_ptr<zokr::ZoGroup>& layer,
                        const std::string& label)
{
    fx->visible = true;
    layer->add(fx, false);
    playThenHide(fx, label);
    oneShots.emplace_back(layer, fx);
}

void RoboView::showMuzzleFlash(int32_t index)
{
    // A shoot loop's own bone, else the default one.
    const auto flash = [this, index](const std::shared_ptr<SkeletonSprite>& sprite, const std::string& bone) {
        if (!sprite)
            return;
        // Index 2 looks for muzzle_null_shoot2 and falls back to muzzle_null; index 0 takes the
        // default bone.
        const std::string own = index > 0 ? bone + "_shoot" + std::to_string(index) : bone;
        zokr::ZoPoint at;
        armature->getBonePosGlobal(armature->hasBone(own) ? own : bone, at);
        // The bone's position comes without the body's place and the flash is not parented to
        // body, so the place is added here. The flash stays where it was fired while the robo
        // moves on.
        sprite->make(at.x + body->x, at.y + body->y);
        sprite->revive();
        sprite->visible = true;
        playThenHide(sprite);
    };
    flash(muzzleFlashSprite, "muzzle_null");
    flash(muzzleFlashSprite1, "muzzle_null1");
}

// The old aura goes first, so there is at most one. It gets no end callback and stays until
// disposeAura() runs.
void RoboView::showAura()
{
    disposeAura();
    auraSprite = effectSprite(std::string("rsrc/effect/eff_skillready.png"), false);
    auraSprite->make(-layout.offset.x, -layout.offset.y + AURA_SORT_OFFSET);
    if (!layout.large)
        auraSprite->scale = {SMALL_AURA_SCALE, SMALL_AURA_SCALE};
    auraSprite->setParent(body);
    auraSprite->visible = true;
    layers_.sortable->add(auraSprite, false);
    auraSprite->playAnime("start");
}

void RoboView::disposeAura()
{
    if (!auraSprite)
        return;
    layers_.sortable->remove(auraSprite);
    auraSprite->dispose();
    auraSprite.reset();
}

void RoboView::showSkillStartEffect()
{
    auto fx = effectSprite(std::string("rsrc/effect/eff_skillstart.png"), false);
    fx->make(layout.width / 2, layout.height / 2 - SKILL_START_LIFT);
    fx->setParent(body);
    playOnce(fx, layers_.effect);
}

// The effect is not parented to body: it stays at the anchor the robo had when it began. Heals
// pass no slot and can overlap; a guard effect is refused until sweepOneShots() has emptied
// guardEffect.
void RoboView::showAnchorEffect(const std::string& name, int32_t sortOffset, std::shared_ptr<SkeletonSprite>* slot)
{
    // At most one of a kind while it plays.
    if (slot && *slot)
        return;
    auto fx = effectSprite(effectPath(name), false);
    if (!fx)
        return;
    const FieldPoint anchor = robo.getPosWithOffset();
    fx->make(anchor.x, anchor.y);
    fx->sortOffset = sortOffset;
    playOnce(fx, layers_.sortable);
    if (slot)
        *slot = fx;
}

// Plays "start" and, at its end, "loop", which goes on until finishLoopingEffect() takes the
// sprite out of the slot. One already in the slot is sent to its finish first, so both may be seen
// for a moment. A name that effectPath() refuses leaves the slot empty.
void RoboView::showLoopingEffect(std::shared_ptr<SkeletonSprite>& slot, const std::string& name)
{
    if (slot)
        finishLoopingEffect(slot);
    slot = effectSprite(effectPath(name), !player);
    if (!slot)
        return;
    const double lift = robo.model->def->effectOffsetY;
    slot->make(layout.width / 2, layout.height / 2 - lift);
    slot->sortOffset = LOOPING_SORT_OFFSET + int32_t(lift);
    slot->setParent(body);
    slot->visible = true;
    layers_.sortable->add(slot, false);
    std::weak_ptr<SkeletonSprite> weak = slot;
    slot->playAnime("start", -1, [weak] {
        if (auto s = weak.lock(); s && !s->disposed)
            s->playAnime("loop");
    });
}

void RoboView::finishLoopingEffect(std::shared_ptr<SkeletonSprite>& slot)
{
    if (!slot)
        return;
    // Let go at once, so that a new one can be made while this one plays out.
    std::shared_ptr<SkeletonSprite> fx = std::move(slot);
    slot.reset();
    // playOnce() adds the sprite to the layer itself, so it has to leave the group first.
    layers_.sortable->remove(fx);
    playOnce(fx, layers_.sortable, "finish");
}

// The balloon's life is a chain: its callback starts a timer of speechMs(), the timer calls
// finish(), and the end of that sets introSpeechClosed_, on which sync() removes the balloon. The
// later steps compare their balloon with introSpeechBalloon, so a timer left from a replaced
// speech does not close the new one.
void RoboView::showIntroSpeechBalloon(const std::string& text)
{
    closeIntroSpeech();
    auto balloon = std::make_shared<MessageWindowSprite>(
        player ? MessageWindowSprite::LEFT_TOP : MessageWindowSprite::RIGHT_TOP, SPEECH_WIDTH, text,
        SPEECH_OPENING_MS);
    std::weak_ptr<MessageWindowSprite> weak = balloon;
    balloon->callback = [this, weak, ms = speechMs(text)] {
        setLater(ms, [this, weak] {
            if (auto b = weak.lock(); b && b == introSpeechBalloon)
                b->finish([this, weak] {
                    // Gone at the next follow-up, out of the window's own update.
                    if (weak.lock() == introSpeechBalloon)
                        introSpeechClosed_ = true;
                });
        });
    };
    balloon->drawingLayer = zokr::Zo::DRAWINGLAYER_FORE;
    // A player's balloon ends at the middle of the box and an enemy's begins there: with a box 100
    // wide and a balloon 200 wide, x is -150 or 50. Its bottom meets the box's top edge.
    balloon->make(player ? layout.width / 2 - balloon->fullWidth() : layout.width / 2, -balloon->fullHeight());
    balloon->setFitInScreen(true);
    balloon->setParent(body);
    balloon->execute();
    layers_.indicator->add(balloon, false);
    introSpeechBalloon = std::move(balloon);
}

void RoboView::closeIntroSpeech()
{
    introSpeechClosed_ = false;
    if (!introSpeechBalloon)
        return;
    layers_.indicator->remove(introSpeechBalloon);
    introSpeechBalloon->dispose();
    introSpeechBalloon.reset();
}

// Each name keeps one handle, made at its first use with the volume of that call; later calls play
// the same handle. A radius above 0 places the sound at the robo's present position, relative to
// the fixed listener point.
void RoboView::playSound(const std::string& name, double volume, double radius)
{
    std::shared_ptr<plat::Sound>& handle = sounds[name];
    if (!handle)
        handle = SoundEffectDesc::createSound(name, volume);
    if (radius > 0)
        handle->setPosition(robo.x, robo.y, [] { return plat::Sound::Point{LISTENER_X, LISTENER_Y}; }, radius);
    handle->play(true);
}

bool RoboView::playAnime(std::string_view label, double speed, std::string_view next)
{
    std::function<void()> then;
    if (!next.empty()) {
        std::weak_ptr<Armature> weak = armature;
        then = [weak, n = std::string(next)] {
            if (auto a = weak.lock(); a && !a->disposed)
                a->playAnime(n);
        };
    }
    return armature->playAnime(std::string(label), speed, std::move(then));
}

// Delayed steps of the view have to go through here: many use this, and binding them to life_ lets
// dispose() cut them off before it takes anything apart.
void RoboView::setLater(uint32_t ms, std::function<void()> fn)
{
    zokr::Zo::scheduleCallback(int32_t(ms), life_.guard(std::move(fn)));
}

// The labels start with popupsVisible_, so numbers first made during a move that hides the
// overlays stay hidden too. They join a layer only in popup().
void RoboView::makePopups()
{
    CommonUIDesc::setupDamagePopupFont();
    const std::shared_ptr<zokr::ZoFont> font = popupFont();
    for (auto& label : popups) {
        label = std::make_shared<zokr::ZoText>(0, 0, font);
        label->setParent(body);
        label->visible = popupsVisible_;
    }
    placePopupPaths();
}

void RoboView::placePopupPaths()
{
    const double py = backpackY - POPUP_LIFT;
    for (size_t i = 0; i < POPUPS; ++i) {
        const double o = RoboSprite::popupOffsets[i] + POPUP_MARGIN;
        // Offsets are mirrored at the box's middle: with a width of 100 and o at 10, a player's
        // label runs at x 60 and an enemy's at 40.
        const double px = layout.width / 2 + (player ? o : -o);
        auto path = std::make_shared<zokr::ZoPath>();
        path->add(px, py + 3, -1).add(px, py + 6, 120).add(px, py - 15, 80).add(px, py - 25, 40);
        popupPaths[i] = std::move(path);
    }
}

// The labels are used in turn, so with all of them up the oldest is taken over. Colour, offset and
// motion are set for each showing, because a label still carries those of its last use.
void RoboView::popup(RoboCue kind, const std::string& text)
{
    if (!popups[0])
        makePopups();
    const size_t i = popupIndex;
    popupIndex = (popupIndex + 1) % POPUPS;
    const std::shared_ptr<zokr::ZoText>& label = popups[i];
    label->text(text);
    label->followPath(popupPaths[i]);
    const double side = player ? 1 : -1;
    switch (kind) {
    case RoboCue::AvoidPopup:
        label->color(AVOID_POPUP_COLOR);
        label->offset.x = AVOID_POPUP_SHIFT * side;
        label->affect(zokr::ZoModel::AFFECTION_SWING, POPUP_SWING_MS);
        break;
    case RoboCue::HealPopup:
        label->color(HEAL_POPUP_COLOR);
        label->offset.x = HEAL_POPUP_SHIFT * side;
        label->affect(zokr::ZoModel::AFFECTION_SWING, POPUP_SWING_MS);
        break;
    case RoboCue::FatalDamagePopup:
        label->color(FATAL_POPUP_COLOR);
        label->offset.x = 0;
        // The pivot is the middle of the number, whose width is known only after the text has been
        // set above.
        label->pivot.x = label->width / 2;
        label->affect(zokr::ZoModel::AFFECTION_CRASH_ROTATE, POPUP_FATAL_MS);
        break;
    default:
        label->color(DAMAGE_POPUP_COLOR);
        label->offset.x = 0;
        label->affect(zokr::ZoModel::AFFECTION_CRASH_SHORT, POPUP_NORMAL_MS);
        break;
    }
    // A label taken again while still up goes on top once, as a number shown anew.
    layers_.indicator->remove(label, false);
    layers_.indicator->add(label, false);
    // A label may be taken again before its timer ends. If the timer was started for showing 4 and
    // the count is now 5, it finds them unequal and leaves the new number up.
    const uint32_t showing = ++popupShowings_[i];
    setLater(POPUP_SHOWN_MS, [this, i, showing] {
        if (popupShowings_[i] != showing)
            return;
        layers_.indicator->remove(popups[i], false);
        popups[i]->stopFollowingPath();
    });
}

void RoboView::setVisibleMoveOverlays(bool shown, bool withPopups)
{
    for (zokr::ZoEntity* overlay :
         {static_cast<zokr::ZoEntity*>(hpSpBar.get()), static_cast<zokr::ZoEntity*>(numCombinesSprite.get()),
          static_cast<zokr::ZoEntity*>(buffIconManager.get()), static_cast<zokr::ZoEntity*>(debuffIconManager.get())})
        if (overlay)
            overlay->visible = shown;
    if (withPopups)
        setVisibleDamagePopups(shown);
}

void RoboView::setVisibleDamagePopups(bool b)
{
    popupsVisible_ = b;
    for (const auto& label : popups)
        if (label)
            label->visible = b;
}

// A light flash can be restarted or replaced by a heavy one; while a heavy one is active, new
// calls are dropped, heavy ones too.
void RoboView::startDamageFlash(bool fatal)
{
    if (!damageFlash)
        damageFlash = std::make_shared<DamageFlashEffect>();
    // A running heavy flash is never cut short.
    if (damageFlash->active && damageFlash->fatal)
        return;
    damageFlash->setup(fatal, baseFilter);
    armature->addEffect(damageFlash);
}

void RoboView::addGroundDamageEffect(uint32_t rgb)
{
    // While a tint exists it keeps its first colour.
    if (!groundDamage)
        groundDamage = std::make_shared<GroundDamageEffect>(rgb);
    armature->addEffect(groundDamage);
    groundDamage->setup(false, baseFilter);
}

// Resetting the pointer is what lets the next tint bring its own colour.
void RoboView::removeGroundDamageEffect()
{
    if (!groundDamage)
        return;
    armature->removeEffect(groundDamage);
    groundDamage.reset();
}

// Serves two balloons and tells them apart by the address of the slot, so the field
// canNotUseBalloon itself has to be passed, not a copy of the pointer. For it, picture is a text
// key; the other shows a fixed text. While the balloon still exists, a call changes neither its
// text nor its time.
void RoboView::showNotice(std::shared_ptr<zokr::ZoSprite>& balloon, const std::string& picture)
{
    if (balloon && balloon->exists)
        return;
    if (!balloon) {
        balloon = std::make_shared<zokr::ZoSprite>();
        balloon->drawingLayer = zokr::Zo::DRAWINGLAYER_FORE;
        balloon->setParent(body);
        layers_.indicator->add(balloon, false);
    }
    // The no-target notice comes with an empty string, so its bitmap is drawn once and reused; a
    // key has the balloon drawn again for each showing.
    if (!picture.empty() || !balloon->isLoaded()) {
        const bool cannotUse = &balloon == &canNotUseBalloon;
        plat::TextField text;
        plat::TextFormat format;
        format.font = cannotUse ? CommonUIDesc::gothicFontName : CommonUIDesc::titleFontName;
        format.size = cannotUse ? 22 : 24;
        format.color = 0xFFFFFF;
        format.align = cannotUse ? plat::TextAlign::CENTER : plat::TextAlign::LEFT;
        text.setFormat(format);
        text.setWidth(cannotUse ? 180 : 300);
        text.setHeight(40);
        text.setFilter(plat::BitmapFilter(plat::GlowFilter{0x805500, 1, 4, 4, 10, 1, false, false}));
        text.setText(UiPorts::textSource().getUIText(cannotUse ? picture : "battle.skill.limit.notarget"));
        // The no-target frame grows with its text: a text 120 wide gives 174.
        const double frameWidth = cannotUse ? 234 : 54 + text.textWidth();
        plat::Bitmap frame = ScaledBitmap::createScale9GridBitmapData(
            CommonUIDesc::builtIn("mat_condition")->bitmap, 42, 24, 2, 2, frameWidth, 44);
        if (cannotUse)
            text.setPosition(42, 9);
        else
            text.setPosition(42, 44 - text.textHeight() - 3 - 4);
        text.drawOnto(frame);
        balloon->overwrite(frame);
        balloon->origin.y = balloon->pivot.y = balloon->height;
        balloon->origin.x = balloon->pivot.x = balloon->width / 2;
        balloon->setFitInScreen(true);
    }
    // The balloon is centred 56 above the info point: at a height of 44 its top edge is at
    // backpackY - 78.
    balloon->make(layout.width / 2 - balloon->width / 2, backpackY - 56 - balloon->height / 2);
    balloon->revive();
    balloon->affect(zokr::ZoModel::AFFECTION_EXPANSION);
    std::weak_ptr<zokr::ZoSprite> weak = balloon;
    // Two timers in a row: the first starts the shrinking, the second destroys the balloon. Only
    // when it no longer exists does showNotice() accept another call for it.
    setLater(NOTICE_SHOWN_MS, [this, weak] {
        auto b = weak.lock();
        if (!b)
            return;
        b->affect(zokr::ZoModel::AFFECTION_REDUCTION);
        setLater(NOTICE_CLOSING_MS, [weak] {
            if (auto closing = weak.lock())
                closing->destroy();
        });
    });
}

void RoboView::popupCanNotUseBalloon(const std::string& key)
{
    if (!player || !robo.isStateAlive())
        return;
    // Rebuilt for every new showing.
    showNotice(canNotUseBalloon, key);
}

// The balloon is built at the first showing and kept, with the name and place of that moment,
// until the SkillNameBalloonDisposed cue drops it. A no-target notice gives way to it, as both
// stand over the info point.
void RoboView::showSkillNameBalloon()
{
    if (noTargetBalloon)
        noTargetBalloon->destroy();
    if (!skillNameBalloon) {
        skillNameBalloon = std::make_shared<SkillNameBalloon>();
        skillNameBalloon->setup(*robo.model->skilldef);
        skillNameBalloon->drawingLayer = zokr::Zo::DRAWINGLAYER_FORE;
        skillNameBalloon->make(layout.width / 2 - skillNameBalloon->width / 2,
                               backpackY - 24 - skillNameBalloon->height);
        skillNameBalloon->setFitInScreen(true);
        skillNameBalloon->setParent(body);
        layers_.indicator->add(skillNameBalloon, false);
    }
    skillNameBalloon->revive();
    skillNameBalloon->affect(zokr::ZoModel::AFFECTION_EXPANSION);
}

// A hidden balloon is destroyed but not let go, so the next showing can revive it.
void RoboView::hideSkillNameBalloon(bool anime)
{
    if (!skillNameBalloon || !skillNameBalloon->exists)
        return;
    if (!anime) {
        skillNameBalloon->destroy();
        return;
    }
    skillNameBalloon->affect(zokr::ZoModel::AFFECTION_ALPHA_INV_EXPANSION);
    std::weak_ptr<SkillNameBalloon> weak = skillNameBalloon;
    setLater(BALLOON_FADE_MS, [weak] {
        if (auto b = weak.lock())
            b->destroy();
    });
}

// Hiding also takes down the skill name and the ready icon, which showing does not bring back. The
// ability icons follow only with escape, so at game over they stay as they are.
void RoboView::showOverlays(bool shown, bool escape)
{
    if (!shown) {
        if (skillNameBalloon)
            skillNameBalloon->destroy();
        if (readySprite)
            readySprite->destroy();
    }
    hpSpBar->setVisible(shown);
    if (numCombinesSprite)
        numCombinesSprite->visible = shown;
    if (escape) {
        buffIconManager->setVisible(shown);
        debuffIconManager->setVisible(shown);
    }
}

// value depends on the cue: an amount, a flag with 0 for no, a colour, an index or an angle, and
// many cues ignore it. Parts that not every robo has are tested for null, so a cue for a missing
// part does nothing.
void RoboView::cue(RoboCue c, double value)
{
    const RoboModel& model = *robo.model;
    switch (c) {
    case RoboCue::Shown:
        armature->visible = true;
        break;
    case RoboCue::Hidden:
        armature->visible = false;
        break;
    case RoboCue::BarShown:
        hpSpBar->setVisible(true);
        break;
    case RoboCue::BarHidden:
        hpSpBar->setVisible(false);
        break;
    case RoboCue::CombineMarkShown:
        if (numCombinesSprite)
            numCombinesSprite->visible = true;
        break;
    case RoboCue::HpChanged:
        // value is the new HP itself, not a change: 250 of 1000 sets the ratio to 0.25.
        if (model.getMaxHp() > 0)
            hpSpBar->setHpRatio(value / model.getMaxHp());
        break;
    case RoboCue::SpChanged:
        if (model.skilldef->sp > 0)
            hpSpBar->setSpRatio(value / model.skilldef->sp);
        break;
    case RoboCue::SmokeShown:
        if (smokeSprite) {
            smokeSprite->revive();
            smokeSprite->visible = true;
            smokeSprite->playAnime("start");
        }
        break;
    case RoboCue::SmokeHidden:
        if (smokeSprite)
            smokeSprite->destroy();
        break;
    case RoboCue::SkillReadyShown:
        if (readySprite) {
            readySprite->revive();
            readySprite->visible = value != 0;
            readySprite->affect(zokr::ZoModel::AFFECTION_SWING_FAST, -1);
        }
        break;
    case RoboCue::SkillReadyHidden:
        if (readySprite)
            readySprite->destroy();
        break;
    case RoboCue::TimeStopShown:
        // Made at the first time stop and then only revived and destroyed, so it joins its layer
        // once.
        if (!timeStopSprite) {
            timeStopSprite = picture(CommonUIDesc::builtIn("debuff_timestop")->bitmap, false);
            timeStopSprite->setAlpha(0.6);
            timeStopSprite->make(layout.width / 2 - timeStopSprite->width / 2, -18);
            timeStopSprite->setParent(body);
            layers_.effect->add(timeStopSprite, false);
        }
        timeStopSprite->revive();
        timeStopSprite->affect(zokr::ZoModel::AFFECTION_SWING_SHORT, 1200);
        break;
    case RoboCue::TimeStopHidden:
        if (timeStopSprite)
            timeStopSprite->destroy();
        break;
    case RoboCue::AnimeSuspended:
    case RoboCue::AnimeResumed:
        armature->suspendAnime(c == RoboCue::AnimeSuspended);
        break;
    case RoboCue::HiddenAtGameOver:
    case RoboCue::HiddenAtEscape:
        showOverlays(false, c == RoboCue::HiddenAtEscape);
        break;
    case RoboCue::NoTargetBalloon:
        showNotice(noTargetBalloon, {});
        break;
    case RoboCue::DamageFlash:
        startDamageFlash(value != 0);
        break;
    case RoboCue::BuffIcon:
        buffIconManager->addIcon(int32_t(value));
        break;
    case RoboCue::DebuffIcon:
        debuffIconManager->addIcon(int32_t(value));
        break;
    case RoboCue::GroundTint:
        // The step over int64_t keeps a negative value defined, which a direct cast from double to
        // unsigned would not. The mask drops what lies above 24 bits, so 0xFF112233 becomes
        // 0x112233.
        addGroundDamageEffect(uint32_t(int64_t(value)) & 0xFFFFFF);
        break;
    case RoboCue::GroundTintRemoved:
        removeGroundDamageEffect();
        break;
    case RoboCue::SkillNameBalloonShown:
        showSkillNameBalloon();
        break;
    case RoboCue::SkillNameBalloonHidden:
        hideSkillNameBalloon(value != 0);
        break;
    case RoboCue::SkillNameBalloonDisposed:
        // The skill rotated: the next showing builds the balloon of the new name.
        if (skillNameBalloon) {
            skillNameBalloon->dispose();
            layers_.indicator->remove(skillNameBalloon);
            skillNameBalloon.reset();
        }
        break;
    case RoboCue::ShadowFadeOut:
        shadowSprite->fadeOut(value);
        break;
    case RoboCue::ShadowFadeIn:
        shadowSprite->fadeIn(value);
        break;
    case RoboCue::MuzzleFlash:
        showMuzzleFlash(int32_t(value));
        break;
    case RoboCue::AuraShown:
        showAura();
        break;
    case RoboCue::AuraDisposed:
        disposeAura();
        break;
    case RoboCue::SkillStartEffect:
        showSkillStartEffect();
        break;
    case RoboCue::HealEffect:
        showAnchorEffect("eff_heal", 0, nullptr);
        break;
    case RoboCue::GuardEffect:
        showAnchorEffect("eff_guard", GUARD_SORT_OFFSET, &guardEffect);
        break;
    case RoboCue::ConcentrateEffectShown: {
        const std::string& impact = model.skilldef->impact;
        showLoopingEffect(concentratedEffect, impact.empty() ? "eff_crossfire" : impact);
        break;
    }
    case RoboCue::ConcentrateEffectFinished:
        finishLoopingEffect(concentratedEffect);
        break;
    case RoboCue::ProvokeEffectShown:
        showLoopingEffect(provokeEffect, "eff_provoke");
        break;
    case RoboCue::ProvokeEffectFinished:
        finishLoopingEffect(provokeEffect);
        break;
    case RoboCue::IntroSpeech:
        showIntroSpeechBalloon(model.introSpeech);
        break;
    // Heals carry no sign: the colour alone tells them from damage.
    case RoboCue::DamagePopup:
    case RoboCue::FatalDamagePopup:
    case RoboCue::HealPopup:
        // The fraction is cut off, so 12.9 is shown as 12.
        popup(c, std::to_string(int64_t(value)));
        break;
    case RoboCue::AvoidPopup:
        popup(c, UiPorts::textSource().getUIText("battle.popup.avoid"));
        break;
    case RoboCue::LooksRestored:
        armature->setAlpha(1);
        armature->angle = 0;
        // Back to its side's facing, also when a move that turned it round was cut short.
        armature->scale.x = std::fabs(armature->scale.x) * (player ? -1 : 1);
        // A move that hid them and was cut short never shows them again itself.
        setVisibleMoveOverlays(true, true);
        break;
    case RoboCue::OverlaysHidden:
    case RoboCue::OverlaysShown:
        setVisibleMoveOverlays(c == RoboCue::OverlaysShown, value != 0);
        break;
    case RoboCue::TurnedRound:
        // fabs drops the present sign, so a repeated cue does not turn the robo back. For a
        // player, a value other than 0 gives a factor of 1 and 0 gives -1, its usual facing; for
        // an enemy it is the other way round.
        armature->scale.x = std::fabs(armature->scale.x) * ((value != 0) == player ? 1 : -1);
        break;
    case RoboCue::Angle:
        armature->angle = value;
        break;
    case RoboCue::Disposed:
        dispose();
        break;
    default:
        break;
    }
}

// The enumerator's value is the index into the table, so the order of the entries has to match
// Affection and the value has to lie in 0 to 5. A new kind needs its entry at the same place.
int32_t RoboView::engineAffection(Affection kind)
{
    static constexpr std::array<int32_t, 6> kinds = {
        zokr::ZoModel::AFFECTION_NONE,       zokr::ZoModel::AFFECTION_CRASH,
        zokr::ZoModel::AFFECTION_SWING_SLOW, zokr::ZoModel::AFFECTION_ALPHA_TIMER,
        zokr::ZoModel::AFFECTION_PARABOLA_Y, zokr::ZoModel::AFFECTION_PARABOLA_Y_LOW};
    return kinds[size_t(kind)];
}

void RoboView::affect(Affection kind, int32_t ms, double work)
{
    armature->_affectionWork = int32_t(work);
    armature->affect(engineAffection(kind), ms);
}

// The sprite starts out existing but invisible, so both flags are tested: exists alone would
// refuse the first impact. It is placed by the given point alone, without body.
void RoboView::impact(FieldPoint at)
{
    // One impact at a time: a showing one is not restarted, and it hides at its end.
    if (!impactEffectSprite || (impactEffectSprite->exists && impactEffectSprite->visible))
        return;
    impactEffectSprite->make(at.x, at.y);
    impactEffectSprite->revive();
    impactEffectSprite->visible = true;
    playThenHide(impactEffectSprite);
}

// Does its work once, whether the Disposed cue or the destructor comes first, and the flag stops
// sync() as well. life_ ends before anything is taken apart, so that waiting callbacks do not
// reach into a view half dismantled.
void RoboView::dispose()
{
    if (disposed_)
        return;
    disposed_ = true;
    life_.end();
    for (const auto& [name, handle] : sounds)
        handle->destroy();
    sounds.clear();
    closeIntroSpeech();
    disposeAura();
    for (const auto& [layer, fx] : oneShots) {
        layer->remove(fx);
        fx->dispose();
    }
    oneShots.clear();
    guardEffect.reset();
    // Each part is paired with the layer it is added to. A new sprite field needs its entry here,
    // or it would stay in its layer after the view has gone. Parts that were never made are null
    // and are skipped.
    const std::vector<std::pair<std::shared_ptr<zokr::ZoGroup>, std::shared_ptr<zokr::ZoEntity>>> parts = {
        {layers_.marker, shadowSprite},          {layers_.marker, hpSpBar},
        {layers_.marker, numCombinesSprite},     {layers_.effect, readySprite},
        {layers_.effect, timeStopSprite},        {layers_.effect, impactEffectSprite},
        {layers_.sortable, muzzleFlashSprite},   {layers_.sortable, muzzleFlashSprite1},
        {layers_.sortable, concentratedEffect},  {layers_.sortable, provokeEffect},
        {layers_.sortable, smokeSprite},
        {layers_.abilityIcon, buffIconManager},  {layers_.abilityIcon, debuffIconManager},
        {layers_.indicator, skillNameBalloon},   {layers_.indicator, noTargetBalloon},
        {layers_.indicator, canNotUseBalloon},   {layers_.sortable, armature}};
    for (const auto& [layer, part] : parts) {
        if (!part)
            continue;
        layer->remove(part);
        part->dispose();
    }
    for (const auto& label : popups)
        if (label) {
            layers_.indicator->remove(label);
            label->dispose();
        }
}

} // namespace tav
