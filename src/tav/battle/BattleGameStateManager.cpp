// The battle screen as the battle manager: the frame update, the deal of the opening hand, the
// hand's bookkeeping, energy, the end flags and the side switches, and disposal.
#include "tav/battle/BattleGameState.h"
#include "tav/battle/GhostBattleLog.h"

#include "tav/battle/BattleArranger.h"
#include "tav/battle/BattleItemCounter.h"
#include "tav/battle/EnergyPanel.h"
#include "tav/battle/RoboCardSprite.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/battle/RoboStatusPanel.h"
#include "tav/battle/TreasureBoxSprite.h"
#include "tav/common/SkeletonSprite.h"
#include "tav/common/ZoDisplaySpriteGroup.h"
#include "tav/data/DeckDataWrapper.h"
#include "tav/data/GameSetting.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/ui/ButtonBase.h"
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

constexpr uint32_t CARD_REST_EMPTY_COLOR = 0xFF777777;
constexpr int32_t CARD_REST_SWING_MS = 300;
constexpr int32_t CLOCK_STRETCH_MS = 500;
constexpr int32_t SKILL_CHAIN_LEAD_MS = 200;
constexpr int32_t SKILL_CHAIN_SLIDE_MS = 160;
constexpr int32_t GIVEUP_FADE_DELAY_MS = 200;
constexpr int32_t GIVEUP_FADE_MS = 200;

int32_t drawCardMax()
{
    const auto& def = GameSetting::def;
    return def && def->rule ? std::max<int32_t>(0, def->rule->drawCardMax) : 0;
}

void disposeOf(const std::shared_ptr<zokr::ZoEntity>& entity)
{
    if (entity && !entity->disposed)
        entity->dispose();
}

} // namespace

// ---- the frame ----

void BattleGameState::update()
{
    if (usingBlendAddGraphics) {
        blendAddShape->clear();
        usingBlendAddGraphics = false;
    }
    ZoState::update();
    field_.frame(Zo::now - lastFrameNow_);
    lastFrameNow_ = Zo::now;
    if (skillChainHideTime && !BattleClock::isBefore(field_.clock.now, *skillChainHideTime)) {
        skillChainHideTime.reset();
        std::weak_ptr<SkeletonSprite> chain = skillChainSprite_;
        skillChainSprite_->affect(ZoModel::AFFECTION_ALPHA_INV_SLIDE_RIGHT, SKILL_CHAIN_SLIDE_MS,
                                  guard([this, chain] {
                                      auto counter = chain.lock();
                                      if (counter && !skillChainHideTime)
                                          counter->setVisible(false);
                                  }));
    }
    if (battleFinished)
        return;
    if (sortRequested) {
        sortRequested = false;
        sortableSpriteGroup->executeSort();
        fixedSortableSpriteGroup->executeSort();
    }
}

void BattleGameState::requestSort()
{
    if (battleFinished)
        return;
    sortRequested = true;
    field_.requestSort();
}

void BattleGameState::showSkillChain(int32_t num)
{
    skillChainSprite_->affect(ZoModel::AFFECTION_NONE);
    skillChainSprite_->setAlpha(1);
    skillChainSprite_->setVisible(true);
    skillChainSprite_->playAnime(std::to_string(num + 1));
    skillChainHideTime = field_.getSectionGroup(true).getChainLimitTime() - SKILL_CHAIN_LEAD_MS;
}

std::shared_ptr<plat::DisplayShape> BattleGameState::useBlendAddGraphics()
{
    usingBlendAddGraphics = true;
    return blendAddShape;
}

BattleGameManager::Group BattleGameState::getSortableSpriteGroup() { return sortableSpriteGroup; }
BattleGameManager::Group BattleGameState::getEffectGroup() { return effectSpriteGroup; }
BattleGameManager::Group BattleGameState::getGroundConditionGroup() { return groundConditionGroup; }

int32_t BattleGameState::getWave() { return arranger->getWave(); }

int32_t BattleGameState::getGroundConditionId()
{
    return campaigndef ? campaigndef->groundConditionId : -1;
}

// ---- the opening hand ----

void BattleGameState::startBattle()
{
    groundConditionGroup->setVisible(true);
    const int32_t max = drawCardMax();
    for (int32_t i = 0; i < max; ++i) {
        const std::optional<BattleDeck::Draw> draw = deck.nextRobo();
        if (!draw)
            break;
        dealCard(*draw);
    }
    // At most drawCardMax cards are in the hand and the rest still leaving it, so a draw always
    // finds a spare object.
    while (int32_t(activeCards.size() + inactiveCards.size()) < 2 * max - 1)
        inactiveCards.push_back(std::make_shared<RoboCardSprite>());
    Zo::scheduleCallback(ENTER_DELAY_MS, guard([this] {
        for (size_t slot = 0; slot < activeCards.size(); ++slot)
            activeCards[slot]->enter(uint32_t(slot));
        updateCardRest();
    }));
    startBattleGuideFinished();
}

void BattleGameState::dealCard(const BattleDeck::Draw& draw)
{
    std::shared_ptr<RoboCardSprite> card = spareCard();
    card->setup(*this, draw.robo, draw.robo == deck.getLeaderRobo(), draw.numCombines,
                DeckDataWrapper::getSameCardIndex(*draw.robo, deck.robos),
                reinforcedRoboWrappers.count(draw.robo->roboId) > 0);
    activeCards.push_back(card);
}

std::shared_ptr<RoboCardSprite> BattleGameState::spareCard()
{
    for (auto it = inactiveCards.begin(); it != inactiveCards.end(); ++it) {
        if ((*it)->state != RoboCardSprite::STATE_NONE)
            continue;
        std::shared_ptr<RoboCardSprite> card = *it;
        inactiveCards.erase(it);
        return card;
    }
    return std::make_shared<RoboCardSprite>();
}

void BattleGameState::startBattleGuideFinished()
{
    pauseButton_->enable();
    if (fastForwardButton_)
        fastForwardButton_->enable();
    for (const auto& label : clockLabels_) {
        if (!label)
            continue;
        label->setVisible(true);
        label->affect(ZoModel::AFFECTION_STRETCH, CLOCK_STRETCH_MS);
    }
}

void BattleGameState::updateCardRest()
{
    if (!cardRestLabel_ || cardRestLabel_->disposed)
        return;
    const int32_t rest = deck.getNumRestRobos();
    cardRestLabel_->text(std::to_string(rest));
    cardRestLabel_->color(rest == 0 ? CARD_REST_EMPTY_COLOR : 0xFFFFFFFF);
    cardRestLabel_->affect(ZoModel::AFFECTION_SWING_SHORT, CARD_REST_SWING_MS);
}

void BattleGameState::releaseCard(RoboCardSprite& card)
{
    auto it = std::find_if(activeCards.begin(), activeCards.end(), [&](const auto& c) { return c.get() == &card; });
    if (it == activeCards.end())
        return;
    const std::shared_ptr<RoboCardSprite> gone = *it;
    it = activeCards.erase(it);
    for (; it != activeCards.end(); ++it)
        (*it)->move((*it)->ix - 1, 200);
    inactiveCards.push_back(gone);
}

// ---- selection ----

void BattleGameState::updateUI() { }

void BattleGameState::unselectAll(bool keepCardPos)
{
    replaceMode = REPLACEMODE_NONE;
    for (const auto& card : activeCards) {
        if (card->isSelected())
            card->unselect(keepCardPos);
        card->checkCombine(nullptr);
    }
    selectedSection = nullptr;
    skillIndicator = SKILLINDICATOR_NONE;
    if (checkSprite_)
        checkSprite_->setVisible(false);
    if (roboStatusPanel_)
        roboStatusPanel_->clearRoboStatus();
}

bool BattleGameState::canEnterOneRobo()
{
    return std::any_of(activeCards.begin(), activeCards.end(), [](const auto& card) { return card->isEnoughEnergy(); });
}

void BattleGameState::sendFirstRobo() { }

// ---- energy and treasures ----

void BattleGameState::addEnergy(int32_t val, bool noPopup)
{
    if (val == 0)
        return;
    energy = std::min(UserDataWrapper::wrapper.getMaxEnergy(), energy + val);
    if (!energyPanel_ || energyPanel_->disposed)
        return;
    if (val > 0 && !noPopup)
        energyPanel_->addEnergy(energy, val);
    else
        energyPanel_->setEnergy(energy);
}

FieldPoint BattleGameState::getEnergyIcon()
{
    const auto& icon = energyPanel_->energyIcon;
    return {icon->globalX() + icon->width / 2, icon->globalY() + icon->height / 2};
}

FieldPoint BattleGameState::getTreasureBox()
{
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
    cell.group->roboAppeared(cell);
}

void BattleGameState::roboDisappeared(SectionSprite& cell)
{
    cell.group->roboDisappeared(cell);
    if (selectedSection == &cell)
        selectedSection = nullptr;
}

// ---- waves and the end ----

void BattleGameState::updateWave(int32_t count, int32_t total, bool showLabel)
{
    if (waveLabel_ && !waveLabel_->disposed)
        waveLabel_->setText(GameSetting::getTextPlain("WAVE") + "   " + std::to_string(count) + " / "
                            + std::to_string(total));
    if (battleFinished)
        return;
    if (count == total) {
        finalWave = true;
        updateCardRest();
    }
}

void BattleGameState::showHurryUp() { }

void BattleGameState::setGameOver()
{
    battleFinished = true;
    gameoverTime = int32_t(Zo::now);
    selectedSection = nullptr;
    enabledBattleItemsButton = false;
    refreshBattleItemButtons();
}

void BattleGameState::processVictoryResult()
{
    if (battleFinished)
        return;
    setGameOver();
    pauseButton_->disable();
    groundConditionGroup->setVisible(false);
}

void BattleGameState::processDefeatResult()
{
    if (battleFinished)
        return;
    setGameOver();
    pauseButton_->disable();
}

void BattleGameState::giveup()
{
    if (battleFinished)
        return;
    battleFinished = true;
    Zo::scheduleCallback(GIVEUP_FADE_DELAY_MS, [] {
        if (zokr::ZoCamera* camera = Zo::camera())
            camera->fade(GIVEUP_FADE_MS, 0xFF000000);
    });
    plat::SoundManager::stopMusic();
}

std::shared_ptr<GhostBattleData> BattleGameState::createGhostBattleData(GhostBattleLog& log)
{
    // The hand still alive goes in after the placements, at the cells its robos would take.
    for (const auto& card : getActiveCards())
        if (card && card->isCardAlive())
            if (auto data = card->createBattleRoboData())
                log.roboEntered(data, GhostBattleLog::getSuitablePosition(data->roboId));
    const auto& user = UserDataWrapper::wrapper;
    return log.createGhostBattleData(deck, user.getEnergyInterval(), uint32_t(user.getInitialEnergy()));
}

void BattleGameState::pushLostCardId(int32_t, int32_t) { }

void BattleGameState::cleanupOnBattleResult()
{
    for (const auto& entity : std::initializer_list<std::shared_ptr<zokr::ZoEntity>>{
             waveLabel_, energyPanel_, pauseButton_, fastForwardButton_, meteorHalo_, treasureBox_, cardFrame_,
             cardRestLabel_, cardGroup, sortableSpriteGroup, fixedSortableSpriteGroup, markerGroup,
             skillChainSprite_})
        disposeOf(entity);
    for (size_t i = 0; i < itemButtons_.size(); ++i) {
        disposeOf(itemButtons_[i]);
        disposeOf(itemCounters_[i]);
    }
    for (const auto& label : clockLabels_)
        disposeOf(label);
    for (const Cards* cards : {&activeCards, &inactiveCards})
        for (const auto& card : *cards)
            disposeOf(card);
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
    ZoState::dispose();
    if (cardCombineSound)
        cardCombineSound->destroy();
    bgCanvas_.reset();
    for (const auto& layer : std::initializer_list<std::shared_ptr<plat::DisplayObject>>{
             sortableLayerContainer, effectLayerContainer, blendAddShape}) {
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
    UserDataWrapper::wrapper.setCurrentPlanetId(-1);
}

} // namespace tav
