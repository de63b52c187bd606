/*
 * Shows a deck as a strip of robo slots whose gauges run from the present experience to that after
 * the gain. The constructor builds the slots off screen, addTo sets them up and hands their groups
 * to the screen, slideIn brings them home and release clears the gauges' stop flag. The slots
 * share the groups, so the parts of one slot lie in several of them.
 */
#include "tav/battle/result/DeckExpStrip.h"

#include "tav/battle/result/ResultFormats.h"
#include "tav/common/CommonRoboSprite.h"
#include "tav/common/ZoDisplaySpriteGroup.h"
#include "tav/data/DeckDataWrapper.h"
#include "tav/data/RoboDataWrapper.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/ui/DeckRoboSprite.h"
#include "tav/ui/GaugeSprite.h"

#include "zokr/Zo.h"
#include "zokr/ZoGroup.h"
#include "zokr/ZoPath.h"
#include "zokr/ZoSprite.h"

namespace tav {

using zokr::Zo;

DeckExpStrip::Place DeckExpStrip::placeOf(int i, int n)
{
    // Rounds up, and gives at least one row so that an empty deck does not divide by zero below.
    // With a view length of 5, six slots make (6 + 4) / 5 = 2 rows.
    const int rows = std::max(1, (n + VIEW_LENGTH - 1) / VIEW_LENGTH);
    const int row = i / VIEW_LENGTH;
    const int j = i % VIEW_LENGTH;
    const double step = DeckRoboSprite::WIDTH + SLOT_GAP;
    // The first row is set against the right edge and later rows against the left, so two rows are
    // staggered; both fill from left to right.
    const double x
        = row == 0 ? Zo::width - DeckRoboSprite::WIDTH - EDGE - step * (VIEW_LENGTH - 1 - j) : EDGE + step * j;
    // Rows share the band evenly: a single row is centred at half its height, two rows at a
    // quarter and three quarters.
    const double centre = BAND_TOP + (2 * row + 1) * BAND_HEIGHT / (2.0 * rows);
    return {x, centre - DeckRoboSprite::HEIGHT / 2.0};
}

DeckExpStrip::DeckExpStrip(int deckType, int32_t addExp, std::function<void()> firstFinish)
    : deckType_(deckType)
    , pedestals_(std::make_shared<zokr::ZoGroup>())
    , robos_(std::make_shared<ZoDisplaySpriteGroup>())
    , gauges_(std::make_shared<zokr::ZoGroup>())
    , levels_(std::make_shared<zokr::ZoGroup>())
    , levelUps_(std::make_shared<ZoDisplaySpriteGroup>())
    , holder_(std::make_shared<zokr::ZoGroup>())
{
    const auto deck = UserDataWrapper::wrapper.getDeckWrapper(deckType);
    const int n = deck ? deck->size() : 0;
    // A negative gain counts as 0; cast as it is, it would become a huge unsigned one.
    const uint32_t exp = uint32_t(std::max(addExp, 0));
    bool finishGiven = false;
    for (int i = 0; i < n; ++i) {
        const auto robo = deck->getRoboWrapper(i);
        const Place place = placeOf(i, n);
        // Built a screen width to the right; slideIn brings every part home.
        auto slot = std::make_shared<DeckRoboSprite>(
            deckType, robos_, pedestals_, gauges_, place.x + Zo::width, place.y, i, i == 0, DeckRoboSprite::TYPE_EXP);
        if (robo) {
            // How often the gauge fills up on the way, reckoned from the levels before and after
            // the gain and the level cap.
            const int32_t wraps
                = ResultFormats::wrapsBetween(robo->getLevel(), robo->getLevel(exp), robo->getMaxLevel());
            // The first slot with a robo carries the finish, so a deck whose leader slot is empty
            // still goes on.
            std::function<void()> finish;
            if (!finishGiven) {
                finish = firstFinish;
                finishGiven = true;
            }
            slot->setExpGaugeParam(
                levels_, levelUps_, robo->getExpRate(), wraps, robo->getExpRate(exp), GAUGE_MS, {}, std::move(finish));
        }
        slot->init(robo);
        slots_.push_back(std::move(slot));
    }
}

bool DeckExpStrip::isLoaded() const
{
    for (const auto& slot : slots_)
        if (!slot->isLoaded())
            return false;
    return true;
}

bool DeckExpStrip::hasRobo() const
{
    for (const auto& slot : slots_)
        if (slot->robodata)
            return true;
    return false;
}

void DeckExpStrip::addTo(zokr::ZoGroup& screen)
{
    const auto deck = UserDataWrapper::wrapper.getDeckWrapper(deckType_);
    for (const auto& slot : slots_) {
        slot->setup(deck ? deck->getRoboWrapper(slot->index()) : nullptr);
        holder_->add(slot);
    }
    for (const auto& group : {pedestals_, robos_, gauges_, levels_, levelUps_, holder_})
        screen.add(group);
}

// Moves every part by one screen width from where it stands, so it may run once per strip; a
// second call would carry the slots off to the left.
void DeckExpStrip::slideIn(std::function<void()> arrived)
{
    bool first = true;
    for (const auto& slot : slots_) {
        std::vector<std::shared_ptr<zokr::ZoEntity>> parts{
            slot->background, slot->robo, slot->expGauge, slot->levelView()};
        for (const auto& part : parts) {
            if (!part)
                continue;
            std::function<void()> done;
            // Only the first gauge found carries the callback, so arrived runs once however many
            // slots there are.
            if (first && part == slot->expGauge) {
                done = arrived;
                first = false;
            }
            auto path = std::make_shared<zokr::ZoPath>();
            // The node is the part's centre: a part 100 wide that belongs at x 40 gets 90.
            path->add(
                part->x + part->width / 2.0 - Zo::width, part->y + part->height / 2.0, SLIDE_SPEED, std::move(done));
            part->followPath(path);
        }
        // The slot itself follows no path and jumps home at once, while its parts slide.
        slot->x -= Zo::width;
    }
    // Without any gauge nothing arrives: the strip counts as in place at once.
    if (first && arrived)
        arrived();
}

void DeckExpStrip::release()
{
    for (const auto& slot : slots_)
        if (slot->expGauge)
            slot->expGauge->gaugeStop = false;
}

void DeckExpStrip::dispose()
{
    // Slots already disposed elsewhere, such as through the holder group, are skipped.
    for (const auto& slot : slots_)
        if (!slot->disposed)
            slot->dispose();
}

} // namespace tav
