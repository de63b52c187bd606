// The slots of the current deck on the garage screen: one deck-slot robo per usable slot, the
// leader first, in rows of four, each reporting presses and releases of its robo to the garage.
// The area also measures drops: a dragged sprite lands on the slot it overlaps most. What may go
// where is the garage's and the deck's to decide.
#pragma once

#include "tav/ui/DeckRoboSprite.h"

#include "zokr/ZoGroup.h"
#include "zokr/ZoRect.h"

#include <memory>
#include <vector>

namespace tav {

class GarageGameManager;
class ZoDisplaySpriteGroup;

class DeckListContainer : public zokr::ZoGroup {
public:
    static constexpr int VIEW_LENGTH = 4;
    static constexpr double SLOT_PITCH = DeckRoboSprite::WIDTH + 20;
    static constexpr double FIRST_ROW_X = 138;
    static constexpr double LATER_ROWS_X = 10;
    static constexpr double BAND_TOP = 90;
    static constexpr double BAND_HEIGHT = 325;

    DeckListContainer(double x, double y, DeckRoboSprite::PressCallback pressCallback,
                      DeckRoboSprite::ReleaseCallback releaseCallback);

    bool isLoaded() const override;
    void setup(GarageGameManager* manager);
    // None below 0 or past the last slot.
    std::shared_ptr<DeckRoboSprite> getDeckRoboSprite(int i) const;
    int size() const { return int(slots_.size()); }
    // Shows the current deck again: a slot is set up anew only where it or the deck holds a robo.
    void updateDeckRoboSprites();
    void setVisibleRobo(bool visible);
    // The slot a dragged sprite is dropped on; -1 for none.
    int moveIndex(const zokr::ZoEntity& sprite) const;

    // Where slot i of n stands, in the area's coordinates.
    static zokr::ZoPoint slotPosition(int i, int n);
    // The rectangle the sprite overlaps most by area, the earlier on equal areas; -1 when it
    // overlaps none. The combine screen measures its slots by the same rule.
    static int largestOverlap(const zokr::ZoRect& box, const std::vector<zokr::ZoRect>& slots);
    static zokr::ZoRect boxOf(const zokr::ZoEntity& sprite);

    const std::shared_ptr<ZoDisplaySpriteGroup>& roboGroup() const { return roboGroup_; }

private:
    GarageGameManager* manager_ = nullptr;
    std::shared_ptr<zokr::ZoGroup> backgroundGroup_;
    std::shared_ptr<ZoDisplaySpriteGroup> roboGroup_;
    std::shared_ptr<zokr::ZoGroup> numberGroup_;
    std::shared_ptr<zokr::ZoGroup> slotGroup_;
    std::vector<std::shared_ptr<DeckRoboSprite>> slots_;
};

} // namespace tav
