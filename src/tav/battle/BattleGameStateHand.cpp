// The battle screen's hand as the rules reach it: the cards a player skill sacrifices, with their
// fire, and those an enemy skill destroys. Cards leave the hand through releaseCard once their burn
// has played.
#include "tav/battle/BattleGameState.h"

#include "tav/battle/RoboCardSprite.h"

#include "zokr/ZoGroup.h"

#include <algorithm>
#include <map>

namespace tav {

namespace {

// The hand cards locked for one robo's skill, by position in the hand.
struct HandSacrifice : SacrificeCardSet {
    bool empty() const override { return cards.empty(); }
    std::map<int32_t, std::weak_ptr<RoboCardSprite>> cards;
};

} // namespace

// Takes cards from the left of the hand until num are chosen, passing over empty and unavailable
// ones; the key is the position in activeCards. With num 2 and the card at 0 unavailable,
// positions 1 and 2 come back if both are free. The map is smaller than num when too few qualify,
// and empty for a type other than 0.
std::map<int32_t, std::shared_ptr<RoboCardSprite>> BattleGameState::selectSacrifice(int32_t type, int32_t num) const
{
    std::map<int32_t, std::shared_ptr<RoboCardSprite>> chosen;
    if (num <= 0 || type != 0)
        return chosen;
    for (size_t i = 0; i < activeCards.size() && int32_t(chosen.size()) < num; ++i)
        if (activeCards[i] && activeCards[i]->isAvailable())
            chosen[int32_t(i)] = activeCards[i];
    return chosen;
}

int32_t BattleGameState::unlockedCardNum()
{
    return int32_t(std::count_if(activeCards.begin(), activeCards.end(),
                                 [](const auto& card) { return card && card->isAvailable(); }));
}

// The set holds weak pointers, so it doesn't keep a card alive. Its keys are positions at lock
// time and go stale once releaseCard closes a gap, so later steps go by the pointer.
std::shared_ptr<SacrificeCardSet> BattleGameState::lockSacrifice(int32_t type, int32_t num)
{
    auto set = std::make_shared<HandSacrifice>();
    for (const auto& [slot, card] : selectSacrifice(type, num)) {
        card->lock();
        if (indicatorGroup)
            card->showSacrificeEfx(*indicatorGroup);
        set->cards[slot] = card;
    }
    return set;
}

void BattleGameState::burnSacrifice(const SacrificeCardSet& set)
{
    const auto* held = dynamic_cast<const HandSacrifice*>(&set);
    if (!held || !indicatorGroup)
        return;
    for (const auto& [slot, weak] : held->cards) {
        auto card = weak.lock();
        // A card unlocked or disposed since the lock is passed over.
        if (!card || card->disposed || !card->isLocked())
            continue;
        RoboCardSprite* burnt = card.get();
        card->sacrifice(*indicatorGroup, guard([this, burnt] { releaseCard(*burnt); }));
    }
}

void BattleGameState::releaseSacrifice(const SacrificeCardSet& set)
{
    const auto* held = dynamic_cast<const HandSacrifice*>(&set);
    if (!held)
        return;
    for (const auto& [slot, weak] : held->cards) {
        auto card = weak.lock();
        if (!card || card->disposed || !card->isLocked())
            continue;
        card->unlock();
        if (indicatorGroup)
            card->hideSacrificeEfx(*indicatorGroup);
    }
}

void BattleGameState::showSacrifice(int32_t type, int32_t num)
{
    if (!indicatorGroup)
        return;
    const auto marked = selectSacrifice(type, num);
    // Goes through the whole hand so that marks from an earlier call come off; a num of 0 marks
    // nothing and clears the rest.
    for (size_t i = 0; i < activeCards.size(); ++i) {
        if (!activeCards[i])
            continue;
        if (marked.count(int32_t(i)))
            activeCards[i]->showSacrificeEfx(*indicatorGroup);
        else
            activeCards[i]->hideSacrificeEfx(*indicatorGroup);
    }
}

void BattleGameState::destroyCards(int32_t type, int32_t num)
{
    if (!indicatorGroup)
        return;
    // Loops over a snapshot of shared pointers, so releaseCard erasing from activeCards can't
    // upset the iteration.
    for (const auto& [slot, card] : selectSacrifice(type, num)) {
        // The choice is dropped before the burn starts, so the selection doesn't go on pointing at
        // a card that is leaving the hand.
        if (card->isSelected())
            unselectAll(true);
        RoboCardSprite* burnt = card.get();
        card->destroyCard(*indicatorGroup, guard([this, burnt] { releaseCard(*burnt); }));
    }
}

} // namespace tav
