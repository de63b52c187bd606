// The deck experience strip of the result screens: one slot per usable slot of a deck, in rows of
// four (the first row flush with the right edge, the others with the left), each robo's level and
// experience gauge previewing the player model plus the experience the battle gave. It is built
// one screen width to the right, slides in, and its gauges run together once released.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace zokr {
class ZoGroup;
}

namespace tav {

class DeckRoboSprite;

class DeckExpStrip {
public:
    static constexpr int VIEW_LENGTH = 4;
    static constexpr double SLOT_GAP = 20;
    static constexpr double EDGE = 10;
    static constexpr double BAND_TOP = 252;
    static constexpr double BAND_HEIGHT = 340;
    static constexpr double SLIDE_SPEED = 3000;
    static constexpr int32_t GAUGE_MS = 1000;

    struct Place {
        double x;
        double y;
    };
    // The top-left corner of slot i of n at its final place.
    static Place placeOf(int i, int n);

    // firstFinish runs when the gauge of the first slot holding a robo ends.
    DeckExpStrip(int deckType, int32_t addExp, std::function<void()> firstFinish = {});

    bool isLoaded() const;
    // Sets every slot up with its robo and adds the strip's groups to the screen, pedestals first.
    void addTo(zokr::ZoGroup& screen);
    // Every part of every slot moves one screen width to the left; arrived runs when the first
    // slot's gauge is in place.
    void slideIn(std::function<void()> arrived = {});
    // Starts every gauge at once.
    void release();
    bool hasRobo() const;
    void dispose();

    const std::vector<std::shared_ptr<DeckRoboSprite>>& slots() const { return slots_; }
    const std::shared_ptr<zokr::ZoGroup>& robos() const { return robos_; }

private:
    int deckType_;
    std::vector<std::shared_ptr<DeckRoboSprite>> slots_;
    std::shared_ptr<zokr::ZoGroup> pedestals_;
    std::shared_ptr<zokr::ZoGroup> robos_;
    std::shared_ptr<zokr::ZoGroup> gauges_;
    std::shared_ptr<zokr::ZoGroup> levels_;
    std::shared_ptr<zokr::ZoGroup> levelUps_;
    std::shared_ptr<zokr::ZoGroup> holder_;
};

} // namespace tav
