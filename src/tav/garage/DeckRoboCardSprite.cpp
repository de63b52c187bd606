/*
 * Runs one card slot: it paints the background, shows the robo's card and turns presses and
 * releases into callbacks. Setup repaints the slot and replaces or removes the card; a new card
 * starts blank and refresh fills it when its picture arrives. A press stores the pointer position,
 * which the release compares with its own to tell a tap from a drop. Card and background live in
 * groups held only weakly, so the slot positions them itself in update and takes them out itself.
 */
#include "tav/garage/DeckRoboCardSprite.h"

#include "tav/common/ZoDisplaySprite.h"
#include "tav/data/RoboDataWrapper.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/ui/CardCost.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"
#include "zokr/input/ZoInputDevices.h"

#include <cmath>
#include <cstdlib>

namespace tav {

using zokr::Zo;
namespace gc = panelcanvas;

namespace {

// Narrower than the 110 of the whole sprite, which leaves 5 pixels on each side, the same as
// CARD_X. The blank card uses this size too.
constexpr int SLOT_WIDTH = 100;
constexpr int SLOT_HEIGHT = 116;

} // namespace

DeckRoboCardSprite::DeckRoboCardSprite(int, std::shared_ptr<zokr::ZoGroup> figureGroup,
                                       std::shared_ptr<zokr::ZoGroup> backgroundGroup, std::shared_ptr<zokr::ZoGroup>,
                                       double x, double y, int index, bool leader, int, PressedCallback pressedCallback,
                                       ReleasedCallback releasedCallback)
    : figureGroup_(figureGroup)
    , backgroundGroup_(backgroundGroup)
    , index_(index)
    , leader_(leader)
    , pressedCallback_(std::move(pressedCallback))
    , releasedCallback_(std::move(releasedCallback))
    , loads_(std::make_shared<UiLoads>())
{
    // The parameters hide the members of the same name, hence this->.
    this->x = x;
    this->y = y;
    width = WIDTH;
    height = HEIGHT;
    // Exists from here on, so drawBackground, update and dispose use it without a null check.
    background_ = std::make_shared<zokr::ZoSprite>(x, y);
    background_->load(plat::Bitmap(WIDTH, HEIGHT));
    if (backgroundGroup)
        backgroundGroup->add(background_);
}

void DeckRoboCardSprite::init(const std::shared_ptr<RoboDataWrapper>& robo)
{
    // Requested even for an empty slot, since the leader's mark is part of the background. Setup
    // draws only what has arrived, so it belongs after isLoaded.
    UiPorts::assetSource().loadLocaleUI("unitleader", loads_->into("unitleader"));
    if (!robo)
        return;
    UiPorts::assetSource().loadLocaleUI("paramtype_exp", loads_->into("paramtype_exp"));
    for (int range = 0; range <= 5; ++range) {
        const std::string name = "rangetype_" + std::to_string(range);
        UiPorts::assetSource().loadLocaleUI(name, loads_->into(name));
    }
}

// Covers the loads started by init; the card picture requested in refresh is not waited for.
bool DeckRoboCardSprite::isLoaded() const { return loads_->done(); }

int DeckRoboCardSprite::releaseType(double pressX, double pressY, double x, double y)
{
    // Tested before the travel, so even a release without movement counts as a list drop below the
    // line. Exactly 390 is not below it.
    if (y > LIST_LINE)
        return RELEASE_LIST;
    // Travel is rounded first, and both axes must stay under 30: 29.4 becomes 29 and is a tap,
    // 29.5 becomes 30 and is a move.
    const int dx = int(std::lround(x - pressX));
    const int dy = int(std::lround(y - pressY));
    return std::abs(dx) < TAP_TRAVEL && std::abs(dy) < TAP_TRAVEL ? RELEASE_TAP : RELEASE_MOVED;
}

void DeckRoboCardSprite::drawBackground()
{
    plat::Bitmap canvas(WIDTH, HEIGHT);
    const plat::Bitmap slot = gc::frame("mat_cardslot", 8, SLOT_WIDTH, SLOT_HEIGHT);
    // Falls back to a plain box when the frame picture is empty. The left edge is (110 - 100) / 2
    // = 5 and the top is 116 - 116 = 0.
    gc::drawAt(canvas, slot.empty() ? gc::box(SLOT_WIDTH, SLOT_HEIGHT, 0x66000000) : slot, (WIDTH - SLOT_WIDTH) / 2.0,
               HEIGHT - SLOT_HEIGHT);
    if (leader_)
        if (const auto mark = loads_->get("unitleader"); mark && !mark->empty())
            gc::drawAt(canvas, *mark, (WIDTH - mark->width()) / 2.0, HEIGHT - mark->height());
    background_->load(canvas);
}

void DeckRoboCardSprite::setup(const std::shared_ptr<RoboDataWrapper>& robo)
{
    drawBackground();
    if (robo)
        addRobo(robo);
    else
        removeRobo();
    // Set last, so during addRobo it still names the previous robo; that is why addRobo passes the
    // new one to refresh explicitly.
    robodata_ = robo;
}

void DeckRoboCardSprite::addRobo(const std::shared_ptr<RoboDataWrapper>& robo)
{
    // Keeps the slot to one card at a time.
    removeRobo();
    card_ = std::make_shared<ZoDisplaySprite>();
    card_->x = x + CARD_X;
    card_->y = y + CARD_Y;
    // Gives the card its full size while the picture is still loading.
    card_->load(plat::Bitmap(SLOT_WIDTH, SLOT_HEIGHT));
    card_->mouseAccessible = true;
    card_->mousePressedCallback = guard([this](zokr::ZoExtendedSprite&, double, double) { pressed(); });
    card_->mouseReleasedCallback = guard([this](zokr::ZoExtendedSprite&, double, double) { released(); });
    if (const auto group = figureGroup_.lock())
        group->add(card_);
    refresh(robo);
}

void DeckRoboCardSprite::refresh(std::shared_ptr<RoboDataWrapper> robo)
{
    // Called without a robo, it redraws the one the slot holds; an empty slot does nothing.
    if (!robo)
        robo = robodata_;
    if (!robo || !card_)
        return;
    // The answer may come after the card was removed or replaced. A weak pointer does not keep it
    // alive, and the check below drops a late picture.
    const std::weak_ptr<ZoDisplaySprite> card = card_;
    UiPorts::assetSource().loadCard(robo->roboId(), guard([card, robo](const UiLoads::Picture& picture) {
        const auto shown = card.lock();
        if (!shown || shown->disposed || !picture || picture->empty())
            return;
        plat::Bitmap face = *picture;
        if (!robo->isMaterial())
            CardCost::stamp(face, robo->getCost());
        shown->load(face);
    }));
}

void DeckRoboCardSprite::removeRobo()
{
    // An empty card_ is the sign for no card that the other methods test. robodata_ is left as it
    // is; setup replaces it.
    if (!card_)
        return;
    if (const auto group = figureGroup_.lock())
        group->remove(card_);
    card_->dispose();
    card_.reset();
}

void DeckRoboCardSprite::pressed()
{
    if (!robodata_ || !card_)
        return;
    const auto* mouse = Zo::mouse();
    // Without a mouse the press is stored as (0, 0), and released falls back to the stored point,
    // so the travel is 0.
    pressX_ = mouse ? mouse->worldX() : 0;
    pressY_ = mouse ? mouse->worldY() : 0;
    if (const auto group = figureGroup_.lock())
        group->moveIndexToEnd(card_);
    // Over the skeletal figures while it is held.
    card_->drawingLayer = Zo::DRAWINGLAYER_FORE;
    if (pressedCallback_)
        pressedCallback_(card_);
}

void DeckRoboCardSprite::released()
{
    if (!card_)
        return;
    // Done before the early return, so the card leaves the front layer even when nobody listens.
    card_->drawingLayer = Zo::DRAWINGLAYER_BACK;
    if (!releasedCallback_)
        return;
    const auto* mouse = Zo::mouse();
    const int type = releaseType(pressX_, pressY_, mouse ? mouse->worldX() : pressX_, mouse ? mouse->worldY() : pressY_);
    // Local copies, because the callback may run the function that empties the slot, which resets
    // card_ and robodata_ during the call.
    const auto card = card_;
    const auto robo = robodata_;
    // The receiver calls the fourth argument if it takes the robo away; otherwise the card still
    // belongs to this slot.
    releasedCallback_(card, index_, robo, guard([this] { setup(nullptr); }), type);
}

void DeckRoboCardSprite::update()
{
    ZoGroup::update();
    background_->x = x;
    background_->y = y;
    // Leaves a draggable card where the drag has put it. Once it is no longer draggable, the next
    // update returns it to the slot.
    if (card_ && !card_->mouseDraggable) {
        card_->x = x + CARD_X;
        card_->y = y + CARD_Y;
    }
}

void DeckRoboCardSprite::dispose()
{
    // Card and background were added to outside groups, not to this one, so they are removed and
    // disposed here before the base is.
    loads_->dispose();
    removeRobo();
    if (const auto group = backgroundGroup_.lock())
        group->remove(background_);
    background_->dispose();
    ZoGroup::dispose();
}

} // namespace tav
