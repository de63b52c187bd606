// One robo card of the player's hand: the card picture with its energy cost, a bar of how much of
// the cost the energy held covers, the duplicate letter and the combine, supporter and
// reinforcement marks. It knows its cost and whether another card combines into it, slides into
// its slot, lifts when selected, follows a drag, and leaves the hand placed, sacrificed or burnt.
// One object serves many draws: setup makes it a new card.
#pragma once

#include "tav/data/compati/BattleRoboData.h"
#include "tav/data/compati/RoboData.h"
#include "tav/data/compati/RoboDef.h"
#include "tav/data/compati/SkillDef.h"
#include "tav/data/compati/WeaponDef.h"

#include "zokr/ex/ZoExtendedSprite.h"

#include "platform/bitmap/Bitmap.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace zokr {
class ZoGroup;
}

namespace tav {

class BattleGameManager;

class RoboCardSprite : public zokr::ZoExtendedSprite {
public:
    // The bit of the states in which the card belongs to the hand.
    static constexpr uint32_t STATEMASK_ALIVE = 256;
    static constexpr uint32_t STATE_NONE = 0;
    static constexpr uint32_t STATE_SELECTABLE = 257;
    static constexpr uint32_t STATE_MOVING = 258;
    static constexpr uint32_t STATE_ENTERING = 259;
    static constexpr uint32_t STATE_RELEASING = 4;
    static constexpr uint32_t STATE_DISAPPEAR = 5;
    static constexpr uint32_t STATE_LOCKED = 262;

    static constexpr int CARD_WIDTH = 128;
    static constexpr int CARD_HEIGHT = 148;
    // How far a selected card lifts.
    static constexpr int SELECT_LIFT = 18;
    static constexpr double ENTER_SPEED = 1400;
    static constexpr double BACK_SPEED = 4000;
    static constexpr double MOVE_SPEED = 700;
    static constexpr double RELEASE_SPEED = 600;
    static constexpr double RELEASE_DROP = 200;
    static constexpr double ENTER_DISTANCE = 800;
    static constexpr int32_t DISAPPEAR_MS = 300;
    static constexpr int32_t BURN_DESTROY_MS = 130;
    static constexpr int32_t BURN_END_MS = 330;
    static constexpr int32_t HOP_MS = 330;

    // Cost text colours: enough energy, energy short.
    static constexpr uint32_t COST_RATE_COLOR = 0xFFFEFE00;
    static constexpr uint32_t COST_RATE_SHORT_COLOR = 0xFFAAAA00;
    static constexpr uint32_t COST_LIMITED_COLOR = 0xFF4CA6FF;
    static constexpr uint32_t COST_LIMITED_SHORT_COLOR = 0xFF0C66BF;
    static constexpr uint32_t COST_COLOR = 0xFFFFFFFF;
    static constexpr uint32_t COST_SHORT_COLOR = 0xFFAAAAAA;
    static constexpr uint32_t PICTURE_SHORT_TINT = 0xFF888888;
    static constexpr uint32_t WAIT_BAR_COLOR = 0xFF00FFFF;

    using DragCallback = std::function<void(RoboCardSprite& card, double x, double y)>;

    RoboCardSprite();

    // The layout of the hand for a hand of drawCardMax cards: slot pitch, the left edge of slot 0
    // and the top edge of a resting card.
    static int32_t posXUnit();
    static int32_t posX();
    static int32_t baseY();

    void setup(BattleGameManager& manager, std::shared_ptr<RoboData> robo, bool leaderRobo, int32_t numCombines,
               int32_t sameCardIndex, bool reinforced);

    const std::shared_ptr<RoboData>& getRoboData() const { return robodata; }
    int32_t getRoboSize() const { return robodef ? robodef->size : 0; }
    int32_t getWeaponRangeType() const { return weapondef ? weapondef->rangeType : 0; }
    int32_t getNumCombines() const { return numCombines; }
    int32_t getCost() const;
    bool isEnoughEnergy() const { return enoughEnergy; }
    bool isSupporter() const { return robodata && robodata->uniqueKey == -1; }
    // The player's combine limit (upgrade 4); the robo is not consulted.
    int32_t getCombineLimit(const RoboData* robo = nullptr) const;
    std::shared_ptr<BattleRoboData> createBattleRoboData() const;

    bool isCardAlive() const { return (state & STATEMASK_ALIVE) != 0; }
    bool isCardSelectable() const { return state == STATE_SELECTABLE; }
    bool isLocked() const { return state == STATE_LOCKED; }
    bool isAvailable() const { return isCardAlive() && !isLocked(); }
    bool isSelected() const { return selected; }

    void enter(uint32_t slot);
    void back();
    void move(uint32_t slot, int32_t delay = 0);
    void release(bool disappear);
    void select();
    void unselect(bool keepCardPos = false);
    void lock();
    void unlock();
    int32_t getPosY() const;

    void enableDrag(DragCallback dragging, DragCallback dragFinished, DragCallback dragStarted);
    void disableDrag();

    // -1 itself or none, -2 another owned robo, -3 over the combine limit, -4 either locked, else
    // the count the combined card would carry. A changed answer redraws the face.
    int32_t checkCombine(RoboCardSprite* other);
    void combine(const RoboCardSprite& other);

    void showSacrificeEfx(zokr::ZoGroup& group);
    void hideSacrificeEfx(zokr::ZoGroup& group, bool ignoreLock = false);
    void sacrifice(zokr::ZoGroup& group, std::function<void()> callback);
    void destroyCard(zokr::ZoGroup& group, std::function<void()> callback);

    void update() override;
    void startDrag() override;
    void finishDrag() override;
    int32_t sortIndex() const override;
    void destroy() override;
    void revive() override;
    void dispose() override;

    // The colour the cost was last drawn in and whether the picture was drawn short (for tests and
    // the status of what is shown).
    uint32_t shownCostColor() const { return shownCostColor_; }
    // Face uploads since construction.
    int faceUploads() const { return faceUploads_; }
    const std::shared_ptr<zokr::ZoSprite>& waitBar() const { return waitBar_; }
    const std::shared_ptr<zokr::ZoSprite>& combineMark() const { return combineMark_; }
    const std::shared_ptr<zokr::ZoSprite>& supporterBadge() const { return supporterBadge_; }
    const std::shared_ptr<zokr::ZoSprite>& reinforceLight() const { return reinforceLight_; }
    const std::shared_ptr<zokr::ZoSprite>& sacrificeFlame() const { return flame_; }
    int32_t shownCombineNumber() const { return lastNumCombines; }

    BattleGameManager* manager = nullptr;
    std::shared_ptr<RoboData> robodata;
    std::shared_ptr<const RoboDef> robodef;
    std::shared_ptr<const SkillDef> skilldef;
    std::shared_ptr<const WeaponDef> weapondef;
    int32_t numCombines = 0;
    int32_t sameCardIndex = -1;
    int32_t combineCheck = 0;
    bool selected = false;
    bool enoughEnergy = false;
    int32_t costRate = 100;
    bool costLimited = false;
    bool reinforced = false;
    uint32_t ix = 0;
    uint32_t state = STATE_NONE;
    int32_t lastNumCombines = -1;

private:
    // The card's guard for its delayed steps, handing the card to fn.
    template <class Fn> std::function<void()> later(Fn fn);
    void slideTo(double x, double y, double speed, std::function<void()> arrived);
    double slotX() const;
    void drawFace(bool init);
    void drawCombineMark(bool init);
    void hop();
    void ensureFlame();
    void lossEffect(zokr::ZoGroup& group, std::function<void()> callback);
    // Joins the indicator group, drawn relative to the card, while the card is in the hand.
    void attach(const std::shared_ptr<zokr::ZoSprite>& piece, double px, double py);
    void detach(const std::shared_ptr<zokr::ZoSprite>& piece);
    std::shared_ptr<zokr::ZoGroup> indicatorGroup() const;

    std::optional<plat::Bitmap> picture_;
    std::shared_ptr<plat::Bitmap> firePicture_;
    std::shared_ptr<zokr::ZoSprite> waitBar_;
    std::shared_ptr<zokr::ZoSprite> combineMark_;
    std::shared_ptr<zokr::ZoSprite> supporterBadge_;
    std::shared_ptr<zokr::ZoSprite> reinforceLight_;
    std::shared_ptr<zokr::ZoSprite> flame_;
    // Counts setups, so that a picture asked for by an earlier draw is not taken by a later one.
    uint32_t generation_ = 0;
    uint32_t shownCostColor_ = 0;
    int faceUploads_ = 0;
};

} // namespace tav
