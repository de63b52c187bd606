// The battle screen as the battle manager: its layers, the skill chain, the drop targets, the
// clean-up before results, the side switches and disposal.
#include "tav/battle/BattleGameState.h"
#include "tav/battle/GhostBattleLog.h"

#include "tav/battle/BattleArranger.h"
#include "tav/battle/BattleItemCounter.h"
#include "tav/battle/EnergyPanel.h"
#include "tav/battle/GhostLostCardManager.h"
#include "tav/battle/RoboCardSprite.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/battle/RoboStatusPanel.h"
#include "tav/battle/TreasureBoxSprite.h"
#include "tav/battle/field/view/SkillNameBalloon.h"
#include "tav/common/SkeletonSprite.h"
#include "tav/common/ZoDisplaySpriteGroup.h"
#include "tav/data/DeckDataWrapper.h"
#include "tav/data/GameSetting.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/ui/ButtonBase.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ZoTextLabel.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"
#include "zokr/camera/ZoCamera.h"
#include "zokr/text/ZoFont.h"
#include "zokr/text/ZoText.h"

#include "platform/audio/Sound.h"
#include "platform/audio/SoundManager.h"
#include "platform/displaylist/DisplayContainer.h"
#include "platform/displaylist/DisplayShape.h"

#include <algorithm>

namespace tav {

using zokr::Zo;
using zokr::ZoModel;

namespace {

// Subtracted from the chain's limit time, so with a limit at 5000 the hide time becomes 4800 and
// the caption goes a little before the chain itself runs out.
constexpr int32_t SKILL_CHAIN_LEAD_MS = 200;

// Accepts null and already disposed entities, so the clean-up passes can walk over members that
// were never made and can run again after an earlier pass.
void disposeOf(const std::shared_ptr<zokr::ZoEntity>& entity)
{
    if (entity && !entity->disposed)
        entity->dispose();
}

} // namespace

// ---- the frame ----


void BattleGameState::requestSort()
{
    // A finished battle takes no more sort requests; resetForRetry() clears the flag and they
    // count again.
    if (battleFinished)
        return;
    sortRequested = true;
    field_.requestSort();
}

void BattleGameState::cancelSelection()
{
    // With nothing selected the UI refresh is skipped as well.
    if (!selectedSection)
        return;
    setSelectedSection(nullptr);
    updateUI();
}

void BattleGameState::skillReady(RoboSprite& robo)
{
    if (tutorial)
        tutorial->skillReady(robo);
}

void BattleGameState::playUIVoice(std::string_view key)
{
    CommonUIDesc::playUIVoice(std::string(key));
}

// num counts from zero while the animations are named from one, so num 0 plays "1" and num 2 plays
// "3".
void BattleGameState::showSkillChain(int32_t num)
{
    // The same sprite serves each chain, so affection, alpha and visibility are put back before
    // the new animation starts.
    skillChainSprite_->affect(ZoModel::AFFECTION_NONE);
    skillChainSprite_->setAlpha(1);
    skillChainSprite_->setVisible(true);
    skillChainSprite_->playAnime(std::to_string(num + 1));
    // The limit is read from the player's own section group, whichever side is acting.
    skillChainHideTime = field_.getSectionGroup(true).getChainLimitTime() - SKILL_CHAIN_LEAD_MS;
}

std::shared_ptr<plat::DisplayShape> BattleGameState::useBlendAddGraphics()
{
    // The layers are told on each call, before the one shared shape is handed out.
    view_.layers.useBlendAddGraphics();
    return blendAddShape;
}

BattleGameManager::Group BattleGameState::getSortableSpriteGroup() { return sortableSpriteGroup; }
BattleGameManager::Group BattleGameState::getEffectGroup() { return effectSpriteGroup; }
BattleGameManager::Group BattleGameState::getGroundConditionGroup() { return groundConditionGroup; }

int32_t BattleGameState::getWave() { return arranger->getWave(); }

int32_t BattleGameState::getGroundConditionId()
{
    // Without a campaign there is no ground condition, which callers see as -1.
    return campaigndef ? campaigndef->groundConditionId : -1;
}

// ---- the opening hand ----







// ---- selection ----





// ---- energy and treasures ----


FieldPoint BattleGameState::getEnergyIcon()
{
    // Gives the icon's centre in global coordinates: an icon at x 100 with width 40 yields 120.
    const auto& icon = energyPanel_->energyIcon;
    return {icon->globalX() + icon->width / 2, icon->globalY() + icon->height / 2};
}

FieldPoint BattleGameState::getTreasureBox()
{
    // Also a centre point. The box must exist when this is called.
    return {treasureBox_->globalX() + treasureBox_->width / 2, treasureBox_->globalY() + treasureBox_->height / 2};
}

void BattleGameState::increaseTreasureBox()
{
    if (treasureBox_ && !treasureBox_->disposed)
        treasureBox_->increase();
}

// ---- robos coming and going ----

void BattleGameState::roboAppeared(SectionSprite& cell)
{
    // The cell knows its own group, so the robo is announced to the right side without a side
    // being passed in.
    cell.group->roboAppeared(cell);
}


// ---- waves and the end ----







std::shared_ptr<GhostBattleData> BattleGameState::createGhostBattleData(GhostBattleLog& log)
{
    // The hand still alive goes in after the placements, at the cells its robos would take.
    for (const auto& card : getActiveCards())
        if (card && card->isCardAlive())
            if (auto data = card->createBattleRoboData())
                log.roboEntered(data, GhostBattleLog::getSuitablePosition(data->roboId));
    // Interval and initial energy come from the user data, not from the energy this battle has at
    // the moment.
    const auto& user = UserDataWrapper::wrapper;
    return log.createGhostBattleData(deck, user.getEnergyInterval(), uint32_t(user.getInitialEnergy()));
}

void BattleGameState::pushLostCardId(int32_t type, int32_t roboId)
{
    // Without a manager the lost card is simply not recorded.
    if (lostCardManager_)
        lostCardManager_->push(type, roboId);
}

// Takes the battle's own pieces off before the results, but leaves the ground and effect layers
// for dispose(). The members keep their pointers, so later code has to test the disposed flag and
// not just null.
void BattleGameState::cleanupOnBattleResult()
{
    for (const auto& entity : std::initializer_list<std::shared_ptr<zokr::ZoEntity>>{
             waveLabel_, energyPanel_, pauseButton_, fastForwardButton_, meteorHalo_, treasureBox_, cardFrame_,
             cardRestLabel_, cardGroup, sortableSpriteGroup, fixedSortableSpriteGroup, markerGroup,
             skillChainSprite_, waveTimeRestLabel_, waveTimeRestIndicator_})
        disposeOf(entity);
    // Buttons and counters are paired by index, so there must be at least as many counters as
    // buttons.
    for (size_t i = 0; i < itemButtons_.size(); ++i) {
        disposeOf(itemButtons_[i]);
        disposeOf(itemCounters_[i]);
    }
    for (const auto& label : clockLabels_)
        disposeOf(label);
    // The lists are not cleared, so dispose() walks them again and disposeOf() skips the cards
    // that are done.
    for (const Cards* cards : {&activeCards, &inactiveCards})
        for (const auto& card : *cards)
            disposeOf(card);
    // The shape and the container are display objects, not entities, so disposeOf() cannot take
    // them. Each leaves its parent before it is disposed.
    if (!blendAddShape->disposed()) {
        if (auto parent = blendAddShape->parent())
            parent->removeChild(blendAddShape);
        blendAddShape->dispose();
    }
    if (!sortableLayerContainer->disposed()) {
        if (auto parent = sortableLayerContainer->parent())
            parent->removeChild(sortableLayerContainer);
        sortableLayerContainer->dispose();
    }
}

// ---- the tutorial's switches ----

void BattleGameState::setRoboImmortal(bool player, bool on, bool withoutSkill)
{
    // One number per side, index 1 for the player: -1 is off, 0 is immortal against everything, 1
    // is immortal except against skill damage. For example (true, true, true) stores 1 in
    // immortal[1], after which the player's robos can still be hurt by skills only.
    immortal[player ? 1 : 0] = !on ? -1 : withoutSkill ? 1 : 0;
}

bool BattleGameState::isRoboImmortal(bool player, bool skillDamage)
{
    const int32_t flag = immortal[player ? 1 : 0];
    if (skillDamage && flag == 1)
        return false;
    return flag >= 0;
}

// ---- disposal ----

void BattleGameState::dispose()
{
    if (disposed)
        return;
    // Nothing the mode left pending reaches the screen any more.
    arranger->detach();
    // Leaving in the middle of a retry would otherwise keep the input locked, since the unlock in
    // resetForRetry() comes only after the shutters have opened. The key must equal RETRY_LOCK in
    // the retry code.
    if (retryLocked_)
        Zo::unlockInput("BattleGameState");
    ZoState::dispose();
    if (cardCombineSound)
        cardCombineSound->destroy();
    bgCanvas_.reset();
    SkillNameBalloon::clearCache();
    // cleanupOnBattleResult() may have disposed some of these already, so detaching and disposing
    // are decided separately for each layer.
    for (const auto& layer : std::initializer_list<std::shared_ptr<plat::DisplayObject>>{
             view_.layers.ground->container, sortableLayerContainer, effectLayerContainer, blendAddShape}) {
        if (auto parent = layer->parent())
            parent->removeChild(layer);
        if (!layer->disposed())
            layer->dispose();
    }
    if (outroPanel_ && !outroPanel_->disposed)
        outroPanel_->dispose();
    for (const Cards* cards : {&activeCards, &inactiveCards})
        for (const auto& card : *cards)
            disposeOf(card);
    if (supporterIncomingMessageFont_)
        supporterIncomingMessageFont_->dispose();
    // The wrapper is shared and outlives this screen, so the planet id is put back on leaving.
    UserDataWrapper::wrapper.setCurrentPlanetId(-1);
}

} // namespace tav
