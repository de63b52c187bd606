/*
 * Draws one deck slot as several sprites in separate groups, so that the owner decides how
 * pedestals, robos and numbers stack. After init has started the loads and isLoaded turns true,
 * setup swaps the robo and its data, and refresh redraws what the slot's type selects: card
 * information or the gauge with its level. Each wrap of the gauge comes back through lvupExpGauge.
 * Presses and releases on the robo go to the owner's callbacks, while update keeps the robo on its
 * pedestal unless it is being dragged. The groups are held weakly and locked at each use.
 */
#include "tav/ui/DeckRoboSprite.h"

#include "tav/common/ArmatureSource.h"
#include "tav/common/CommonRoboSprite.h"
#include "tav/common/SkeletonSprite.h"
#include "tav/common/SkeletonSpriteLoader.h"
#include "tav/common/SoundEffectDesc.h"
#include "tav/common/ZoUtil.h"
#include "tav/data/DeckDataWrapper.h"
#include "tav/data/GameSetting.h"
#include "tav/data/RoboDataWrapper.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/GaugeSprite.h"
#include "tav/ui/LayoutManager.h"
#include "tav/ui/RoboLimits.h"
#include "tav/ui/UiCanvas.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiTextFields.h"

#include "zokr/Zo.h"
#include "zokr/ZoGroup.h"
#include "zokr/ZoSprite.h"
#include "zokr/input/ZoInputDevices.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace tav {

using zokr::Zo;

namespace {

constexpr int INFO_WIDTH = 260;
constexpr int INFO_HEIGHT = 100;
constexpr int RANGE_TYPES = 6;
constexpr int LEVEL_WIDTH = 110;
constexpr int LEVEL_HEIGHT = 27;
// The level stands on the pedestal above the plate that carries the gauge; 41 px up, where the
// gauge alone would put it, its letters' lower half lay across the plate's top edge.
constexpr double LEVEL_RAISE = 50;

// Clamps to the pictures that exist, so type 7 gives rangetype_5 and -1 gives rangetype_0. The
// preload loop in init covers every name this can return.
std::string rangePicture(int type) { return "rangetype_" + std::to_string(std::clamp(type, 0, RANGE_TYPES - 1)); }

// Copies the fields a CommonRoboSprite needs; robo.def must not be null.
RoboArt artOf(const RoboDataWrapper& robo)
{
    RoboArt art;
    art.id = robo.def->id;
    art.rsrc = robo.def->rsrc;
    art.scale = robo.def->scale;
    art.weaponId = robo.def->weaponId;
    return art;
}

UiTextStyle textStyle(const std::string& font, double size, uint32_t color, double width, plat::TextAlign align)
{
    UiTextStyle style;
    style.font = font;
    style.size = size;
    style.color = color;
    style.width = width;
    style.align = align;
    style.filter = plat::BitmapFilter(CommonUIDesc::GLOW_BLACK);
    return style;
}

// Returns a value from 0 up to 1, from the replaceable chance function if one is set. The built-in
// stream has a fixed seed and is shared by all slots, so its sequence is the same in each run of
// the program.
double drawChance()
{
    if (DeckRoboSprite::chance)
        return DeckRoboSprite::chance();
    // A cosmetic draw: a stream of its own, apart from anything a battle replays.
    static std::mt19937 stream(0x1e7e1);
    return std::uniform_real_distribution<double>(0, 1)(stream);
}

} // namespace

DeckRoboSprite::DeckRoboSprite(int deckType, std::shared_ptr<zokr::ZoGroup> roboGroup,
                               std::shared_ptr<zokr::ZoGroup> backgroundGroup, std::shared_ptr<zokr::ZoGroup> numberGroup,
                               double px, double py, int index, bool leader, int type, PressCallback pressCallback,
                               ReleaseCallback releaseCallback, bool isCombineState)
    : zokr::ZoEntity(px, py)
    , deckType_(deckType)
    , roboGroup_(roboGroup)
    , backgroundGroup_(backgroundGroup)
    , numberGroup_(numberGroup)
    , index_(index)
    , leader_(leader)
    , type_(type)
    , pressCallback_(std::move(pressCallback))
    , releaseCallback_(std::move(releaseCallback))
    , isCombineState_(isCombineState)
    , loads_(std::make_shared<UiLoads>())
{
    width = WIDTH;
    height = HEIGHT;
    background = std::make_shared<zokr::ZoSprite>(px, py);
    if (backgroundGroup)
        backgroundGroup->add(background);
}

void DeckRoboSprite::init(const std::shared_ptr<RoboDataWrapper>& robo)
{
    UiAssets& assets = UiPorts::assetSource();
    assets.loadLocaleUI("unitleader", loads_->into("unitleader"));
    // An empty slot needs only the leader mark.
    if (!robo)
        return;
    // These loads only fill the cache, so that every later drawing finds its pictures at once.
    preloadRobo_ = std::make_shared<CommonRoboSprite>();
    preloadRobo_->setupByRoboDef(artOf(*robo));
    assets.loadLocaleUI("paramtype_exp", loads_->into("paramtype_exp"));
    for (int type = 0; type < RANGE_TYPES; ++type)
        assets.loadLocaleUI(rangePicture(type), loads_->into(rangePicture(type)));
    // The callback ignores what it is given; only the arrival counts towards isLoaded.
    ArmatureSource::request(LEVELUP_EFFECT, [done = loads_->counted()](const auto&) { done(); });
}

// The skeleton is watched apart from loads_, through the armature of the preload robo. Once setup
// has dropped that robo, loads_ alone decides.
bool DeckRoboSprite::isLoaded() const
{
    return loads_->done() && (!preloadRobo_ || preloadRobo_->armature != nullptr);
}

// Only stores the values; refreshExp hands them to the gauge, so a call after setup has no effect
// until the next refresh. With init 40, loops 2 and rest 10 the gauge starts at 40 %, passes 100 %
// twice and ends at 10 %, which raises the shown level by two.
void DeckRoboSprite::setExpGaugeParam(std::shared_ptr<zokr::ZoGroup> levelGroup,
                                      std::shared_ptr<zokr::ZoGroup> levelUpGroup, int init, int loops, int rest,
                                      int time, Callback levelUpCallback, Callback finishCallback)
{
    levelGroup_ = levelGroup;
    levelUpGroup_ = levelUpGroup;
    // Whole percent.
    gauge_ = GaugeParams{init, loops, rest, time, std::move(levelUpCallback), std::move(finishCallback)};
}

void DeckRoboSprite::setup(const std::shared_ptr<RoboDataWrapper>& robo)
{
    if (preloadRobo_) {
        preloadRobo_->dispose();
        preloadRobo_.reset();
    }
    drawBackground();
    if (robo)
        addRobo(robo);
    else
        removeRobo();
    // addRobo has already stored the data, but removeRobo leaves the old data in place, so this
    // line is what clears it for an empty slot.
    robodata = robo;
}

void DeckRoboSprite::drawBackground()
{
    plat::Bitmap canvas(WIDTH, HEIGHT);
    const auto pedestal = CommonUIDesc::builtIn(leader_ ? "mat_pedestal_red" : "mat_pedestal_gray");
    const plat::Bitmap& strip = pedestal->bitmap;
    // Cuts the pedestal from the strip's top left corner, limited to the strip's own size so that
    // the copy never reaches outside it.
    const plat::Bitmap frame
        = strip.copyRect({0, 0, std::min(WIDTH, strip.width()), std::min(PEDESTAL_HEIGHT, strip.height())});
    UiCanvas::stamp(canvas, frame, LayoutManager::CENTER_BOTTOM, 0, -PEDESTAL_RAISE);
    // Stamped after the pedestal so that the mark lies over it; a picture that is not there is
    // simply left out.
    if (leader_)
        if (const auto mark = loads_->get("unitleader"))
            UiCanvas::stamp(canvas, *mark, LayoutManager::CENTER_BOTTOM);
    background->x = x;
    background->y = y;
    background->overwrite(canvas);
}

// Replaces a robo already standing here. The data must not be null, since its art is read from it;
// setup sends a null robo to removeRobo instead.
void DeckRoboSprite::addRobo(const std::shared_ptr<RoboDataWrapper>& data)
{
    if (robo)
        removeRobo();
    robo = std::make_shared<CommonRoboSprite>();
    robo->x = x;
    // Raised by the same amount as the pedestal in drawBackground, and update repeats this sum
    // each frame; the three must agree.
    robo->y = y - PEDESTAL_RAISE;
    robo->width = 160;
    robo->height = 128;
    robo->offset.x = -116;
    robo->offset.y = -96;
    robo->setupByRoboDef(artOf(*data));
    robo->playAnime("idle_start");
    robo->mousePressedCallback = guard([this](zokr::ZoExtendedSprite&, double, double) { pressed(); });
    robo->mouseReleasedCallback = guard([this](zokr::ZoExtendedSprite&, double, double) { released(); });
    if (auto group = roboGroup_.lock())
        group->add(robo);
    robodata = data;
    refresh(data);
}

// Takes the robo off the slot but keeps robodata. The information sprite and the gauge are only
// detached from their group, because the next refresh reuses them and adds them again; dispose is
// what finally ends them. With no robo present nothing happens.
void DeckRoboSprite::removeRobo()
{
    if (!robo)
        return;
    if (auto group = roboGroup_.lock())
        group->remove(robo);
    robo->dispose();
    robo.reset();
    // Clearing the effect also lets it play again, since lvupExpGauge starts one only while this
    // pointer is null.
    if (levelUpEffect_) {
        if (auto group = levelUpGroup_.lock())
            group->remove(levelUpEffect_);
        levelUpEffect_->dispose();
        levelUpEffect_.reset();
    }
    if (auto group = numberGroup_.lock()) {
        if (infoSprite)
            group->remove(infoSprite);
        if (expGauge)
            group->remove(expGauge);
    }
}

// Without an argument it redraws the data already held, for instance after the robo's values have
// changed, and it does nothing if there is none. It leaves the robo sprite itself alone, so a
// different robo must come through addRobo or setup.
void DeckRoboSprite::refresh(std::shared_ptr<RoboDataWrapper> data)
{
    if (!data)
        data = robodata;
    if (!data)
        return;
    robodata = data;
    if (type_ == TYPE_CARD_NUM)
        refreshCard();
    else
        refreshExp();
}

// Redraws the whole information bitmap from robodata, which must not be null, and records what it
// drew for the getters. Later stamps cover earlier ones, so their order matters where they
// overlap.
void DeckRoboSprite::refreshCard()
{
    ForeDrawingLayer fore;
    const RoboDataWrapper& data = *robodata;
    plat::Bitmap canvas(INFO_WIDTH, INFO_HEIGHT);
    const bool pt = Zo::getLocale() == "pt";
    const std::string& body = CommonUIDesc::gothicFontName;

    // Materials show no appear count and carry the experience picture in place of a range type.
    showsAppearCount_ = !data.isMaterial();
    if (showsAppearCount_) {
        auto label = UiTextFields::make(textStyle(body, pt ? 13 : 18, 0xFFFFF04C, 180, plat::TextAlign::LEFT),
                                        UiPorts::textSource().getUIText("garage.robo.label.draw"));
        const double shift = Zo::isLocaleTovanel() && Zo::getLocale() != "en" ? -3 : 0;
        UiCanvas::stamp(canvas, *label, LayoutManager::LEFT_BOTTOM, 120, 5 + shift);
        auto count = UiTextFields::make(
            textStyle(CommonUIDesc::NUMBER_FONT, 22, 0xFFFFFFFF, 95, plat::TextAlign::RIGHT),
            std::to_string(data.getAppearNum()));
        // The count's field moves with the label's measured width, so a longer translation pushes
        // the number right. A label 60 px wide puts the start of the 95 px field at 110.
        UiCanvas::stamp(canvas, *count, LayoutManager::LEFT_BOTTOM, 50 + label->textWidth(), 5);
    }

    typePicture_ = data.isMaterial() ? "paramtype_exp" : rangePicture(data.getRangeType());
    letter_.clear();
    letterColor_ = 0;
    if (const auto type = loads_->get(typePicture_)) {
        UiCanvas::stamp(canvas, *type, LayoutManager::CENTER_BOTTOM, -50, -8);
    }
    const auto deck = RoboLimits::deck(deckType_);
    // A negative index means no letter is drawn, and a missing deck counts as that.
    const int32_t same = deck ? deck->getSameCardIndexByRoboData(*data.data) : -1;
    if (same >= 0 && CommonUIDesc::sameCardIndexLabel) {
        // Index 0 gives A and 2 gives C; anything from 25 up stays at Z.
        letter_ = std::string(1, char('A' + std::min(same, 25)));
        // Decks hold eight robos; an index beyond the table takes its last colour.
        const auto& colors = CommonUIDesc::SAME_CARD_INDEX_COLORS;
        letterColor_ = colors[std::min(size_t(same), colors.size() - 1)];
        auto& label = *CommonUIDesc::sameCardIndexLabel;
        // The label is one object shared by its users, so its colour is saved here and put back
        // after drawing. Its text and position are not restored and must be set before each use.
        const uint32_t before = label.format().color;
        UiTextFields::setText(label, letter_);
        UiTextFields::setColor(label, letterColor_);
        const auto type = loads_->get(typePicture_);
        // Repeats the placement of the type picture to find its corner, then puts the letter 40 px
        // above. A missing picture counts as an empty box, so the letter still gets a place.
        LayoutBox at(0, 0, type ? type->width() : 0, type ? type->height() : 0);
        LayoutManager::align(at, LayoutManager::CENTER_BOTTOM, -50, -8, 0, 0, LayoutBox(canvas));
        label.setPosition(at.x, at.y - 40);
        label.drawOnto(canvas);
        UiTextFields::setColor(label, before);
    }

    UiCanvas::stamp(canvas, CommonUIDesc::imgEnergy2()->bitmap, LayoutManager::CENTER_BOTTOM, 2, -23);

    int32_t cost = data.getCost();
    const int32_t limit = RoboLimits::cardCostLimit();
    // A limit of zero or less means that there is none.
    const bool limited = limit > 0 && cost > limit;
    if (limited)
        cost = limit;
    // The cap comes before the leader's rate: a cost of 1200 under a limit of 1000 at rate 80
    // shows 800, not 960. The product is taken in 64 bits so it cannot overflow, and the division
    // drops the fraction, so 333 gives 266. The leader colour wins even when the cost was capped.
    if (leader_) {
        const auto& rule = GameSetting::def ? GameSetting::def->rule : nullptr;
        const int32_t rate = rule ? rule->leagerCostRate : 100;
        cost = int32_t(int64_t(cost) * rate / 100);
        costColor_ = LEADER_COST_COLOR;
    } else {
        costColor_ = limited ? RoboLimits::LIMITED_COLOR : RoboLimits::PLAIN_COLOR;
    }
    shownCost_ = cost;
    auto costField = UiTextFields::make(textStyle(CommonUIDesc::NUMBER_FONT, 22, costColor_, 95, plat::TextAlign::LEFT),
                                        std::to_string(cost));
    UiCanvas::stamp(canvas, *costField, LayoutManager::CENTER_BOTTOM, 66, -16);

    if (!infoSprite)
        infoSprite = std::make_shared<zokr::ZoSprite>(0, 0);
    infoSprite->overwrite(canvas);
    infoSprite->x = x + (WIDTH - INFO_WIDTH) / 2.0;
    infoSprite->y = y + HEIGHT - INFO_HEIGHT - 28;
    // Added only when absent: repeated refreshes must not insert it twice, yet removeRobo may have
    // taken it out.
    if (auto group = numberGroup_.lock()) {
        const auto& list = group->members();
        if (std::find(list.begin(), list.end(), infoSprite) == list.end())
            group->add(infoSprite);
    }
}

// Sets the gauge back to its starting values and the level to the one in robodata, so a refresh
// during a run starts over. The data must therefore still hold the level from before the gain,
// because lvupExpGauge counts upwards from it.
void DeckRoboSprite::refreshExp()
{
    ForeDrawingLayer fore;
    if (!expGauge)
        expGauge = std::make_shared<GaugeSprite>(LEVEL_WIDTH, 14, 2, 0xBF252525, 0xFFFFF04C);
    expGauge->setup(gauge_.init, gauge_.loops, gauge_.rest, gauge_.time, guard([this] { lvupExpGauge(); }),
                    gauge_.finish);
    // The owner starts it.
    expGauge->gaugeStop = true;
    expGauge->x = x + (WIDTH - LEVEL_WIDTH) / 2.0;
    expGauge->y = y + HEIGHT - 14 - 31;
    if (auto group = numberGroup_.lock()) {
        const auto& list = group->members();
        if (std::find(list.begin(), list.end(), expGauge) == list.end())
            group->add(expGauge);
    }
    level_ = robodata->getLevel();
    drawLevel();
}

void DeckRoboSprite::drawLevel()
{
    ForeDrawingLayer fore;
    plat::Bitmap canvas(LEVEL_WIDTH, LEVEL_HEIGHT);
    const std::string title = CommonUIDesc::TITLE_FONT;
    auto caption = UiTextFields::make(textStyle(title, 20, 0xFFFFFFFF, 95, plat::TextAlign::LEFT),
                                      UiPorts::textSource().getUIText("garage.robo.label.level"));
    UiCanvas::stamp(canvas, *caption, LayoutManager::LEFT_TOP);
    // The level is right-aligned in the first 54 px and the maximum starts at 50, so the slash
    // follows the last digit closely whatever the number of digits.
    auto value = UiTextFields::make(textStyle(title, 20, 0xFFFFFFFF, 54, plat::TextAlign::RIGHT), std::to_string(level_));
    UiCanvas::stamp(canvas, *value, LayoutManager::LEFT_TOP);
    auto cap = UiTextFields::make(textStyle(title, 20, 0xFFFFFFFF, 54, plat::TextAlign::LEFT),
                                  "/" + std::to_string(robodata ? robodata->getMaxLevel() : 0));
    UiCanvas::stamp(canvas, *cap, LayoutManager::LEFT_TOP, 50, 0);
    if (!levelView_)
        levelView_ = std::make_shared<zokr::ZoSprite>(0, 0);
    levelView_->overwrite(canvas);
    levelView_->x = x + (WIDTH - LEVEL_WIDTH) / 2.0;
    levelView_->y = y + HEIGHT - LEVEL_HEIGHT - LEVEL_RAISE;
    if (auto group = levelGroup_.lock()) {
        const auto& list = group->members();
        if (std::find(list.begin(), list.end(), levelView_) == list.end())
            group->add(levelView_);
    }
}

// Every wrap raises the number and calls the owner's levelUp, after the new level is drawn. The
// effect, the sound and the robo's pose come only with the first wrap, because the effect then
// exists until removeRobo clears it.
void DeckRoboSprite::lvupExpGauge()
{
    ++level_;
    drawLevel();
    if (!levelUpEffect_) {
        levelUpEffect_ = SkeletonSpriteLoader::loadEffectByPath(LEVELUP_EFFECT);
        levelUpEffect_->x = background->x + WIDTH / 2.0;
        levelUpEffect_->y = background->y;
        if (auto group = levelUpGroup_.lock())
            group->add(levelUpEffect_);
        // The sprite is given this callback, so capturing it strongly could make it keep itself
        // alive. The weak pointer, checked together with the disposed flag, also covers a callback
        // that comes after removal.
        const std::weak_ptr<SkeletonSprite> effect = levelUpEffect_;
        levelUpEffect_->playAnime("start", -1, [effect] {
            if (auto sprite = effect.lock(); sprite && !sprite->disposed)
                sprite->playAnime("loop");
        });
        SoundEffectDesc::play("energy");
        // A draw below 0.65 picks psych_start, so about 65 of 100 level-ups begin with it.
        if (robo)
            robo->playAnime(drawChance() < PSYCH_START_CHANCE ? "psych_start" : "psych_loop");
    }
    if (gauge_.levelUp)
        gauge_.levelUp();
}

// Remembers where the press began, which released needs to measure the travel, and turns on the
// sorting in update.
void DeckRoboSprite::pressed()
{
    if (!robo || !robodata)
        return;
    moving_ = true;
    const auto* mouse = Zo::mouse();
    pressX_ = mouse ? mouse->worldX() : 0;
    pressY_ = mouse ? mouse->worldY() : 0;
    if (pressCallback_)
        pressCallback_(robo);
}

void DeckRoboSprite::released()
{
    moving_ = false;
    if (!releaseCallback_)
        return;
    const auto* mouse = Zo::mouse();
    const double dx = mouse ? mouse->worldX() - pressX_ : 0;
    const double dy = mouse ? mouse->worldY() - pressY_ : 0;
    std::optional<int> releaseType;
    // Both axes must stay under 30 px: a travel of 12 and 29 is a tap, 12 and 30 is a move.
    // Outside the combine screen the type stays empty. Without a mouse the travel counts as zero.
    if (isCombineState_)
        releaseType = std::abs(dx) < TAP_TRAVEL && std::abs(dy) < TAP_TRAVEL ? 0 : -1;
    const std::function<void()> empty = guard([this] { setup(nullptr); });
    // The robo and its data are passed as references to this slot's own members. Calling empty
    // resets both, so a callee that holds the references and needs the values afterwards must copy
    // them first.
    releaseCallback_(robo, index_, robodata, empty, releaseType);
}

void DeckRoboSprite::update()
{
    zokr::ZoEntity::update();
    // Only the pedestal and the robo follow the slot each frame; the information, gauge and level
    // sprites are placed when they are drawn.
    background->x = x;
    background->y = y;
    if (!robo)
        return;
    // While dragged, the robo keeps the position the drag gives it; once let go, it returns to the
    // pedestal in the next update.
    if (!robo->mouseDragging) {
        robo->x = x;
        robo->y = y - PEDESTAL_RAISE;
    }
    // From press to release the group is sorted again each frame, since the robo's position may
    // change at any time.
    if (moving_)
        if (auto group = roboGroup_.lock())
            ZoUtil::sortDisplaySprites(*group);
}

// removeRobo goes first and handles the robo and the effect. The sprites it merely detached are
// then disposed here along with the pedestal and the level, and the base class comes last.
void DeckRoboSprite::dispose()
{
    removeRobo();
    auto drop = [](const std::shared_ptr<zokr::ZoEntity>& entity, const std::weak_ptr<zokr::ZoGroup>& from) {
        if (!entity)
            return;
        // The owner may have released the group already, or disposed the entity with it, so both
        // are checked.
        if (auto group = from.lock())
            group->remove(entity);
        if (!entity->disposed)
            entity->dispose();
    };
    drop(background, backgroundGroup_);
    drop(infoSprite, numberGroup_);
    drop(expGauge, numberGroup_);
    drop(levelView_, levelGroup_);
    if (preloadRobo_ && !preloadRobo_->disposed)
        preloadRobo_->dispose();
    loads_->dispose();
    zokr::ZoEntity::dispose();
}

} // namespace tav
