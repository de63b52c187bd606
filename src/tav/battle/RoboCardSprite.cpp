/*
 * Draws a hand card's face and runs its life in the hand. setup() loads the definitions and asks
 * for the picture, enter() puts the card into the card group and slides it to its slot, and later
 * moves, drags, locks and exits are told apart by the state field. Delayed steps recheck that
 * state or the slot before acting, since the card may have moved on. The marks around the face are
 * separate sprites in the indicator group, joined and removed along with the card. update()
 * compares cost with energy and redraws the face just when the answer flips.
 */
#include "tav/battle/RoboCardSprite.h"

#include "tav/battle/BattleGameManager.h"
#include "tav/battle/field/RoboModel.h"
#include "tav/common/RsrcManager.h"
#include "tav/data/GameSetting.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/GradeSprite.h"
#include "tav/ui/LayoutManager.h"
#include "tav/ui/UiCanvas.h"
#include "tav/ui/UiTextFields.h"

#include "zokr/Zo.h"
#include "zokr/ZoGroup.h"
#include "zokr/ZoPath.h"
#include "zokr/render/ZoBlendMode.h"
#include "zokr/util/ZoNumber.h"

#include "platform/app/CanvasSize.h"
#include "platform/bitmap/BitmapFilter.h"

#include <algorithm>
#include <string>

namespace tav {

using zokr::Zo;
using zokr::ZoModel;

namespace {

// Offsets of the attached pieces from the card's top left corner; a negative y places the piece's
// top above the card.
constexpr double WAIT_BAR_X = 21, WAIT_BAR_Y = 30;
constexpr double COMBINE_MARK_X = 7, COMBINE_MARK_Y = -16;
constexpr double BADGE_X = 8, BADGE_Y = -20;
constexpr double LIGHT_X = 4.5, LIGHT_Y = -9;
constexpr double FLAME_X = 1, FLAME_Y = -32;
constexpr int FLAME_WIDTH = 126, FLAME_HEIGHT = 148;

// With no definitions or rule loaded this gives 0, and posX() then puts slot 0 close to the right
// edge of the canvas.
int32_t drawCardMax()
{
    const auto& def = GameSetting::def;
    return def && def->rule ? def->rule->drawCardMax : 0;
}

// Turns a colour into channel multipliers and ignores its alpha: 0xFF888888 gives 136 / 255, about
// 0.53, for red, green and blue.
plat::ColorTransform tintOf(uint32_t argb)
{
    plat::ColorTransform t;
    t.redMultiplier = double((argb >> 16) & 0xFF) / 255;
    t.greenMultiplier = double((argb >> 8) & 0xFF) / 255;
    t.blueMultiplier = double(argb & 0xFF) / 255;
    return t;
}

bool isMember(const zokr::ZoGroup& group, const zokr::ZoEntity& entity)
{
    const auto& members = group.members();
    return std::any_of(members.begin(), members.end(), [&](const auto& m) { return m.get() == &entity; });
}

// The label fields are shared by the cards, so colour and text are set again before each stamp. A
// missing field leaves the canvas as it is.
void stampText(plat::Bitmap& canvas, const std::shared_ptr<plat::TextField>& field, const std::string& text,
               uint32_t color, double x, double y)
{
    if (!field)
        return;
    UiTextFields::setColor(*field, color);
    UiTextFields::setText(*field, text);
    UiCanvas::stamp(canvas, *field, LayoutManager::LEFT_TOP, x, y);
}

} // namespace

RoboCardSprite::RoboCardSprite()
    : ZoExtendedSprite(-100, 0)
{
    width = CARD_WIDTH;
    height = CARD_HEIGHT;
    releaseOnLeftDisabled = true;
}

// At a scale of 1 the pitch of 108 is less than CARD_WIDTH, so neighbouring cards overlap by 20
// pixels.
int32_t RoboCardSprite::posXUnit()
{
    return zokr::ZoNumber::toInt32(LayoutManager::scale(108));
}

// Counts back from the right edge. On a canvas 960 wide at scale 1, with 5 cards, slot 0 starts at
// 960 - 540 - 16 = 404 and slot 2 at 620.
int32_t RoboCardSprite::posX()
{
    return zokr::ZoNumber::toInt32(
        plat::CanvasSize::width - double(posXUnit()) * drawCardMax() - LayoutManager::scale(16));
}

int32_t RoboCardSprite::baseY()
{
    return zokr::ZoNumber::toInt32(plat::CanvasSize::height - LayoutManager::scale(122));
}

// Wraps a step for the scheduler or the end of a path. The step gets the card as it is when the
// step runs, so it has to check for itself whether it still applies.
template <class Fn> std::function<void()> RoboCardSprite::later(Fn fn)
{
    return guard([this, fn = std::move(fn)]() mutable { fn(*this); });
}

// ---- set up and read ----

void RoboCardSprite::setup(BattleGameManager& owner, std::shared_ptr<RoboData> robo, bool leaderRobo,
                           int32_t combines, int32_t sameIndex, bool isReinforced)
{
    // Raised before the picture is asked for, so an answer belonging to an earlier setup no longer
    // matches and is dropped.
    ++generation_;
    manager = &owner;
    numCombines = combines;
    sameCardIndex = sameIndex;
    // robo must not be null, as the lines below read through it. isSupporter() also looks at
    // robodata, so this has to precede the cost rate.
    robodata = std::move(robo);
    combineCheck = 0;
    selected = false;
    robodef = GameSetting::getRoboDef(robodata->roboId);
    skilldef.reset();
    weapondef.reset();
    if (robodef) {
        const auto& skills = robodef->skills;
        // A negative skill index counts as slot 0; one past the end of the list leaves skilldef
        // empty.
        const size_t slot = size_t(std::max<int32_t>(0, robodata->skillIndex));
        if (skills && slot < skills->size())
            skilldef = GameSetting::getSkillDef((*skills)[slot]);
        weapondef = GameSetting::getWeaponDef(robodef->weaponId);
    }
    const auto& rule = GameSetting::def ? GameSetting::def->rule : nullptr;
    // A leader's rate wins over a supporter's. Without a rule, or for an ordinary card, the rate
    // is 100, which drawFace() takes as no discount.
    costRate = leaderRobo ? (rule ? rule->leagerCostRate : 100)
             : isSupporter() ? (rule ? rule->supporterCostRate : 100)
                             : 100;
    // A limit of 0 means no limit. The robo's own cost is compared, before combines and rate: a
    // cost of 60 under a limit of 50 sets the flag, a cost of 50 does not.
    const uint32_t limit = UserDataWrapper::wrapper.getCardCostLimit();
    costLimited = limit > 0 && robodef && uint32_t(std::max<int32_t>(0, robodef->cost)) > limit;
    priorityID = 10;

    // Built once and kept over later setups. 86 pixels is the full length, which update() scales
    // down to the share of the cost that is covered.
    if (!waitBar_) {
        waitBar_ = std::make_shared<zokr::ZoSprite>();
        waitBar_->create(86, 3, WAIT_BAR_COLOR);
        waitBar_->origin = zokr::ZoPoint(0, 0);
    }
    // getCost() reads robodef, numCombines and costRate, so all three must be set by now. Storing
    // the answer here keeps the first update() from taking an affordable card for one that has
    // just become so.
    enoughEnergy = getCost() <= owner.getEnergy();
    waitBar_->setVisible(!enoughEnergy);

    // Without a picture drawFace() uploads nothing, so the previous robo's picture is not drawn
    // again while the new one loads.
    picture_.reset();
    const uint32_t generation = generation_;
    if (robodef) {
        RsrcManager::getInstance().loadCard(robodef->id, guard([this, generation](const RsrcManager::Picture& loaded) {
            if (generation_ != generation || !loaded)
                return;
            // The grade goes onto this card's own bitmap, not onto the one handed over by the
            // loader. Material robos get no grade.
            plat::Bitmap copy = *loaded;
            if (!robodef->isMaterial()) {
                const GradeSprite grade(robodata->evolutionGrade, true);
                copy.draw(grade.bitmap(), plat::Matrix2D::translation(49, 31));
            }
            picture_ = std::move(copy);
            drawFace(true);
        }));
    }
    // Needs no generation check, because the fire picture is the same for every robo.
    RsrcManager::loadUI("sacrifice_fire", guard([this](const RsrcManager::Picture& loaded) { firePicture_ = loaded; }));

    if (isSupporter()) {
        // The combine count is stamped into the badge when it is built. destroy() drops the badge,
        // so the setup after it builds one with its own count.
        if (!supporterBadge_) {
            plat::Bitmap badge = CommonUIDesc::imgSupporterMat() ? CommonUIDesc::imgSupporterMat()->bitmap : plat::Bitmap();
            if (numCombines > 0)
                stampText(badge, CommonUIDesc::roboCardSpriteCombineMarkLabel, "+" + std::to_string(numCombines),
                          0xFFFFFFFF, 13, 10);
            supporterBadge_ = std::make_shared<zokr::ZoSprite>();
            if (!badge.empty())
                supporterBadge_->load(badge);
            // If the card is not in the card group yet, this just positions the badge; revive()
            // attaches it again once the card has joined.
            attach(supporterBadge_, BADGE_X, BADGE_Y);
            supporterBadge_->affect(ZoModel::AFFECTION_ELASTIC_SLOW);
        }
    } else if (supporterBadge_) {
        detach(supporterBadge_);
        supporterBadge_->dispose();
        supporterBadge_.reset();
    }

    reinforced = isReinforced;
    // The light is kept when a later setup is not reinforced; drawFace() then hides it.
    if (reinforced && !reinforceLight_) {
        reinforceLight_ = std::make_shared<zokr::ZoSprite>(0, 0, CommonUIDesc::builtIn("card_light2"));
        reinforceLight_->blend = &zokr::ZoBlendMode::ADD;
        reinforceLight_->affect(ZoModel::AFFECTION_COLOR_RECIPRO);
    }
}

// An unknown robo costs 0. The rate is clamped at 0 before the cast, since a negative one would
// turn into a huge unsigned number.
int32_t RoboCardSprite::getCost() const
{
    if (!robodef)
        return 0;
    return RoboModel::getRoboCost(*robodef, numCombines, UserDataWrapper::wrapper.getCardCostLimit(),
                                  uint32_t(std::max(0, costRate)));
}

int32_t RoboCardSprite::getCombineLimit(const RoboData*) const
{
    return zokr::ZoNumber::toInt32(UserDataWrapper::wrapper.getUpgradeValue(4));
}

// Packs the card for battle. Cost rate and combine count are narrowed to 8 bits, so both have to
// stay within 127. setup() must have run, as robodata is read unchecked.
std::shared_ptr<BattleRoboData> RoboCardSprite::createBattleRoboData() const
{
    auto data = std::make_shared<BattleRoboData>();
    data->roboId = robodata->roboId;
    data->costRate = int8_t(costRate);
    data->numCombines = int8_t(numCombines);
    data->level = int16_t(robodata->level);
    data->evolutionGrade = robodata->evolutionGrade;
    data->supporter = isSupporter();
    return data;
}

// ---- movement and selection ----

double RoboCardSprite::slotX() const
{
    return double(posX()) + double(ix) * posXUnit();
}

// Takes the top left corner, while the path runs through the centre: a target of (100, 200)
// becomes the point (164, 274).
void RoboCardSprite::slideTo(double px, double py, double speed, std::function<void()> arrived)
{
    auto route = std::make_shared<zokr::ZoPath>();
    route->add(px + CARD_WIDTH / 2.0, py + CARD_HEIGHT / 2.0, speed, std::move(arrived));
    followPath(route);
}

// The slot is set first because slotX() reads it. The card starts ENTER_DISTANCE to the right of
// its slot, and becomes selectable on arrival only if nothing has changed its state on the way,
// such as a lock or a drag.
void RoboCardSprite::enter(uint32_t slot)
{
    ix = slot;
    revive();
    make(slotX() + ENTER_DISTANCE, baseY());
    state = STATE_ENTERING;
    slideTo(slotX(), baseY(), ENTER_SPEED, later([](RoboCardSprite& card) {
        if (card.state == STATE_ENTERING)
            card.state = STATE_SELECTABLE;
    }));
}

// Returns the card to its slot, lifted if it is still selected. A locked card slides too but stays
// locked.
void RoboCardSprite::back()
{
    if (!isLocked())
        state = STATE_MOVING;
    slideTo(slotX(), getPosY(), BACK_SPEED, later([](RoboCardSprite& card) {
        if (!card.isLocked() && card.state == STATE_MOVING)
            card.state = STATE_SELECTABLE;
    }));
}

// The slot changes at once and the slide follows after the delay. A card still entering goes to
// STATE_MOVING here, so the arrival step of enter() no longer applies to it.
void RoboCardSprite::move(uint32_t slot, int32_t delay)
{
    if (slot == ix)
        return;
    ix = slot;
    if (!isLocked())
        state = STATE_MOVING;
    Zo::scheduleCallback(delay, later([](RoboCardSprite& card) {
        // The card was released, picked up or otherwise changed during the delay, so the slide is
        // dropped. A locked card still slides, to keep the hand in order.
        if (!card.isLocked() && card.state != STATE_MOVING)
            return;
        // The pointer decides the position during a drag. The new slot is already stored, so a
        // later back() goes there.
        if (card.mouseDragging) {
            if (!card.isLocked())
                card.state = STATE_SELECTABLE;
            return;
        }
        // Remembers which slot this slide is for. If the card is sent from slot 3 to 2 and then to
        // 1, an arrival for 2 finds ix at 1 and leaves the state to the later slide.
        const uint32_t target = card.ix;
        card.slideTo(card.slotX(), card.getPosY(), MOVE_SPEED, card.later([target](RoboCardSprite& moved) {
            if (moved.ix == target && !moved.isLocked())
                moved.state = STATE_SELECTABLE;
        }));
    }));
}

// Either flickers in place and goes after DISAPPEAR_MS, or drops by RELEASE_DROP and goes on
// arrival. Both states lack the STATEMASK_ALIVE bit, so the card stops counting as part of the
// hand at once, before destroy() runs.
void RoboCardSprite::release(bool disappear)
{
    if (disappear) {
        state = STATE_DISAPPEAR;
        flicker(-1);
        Zo::scheduleCallback(DISAPPEAR_MS, later([](RoboCardSprite& card) {
            card.flicker(0);
            card.destroy();
        }));
        return;
    }
    auto route = std::make_shared<zokr::ZoPath>();
    route->add(x + CARD_WIDTH / 2.0, y + CARD_HEIGHT / 2.0 + RELEASE_DROP, RELEASE_SPEED,
               later([](RoboCardSprite& card) { card.destroy(); }));
    followPath(route);
    flicker(0);
    state = STATE_RELEASING;
}

void RoboCardSprite::select()
{
    selected = true;
    y = baseY() - SELECT_LIFT;
    drawFace(false);
    CommonUIDesc::playPushSound();
}

// With keepCardPos the card stays where it is, for a caller that moves it itself. Since selected
// is cleared, a following back() heads for the resting height.
void RoboCardSprite::unselect(bool keepCardPos)
{
    if (!keepCardPos)
        y = baseY();
    flicker(0);
    selected = false;
    drawFace(false);
    disableDrag();
}

// Puts the card down and ends dragging before locking it. STATE_LOCKED keeps the alive bit, so the
// card still belongs to the hand but isAvailable() is false.
void RoboCardSprite::lock()
{
    unselect();
    state = STATE_LOCKED;
}

// Sets the state whatever it was before, so call it only for a card that is locked.
void RoboCardSprite::unlock()
{
    state = STATE_SELECTABLE;
}

int32_t RoboCardSprite::getPosY() const
{
    return selected ? baseY() - SELECT_LIFT : baseY();
}

// ---- dragging ----

void RoboCardSprite::enableDrag(DragCallback dragging, DragCallback dragFinished, DragCallback dragStarted)
{
    // Adapts a card callback to the base sprite's signature. An empty callback stays empty rather
    // than becoming a wrapper that would call nothing. The cast relies on these callbacks being
    // set on a RoboCardSprite.
    auto forward = [](DragCallback cb) -> MouseCallback {
        if (!cb)
            return {};
        return [cb = std::move(cb)](zokr::ZoExtendedSprite& sprite, double px, double py) {
            cb(static_cast<RoboCardSprite&>(sprite), px, py);
        };
    };
    mouseDraggingCallback = forward(std::move(dragging));
    mouseDragFinishedCallback = forward(std::move(dragFinished));
    mouseDragStartedCallback = forward(std::move(dragStarted));
    enableMouseDrag();
}

void RoboCardSprite::disableDrag()
{
    mouseDraggingCallback = nullptr;
    mouseDragFinishedCallback = nullptr;
    disableMouseDrag();
}

// Leaving the entering or moving state makes the pending steps of enter() and move() pass over the
// dragged card.
void RoboCardSprite::startDrag()
{
    ZoExtendedSprite::startDrag();
    state = STATE_SELECTABLE;
}

// Dragging is switched off after each drag; enableDrag() has to be called again for the next one.
void RoboCardSprite::finishDrag()
{
    ZoExtendedSprite::finishDrag();
    disableMouseDrag();
}

// Ranks a dragged card highest, then a selected one, then the hand by slot. In slot 3 a resting
// card gives 103 and a releasing one 3, below every card resting in the hand.
int32_t RoboCardSprite::sortIndex() const
{
    if (mouseDragging)
        return 1000;
    if (selected)
        return 999;
    if (state == STATE_RELEASING)
        return int32_t(ix);
    return int32_t(ix) + 100;
}

// ---- combining ----

int32_t RoboCardSprite::checkCombine(RoboCardSprite* other)
{
    int32_t result;
    if (!other || other == this)
        result = -1;
    else if (!other->robodata || !robodata || other->robodata->uniqueKey != robodata->uniqueKey)
        result = -2;
    else if (numCombines + other->numCombines >= getCombineLimit())
        result = -3;
    else if (isLocked() || other->isLocked())
        result = -4;
    else
        result = numCombines + other->numCombines + 1;
    if (result != combineCheck) {
        combineCheck = result;
        drawFace(false);
    }
    return result;
}

// The other card adds its own combines and itself: 1 taking in 2 gives 4. The limit is not tested
// here, so ask checkCombine() first. The caller has to remove the other card.
void RoboCardSprite::combine(const RoboCardSprite& other)
{
    numCombines += other.numCombines + 1;
    drawFace(false);
}

// ---- energy watch ----

void RoboCardSprite::update()
{
    ZoExtendedSprite::update();
    if (!manager)
        return;
    const int32_t cost = getCost();
    const int32_t energy = manager->getEnergy();
    const bool enough = cost <= energy;
    if (waitBar_) {
        waitBar_->setVisible(!enough);
        waitBar_->scale.x = enough || cost <= 0 ? 0 : double(energy) / cost;
    }
    if (enough == enoughEnergy)
        return;
    enoughEnergy = enough;
    drawFace(false);
    if (enough)
        hop();
}

void RoboCardSprite::hop()
{
    affect(ZoModel::AFFECTION_HOP_REV, HOP_MS);
    if (combineMark_)
        combineMark_->affect(ZoModel::AFFECTION_HOP_REV, HOP_MS);
    if (flame_)
        flame_->affect(ZoModel::AFFECTION_HOP_REV, HOP_MS);
    if (supporterBadge_) {
        // Held weakly because destroy() or setup() may drop the badge before the hop ends. The hop
        // replaces the badge's standing effect, so the end step starts that again.
        std::weak_ptr<zokr::ZoSprite> badge = supporterBadge_;
        supporterBadge_->affect(ZoModel::AFFECTION_HOP_REV, HOP_MS, [badge] {
            if (auto b = badge.lock(); b && !b->disposed)
                b->affect(ZoModel::AFFECTION_ELASTIC_SLOW);
        });
    }
    if (reinforceLight_) {
        std::weak_ptr<zokr::ZoSprite> light = reinforceLight_;
        // Dimmed for the length of the hop; the end step restores full colour and the pulsing.
        reinforceLight_->setColor(0.3, 0.3, 0.3);
        reinforceLight_->affect(ZoModel::AFFECTION_HOP_REV, HOP_MS, [light] {
            if (auto l = light.lock(); l && !l->disposed) {
                l->setColor(1, 1, 1);
                l->affect(ZoModel::AFFECTION_COLOR_RECIPRO);
            }
        });
    }
}

// ---- the face ----

void RoboCardSprite::drawFace(bool init)
{
    plat::Bitmap canvas(CARD_WIDTH, CARD_HEIGHT);
    const std::string cost = std::to_string(getCost());
    if (!picture_)
        return;
    const bool enough = enoughEnergy;
    uint32_t costColor;
    // A reduced rate takes precedence over the cost limit when both apply.
    if (costRate < 100)
        costColor = enough ? COST_RATE_COLOR : COST_RATE_SHORT_COLOR;
    else if (costLimited)
        costColor = enough ? COST_LIMITED_COLOR : COST_LIMITED_SHORT_COLOR;
    else
        costColor = enough ? COST_COLOR : COST_SHORT_COLOR;
    shownCostColor_ = costColor;

    // The filter works on a copy, so the glow does not build up on picture_ from one redraw to the
    // next. Requiring at least one combine keeps a limit of 0 from lighting a plain card.
    plat::Bitmap picture = *picture_;
    if (numCombines > 0 && numCombines >= getCombineLimit())
        plat::BitmapFilter(CommonUIDesc::GLOW_AQUA_INNER).apply(picture);
    plat::DrawOptions options;
    if (!enough)
        options.color = tintOf(PICTURE_SHORT_TINT);
    canvas.draw(picture, plat::Matrix2D::translation(14, 0), options);
    stampText(canvas, CommonUIDesc::roboCardSpriteCostLabel, cost, costColor, 14, 6);
    // Backs the wait bar: it lies one pixel up and left of WAIT_BAR_X and WAIT_BAR_Y.
    if (!enough && CommonUIDesc::cardWaitGaugeMat)
        canvas.draw(*CommonUIDesc::cardWaitGaugeMat, plat::Matrix2D::translation(20, 29));
    if (sameCardIndex >= 0) {
        const auto& colors = CommonUIDesc::SAME_CARD_INDEX_COLORS;
        // A robo can stand in a deck more often than there are letter colours; the colours repeat.
        uint32_t letterColor = colors[size_t(sameCardIndex) % colors.size()];
        // Darkens all three channels in one subtraction. Each channel of the letter colours must
        // be at least 0x40, or it would borrow from the next one.
        if (!enough)
            letterColor -= 0x404040;
        // Letters repeat after Z: index 1 and index 27 both show B.
        stampText(canvas, CommonUIDesc::sameCardIndexLabel, std::string(1, char('A' + sameCardIndex % 26)),
                  letterColor, 21, 58);
    }
    drawCombineMark(init);
    if (reinforceLight_) {
        // Joining is tried on each redraw because attach() does nothing more than position the
        // light while the card is outside the card group.
        if (reinforced)
            attach(reinforceLight_, LIGHT_X, LIGHT_Y);
        reinforceLight_->setVisible(reinforced);
    }
    overwrite(canvas);
    ++faceUploads_;
}

// Supporters show their count on the badge instead. For other cards a possible combine comes
// first, shown as the resulting count with a bounce, then the card's own count at rest; with
// neither, the mark is hidden.
void RoboCardSprite::drawCombineMark(bool init)
{
    if (isSupporter())
        return;
    int32_t shown = 0;
    int32_t affection = ZoModel::AFFECTION_NONE;
    if (!init && combineCheck > 0) {
        shown = combineCheck;
        affection = ZoModel::AFFECTION_ELASTIC_LARGE;
    } else if (!init && numCombines > 0) {
        shown = numCombines;
    } else {
        if (combineMark_)
            combineMark_->setVisible(false);
        return;
    }
    if (!combineMark_) {
        combineMark_ = std::make_shared<zokr::ZoSprite>();
        attach(combineMark_, COMBINE_MARK_X, COMBINE_MARK_Y);
    }
    // The text is stamped again only when the number changes.
    if (shown != lastNumCombines) {
        lastNumCombines = shown;
        plat::Bitmap mark = CommonUIDesc::imgNumCombinesMat() ? CommonUIDesc::imgNumCombinesMat()->bitmap
                                                              : plat::Bitmap(40, 24);
        stampText(mark, CommonUIDesc::roboCardSpriteCombineMarkLabel, "+" + std::to_string(shown), 0xFFFFFFFF, 5, 5);
        combineMark_->overwrite(mark);
    }
    combineMark_->setVisible(true);
    // An effect already running is left alone, so redrawing the face does not restart the bounce.
    if (affection == ZoModel::AFFECTION_NONE)
        combineMark_->affect(ZoModel::AFFECTION_NONE);
    else if (combineMark_->affectionType() != affection)
        combineMark_->affect(affection);
}

// ---- sacrifice and loss ----

void RoboCardSprite::ensureFlame()
{
    if (flame_ || !firePicture_)
        return;
    flame_ = std::make_shared<zokr::ZoSprite>();
    flame_->load(*firePicture_, FLAME_WIDTH, FLAME_HEIGHT);
    flame_->addAnimation("idle", {0, 1, 2}, 15, true);
    flame_->addAnimation("burn", {3, 4, 5, 6, 7, 8}, 15, false);
}

void RoboCardSprite::showSacrificeEfx(zokr::ZoGroup& group)
{
    ensureFlame();
    if (!flame_)
        return;
    // Checked so that repeated calls do not add the flame twice. With the card as parent, the
    // flame's position is an offset from the card.
    if (!isMember(group, *flame_)) {
        group.add(flame_, false);
        flame_->setParent(shared_from_this());
        flame_->make(FLAME_X, FLAME_Y);
    }
    flame_->setVisible(true);
    flame_->animate("idle");
}

// A locked card keeps its flame unless ignoreLock is set. The sprite leaves the group but is kept
// for the next showing.
void RoboCardSprite::hideSacrificeEfx(zokr::ZoGroup& group, bool ignoreLock)
{
    if (isLocked() && !ignoreLock)
        return;
    if (!flame_)
        return;
    group.remove(flame_, false);
    flame_->setVisible(false);
}

// Ends the idle flame even on a locked card, then starts the burning one. The state drops out of
// the hand at once; the callback comes only after BURN_END_MS.
void RoboCardSprite::sacrifice(zokr::ZoGroup& group, std::function<void()> callback)
{
    hideSacrificeEfx(group, true);
    lossEffect(group, std::move(callback));
    flicker(-1);
    state = STATE_DISAPPEAR;
}

void RoboCardSprite::destroyCard(zokr::ZoGroup& group, std::function<void()> callback)
{
    // Stops the card first, so that it burns where it is instead of sliding on.
    stopFollowingPath();
    velocity.clear();
    sacrifice(group, std::move(callback));
}

void RoboCardSprite::lossEffect(zokr::ZoGroup& group, std::function<void()> callback)
{
    ensureFlame();
    if (flame_) {
        if (!isMember(group, *flame_)) {
            group.add(flame_, false);
            flame_->setParent(shared_from_this());
            flame_->make(FLAME_X, FLAME_Y);
        }
        flame_->setVisible(true);
        flame_->animate("burn", true);
    }
    // The card goes at 130 ms while its flame burns on until 330 ms, when the flame is removed and
    // the callback runs. The callback does not depend on there being a flame.
    Zo::scheduleCallback(BURN_DESTROY_MS, later([](RoboCardSprite& card) {
        card.flicker(0);
        card.destroy();
    }));
    // The wait does not keep the group alive; if it is gone by then, only the removal of the flame
    // is skipped.
    std::weak_ptr<zokr::ZoGroup> weakGroup = std::static_pointer_cast<zokr::ZoGroup>(group.shared_from_this());
    Zo::scheduleCallback(BURN_END_MS, later([weakGroup, callback = std::move(callback)](RoboCardSprite& card) {
        if (auto owner = weakGroup.lock(); owner && card.flame_) {
            owner->remove(card.flame_, false);
            card.flame_->setVisible(false);
        }
        if (callback)
            callback();
    }));
}

// ---- membership ----

std::shared_ptr<zokr::ZoGroup> RoboCardSprite::indicatorGroup() const
{
    return manager ? manager->getIndicatorGroup() : nullptr;
}

// Positions the piece in any case, but joins it to the indicator group only while the card is in
// the card group, and only once.
void RoboCardSprite::attach(const std::shared_ptr<zokr::ZoSprite>& piece, double px, double py)
{
    piece->make(px, py);
    auto group = indicatorGroup();
    auto cards = manager ? manager->getCardGroup() : nullptr;
    if (!group || !cards || !isMember(*cards, *this) || isMember(*group, *piece))
        return;
    group->add(piece, false);
    piece->setParent(shared_from_this());
}

void RoboCardSprite::detach(const std::shared_ptr<zokr::ZoSprite>& piece)
{
    if (auto group = indicatorGroup(); group && piece)
        group->remove(piece, false);
}

// Takes the card and its marks out of their groups. The flame is left in place, since lossEffect()
// lets it outlast the card. Bar, combine mark and light are kept for the next setup, while the
// badge is disposed.
void RoboCardSprite::destroy()
{
    if (manager) {
        if (auto cards = manager->getCardGroup())
            cards->remove(shared_from_this());
    }
    detach(waitBar_);
    detach(combineMark_);
    detach(reinforceLight_);
    if (supporterBadge_) {
        detach(supporterBadge_);
        supporterBadge_->dispose();
        supporterBadge_.reset();
    }
    state = STATE_NONE;
    setVisible(false);
    ZoExtendedSprite::destroy();
}

void RoboCardSprite::revive()
{
    ZoExtendedSprite::revive();
    setVisible(true);
    if (manager) {
        // The card has to join its group before the marks below, because attach() refuses pieces
        // of a card that is not in it.
        if (auto cards = manager->getCardGroup(); cards && !isMember(*cards, *this))
            cards->add(shared_from_this());
    }
    if (waitBar_)
        attach(waitBar_, WAIT_BAR_X, WAIT_BAR_Y);
    if (combineMark_)
        attach(combineMark_, COMBINE_MARK_X, COMBINE_MARK_Y);
    if (supporterBadge_)
        attach(supporterBadge_, BADGE_X, BADGE_Y);
    if (reinforceLight_ && reinforced)
        attach(reinforceLight_, LIGHT_X, LIGHT_Y);
    drawFace(false);
}

// Final release, unlike destroy(): the kept sprites go too, the flame included. Pieces already
// disposed are skipped.
void RoboCardSprite::dispose()
{
    for (auto* piece : {&waitBar_, &combineMark_, &supporterBadge_, &reinforceLight_, &flame_}) {
        if (*piece && !(*piece)->disposed)
            (*piece)->dispose();
    }
    picture_.reset();
    firePicture_.reset();
    ZoExtendedSprite::dispose();
}

} // namespace tav
