// The battle screen's input: presses, drags and drops of hand cards, presses on cells, the shared
// selection, combining, placing through the mode, skills on command, replace mode and the item
// buttons; the hand's draws and departures, the supporter plate and energy changes.
#include "tav/battle/BattleGameState.h"

#include "tav/battle/BattleArranger.h"
#include "tav/battle/BattleGameStateInternal.h"
#include "tav/battle/BattleItemCounter.h"
#include "tav/battle/EnergyPanel.h"
#include "tav/battle/RoboCardSprite.h"
#include "tav/battle/RoboStatusPanel.h"
#include "tav/battle/field/RoboSprite.h"
#include "tav/battle/field/view/SectionMarkers.h"
#include "tav/common/SkeletonSprite.h"
#include "tav/common/SoundEffectDesc.h"
#include "tav/data/DeckDataWrapper.h"
#include "tav/data/GameSetting.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/StrellPacketUtil.h"
#include "tav/ui/ButtonBase.h"
#include "tav/ui/CommonUIDesc.h"

#include "zokr/Zo.h"
#include "zokr/ZoPath.h"
#include "zokr/ZoSprite.h"
#include "zokr/text/ZoText.h"

#include "platform/app/CanvasSize.h"
#include "platform/audio/Sound.h"

#include <algorithm>

namespace tav {

using zokr::Zo;
using battle_internal::drawCardMax;
using zokr::ZoModel;

namespace {

constexpr int32_t CARD_REST_SWING_MS = 300;
constexpr uint32_t CARD_REST_EMPTY_COLOR = 0xFF777777;
constexpr int32_t COMBINE_FLICKER_MS = 500;
constexpr int32_t SLIDE_LEFT_DELAY_MS = 200;
constexpr int32_t SUPPORTER_PLATE_MS = 3200;

// The right and bottom edges are outside: a cell at x 100 with width 80 holds 100 but not 180, so
// two cells sharing an edge never both claim a point.
bool holds(const SectionSprite& cell, double px, double py)
{
    return px >= cell.x && px < cell.x + cell.width && py >= cell.y && py < cell.y + cell.height;
}

bool holds(const RoboCardSprite& card, double px, double py)
{
    return px >= card.x && px < card.x + card.width && py >= card.y && py < card.y + card.height;
}

} // namespace

// ---- the cells' hit areas ----

void BattleGameState::buildCellHitAreas()
{
    for (bool player : {true, false}) {
        SectionGroup& grid = field_.getSectionGroup(player);
        for (size_t i = 0; i < grid.getSize(); ++i) {
            SectionSprite& cell = grid.member(i);
            // Position and size are copied once, here; an area doesn't follow a cell that moves
            // later.
            auto area = std::make_shared<zokr::ZoExtendedSprite>(cell.x, cell.y);
            area->width = cell.width;
            area->height = cell.height;
            // The callback keeps a plain pointer to the cell, so the field's cells must stay where
            // they are for as long as the areas can be pressed.
            SectionSprite* target = &cell;
            area->mousePressedCallback = guard([this, target](zokr::ZoExtendedSprite&, double px, double py) {
                sectionPressedCallback(*target, px, py);
            });
            markerGroup->add(area);
            cellHitAreas_.push_back(area);
        }
    }
}

// ---- marks ----

uint32_t BattleGameState::markBit(const SectionSprite& cell)
{
    // Both grids share one mask: the player's cells start at bit 9, the others at bit 0. Index 4
    // gives bit 13 on the player's side and bit 4 on the other. The halves stay apart only while
    // indices are below 9. A cell without a group counts as the other side.
    return (cell.group && cell.group->playerSide ? 1u << 9 : 1u) << cell.getIndex();
}

SectionMarkers* BattleGameState::markersOf(const SectionSprite& cell) const
{
    return view_.markersOf(&cell);
}

// Rebuilds placeMarks_ from zero, so it can be called again whenever the field or the card
// changes. The markers of the whole player grid are told the size, but a bit is set only for cells
// that accept it.
void BattleGameState::showPlaceable(const RoboCardSprite& card)
{
    placeMarks_ = 0;
    const int32_t size = std::max(0, card.getRoboSize());
    SectionGroup& own = field_.getSectionGroup(true);
    for (size_t i = 0; i < own.getSize(); ++i) {
        SectionSprite& cell = own.member(i);
        if (SectionMarkers* markers = markersOf(cell))
            markers->showPlace(size);
        if (cell.isRoboSizePlaceable(uint32_t(size)))
            placeMarks_ |= markBit(cell);
    }
}

void BattleGameState::hideInfoOnAll()
{
    for (bool player : {true, false}) {
        SectionGroup& grid = field_.getSectionGroup(player);
        for (size_t i = 0; i < grid.getSize(); ++i)
            if (SectionMarkers* markers = markersOf(grid.member(i)))
                markers->hideInfo();
    }
    // The placement markers and fingers are gone with the rest; a selected cell keeps its picture.
    placeMarks_ = 0;
    fingerMarks_ = 0;
}

void BattleGameState::hideAllMarks()
{
    hideInfoOnAll();
    if (checkSprite_)
        checkSprite_->setVisible(false);
}

void BattleGameState::showCheckOn(const SectionSprite& cell)
{
    if (SectionMarkers* markers = markersOf(cell))
        markers->selectCheck();
}

void BattleGameState::selectCell(SectionSprite& cell)
{
    selectMarks_ |= markBit(cell);
    if (SectionMarkers* markers = markersOf(cell))
        markers->select();
}

void BattleGameState::hideSkillNameBalloonOn(SectionSprite& cell)
{
    // Unless the skill is on its way: then the balloon goes when it starts.
    if (!cell.playerSide())
        return;
    if (RoboSprite* robo = cell.getRobo(); robo && !robo->isSkillStateOrReserving())
        robo->hideSkillNameBalloon();
}

// With only false, the cells in front and behind are cleared too. They are called with only true,
// which ends the recursion; without it two neighbours would keep calling each other.
void BattleGameState::unselectCell(SectionSprite& cell, bool only)
{
    selectMarks_ &= ~markBit(cell);
    hideSkillNameBalloonOn(cell);
    if (SectionMarkers* markers = markersOf(cell))
        markers->unselect(true);
    if (only)
        return;
    // A large card's cell was chosen with the cells in front of and behind it.
    for (SectionSprite* near : {cell.getRear(), cell.getFront()})
        if (near)
            unselectCell(*near, true);
}

// ---- cards ----

void BattleGameState::cardPressedCallback(RoboCardSprite& card, double, double)
{
    // Nothing changes once the game is over or the card can't be chosen. Otherwise a press also
    // cancels a replacement in progress, before the card choice is looked at.
    if (cardSelectDisabled || gameoverTime >= 0 || battleFinished || !card.isCardSelectable())
        return;
    if (arranger->cannotPlaceAnymore)
        return;
    finishReplaceMode(true);
    // A pair is already marked: pressing the partner again confirms the combination, while
    // pressing a different card, the first one included, starts over with that card.
    if (selectedCard && selectedCombineCard) {
        if (&card == selectedCombineCard.get()) {
            combineCard();
        } else {
            unselectAll();
            selectCard(card);
        }
        return;
    }
    // A second card becomes the partner only while no cell is chosen and checkCombine gives zero
    // or more. In other cases the press falls through and chooses the card afresh.
    if (selectedCard && !selectedSection && &card != selectedCard.get() && selectedCard->checkCombine(&card) >= 0) {
        markPartner(card);
        return;
    }
    CommonUIDesc::playPushSound();
    unselectAll();
    selectCard(card);
}

// Turns the reference a callback receives into the owning pointer that selectedCard and
// selectedCombineCard need. Cards that have left the hand are searched as well; a card in neither
// list gives null.
std::shared_ptr<RoboCardSprite> BattleGameState::cardHandle(RoboCardSprite& card) const
{
    for (const Cards* cards : {&activeCards, &inactiveCards})
        for (const auto& c : *cards)
            if (c.get() == &card)
                return c;
    return nullptr;
}

// Needs selectedCard to be set. The pair stays uncombined until combineCard runs; until then both
// cards flicker and the status panel previews the result.
void BattleGameState::markPartner(RoboCardSprite& card)
{
    CommonUIDesc::playPushSound();
    selectedCombineCard = cardHandle(card);
    card.select();
    card.flicker(-1);
    selectedCard->flicker(-1);
    // The preview counts the combinations of both cards plus the one about to happen: 1 and 0 give
    // 2.
    roboStatusPanel_->setRoboCard(*selectedCard, card.getNumCombines() + selectedCard->getNumCombines() + 1,
                                  arranger->getDeckPowerRate(), arranger->getDeckHpRate());
    CommonUIDesc::playOkSound();
    for (const auto& other : activeCards)
        if (other.get() != &card && other != selectedCard)
            other->checkCombine(nullptr);
    showCheckOnCard(card);
    card.enableDrag(guard([this](RoboCardSprite& c, double px, double py) { cardDraggingCallback(c, px, py); }),
                    guard([this](RoboCardSprite& c, double px, double py) { cardDragFinishedCallback(c, px, py); }),
                    guard([this](RoboCardSprite& c, double, double) {
                        // A drag of the partner chooses it instead.
                        unselectAll();
                        // unselectAll has just dropped both cards of the pair, so the dragged one
                        // is now the single choice and can look for a partner of its own.
                        selectCard(c);
                    }));
}

void BattleGameState::showCheckOnCard(const RoboCardSprite& card)
{
    if (!checkSprite_)
        return;
    checkSprite_->make(card.x + card.width - 40, card.y + 8);
    checkSprite_->setVisible(true);
}

// Replaces selectedCard without unselecting an earlier card, so callers that may hold one run
// unselectAll first. It doesn't refuse a card that costs too much: such a card is still chosen,
// but no placement marks appear until addEnergy or updateUI finds the energy sufficient.
void BattleGameState::selectCard(RoboCardSprite& card)
{
    if (tutorial)
        tutorial->cardSelected();
    card.select();
    selectedCard = cardHandle(card);
    card.enableDrag(guard([this](RoboCardSprite& c, double px, double py) { cardDraggingCallback(c, px, py); }),
                    guard([this](RoboCardSprite& c, double px, double py) { cardDragFinishedCallback(c, px, py); }),
                    {});
    if (cardGroup)
        cardGroup->sort();
    if (card.getCost() <= energy)
        showPlaceable(card);
    else if (energyPanel_ && !energyPanel_->disposed)
        energyPanel_->lack();
    // The whole hand is checked against the new choice, the chosen card included.
    for (const auto& other : activeCards)
        other->checkCombine(&card);
    roboStatusPanel_->setRoboCard(card, -1, arranger->getDeckPowerRate(), arranger->getDeckHpRate());
    arranger->showSacrificeEffect(nullptr);
}

// The partner is the card that survives: it absorbs the first chosen card, which leaves the hand,
// and then becomes the new single choice. Without a complete pair nothing happens.
void BattleGameState::combineCard()
{
    if (!selectedCard || !selectedCombineCard)
        return;
    // Local owners are needed because unselectAll resets both members below, while the partner is
    // still used after it.
    const std::shared_ptr<RoboCardSprite> chosen = selectedCard;
    const std::shared_ptr<RoboCardSprite> partner = selectedCombineCard;
    partner->combine(*chosen);
    chosen->destroy();
    // The absorbed card leaves activeCards before the new selection is made, so selectCard doesn't
    // check it as a possible partner.
    releaseCard(*chosen);
    unselectAll();
    selectCard(*partner);
    partner->flicker(COMBINE_FLICKER_MS);
    if (cardCombineSound)
        cardCombineSound->play();
}

// Runs during the drag and settles two things in turn: the cell under the pointer, then the hand
// card under it. It only updates selectedSection and selectedCombineCard; cardDragFinishedCallback
// acts on them when the card is dropped.
void BattleGameState::cardDraggingCallback(RoboCardSprite& card, double px, double py)
{
    const uint32_t size = uint32_t(std::max(0, card.getRoboSize()));
    // While the pointer stays within the chosen cell the search is skipped, so the selection isn't
    // torn down and rebuilt on every move. A card that costs more than the present energy never
    // picks a cell here.
    if (card.getCost() <= energy && !(selectedSection && holds(*selectedSection, px, py))) {
        SectionSprite* found = nullptr;
        SectionGroup& own = field_.getSectionGroup(true);
        for (size_t i = 0; i < own.getSize() && !found; ++i)
            if (holds(own.member(i), px, py) && own.member(i).isRoboSizePlaceable(size))
                found = &own.member(i);
        if (found) {
            unselectSection();
            // The dragging flag keeps selectSection from resetting the combine checks, which the
            // second half of this method still relies on.
            selectSection(*found, card.getWeaponRangeType(), true);
            if (tutorial)
                tutorial->placeSelected(*found, true);
        } else if (selectedSection) {
            unselectSection();
        }
    }
    // The current partner is kept for as long as the pointer stays over it; the search runs only
    // after it has been left or when there is none.
    if (!selectedCombineCard || !holds(*selectedCombineCard, px, py)) {
        RoboCardSprite* partner = nullptr;
        for (const auto& other : activeCards)
            if (other.get() != &card && other != selectedCombineCard && holds(*other, px, py)
                && card.checkCombine(other.get()) >= 0) {
                partner = other.get();
                break;
            }
        // Moving straight from one partner to another unselects the old one first, so at most one
        // partner is marked.
        if (partner) {
            if (selectedCombineCard)
                selectedCombineCard->unselect();
            CommonUIDesc::playPushSound();
            selectedCombineCard = cardHandle(*partner);
            partner->select();
            partner->flicker(-1);
            roboStatusPanel_->setRoboCard(card, partner->getNumCombines() + card.getNumCombines() + 1,
                                          arranger->getDeckPowerRate(), arranger->getDeckHpRate());
            CommonUIDesc::playOkSound();
            for (const auto& other : activeCards)
                if (other.get() != partner && other.get() != &card)
                    other->checkCombine(nullptr);
        } else if (selectedCombineCard) {
            // The pointer has left the partner without reaching another: the panel goes back to
            // the single card, and the hand is checked against it again.
            selectedCombineCard->unselect();
            selectedCombineCard.reset();
            roboStatusPanel_->setRoboCard(card, -1, arranger->getDeckPowerRate(), arranger->getDeckHpRate());
            for (const auto& other : activeCards)
                other->checkCombine(&card);
        }
    }
}

// Decides the drop from what the drag left selected. A cell that accepts the card comes before a
// partner, so a pointer over both places the card rather than combining it.
void BattleGameState::cardDragFinishedCallback(RoboCardSprite& card, double, double)
{
    card.disableDrag();
    if (gameoverTime >= 0 || battleFinished) {
        // The battle ended during the drag: the card returns to the hand and nothing is placed.
        card.back();
        return;
    }
    bool placed = false;
    bool combined = false;
    if (selectedSection && selectedSection->group->playerSide
        && selectedSection->isRoboSizePlaceable(uint32_t(std::max(0, card.getRoboSize())))) {
        placed = useSelectedCard(true);
    } else if (selectedCombineCard) {
        combineCard();
        combined = true;
    } else {
        for (const auto& other : activeCards)
            other->checkCombine(&card);
    }
    if (!placed) {
        // A combined card has already been destroyed and released, so only a drop that did neither
        // sends it back.
        if (!combined)
            card.back();
        if (tutorial)
            tutorial->cardSelected();
    }
}

// ---- cells ----

void BattleGameState::sectionPressedCallback(SectionSprite& cell, double, double)
{
    // Cases are tried in a fixed order, and each one that applies returns: replace mode, a chosen
    // card, a skill of the chosen robo, then choosing the pressed robo. What none of them takes
    // clears the selection.
    if (gameoverTime >= 0 || battleFinished)
        return;
    const bool playerCell = cell.group && cell.group->playerSide;
    // First step of a replacement: a living robo on the player's side becomes the source, and the
    // finger marks give way to place marks on the cells that would accept it. Any other press
    // cancels.
    if (replaceMode == REPLACEMODE_SOURCE) {
        if (playerCell && cell.isRoboAlive()) {
            replaceSource = &cell;
            replaceMode = REPLACEMODE_DESTINATION;
            fingerMarks_ = 0;
            placeMarks_ = 0;
            SectionGroup& own = field_.getSectionGroup(true);
            for (size_t i = 0; i < own.getSize(); ++i)
                if (SectionMarkers* markers = markersOf(own.member(i)))
                    markers->hideFinger();
            for (size_t i = 0; i < own.getSize(); ++i) {
                SectionSprite& other = own.member(i);
                if (&other == &cell || other.destroyed || !other.isRoboPlaceable(*cell.getRobo(), true))
                    continue;
                placeMarks_ |= markBit(other);
                if (SectionMarkers* markers = markersOf(other)) {
                    markers->showPlace(-1);
                    markers->selectCheck();
                }
            }
        } else {
            finishReplaceMode(true);
        }
        return;
    }
    if (replaceMode == REPLACEMODE_DESTINATION) {
        // Pressing the source again is ignored, so the player can still go on to pick a
        // destination.
        if (&cell == replaceSource)
            return;
        RoboSprite* source = replaceSource ? replaceSource->getRobo() : nullptr;
        // An occupied destination means a swap, so the fit is tested both ways: the destination
        // must take the source's robo, and the source cell must take the robo standing there. The
        // null test on source comes first because the later terms dereference it and
        // replaceSource.
        const bool refused = !playerCell || !source || !replaceSource->isRoboAlive()
                          || !cell.isRoboPlaceable(*source, true)
                          || (cell.isRoboAlive() && !replaceSource->isRoboPlaceable(*cell.getRobo(), true));
        if (refused) {
            finishReplaceMode(true);
            return;
        }
        // The exchange must come before finishReplaceMode, which clears replaceSource. Passing
        // false there is what spends the item; the cancelling calls pass true.
        source->replaceBoth(*replaceSource, cell, true);
        finishReplaceMode(false);
        return;
    }
    // Too little energy ends the attempt here, so the placing branch below never sees a card that
    // can't be paid for.
    if (selectedCard && selectedCard->getCost() > energy) {
        if (energyPanel_ && !energyPanel_->disposed)
            energyPanel_->lack();
        unselectAll();
        return;
    }
    if (selectedCard) {
        selectedCard->flicker(0);
        const uint32_t size = uint32_t(std::max(0, selectedCard->getRoboSize()));
        // Placing by presses takes two: the first on a cell chooses it, the second on the same
        // cell places the card. If the cell has stopped accepting the card in between, the choice
        // of cell is dropped instead.
        if (&cell == selectedSection) {
            if (cell.isRoboSizePlaceable(size)) {
                useSelectedCard();
                return;
            }
            unselectSection();
        } else if (playerCell) {
            if (selectedSection) {
                unselectSection();
                // unselectSection has hidden the placement marks along with the old cell's, so
                // they are drawn again for the card that is still chosen.
                showPlaceable(*selectedCard);
            }
            if (cell.isRoboSizePlaceable(size)) {
                if (tutorial)
                    tutorial->placeSelected(cell, false);
                // Choosing a cell gives up a marked partner: from here the card is to be placed,
                // not combined.
                if (selectedCombineCard) {
                    selectedCombineCard->unselect();
                    selectedCombineCard.reset();
                    if (checkSprite_)
                        checkSprite_->setVisible(false);
                }
                selectSection(cell, selectedCard->getWeaponRangeType());
            } else {
                unselectAll();
            }
        }
        // A living robo on the pressed cell wins over the card: the card is dropped and the robo's
        // cell is chosen, on either side of the field.
        if (cell.isRoboAlive()) {
            unselectAll();
            selectSection(cell);
        }
        return;
    }
    // The chosen robo's skill is fired at the pressed cell. It must stand on the player's side, be
    // ready, and have an indicator of at least SKILLINDICATOR_OK. A negative result from useSkill
    // doesn't return; the press is then treated as an ordinary choice of cell.
    if (selectedSection && selectedSection->group->playerSide && skillIndicator >= SKILLINDICATOR_OK
        && selectedSection->isRoboSkillReady()) {
        if (selectedSection->useSkill(cell) >= 0) {
            CommonUIDesc::playOkSound();
            if (tutorial)
                tutorial->skillUsed(cell.getRobo());
            // The hand cards are locked only after useSkill has accepted the target, and before
            // unselectSection forgets which robo it was.
            if (RoboSprite* robo = selectedSection->getRobo())
                arranger->lockSacrificeCard(*robo);
            unselectSection();
            return;
        }
    }
    // An opposing robo can be chosen whenever it is alive, the player's own only while it can act.
    if (cell.isRoboAlive() && (!playerCell || cell.isRoboActable())) {
        unselectSection();
        selectSection(cell);
        return;
    }
    unselectAll();
}

// Marks a cell as chosen and shows what follows from it: skill targets for a ready robo of the
// player's, reload rates on the opposing cells otherwise. Calling it again for the same cell
// refreshes marks without repeating the sound or the panel update. It returns false only when the
// battle is over.
bool BattleGameState::selectSection(SectionSprite& cell, int32_t rangeType, bool dragging)
{
    if (!dragging)
        for (const auto& card : activeCards)
            card->checkCombine(nullptr);
    if (gameoverTime >= 0 || battleFinished)
        return false;
    const bool newly = &cell != selectedSection;
    selectedSection = &cell;
    selectCell(cell);
    // The frame update chooses a ready robo's cell again every frame; only a new choice sounds.
    if (newly)
        CommonUIDesc::playPushSound();
    const bool playerCell = cell.group && cell.group->playerSide;
    RoboSprite* robo = cell.isRoboAlive() ? cell.getRobo() : nullptr;
    if (playerCell && robo && cell.isRoboSkillReady()) {
        if (newly && !robo->isSkillStateOrReserving()) {
            robo->showSkillTargetMarker(nullptr);
            robo->showSkillNameBalloon();
            // Must run before the status panel is filled below, since it sets the skillIndicator
            // that the panel is given.
            showSkillReady();
            arranger->showSacrificeEffect(robo);
            if (tutorial)
                tutorial->skillSet(*robo);
        }
    } else {
        // How well the robo's weapon, or the chosen card's, reaches each opposing cell.
        SectionGroup& opposite = field_.getEnemyGroup(*cell.group);
        for (size_t i = 0; i < opposite.getSize(); ++i)
            if (SectionMarkers* markers = markersOf(opposite.member(i)))
                markers->showInfoReloadRate(cell, rangeType);
        if (robo && cell.isRoboActable())
            robo->showTargetMarker(false);
    }
    if (robo) {
        if (newly)
            roboStatusPanel_->setRoboSprite(*robo, false, skillIndicator);
    } else {
        showCheckOn(cell);
        // A large card takes the cells in front and behind as well, as far as they exist;
        // unselectCell later clears the same neighbours.
        if (selectedCard && selectedCard->getRoboSize() == RoboDef::SIZE_LARGE) {
            if (SectionSprite* front = cell.getFront())
                selectCell(*front);
            if (SectionSprite* rear = cell.getRear())
                selectCell(*rear);
        }
    }
    return true;
}

// Asks both grids and keeps the better answer. Above zero the skill can be used, exactly zero
// means no target, and below zero the condition isn't met: -1 and 0 give SKILLINDICATOR_NOTARGET,
// 0 and 2 give SKILLINDICATOR_OK.
void BattleGameState::showSkillReady()
{
    if (!selectedSection || !selectedSection->isRoboAlive() || !selectedSection->group->playerSide)
        return;
    const int32_t r = std::max(field_.getSectionGroup(true).showSkillTarget(*selectedSection),
                               field_.getSectionGroup(false).showSkillTarget(*selectedSection));
    if (r > 0) {
        showCheckOn(*selectedSection);
        skillIndicator = SKILLINDICATOR_OK;
    } else {
        skillIndicator = r == 0 ? SKILLINDICATOR_NOTARGET : SKILLINDICATOR_NOCONDTION;
    }
}

// Drops the cell and everything shown because of it, placement marks included; a caller that keeps
// its card chosen has to call showPlaceable again. With no cell chosen it does nothing, not even
// hide marks.
void BattleGameState::unselectSection()
{
    if (!selectedSection)
        return;
    if (selectedSection->isRoboAlive() && roboStatusPanel_)
        roboStatusPanel_->clearRoboStatus();
    // The reference is taken before the member is cleared, as the cell is still needed to remove
    // its marks.
    SectionSprite& cell = *selectedSection;
    selectedSection = nullptr;
    unselectCell(cell);
    selectMarks_ = 0;
    hideInfoOnAll();
    if (checkSprite_)
        checkSprite_->setVisible(false);
    arranger->showSacrificeEffect(nullptr);
    skillIndicator = SKILLINDICATOR_NONE;
}

// A lighter way to change the selection. Setting a cell only stores the pointer and draws nothing.
// Setting null over an earlier cell removes its marks and the opposing side's info, but leaves the
// status panel, skillIndicator and the placement marks of other cells alone.
void BattleGameState::setSelectedSection(SectionSprite* cell)
{
    SectionSprite* old = selectedSection;
    selectedSection = cell;
    if (cell || !old)
        return;
    unselectCell(*old);
    selectMarks_ = 0;
    if (SectionMarkers* markers = markersOf(*old))
        markers->hideInfo(true);
    SectionGroup& opposite = field_.getEnemyGroup(*old->group);
    for (size_t i = 0; i < opposite.getSize(); ++i)
        if (SectionMarkers* markers = markersOf(opposite.member(i)))
            markers->hideInfo(true);
}

// Brings the screen back to no choice at all. keepCardPos is passed on to the chosen card alone,
// not to its partner.
void BattleGameState::unselectAll(bool keepCardPos)
{
    if (replaceMode != REPLACEMODE_NONE)
        finishReplaceMode(true);
    if (selectedCombineCard) {
        selectedCombineCard->unselect();
        selectedCombineCard.reset();
    }
    if (selectedCard) {
        selectedCard->unselect(keepCardPos);
        selectedCard.reset();
    }
    for (const auto& card : activeCards)
        card->checkCombine(nullptr);
    // Done here as well as in unselectSection, because that one returns early when only a card was
    // chosen.
    hideAllMarks();
    if (roboStatusPanel_)
        roboStatusPanel_->clearRoboStatus();
    unselectSection();
    if (tutorial)
        tutorial->placeUnselected();
}

// Refreshes the marks of a lasting selection as energy and the field change. A chosen cell without
// a robo is left as it is, and a cell with one goes through selectSection again, which stays
// silent for the same cell.
void BattleGameState::updateUI()
{
    if (selectedCard && selectedCard->getCost() <= energy)
        showPlaceable(*selectedCard);
    if (selectedSection && !selectedSection->getRobo())
        return;
    if (selectedSection) {
        SectionSprite& cell = *selectedSection;
        selectSection(cell);
        if (cell.isRoboSkillReady())
            showSkillReady();
    } else {
        selectMarks_ = 0;
    }
}

bool BattleGameState::canEnterOneRobo()
{
    return std::any_of(activeCards.begin(), activeCards.end(), [](const auto& card) { return card->isEnoughEnergy(); });
}

// ---- placing ----

bool BattleGameState::useSelectedCard(bool disappear)
{
    // On either refusal the selection is left untouched, so the caller can return the card to the
    // hand.
    if (gameoverTime >= 0 || battleFinished || !selectedCard || !selectedSection)
        return false;
    if (energy < selectedCard->getCost()) {
        CommonUIDesc::playCancelSound();
        return false;
    }
    // The card and cell are taken into locals before the members are cleared; the steps below need
    // both after selectedCard and selectedSection are gone.
    const std::shared_ptr<RoboCardSprite> card = selectedCard;
    SectionSprite& cell = *selectedSection;
    selectedCard.reset();
    for (const auto& other : activeCards)
        other->checkCombine(nullptr);
    unselectSection();
    hideAllMarks();
    if (card->isSupporter() && supporter) {
        CommonUIDesc::playUIVoice("zone.supporter");
        HttpConnector::main().sendRequest(
            StrellPacketUtil::createWithInt(ServletConstants::PACKET_USE_SUPPORTFRIEND,
                                            std::vector<int32_t>{supporter->encodedUid}),
            {});
    }
    // The cost is copied for the callback, which pays it when the arranger calls back, not at the
    // press. It therefore doesn't depend on the card, which is released below.
    const int32_t cost = card->getCost();
    arranger->placeRoboToSection(cell, card->createBattleRoboData(), guard([this, cost] {
        if (tutorial)
            tutorial->roboPlaced();
        addEnergy(-cost);
        // A negative startTime means the battle clock isn't running yet. The placement that finds
        // it so starts the clock and opens the item buttons.
        if (startTime < 0) {
            arranger->firstCardUsed();
            startTime = now();
            enabledBattleItemsButton = true;
            refreshBattleItemButtons();
        }
    }));
    card->release(disappear);
    releaseCard(*card);
    if (roboStatusPanel_)
        roboStatusPanel_->clearRoboStatus();
    CommonUIDesc::playOkSound();
    return true;
}

// Places a robo without a press: the card already chosen, or else the first selectable one in the
// hand. If none can be chosen, nothing is placed.
void BattleGameState::sendFirstRobo()
{
    if (!selectedCard) {
        for (const auto& card : activeCards)
            if (card->isCardSelectable()) {
                selectCard(*card);
                break;
            }
    }
    if (!selectedCard)
        return;
    if (SectionSprite* cell = field_.getSectionGroup(true).getSection(0, 1)) {
        // Set directly, without selectSection, so no marks or sound appear for a cell that is used
        // at once.
        selectedSection = cell;
        useSelectedCard();
    }
}

// ---- the hand ----

void BattleGameState::releaseCard(RoboCardSprite& card)
{
    // A card no longer in the hand is ignored, so a second release of the same card neither shifts
    // the others nor stores it twice.
    auto it = std::find_if(activeCards.begin(), activeCards.end(), [&](const auto& c) { return c.get() == &card; });
    if (it == activeCards.end())
        return;
    // Keeps the card alive across the erase, which drops the hand's own pointer to it.
    const std::shared_ptr<RoboCardSprite> gone = *it;
    it = activeCards.erase(it);
    // Only the cards behind the gap move, one place to the left: with position 1 gone, 2 and 3
    // become 1 and 2.
    for (; it != activeCards.end(); ++it)
        (*it)->move((*it)->ix - 1, SLIDE_LEFT_DELAY_MS);
    inactiveCards.push_back(gone);
    // A place has become free, so a draw may be due; before the battle clock starts none is
    // scheduled here.
    if (startTime >= 0)
        updateNextCardTime();
}

// Draws one card into the hand. It returns false when the hand is full, before the deck is
// touched, or when the deck has nothing to give.
bool BattleGameState::enterNextCard()
{
    if (int32_t(activeCards.size()) >= drawCardMax())
        return false;
    const std::optional<BattleDeck::Draw> draw = deck.nextRobo();
    if (!draw)
        return false;
    std::shared_ptr<RoboCardSprite> card = spareCard();
    card->setup(*this, draw->robo, draw->robo == deck.getLeaderRobo(), draw->numCombines,
                DeckDataWrapper::getSameCardIndex(*draw->robo, deck.robos),
                reinforcedRoboWrappers.count(draw->robo->roboId) > 0);
    // The size is read before the card is added, so it is the first free position: with three
    // cards in hand the new one enters at 3.
    card->enter(uint32_t(activeCards.size()));
    activeCards.push_back(card);
    if (card->isSupporter())
        showSupporterIncoming();
    updateCardRest();
    return true;
}

void BattleGameState::updateNextCardTime()
{
    // Zero stands for no draw pending, used when the deck has run out or the hand is full.
    if (deck.getNumRestRobos() == 0 || int32_t(activeCards.size()) >= drawCardMax()) {
        nextCardTime = 0;
        return;
    }
    // A draw already scheduled keeps its time, so several cards leaving in quick succession don't
    // push it back.
    if (nextCardTime <= 0) {
        nextCardTime = now() + int32_t(drawInterval);
        // One turn of the gear lasts the draw interval and 300 ms more.
        if (cardDrawTimerSprite_ && !cardDrawTimerSprite_->disposed)
            cardDrawTimerSprite_->playAnime("around", 1 / ((double(drawInterval) + 300) / 1000));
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

void BattleGameState::showSupporterIncoming()
{
    // The plate is gone after its first showing; a supporter's card dealt again after a retry
    // enters without it.
    if (!supporterIncomingSprite_ || supporterIncomingSprite_->disposed)
        return;
    SoundEffectDesc::play("supporter");
    const auto plate = supporterIncomingSprite_;
    const double w = plate->width;
    plate->make(plat::CanvasSize::width, plat::CanvasSize::height - 230 - plate->height / 2);
    plate->setVisible(true);
    if (supporterIncomingMessage_)
        supporterIncomingMessage_->setVisible(true);
    auto path = std::make_shared<zokr::ZoPath>();
    // The plate first goes 18 further left than its resting place, then settles back: with a
    // canvas width of 640 and a plate width of 200 the two x values are 522 and 540.
    path->add(plat::CanvasSize::width - w / 2 - 18, 410, 1600).add(plat::CanvasSize::width - w / 2, 410, 300);
    plate->followPath(path);
    // Weak pointers keep the delayed callbacks from holding the plate and its text alive; if the
    // plate is gone by then, the callback stops.
    std::weak_ptr<zokr::ZoSprite> weak = plate;
    std::weak_ptr<zokr::ZoText> message = supporterIncomingMessage_;
    Zo::scheduleCallback(SUPPORTER_PLATE_MS, guard([this, weak, message] {
        auto gone = weak.lock();
        if (!gone || gone->disposed)
            return;
        gone->affect(ZoModel::AFFECTION_ALPHA_INV_SLIDE_RIGHT, 200, guard([this, weak, message] {
            if (auto text = message.lock(); text && !text->disposed)
                text->dispose();
            if (auto sprite = weak.lock(); sprite && !sprite->disposed)
                sprite->dispose();
            // Clearing the members is what makes a later call return at its first test.
            supporterIncomingSprite_.reset();
            supporterIncomingMessage_.reset();
        }));
    }));
}

// ---- energy ----

void BattleGameState::addEnergy(int32_t val, bool noPopup)
{
    // The total is capped at the maximum but has no lower bound here; spending relies on the check
    // of the cost in useSelectedCard. At 9 of 10, a gain of 3 gives 10, while the panel is still
    // told 3.
    if (val == 0)
        return;
    const int32_t before = energy;
    energy = std::min(UserDataWrapper::wrapper.getMaxEnergy(), energy + val);
    if (energyPanel_ && !energyPanel_->disposed) {
        if (val > 0 && !noPopup)
            energyPanel_->addEnergy(energy, val);
        else
            energyPanel_->setEnergy(energy);
    }
    // Marks are drawn only when this change makes the chosen card affordable: for a cost of 5,
    // going from 4 to 5 draws them, going from 5 to 6 doesn't.
    if (selectedCard && before < selectedCard->getCost() && energy >= selectedCard->getCost())
        showPlaceable(*selectedCard);
}

// ---- battle items ----

void BattleGameState::useBattleItem(int32_t id)
{
    if (!enabledBattleItemsButton || battleFinished)
        return;
    // The smaller of the battle's limit and the player's stock counts: with 5 held, 2 usable and 2
    // used, a further use is refused.
    if (arranger->getUsedBattleItemNum(id) >= std::min(usableItemNum(id), UserDataWrapper::wrapper.getBattleItemNum(id)))
        return;
    // Replacement only enters its mode here; it is counted as used in finishReplaceMode, after a
    // completed exchange.
    if (id == ITEM_REPLACE) {
        startReplaceMode();
        return;
    }
    const double param = id == ITEM_MISSILE ? double(UserDataWrapper::wrapper.getMeteorDamage(raidInfoWrapper.get()))
                                            : double(UserDataWrapper::wrapper.getStopTime());
    arranger->performBattleItem(id, param, true);
    refreshBattleItemButtons();
}

void BattleGameState::startReplaceMode()
{
    // Must come before the mode is set, because unselectAll cancels a replace mode that is already
    // on.
    unselectAll();
    if (itemButtons_[2])
        itemButtons_[2]->disable();
    replaceMode = REPLACEMODE_SOURCE;
    fingerMarks_ = 0;
    SectionGroup& own = field_.getSectionGroup(true);
    for (size_t i = 0; i < own.getSize(); ++i) {
        SectionSprite& cell = own.member(i);
        if (!cell.isRoboAlive())
            continue;
        fingerMarks_ |= markBit(cell);
        if (SectionMarkers* markers = markersOf(cell))
            markers->showFinger();
    }
}

// Ends the mode for both outcomes. A cancel spends nothing; otherwise the item is reported to the
// arranger. Outside replace mode it returns at once, so callers needn't check first.
void BattleGameState::finishReplaceMode(bool cancel)
{
    if (replaceMode == REPLACEMODE_NONE)
        return;
    // Cleared before the buttons are refreshed, as refreshBattleItemButtons keeps the replace
    // button disabled while the mode is on. The refresh below also overrides the enable here when
    // no use is left.
    replaceMode = REPLACEMODE_NONE;
    replaceSource = nullptr;
    if (itemButtons_[2] && !itemButtons_[2]->disposed)
        itemButtons_[2]->enable();
    placeMarks_ = 0;
    fingerMarks_ = 0;
    SectionGroup& own = field_.getSectionGroup(true);
    for (size_t i = 0; i < own.getSize(); ++i) {
        SectionSprite& cell = own.member(i);
        selectMarks_ &= ~markBit(cell);
        hideSkillNameBalloonOn(cell);
        if (SectionMarkers* markers = markersOf(cell))
            markers->hideAll(false);
    }
    if (!cancel) {
        arranger->performBattleItem(ITEM_REPLACE, 0, true);
        refreshBattleItemButtons();
        CommonUIDesc::playUIVoice("zone.use.change");
    } else {
        refreshBattleItemButtons();
    }
}

void BattleGameState::refreshBattleItemButtons()
{
    // The order must match itemButtons_ and itemCounters_, which are read with the same index;
    // startReplaceMode and finishReplaceMode rely on replacement being at 2.
    const int32_t ids[] = {ITEM_MISSILE, ITEM_TIMESTOP, ITEM_REPLACE};
    for (size_t i = 0; i < itemButtons_.size(); ++i) {
        if (!itemButtons_[i] || itemButtons_[i]->disposed)
            continue;
        const int32_t used = arranger->getUsedBattleItemNum(ids[i]);
        const int32_t held = UserDataWrapper::wrapper.getBattleItemNum(ids[i]);
        const int32_t usable = usableItemNum(ids[i]);
        const bool inReplace = ids[i] == ITEM_REPLACE && replaceMode != REPLACEMODE_NONE;
        if (held > used && usable > used && enabledBattleItemsButton && !inReplace)
            itemButtons_[i]->enable();
        else
            itemButtons_[i]->disable();
        if (itemCounters_[i] && !itemCounters_[i]->disposed)
            itemCounters_[i]->refresh(std::max(0, std::min(held, usable) - used), enabledBattleItemsButton);
    }
}

} // namespace tav
