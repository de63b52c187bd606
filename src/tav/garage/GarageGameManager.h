// What the garage screen offers the widgets it builds: its deck background group, its deck slot
// area and card list, and redrawing the coin panel and the robo count after they changed holdings.
#pragma once

#include <memory>

namespace zokr {
class ZoGroup;
}

namespace tav {

class CardListContainer;
class DeckListContainer;

class GarageGameManager {
public:
    virtual ~GarageGameManager() = default;
    virtual std::shared_ptr<zokr::ZoGroup> getDeckBgGroup() = 0;
    virtual std::shared_ptr<DeckListContainer> getDeckListContainer() = 0;
    virtual std::shared_ptr<CardListContainer> getCardListContainer() = 0;
    virtual void moneyUpdated() = 0;
    virtual void updateStatus() = 0;
};

} // namespace tav
