// The item step of the result screens: the screen darkens, the reward items fall one after another
// into a centred row (bonus items in a treasure box, excess items greyed and marked), a band slides
// in and names them with a note line under it; later, where a raid boss follows, everything slides
// out of the way. Its sprites are members of the screen that runs it.
#pragma once

#include "tav/battle/result/ResultPhaseChain.h"
#include "tav/data/compati/ItemParam.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zokr {
class ZoEntity;
class ZoGroup;
class ZoSprite;
} // namespace zokr

namespace tav {

class UiLoads;
class ZoTextLabel;

class RewardItemStrip {
public:
    using Items = std::vector<std::shared_ptr<ItemParam>>;

    static constexpr uint32_t VEIL_COLOR = 0x99000000;
    static constexpr uint32_t BAND_COLOR = 0xDD36B3B3;
    static constexpr uint32_t OPAQUE_BAND_COLOR = 0xFF36B3B3;
    static constexpr uint32_t NOTE_COLOR = 0xFFFFEA00;
    static constexpr uint32_t EXCESS_COLOR = 0xFFFF4C4C;
    static constexpr uint32_t EXCESS_TINT = 0xFF808080;
    static constexpr double CARD_STEP = 130;
    static constexpr int32_t ITEM_INTERVAL_MS = 200;
    static constexpr double FALL_SPEED = 2000;
    static constexpr int32_t FLASH_MS = 200;
    static constexpr int32_t BAND_DELAY_MS = 500;
    static constexpr int BAND_HEIGHT = 110;
    static constexpr double BAND_BOTTOM_ABOVE = 132;
    static constexpr double BAND_SPEED = 5000;
    static constexpr double BOX_SPEED = 500;
    static constexpr int32_t BOX_SWING_MS = 100;
    static constexpr int32_t EXCESS_DELAY_MS = 50;
    static constexpr double SLIDE_OUT_SPEED = 4000;
    static constexpr int32_t VEIL_FADE_MS = 500;

    struct Look {
        uint32_t band = BAND_COLOR;
        uint32_t noteColor = NOTE_COLOR;
        bool noteGlow = true;
        int noteWidth = 320;
    };

    RewardItemStrip(ResultPhaseChain& chain, Items items, std::optional<std::vector<int32_t>> isExcessFlags,
        int32_t normalItemCount, Look look);

    // Loads the pictures every card may need; counted until done.
    bool isLoaded() const;
    bool empty() const { return items_.empty(); }
    static Items present(const std::optional<std::vector<std::shared_ptr<ItemParam>>>& items);

    // The dark overlay over everything the screen shows so far; once.
    void addVeil(zokr::ZoGroup& screen);
    // Veil, sound, falling cards, then the band with the names and the note; `named` runs once the
    // band's text is shown.
    void run(zokr::ZoGroup& screen, std::string note, std::function<void()> named);
    // Moves the band, its text, the note, every card and the veil away; `gone` runs when every motion
    // has ended, at once when nothing is there to move.
    void slideOut(std::function<void()> gone);

    bool isExcess(size_t i) const;
    bool isBonus(size_t i) const { return int32_t(i) >= normalItemCount_; }
    std::string names() const;
    // The centre of card i of n at its place.
    static double cardCentreX(size_t i, size_t n);

    const std::vector<std::shared_ptr<zokr::ZoGroup>>& cards() const { return cards_; }
    const std::vector<std::shared_ptr<zokr::ZoSprite>>& faces() const { return faces_; }
    const std::vector<std::shared_ptr<zokr::ZoSprite>>& boxes() const { return boxes_; }
    const std::vector<std::shared_ptr<ZoTextLabel>>& excessLabels() const { return excess_; }
    const std::shared_ptr<zokr::ZoSprite>& veil() const { return veil_; }
    const std::shared_ptr<zokr::ZoSprite>& band() const { return band_; }
    const std::shared_ptr<zokr::ZoSprite>& bandText() const { return bandText_; }
    const std::shared_ptr<ZoTextLabel>& noteLabel() const { return note_; }
    const std::string& sound() const { return sound_; }

private:
    void addItem(size_t i);
    void landed(size_t i);
    void showBand();
    void showBandText();
    void moveAway(const std::shared_ptr<zokr::ZoEntity>& part, double dx, double dy);
    void motionEnded();

    ResultPhaseChain& chain_;
    Items items_;
    std::optional<std::vector<int32_t>> isExcessFlags_;
    int32_t normalItemCount_;
    Look look_;
    std::shared_ptr<UiLoads> loads_;
    std::weak_ptr<zokr::ZoGroup> screen_;
    std::string noteText_;
    std::function<void()> named_;
    std::function<void()> gone_;
    int slideWaitCount_ = 0;
    std::string sound_;
    std::vector<std::shared_ptr<zokr::ZoGroup>> cards_;
    std::vector<std::shared_ptr<zokr::ZoSprite>> faces_;
    std::vector<std::shared_ptr<zokr::ZoSprite>> lights_;
    std::vector<std::shared_ptr<zokr::ZoSprite>> boxes_;
    std::vector<std::shared_ptr<ZoTextLabel>> excess_;
    std::shared_ptr<zokr::ZoSprite> veil_;
    std::shared_ptr<zokr::ZoSprite> band_;
    std::shared_ptr<zokr::ZoSprite> bandText_;
    std::shared_ptr<ZoTextLabel> note_;
};

} // namespace tav
