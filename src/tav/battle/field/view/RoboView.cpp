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
#include "tav/data/compati/RoboDef.h"
#include "tav/data/compati/SkillDef.h"
#include "tav/data/compati/WeaponDef.h"
#include "tav/ui/CommonUIDesc.h"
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
    if (muzzleFlashSprite)
        layers_.sortable->add(muzzleFlashSprite, false);

    armature = std::make_shared<Armature>();
    armature->make(-layout.offset.x, -layout.offset.y);
    armature->setParent(body);
    // The armature loader mirrors once more: player robos face left, enemy robos right.
    if (!player)
        armature->scale.x = -armature->scale.x;
    std::weak_ptr<bool> alive = alive_;
    armature->setupCompleted = [this, alive](ZoDisplaySprite&) {
        if (auto live = alive.lock(); live && *live)
            armatureReady();
    };
    layers_.sortable->add(armature, false);
    armature->setupByRoboDef(artOf(*(model.rsrcDef ? model.rsrcDef : model.def)),
                             player ? std::nullopt : std::optional<plat::BitmapFilter>(COLORMATRIX_ENEMY));
    if (!model.isAirRobo()) {
        smokeSprite = effectSprite(std::string("rsrc/effect/eff_runsmoke.png"), !player);
        if (smokeSprite) {
            smokeSprite->scale = {smokeSprite->scale.x * 2, 2};
            smokeSprite->make(layout.width / 2 + (player ? 15 : -15), layout.height - 40);
            smokeSprite->setParent(body);
            smokeSprite->destroy();
            layers_.sortable->add(smokeSprite, false);
        }
    }
    buildBar();
    buildCombineMark();
    buildIcons();
}

RoboView::~RoboView() { dispose(); }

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
    const double far = layout.width - AbilityIconManager::SIZE;
    buffIconManager->make(player ? 0 : far, 0);
    debuffIconManager->make(player ? far : 0, 0);
    for (const auto& icons : {buffIconManager, debuffIconManager}) {
        icons->setParent(body);
        layers_.abilityIcon->add(icons, false);
    }
}

void RoboView::armatureReady()
{
    if (armature->hasBone("info_null")) {
        zokr::ZoPoint at;
        armature->getBonePosGlobal("info_null", at);
        // Relative to the anchor, in robo coordinates.
        backpackY = layout.backpackY((at.y - (armature->y - armature->offset.y)) / armature->scale.y,
                                     armature->scale.y);
    } else {
        backpackY = layout.backpackY(std::nullopt, 1);
        zokr::Zo::traceLog("info_null not found: " + std::to_string(robo.model->roboId));
    }
    if (player) {
        readySprite = picture(CommonUIDesc::builtIn("touch")->bitmap, false);
        const FieldPoint at = layout.readyIconPlace(readySprite->width, readySprite->height, backpackY);
        readySprite->make(at.x, at.y);
        readySprite->setFitInScreen(true);
        readySprite->setParent(body);
        readySprite->destroy();
        layers_.effect->add(readySprite, false);
    }
    if (armature->displayObject)
        armature->displayObject->setFilter(baseFilter);
}

void RoboView::sync()
{
    if (disposed_)
        return;
    body->make(robo.x, robo.y);
    armature->visible = robo.visible && robo.exists;
    armature->setAlpha(robo.alpha);
    armature->sortKey = robo.sortIndex();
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

void RoboView::setLater(uint32_t ms, std::function<void()> fn)
{
    std::weak_ptr<bool> alive = alive_;
    zokr::Zo::scheduleCallback(int32_t(ms), [alive, fn = std::move(fn)] {
        if (auto live = alive.lock(); live && *live)
            fn();
    });
}

void RoboView::popup(const std::string& text, uint32_t color)
{
    auto& label = popups[nextPopup_];
    nextPopup_ = (nextPopup_ + 1) % POPUPS;
    if (!label) {
        label = std::make_shared<zokr::ZoText>(0, 0, popupFont(), "", 0, "center");
        label->setParent(body);
        layers_.indicator->add(label, false);
    }
    label->text(text);
    label->color(color);
    label->make(layout.width / 2, backpackY - 20 - double(RoboSprite::popupOffsets[nextPopup_]));
    label->revive();
    label->velocity.y = -40;
    std::weak_ptr<zokr::ZoText> weak = label;
    label->clearTimers();
    label->addTimer(0.45, [weak] {
        if (auto l = weak.lock()) {
            l->velocity.y = 0;
            l->destroy();
        }
    });
}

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

void RoboView::removeGroundDamageEffect()
{
    if (!groundDamage)
        return;
    armature->removeEffect(groundDamage);
    groundDamage.reset();
}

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
    balloon->make(layout.width / 2 - balloon->width / 2, backpackY - 56 - balloon->height / 2);
    balloon->revive();
    balloon->affect(zokr::ZoModel::AFFECTION_EXPANSION);
    std::weak_ptr<zokr::ZoSprite> weak = balloon;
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
    case RoboCue::CombineMarkShown:
        if (numCombinesSprite)
            numCombinesSprite->visible = true;
        break;
    case RoboCue::HpChanged:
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
        if (muzzleFlashSprite) {
            const int32_t i = int32_t(value);
            const std::string bone = i > 0 ? "muzzle_null_shoot" + std::to_string(i) : "muzzle_null";
            zokr::ZoPoint at;
            armature->getBonePosGlobal(armature->hasBone(bone) ? bone : "muzzle_null", at);
            muzzleFlashSprite->make(at.x + body->x, at.y + body->y);
            muzzleFlashSprite->revive();
            muzzleFlashSprite->visible = true;
            muzzleFlashSprite->playAnime("start");
        }
        break;
    case RoboCue::DamagePopup:
    case RoboCue::FatalDamagePopup:
        popup(std::to_string(int64_t(value)), 0xFFFFFFFF);
        break;
    case RoboCue::HealPopup:
        popup("+" + std::to_string(int64_t(value)), 0xFF66FF66);
        break;
    case RoboCue::AvoidPopup:
        popup(UiPorts::textSource().getUIText("battle.popup.avoid"), 0xFFFFFFFF);
        break;
    case RoboCue::LooksRestored:
        armature->setAlpha(1);
        armature->angle = 0;
        break;
    case RoboCue::Disposed:
        dispose();
        break;
    default:
        break;
    }
}

void RoboView::affect(Affection kind, int32_t ms, double work)
{
    static constexpr std::array<int32_t, 6> kinds = {
        zokr::ZoModel::AFFECTION_NONE,       zokr::ZoModel::AFFECTION_CRASH,
        zokr::ZoModel::AFFECTION_SWING_SLOW, zokr::ZoModel::AFFECTION_ALPHA_TIMER,
        zokr::ZoModel::AFFECTION_PARABOLA_Y, zokr::ZoModel::AFFECTION_PARABOLA_Y_LOW};
    armature->_affectionWork = int32_t(work);
    armature->affect(kinds[size_t(kind)], ms);
}

void RoboView::impact(FieldPoint at)
{
    if (!impactEffectSprite)
        return;
    impactEffectSprite->make(at.x, at.y);
    impactEffectSprite->revive();
    impactEffectSprite->visible = true;
    impactEffectSprite->playAnime("start");
}

void RoboView::dispose()
{
    if (disposed_)
        return;
    disposed_ = true;
    *alive_ = false;
    const std::vector<std::pair<std::shared_ptr<zokr::ZoGroup>, std::shared_ptr<zokr::ZoEntity>>> parts = {
        {layers_.marker, shadowSprite},          {layers_.marker, hpSpBar},
        {layers_.marker, numCombinesSprite},     {layers_.effect, readySprite},
        {layers_.effect, timeStopSprite},        {layers_.effect, impactEffectSprite},
        {layers_.sortable, muzzleFlashSprite},   {layers_.sortable, smokeSprite},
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
