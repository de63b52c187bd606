/*
 * Builds one hidden card per known robo of the line-up, waits until every card is drawn, then
 * places them in rows and lays an additive highlight over those found in the reinforced map. The
 * constructor fixes that map and the column count, setup() makes the cards, and setupGroup()
 * reschedules itself until isLoaded() holds before it places anything. setup() has to come first,
 * since a list without cards counts as loaded and would be laid out empty.
 */
#include "tav/gacha/GachaLineupGroup.h"

#include "tav/data/ReinforcedRoboWrapper.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/ItemParam.h"
#include "tav/data/compati/ProbableItemDef.h"
#include "tav/data/compati/RoboDef.h"
#include "tav/gacha/GachaLineupSprite.h"
#include "tav/ui/CommonUIDesc.h"

#include "zokr/Zo.h"
#include "zokr/ZoLogger.h"
#include "zokr/ZoSprite.h"
#include "zokr/render/ZoBlendMode.h"

namespace tav {

using zokr::Zo;

GachaLineupGroup::GachaLineupGroup(List list)
    : SwipeableGroup(false)
    , list_(std::move(list))
    , columnNum_(columnsFor(WIDTH))
{
    width = WIDTH;
    height = HEIGHT;
    setScissorEnabled(true);
    const auto& reinforced = UserDataWrapper::wrapper.getReinforcedRoboList();
    rainforcedMap_ = ReinforcedRoboWrapper::getAllPlanetReinforcedRoboWrappers(reinforced ? &*reinforced : nullptr, true,
                                                                               true);
}

// Call once: cards are appended without clearing, so a second call would double them. An absent
// list leaves the group empty.
void GachaLineupGroup::setup()
{
    if (!list_)
        return;
    for (const auto& entry : *list_) {
        if (!entry || !entry->item || entry->item->kind != ItemParam::KIND_ROBO)
            continue;
        auto def = GameSetting::getRoboDef(entry->item->id);
        // The line-up comes from the server: a robo the settings do not know has no card.
        if (!def) {
            zokr::ZoLogger::writeDebugLog("GachaLineupGroup: no robo " + std::to_string(entry->item->id));
            continue;
        }
        auto card = std::make_shared<GachaLineupSprite>(std::move(def));
        card->visible = false;
        cards_.push_back(card);
        add(card);
    }
}

bool GachaLineupGroup::isLoaded() const
{
    for (const auto& card : cards_)
        if (!card->isLoaded())
            return false;
    return true;
}

void GachaLineupGroup::setupGroup()
{
    if (!isLoaded()) {
        Zo::scheduleCallback(WAIT_MS, guard([this] { setupGroup(); }));
        return;
    }
    // columnNum_ counts the cards beside the first: int(272 / 256) - 1 = 0 gives one card per row,
    // so the card at index 2 lands at x 0, y 348.
    const int perRow = columnNum_ + 1;
    for (size_t i = 0; i < cards_.size(); ++i) {
        auto& card = cards_[i];
        card->x = double(int(i) % perRow) * PITCH_X;
        card->y = double(int(i) / perRow) * PITCH_Y;
        card->visible = true;
        if (!rainforcedMap_.count(card->robo()->id))
            continue;
        // Starting 2 left and 1 up, with 4 more width and 2 more height, makes the highlight stand
        // out evenly around the card.
        auto light = std::make_shared<zokr::ZoSprite>(card->x - 2, card->y - 1);
        const auto picture = CommonUIDesc::builtIn("card_light2");
        if (picture && !picture->bitmap.empty())
            light->load(picture->bitmap.scaled(GachaLineupSprite::CARD_WIDTH + 4, GachaLineupSprite::CARD_HEIGHT + 2));
        else
            light->load(plat::Bitmap(GachaLineupSprite::CARD_WIDTH + 4, GachaLineupSprite::CARD_HEIGHT + 2, 0x40FFFF80));
        light->blend = &zokr::ZoBlendMode::ADD;
        add(light);
        lights_.push_back(light);
    }
    auto measured = std::make_shared<Members>(cards_.begin(), cards_.end());
    setSwipeableMembers(measured);
    setSwipeRange(0, HEIGHT);
    updateBasePositions();
    laidOut_ = true;
}

} // namespace tav
