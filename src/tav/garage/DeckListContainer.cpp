/*
 * Lays out the slots of deck 0, refills them when the deck changes and finds the slot a dragged
 * sprite covers most. The constructor fixes the number of slots and their places from the deck's
 * size at that moment; setup and updateDeckRoboSprites change only what the slots hold. The slots
 * draw into shared groups for backgrounds, robos and numbers, which join the area in setup. Drops
 * are measured in global coordinates, so the sprite and the slots may sit in different groups.
 */
#include "tav/garage/DeckListContainer.h"

#include "tav/common/CommonRoboSprite.h"
#include "tav/common/ZoDisplaySpriteGroup.h"
#include "tav/data/DeckDataWrapper.h"
#include "tav/data/RoboDataWrapper.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/DeckData.h"

#include "zokr/Zo.h"
#include "zokr/ZoModel.h"

#include <algorithm>

namespace tav {

namespace {

std::shared_ptr<DeckDataWrapper> currentDeck()
{
    // Checks that deck 0 exists before asking for its wrapper. Callers take null as no deck.
    auto& user = UserDataWrapper::wrapper;
    return user.getDeck(0) ? user.getDeckWrapper(0) : nullptr;
}

} // namespace

DeckListContainer::DeckListContainer(double px, double py, DeckRoboSprite::PressCallback pressCallback,
                                     DeckRoboSprite::ReleaseCallback releaseCallback)
    : ZoGroup(px, py)
    , backgroundGroup_(std::make_shared<zokr::ZoGroup>())
    , roboGroup_(std::make_shared<ZoDisplaySpriteGroup>())
    , numberGroup_(std::make_shared<zokr::ZoGroup>())
    , slotGroup_(std::make_shared<zokr::ZoGroup>())
{
    const auto deck = currentDeck();
    // Without a deck there are no slots, size() is 0 and the loops below do nothing.
    const int n = deck ? std::clamp(deck->size(), 0, DeckData::MAX_ROBOS) : 0;
    for (int i = 0; i < n; ++i) {
        const zokr::ZoPoint at = slotPosition(i, n);
        auto slot = std::make_shared<DeckRoboSprite>(0, roboGroup_, backgroundGroup_, numberGroup_, at.x, at.y, i, i == 0,
                                                     DeckRoboSprite::TYPE_CARD_NUM, pressCallback, releaseCallback);
        slot->init(deck->getRoboWrapper(i));
        slots_.push_back(slot);
        slotGroup_->add(slot);
    }
}

bool DeckListContainer::isLoaded() const
{
    // True as well when there are no slots, so a missing deck does not hold up loading.
    return std::all_of(slots_.begin(), slots_.end(), [](const auto& slot) { return slot->isLoaded(); });
}

void DeckListContainer::setup(GarageGameManager* manager)
{
    // May be called again: the groups are added only while the background group has no parent, and
    // each slot is set up afresh.
    manager_ = manager;
    // Added once the area is owned: the groups take the area as their parent.
    if (backgroundGroup_->parent() == nullptr)
        for (const auto& group : {backgroundGroup_, std::static_pointer_cast<zokr::ZoGroup>(roboGroup_), numberGroup_,
                                  slotGroup_})
            add(group);
    const auto deck = currentDeck();
    for (int i = 0; i < size(); ++i)
        slots_[size_t(i)]->setup(deck ? deck->getRoboWrapper(i) : nullptr);
}

std::shared_ptr<DeckRoboSprite> DeckListContainer::getDeckRoboSprite(int i) const
{
    return i >= 0 && i < size() ? slots_[size_t(i)] : nullptr;
}

void DeckListContainer::updateDeckRoboSprites()
{
    const auto deck = currentDeck();
    for (int i = 0; i < size(); ++i) {
        const auto robo = deck ? deck->getRoboWrapper(i) : nullptr;
        auto& slot = *slots_[size_t(i)];
        // Skips a slot only if it is empty and stays empty. A slot whose robo has left the deck
        // still gets setup with null, which updates it.
        if (!robo && !slot.getRoboData())
            continue;
        slot.setup(robo);
    }
}

void DeckListContainer::setVisibleRobo(bool visible)
{
    for (const auto& slot : slots_)
        if (slot->robo)
            slot->robo->visible = visible;
    // The number models are not hidden but moved between the front and back layers; members that
    // are not models are left alone.
    for (const auto& member : numberGroup_->members())
        if (auto model = std::dynamic_pointer_cast<zokr::ZoModel>(member))
            model->drawingLayer = visible ? zokr::Zo::DRAWINGLAYER_FORE : zokr::Zo::DRAWINGLAYER_BACK;
}

zokr::ZoPoint DeckListContainer::slotPosition(int i, int n)
{
    // Rounds up to whole rows and gives at least 1, so the division below is valid: 4 slots make 1
    // row, 5 make 2.
    const int rows = (std::max(n, 1) - 1) / VIEW_LENGTH + 1;
    const int row = i / VIEW_LENGTH;
    const int column = i % VIEW_LENGTH;
    // Splits the band into equal rows and centres the slot in its own. With two rows the centres
    // are 90 + 325 / 4 = 171.25 and 90 + 3 * 325 / 4 = 333.75; half the slot's height then gives
    // the top edge.
    const double top = BAND_TOP + (2 * row + 1) * BAND_HEIGHT / (2 * rows) - DeckRoboSprite::HEIGHT / 2.0;
    const double left = (row == 0 ? FIRST_ROW_X : LATER_ROWS_X) + SLOT_PITCH * column;
    return zokr::ZoPoint(left, top);
}

zokr::ZoRect DeckListContainer::boxOf(const zokr::ZoEntity& sprite)
{
    return zokr::ZoRect(sprite.globalX(), sprite.globalY(), sprite.width, sprite.height);
}

int DeckListContainer::largestOverlap(const zokr::ZoRect& box, const std::vector<zokr::ZoRect>& slots)
{
    int best = -1;
    // Starting at 0 with a strict comparison means that touching edges do not count and the
    // earlier slot keeps a tie.
    double bestArea = 0;
    for (size_t i = 0; i < slots.size(); ++i) {
        const zokr::ZoRect& slot = slots[i];
        const double w = std::min(box.x + box.width, slot.x + slot.width) - std::max(box.x, slot.x);
        const double h = std::min(box.y + box.height, slot.y + slot.height) - std::max(box.y, slot.y);
        // Both sides must be positive, since two negative ones would multiply to a false area. A
        // box from 0 to 100 and a slot from 70 to 170 share a width of 30.
        const double area = w > 0 && h > 0 ? w * h : 0;
        if (area > bestArea) {
            bestArea = area;
            best = int(i);
        }
    }
    return best;
}

int DeckListContainer::moveIndex(const zokr::ZoEntity& sprite) const
{
    // Slots count with their nominal size, while the sprite counts with its current width and
    // height. The index in this list is the slot index.
    std::vector<zokr::ZoRect> boxes;
    for (const auto& slot : slots_)
        boxes.emplace_back(slot->globalX(), slot->globalY(), DeckRoboSprite::WIDTH, DeckRoboSprite::HEIGHT);
    return largestOverlap(boxOf(sprite), boxes);
}

} // namespace tav
