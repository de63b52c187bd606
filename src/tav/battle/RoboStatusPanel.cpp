/*
 * Draws one robo's figures onto a frame, taken either from a hand card or from a robo on the
 * field. The constructor starts the picture loads, and setup then builds sprites and labels from
 * what arrived, so it has to run before a robo is handed in. Both ways in fill the same labels and
 * go through requestFace, whose reveal makes the hidden panel visible once the right face is
 * there. For a field robo, update compares HP, gauge and skill state with the last values shown
 * and fills the panel again when one differs. A card clears the tracked robo, which ends that
 * comparison.
 */
#include "tav/battle/RoboStatusPanel.h"

#include "tav/battle/BattleGameManager.h"
#include "tav/battle/BattleGameState.h"
#include "tav/battle/RoboCardSprite.h"
#include "tav/battle/field/RoboModel.h"
#include "tav/battle/field/RoboSprite.h"
#include "tav/common/RsrcManager.h"
#include "tav/data/GameSetting.h"
#include "tav/data/ReinforcedRoboWrapper.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/LayoutManager.h"
#include "tav/ui/ScrollGroup.h"
#include "tav/ui/UiCanvas.h"
#include "tav/ui/UiTextFields.h"
#include "tav/ui/ZoTextLabel.h"

#include "zokr/ex/ZoExtendedSprite.h"
#include "zokr/util/ZoNumber.h"

#include <algorithm>

namespace tav {

namespace {

// Pixels left free under the frame: setup puts a frame 200 high at y 640 - 4 - 200 = 436.
constexpr int BOTTOM_MARGIN = 4;
// The face stands centred over the range picture and the parameter type; a face 100 px wide fills
// the column from the frame's left edge, a narrower one keeps clear of the frame's border.
constexpr double FACE_COLUMN_CENTRE = 50, FACE_Y = 30;
// The attack caption of three full-width letters is as wide as the gap the caption and its value
// were given, so both stand a little apart from where they were laid out.
constexpr double ATK_CAPTION_X = 292, ATK_VALUE_X = 346, ATK_VALUE_WIDTH = 46;
// The parameter type's letters stand 8 px below its line's top, so on the line at 168 they reached
// the frame's lower border; the type and the range picture over it both stand 8 px higher, the
// letters clear of the border and of the picture.
constexpr double RANGE_Y = 137, PARAM_TYPE_Y = 160;

// Left edge for a face of this width: 80 gives 50 - 40 = 10, 100 gives 0, and 120 gives 0 as well
// instead of -10.
double faceX(double faceWidth)
{
    return std::max(0.0, FACE_COLUMN_CENTRE - faceWidth / 2);
}

std::shared_ptr<ZoTextLabel> label(double x, double y, uint32_t width, const std::string& font, double size,
                                   const std::string& align, bool glow)
{
    return std::make_shared<ZoTextLabel>(x, y, width, font, size,
                                         glow ? std::optional<plat::BitmapFilter>(CommonUIDesc::GLOW_BLACK) : std::nullopt,
                                         0xFFFFFFFF, align);
}

// A positive rsrc takes the place of the id, so robos with the same rsrc share one face: rsrc 7
// with id 12 gives 7, rsrc 0 with id 12 gives 12.
int32_t faceNumber(const RoboDef& def)
{
    return def.rsrc > 0 ? def.rsrc : def.id;
}

} // namespace

RoboStatusPanel::RoboStatusPanel(BattleGameManager& manager)
    : manager_(manager)
{
    // The count goes up while the argument is built, before the load itself begins, so a load that
    // answers at once still finds its own count to take back. Two frames and six range pictures
    // make 8, and isLoaded holds once all of them have answered. A null picture counts as an
    // answer too, which is why later code checks the slots. The slots are members, so the captured
    // reference lives as long as the panel.
    auto counted = [this](Picture& slot) {
        ++loadCountdown_;
        return guard([this, &slot](const RsrcManager::Picture& picture) {
            slot = picture;
            --loadCountdown_;
        });
    };
    RsrcManager::loadUI("infoframe_player", counted(playerFrame_));
    RsrcManager::loadUI("infoframe_enemy", counted(enemyFrame_));
    for (int i = 0; i < RANGE_TYPES; ++i)
        RsrcManager::loadLocaleUI("rangetype_" + std::to_string(i), counted(rangePictures_[size_t(i)]));
}

// ---- building ----

void RoboStatusPanel::stampCaptions(plat::Bitmap& frame) const
{
    // The captions do not change with the robo, so they become part of the frame's picture and
    // cost no label of their own.
    UiTextStyle style;
    style.width = 64;
    style.font = CommonUIDesc::titleFontName;
    style.size = 17;
    style.color = 0xFFFFFF;
    style.filter = CommonUIDesc::GLOW_BLACK;
    struct Caption {
        const char* key;
        double x, y;
    };
    for (const Caption& c : {Caption{"garage.robo.label.level", 134, 74}, Caption{"garage.robo.label.hp", 134, 103},
                             Caption{"garage.robo.label.atk", ATK_CAPTION_X, 103}}) {
        auto field = UiTextFields::make(style, GameSetting::getUIText(c.key));
        UiCanvas::stamp(frame, *field, LayoutManager::LEFT_TOP, c.x, c.y);
    }
}

void RoboStatusPanel::setup()
{
    // A frame that brought no picture counts as 0 by 0, which puts the panel's y at 636 and leaves
    // its sprite empty.
    const int frameW = playerFrame_ ? playerFrame_->width() : 0;
    const int frameH = playerFrame_ ? playerFrame_->height() : 0;
    x = 0;
    y = 640 - BOTTOM_MARGIN - frameH;
    width = frameW;
    height = frameH;

    auto frameSprite = [this](const Picture& picture) {
        auto sprite = std::make_shared<zokr::ZoExtendedSprite>();
        if (picture) {
            plat::Bitmap frame = *picture;
            // Stamped before the load, so that the sprite receives the frame with its captions
            // already in it.
            stampCaptions(frame);
            sprite->load(frame);
        }
        sprite->priorityID = 10;
        sprite->setVisible(false);
        sprite->mousePressedCallback = [this](zokr::ZoExtendedSprite&, double, double) { manager_.unselectAll(); };
        add(sprite);
        return sprite;
    };
    playerFrameSprite_ = frameSprite(playerFrame_);
    enemyFrameSprite_ = frameSprite(enemyFrame_);

    const std::string& body = CommonUIDesc::gothicFontName;
    lvLabel = label(161, 77, 266, CommonUIDesc::NUMBER_FONT, 17, "left", true);
    nameLabel = label(145, 72, 266, body, 20, "center", true);
    hpValueLabel = label(164, 106, 120, CommonUIDesc::NUMBER_FONT, 17, "right", false);
    atkValueLabel = label(ATK_VALUE_X, 106, uint32_t(ATK_VALUE_WIDTH), CommonUIDesc::NUMBER_FONT, 17, "center", false);
    paramTypeLabel = label(2, PARAM_TYPE_Y, 96, body, 19, "center", false);
    skillLabel = label(138, 130, 240, body, 24, "left", false);
    // With no face yet the width is 0 and x is 50; requestFace moves the sprite once it knows the
    // picture's real width.
    faceSprite = std::make_shared<zokr::ZoSprite>(faceX(0), FACE_Y);
    faceSprite->setVisible(false);
    rangeTypeSprite = std::make_shared<zokr::ZoSprite>(16, RANGE_Y);
    rangeTypeSprite->setVisible(false);
    for (const auto& piece : std::initializer_list<std::shared_ptr<zokr::ZoEntity>>{
             faceSprite, rangeTypeSprite, lvLabel, nameLabel, hpValueLabel, atkValueLabel, paramTypeLabel, skillLabel})
        add(piece);

    scrollGroup = std::make_shared<ScrollGroup>(250, 24, LayoutManager::RIGHT_MIDDLE);
    scrollGroup->make(138, 158);
    add(scrollGroup);
    UiTextStyle desc;
    // Wide enough to give a long description room; setDescription cuts the rendered picture back
    // to the text's own width.
    desc.width = 2000;
    desc.font = body;
    desc.size = 19;
    desc.color = 0xFFFFFF;
    desc.filter = CommonUIDesc::GLOW_BLACK;
    descField_ = UiTextFields::make(desc);
    setVisible(false);
}

// ---- what is shown ----

void RoboStatusPanel::showFrame(bool player)
{
    // Kept because reveal switches the whole group on, both frames with it, and then needs to know
    // which one to leave showing.
    framePlayer_ = player;
    if (playerFrameSprite_)
        playerFrameSprite_->setVisible(player);
    if (enemyFrameSprite_)
        enemyFrameSprite_->setVisible(!player);
}

void RoboStatusPanel::reveal()
{
    // Showing a group shows every member; the frame of the other side and the pictures not yet
    // arrived stay hidden.
    setVisible(true);
    showFrame(framePlayer_);
    faceSprite->setVisible(faceSprite->isLoaded());
    rangeTypeSprite->setVisible(shownRange_ >= 0 && rangeTypeSprite->isLoaded());
}

bool RoboStatusPanel::showsPlayerFrame() const
{
    return playerFrameSprite_ && playerFrameSprite_->visible;
}

void RoboStatusPanel::showCommon(const RoboDef& def, const std::shared_ptr<const SkillDef>& skill, int32_t rangeType)
{
    nameLabel->setText(def.name);
    rangeType_ = rangeType;
    // The picture is loaded again only when the type changes, so the refreshes from update leave
    // it alone.
    if (rangeType != shownRange_) {
        // Types outside the table take the nearest slot, 7 using slot 5 and -2 using slot 0, while
        // shownRange_ remembers the type as it was given.
        const size_t slot = size_t(std::clamp(rangeType, 0, RANGE_TYPES - 1));
        if (rangePictures_[slot]) {
            rangeTypeSprite->load(*rangePictures_[slot]);
            rangeTypeSprite->setVisible(true);
        }
        shownRange_ = rangeType;
    }
    paramTypeLabel->setText(GameSetting::getUIText("robo.paramtype." + std::to_string(def.paramType)));
}

void RoboStatusPanel::setSkillName(const std::string& name, uint32_t color)
{
    // The label is drawn anew only when what it shows changes: a robo whose gauge charges asks
    // every frame, and the same text in the same colour is the same picture.
    const bool recolor = color != skillColor_;
    // Overwritten only after recolor was worked out from it; the other way round recolor would be
    // false every time.
    skillColor_ = color;
    skillLabel->setTextColor(color);
    skillLabel->setText(name, recolor);
}

void RoboStatusPanel::setDescription(const std::string& text)
{
    // The sprite is checked as well as the text: description_ starts out empty, so without that
    // check a first empty description would return here and no sprite would be made.
    if (scrollSkillDesc && text == description_)
        return;
    description_ = text;
    // The old sprite leaves the scroll group before it is disposed, so the group does not go on
    // holding a dead member.
    if (scrollSkillDesc) {
        scrollGroup->remove(scrollSkillDesc);
        scrollSkillDesc->dispose();
        scrollSkillDesc.reset();
    }
    UiTextFields::setText(*descField_, text.empty() ? " " : text);
    const plat::Bitmap rendered = descField_->render();
    // The cut is the text's width plus 3 px, but no wider than the render: a text of 180 in a
    // render of 2000 gives 183.
    const int w = std::min(rendered.width(), zokr::ZoNumber::toInt32(descField_->textWidth() + 3));
    scrollSkillDesc = std::make_shared<zokr::ZoSprite>();
    // With nothing to cut the sprite stays empty but is still added, so the next call finds it and
    // can compare texts.
    if (w > 0 && rendered.height() > 0)
        scrollSkillDesc->load(rendered.copyRect({0, 0, w, rendered.height()}));
    scrollGroup->add(scrollSkillDesc);
}

void RoboStatusPanel::requestFace(const RoboDef& def, bool enemy)
{
    const int32_t face = faceNumber(def);
    // The tint is part of the comparison because the same face number gives two different
    // pictures, plain for the player's side and tinted for the enemy's.
    if (face == shownFace_ && enemy == shownFaceTinted_ && faceSprite->isLoaded()) {
        reveal();
        return;
    }
    const uint32_t request = ++faceRequest_;
    std::optional<plat::BitmapFilter> filter;
    if (enemy)
        filter = BattleGameState::createColorMatrixFilter(def.enemyHSB);
    RsrcManager::loadFace(
        face,
        guard([this, request, face, enemy](const RsrcManager::Picture& picture) {
            // A reply that is out of date or has no picture changes nothing, so shownFace_ goes on
            // naming the picture the sprite really holds. With requests 4 and 5 under way, reply 4
            // finds the counter at 5 and stops here.
            if (request != faceRequest_ || !picture)
                return;
            faceSprite->load(*picture);
            // Placed again after every load, since the centred position depends on this picture's
            // width.
            faceSprite->make(faceX(picture->width()), FACE_Y);
            faceSprite->setVisible(true);
            shownFace_ = face;
            shownFaceTinted_ = enemy;
            reveal();
        }),
        filter);
}

// Works out the values from the card's own data, as there is no model on the field to ask. A card
// without its def or data leaves the panel as it was.
void RoboStatusPanel::setRoboCard(RoboCardSprite& card, int32_t nextCombineNum, int32_t deckPowerRate,
                                  int32_t deckHpRate)
{
    if (!card.robodef || !card.robodata)
        return;
    const RoboDef& def = *card.robodef;
    const RoboData& robo = *card.robodata;
    requestFace(def, false);
    // Otherwise update would go on tracking the robo selected before and write its values over the
    // card's.
    currentRobo_.reset();
    // If requestFace has already revealed the panel, it did so with the frame of the side shown
    // last; this puts it right. A face that arrives later finds framePlayer_ set.
    showFrame(true);
    lvLabel->setText(std::to_string(robo.level));
    showCommon(def, card.skilldef, card.getWeaponRangeType());
    setSkillName(card.skilldef ? card.skilldef->name : "", SKILL_USABLE_COLOR);
    setDescription(card.skilldef ? card.skilldef->comment : "");

    // 0 is a count like any other; only a negative number falls back to the card's own.
    const int32_t n = nextCombineNum >= 0 ? nextCombineNum : card.getNumCombines();
    const uint32_t limit = UserDataWrapper::wrapper.getCardCostLimit();
    const auto reinforcement
        = UserDataWrapper::wrapper.getReinforcedRoboWrapper(robo.roboId, manager_.isGhostBattle(), manager_.isRaidBattle());
    // The two rates are added before they are used: 10 from the reinforcement and 5 from the deck
    // give 15, and without a reinforcement the deck's 5 stands alone.
    const int32_t hpRate = (reinforcement ? reinforcement->getHpRate() : 0) + deckHpRate;
    const int32_t powerRate = (reinforcement ? reinforcement->getPowerRate() : 0) + deckPowerRate;
    const int32_t hp = RoboModel::getRoboMaxHp(def, n, limit, robo.level, robo.evolutionGrade, hpRate, true);
    const double atk = RoboModel::getRoboWeaponPower(def, n, limit, robo.level, robo.evolutionGrade, powerRate,
                                                     UserDataWrapper::wrapper.getPlayerBalancedAttackBase(),
                                                     UserDataWrapper::wrapper.getPlayerBalancedAttackRate(), true);
    hpValueLabel->setText(std::to_string(hp));
    atkValueLabel->setText(std::to_string(zokr::ZoNumber::toInt32(atk)));
}

void RoboStatusPanel::setRoboSprite(RoboSprite& robo, bool updateSkillDescDisable, std::optional<int32_t> indicator)
{
    if (!robo.model || !robo.model->def)
        return;
    const RoboModel& model = *robo.model;
    const bool player = robo.playerSide();
    requestFace(*model.def, !player);
    // A given indicator wins, then the manager's for the player's robo. An enemy robo counts as
    // OK, so its skill name keeps the usable colour.
    skillIndicator_ = indicator ? *indicator
                    : player    ? manager_.getSkillIndicator()
                                : BattleGameManager::SKILLINDICATOR_OK;
    // Held weakly, so that the panel does not keep a robo alive after the field has let it go.
    currentRobo_ = std::static_pointer_cast<RoboSprite>(robo.shared_from_this());
    // Kept as a whole number, and update compares the same way, so changes of the gauge below that
    // do not redraw the labels.
    lastSp_ = zokr::ZoNumber::toInt32(model.sp);
    lastHp_ = model.hp;
    showFrame(player);
    // An enemy's level stays hidden except in a ghost battle.
    lvLabel->setText(!player && !manager_.isGhostBattle() ? "??" : std::to_string(model.atkLevel));
    showCommon(*model.def, model.skilldef, model.weapondef ? model.weapondef->rangeType : 0);
    setSkillName(model.skilldef ? model.skilldef->name : "",
                 skillIndicator_ == BattleGameManager::SKILLINDICATOR_OK ? SKILL_USABLE_COLOR : SKILL_UNUSABLE_COLOR);
    const int32_t maxHp = model.getMaxHp();
    // A maximum of 9999 still shows both numbers, as in 1200/9999; with 10000 only 1200 is shown.
    hpValueLabel->setText(maxHp <= HP_WITH_MAX_LIMIT ? std::to_string(model.hp) + "/" + std::to_string(maxHp)
                                                     : std::to_string(model.hp));
    atkValueLabel->setText(std::to_string(zokr::ZoNumber::toInt32(model.getWeaponPower())));
    // The refresh from update passes true, because a change of HP or gauge does not touch the
    // skill's text.
    if (!updateSkillDescDisable)
        setDescription(model.skilldef ? model.skilldef->comment : "");
}

// Only hides: texts and face stay in place, and update stops comparing while the panel is
// invisible.
void RoboStatusPanel::clearRoboStatus()
{
    setVisible(false);
}

// Null once the robo is freed or disposed. The pointer is borrowed, since the lock ends on return,
// so it is for use at once and not for keeping.
RoboSprite* RoboStatusPanel::currentRobo() const
{
    auto robo = currentRobo_.lock();
    return robo && !robo->disposed ? robo.get() : nullptr;
}

void RoboStatusPanel::update()
{
    ZoGroup::update();
    if (!visible)
        return;
    RoboSprite* robo = currentRobo();
    if (!robo || !robo->model)
        return;
    const int32_t indicator
        = robo->playerSide() ? manager_.getSkillIndicator() : BattleGameManager::SKILLINDICATOR_OK;
    // setRoboSprite stores the new values, so one change causes one refresh. The indicator is
    // passed along so that the colour matches the value compared here.
    if (zokr::ZoNumber::toInt32(robo->model->sp) != lastSp_ || robo->model->hp != lastHp_
        || indicator != skillIndicator_)
        setRoboSprite(*robo, true, indicator);
}

int RoboStatusPanel::labelRenders() const
{
    int renders = 0;
    // Labels are null until setup has run and then add nothing to the sum.
    for (const auto* piece : {&lvLabel, &nameLabel, &hpValueLabel, &atkValueLabel, &paramTypeLabel, &skillLabel})
        if (*piece)
            renders += (*piece)->renderCount();
    return renders;
}

void RoboStatusPanel::dispose()
{
    endLife();
    // The check for disposed keeps the description sprite from being disposed twice.
    if (scrollSkillDesc && !scrollSkillDesc->disposed)
        scrollSkillDesc->dispose();
    ZoGroup::dispose();
    // From here on setDescription must not be given a new text, as it writes into this field
    // without checking it.
    descField_.reset();
}

} // namespace tav
