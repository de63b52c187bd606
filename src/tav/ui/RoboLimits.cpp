/*
 * Looks each value up afresh on every call and answers 0, -1 or a null deck when the record behind
 * it is absent, so callers have just those cases to handle.
 */
#include "tav/ui/RoboLimits.h"

#include "tav/data/DataStorage.h"
#include "tav/data/DeckDataWrapper.h"
#include "tav/data/LocalData.h"
#include "tav/data/PlanetDefWrapper.h"
#include "tav/data/UserDataWrapper.h"

namespace tav {

int32_t RoboLimits::cardCostLimit()
{
    if (!UserDataWrapper::data)
        return 0;
    return int32_t(UserDataWrapper::wrapper.getCardCostLimit());
}

int32_t RoboLimits::currentPlanetId()
{
    const auto local = DataStorage::getLocalData();
    return local ? local->getCurrentPlanetId() : -1;
}

int32_t RoboLimits::planetLevelLimit()
{
    // Without a local record the lookup runs with -1; a planet that isn't found counts as having
    // no level cap.
    const auto planet = PlanetDefWrapper::getPlanetData(currentPlanetId());
    return planet ? planet->getLimitedLevel() : 0;
}

std::shared_ptr<DeckDataWrapper> RoboLimits::deck(int32_t deckType)
{
    if (!UserDataWrapper::data || !UserDataWrapper::wrapper.getDeck(deckType))
        return nullptr;
    return UserDataWrapper::wrapper.getDeckWrapper(deckType);
}

// Against an own value of 50, 40 is limited, 60 is raised and 50 is plain.
uint32_t RoboLimits::colorOf(int32_t shown, int32_t own)
{
    if (shown < own)
        return LIMITED_COLOR;
    if (shown > own)
        return RAISED_COLOR;
    return PLAIN_COLOR;
}

} // namespace tav
