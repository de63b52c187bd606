// One owned robo as a card of the garage's and the combine screen's card list: its card picture
// with cost and grade, its type, level and draw count, its name, its range, the favourite key and
// the marks its owner asks for (in deck, combine target or material). Static content is one
// canvas; the marks live in the owner's shared groups so that a page is not recomposed for them.
// A tap is reported unless the press moved; pulling the card up starts a drag of a copy of its
// picture, which the owner places.
#pragma once

#include "platform/bitmap/Bitmap.h"
#include "platform/process/ProcessReset.h"
#include "zokr/ex/ZoExtendedSprite.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace zokr {
class ZoGroup;
class ZoSprite;
}

namespace tav {

class CardListContainer;
class RoboDataWrapper;
class UiLoads;
struct RoboData;

class StockCardSprite : public zokr::ZoExtendedSprite {
public:
    static constexpr int WIDTH = 216;
    static constexpr int HEIGHT = 168;
    static constexpr int PICTURE_X = 7;
    static constexpr int PICTURE_Y = 8;
    // Past this many pixels of travel on either axis a press is no tap.
    static constexpr int TAP_SLOP = 3;
    // Pulled up past this many pixels the card starts its drag.
    static constexpr int DRAG_RISE = 30;
    static constexpr uint32_t LEVEL_COLOR = 0xFFFFF04C;
    static constexpr uint32_t MATERIAL_TEXT_COLOR = 0xFF4D4D4D;
    static constexpr uint32_t LIGHT_PULSE_MS = 1000;
    // The level row and "txt_evook" of a robo ready for its grade evolution take turns: each
    // fades in and out by this much a frame and holds fully shown for the hold.
    static constexpr double ALTERNATION_STEP = 0.03;
    static constexpr int32_t ALTERNATION_HOLD_MS = 500;
    static constexpr int ALTERNATION_IDLE = -1;
    static constexpr int ALTERNATION_HOLD = 4;

    using ClickCallback = std::function<void(StockCardSprite& card, double x, double y)>;
    using DragFinishedCallback = std::function<void(zokr::ZoExtendedSprite& copy, StockCardSprite& card)>;

    StockCardSprite(std::shared_ptr<zokr::ZoGroup> lightGroup, std::shared_ptr<zokr::ZoGroup> lightOverGroup,
                    std::shared_ptr<zokr::ZoGroup> evoInfoGroup, bool darkenEnabled = false);

    void setup(std::shared_ptr<RoboDataWrapper> robo, CardListContainer* list, bool reinforced);
    void setup(std::shared_ptr<RoboData> record, CardListContainer* list, bool reinforced);
    bool isLoaded() const override;
    void setCardDragDisabled(bool dragDisabled, bool clickDisabled, bool organized, bool organizeEnabled,
                             bool favorite, int combineUsed);
    void refresh();
    void setupCardLight();
    void redrawCard();
    void update() override;
    void dispose() override;

    // The card's picture with the cost and the grade stamped on it, as the sell dialog shows it too.
    static plat::Bitmap stampedPicture(const plat::Bitmap& picture, const RoboDataWrapper& robo);
    // The frames and texts the cards share are made afresh, with the fonts and pictures of now.
    static void resetForTests();
    static inline const plat::ProcessReset processReset{&resetForTests};

    std::shared_ptr<RoboDataWrapper> robodata;
    ClickCallback cardClickedCallback;
    DragFinishedCallback cardDragFinishedCallback;

    bool cardDragDisabled() const { return dragDisabled_; }
    bool cardClickDisabled() const { return clickDisabled_; }
    bool isOrganized() const { return organized_; }
    bool isFavorite() const { return favorite_; }
    int combineUsed() const { return combineUsed_; }
    bool isReinforced() const { return reinforced_; }
    bool hasPicture() const { return !picture_.empty(); }
    // The level and cap as the card last drew them ("12/40"); empty on a material's card.
    const std::string& shownLevel() const { return shownLevel_; }
    // The marks as shown now: null or not in their group when hidden.
    bool showsInDeckMark() const;
    bool showsTargetMark() const;
    bool showsMaterialMark() const;
    bool hasCardLight() const { return light_ != nullptr; }
    const std::shared_ptr<zokr::ZoExtendedSprite>& dragCopy() const { return copy_; }
    // The evolution-ready alternation: its state (-1 idle, 0 to 3 the fades, 4 a hold) and its two
    // sprites, none while the robo is not ready or the card has no evolution-info group.
    int alternationState() const { return alternation_; }
    const std::shared_ptr<zokr::ZoSprite>& alternationLevel() const { return levelSprite_; }
    const std::shared_ptr<zokr::ZoSprite>& alternationReady() const { return readySprite_; }

private:
    void loadPicture();
    void compose();
    void showMark(std::shared_ptr<zokr::ZoSprite>& mark, const char* name, bool shown);
    void placeMarks();
    void startDrag();
    bool alternates() const;
    plat::Bitmap levelRow(int width, int height, double x, double y) const;
    void refreshAlternation();
    void stepAlternation();
    void hold(int next);

    std::shared_ptr<zokr::ZoGroup> lightGroup_;
    std::shared_ptr<zokr::ZoGroup> lightOverGroup_;
    std::shared_ptr<zokr::ZoGroup> evoInfoGroup_;
    const bool darkenEnabled_;
    CardListContainer* list_ = nullptr;
    bool reinforced_ = false;
    std::shared_ptr<UiLoads> loads_;
    int picturePending_ = 0;
    plat::Bitmap picture_;
    bool refreshed_ = false;
    bool dragDisabled_ = false;
    bool clickDisabled_ = false;
    bool organized_ = false;
    bool organizeEnabled_ = true;
    bool favorite_ = false;
    int combineUsed_ = -1;
    std::shared_ptr<zokr::ZoExtendedSprite> copy_;
    std::shared_ptr<zokr::ZoSprite> inDeckMark_;
    std::shared_ptr<zokr::ZoSprite> targetMark_;
    std::shared_ptr<zokr::ZoSprite> materialMark_;
    std::shared_ptr<zokr::ZoSprite> light_;
    uint32_t lightStart_ = 0;
    std::shared_ptr<zokr::ZoSprite> levelSprite_;
    std::shared_ptr<zokr::ZoSprite> readySprite_;
    int alternation_ = ALTERNATION_IDLE;
    std::string shownLevel_;
};

} // namespace tav
