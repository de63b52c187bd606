// The slot rules of one saved deck of the player: which slots editing may fill, adding, moving and
// removing robos, and the letters that tell duplicate cards apart. Changes go into the shared deck.
#pragma once

#include "tav/data/compati/DeckData.h"
#include "tav/data/compati/RoboData.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace tav {

class RoboDataWrapper;
class UserDataWrapper;

class DeckDataWrapper {
public:
    DeckDataWrapper(std::shared_ptr<DeckData> deck, UserDataWrapper& owner);

    // The usable slot count: editing never fills the slots at or beyond it.
    int32_t size() const;
    int32_t getRoboKey(int32_t slot) const;
    std::shared_ptr<RoboData> getRobo(int32_t slot) const;
    std::shared_ptr<RoboDataWrapper> getRoboWrapper(int32_t slot) const;
    std::shared_ptr<RoboDataWrapper> getRoboWrapperFromKey(int32_t key) const;
    // The owned robos of the usable slots, in slot order.
    std::vector<std::shared_ptr<RoboData>> getRobos() const;
    bool existsRoboKey(int32_t key) const;
    int32_t countRobos() const;
    int32_t countNumAppearances() const;
    // Into the first empty usable slot (slot -1) or over the robo of a usable slot.
    bool addRoboKey(int32_t key, int32_t slot = -1);
    bool removeRoboKey(int32_t key);
    bool removeRoboIdx(int32_t slot);
    // Swaps the robo's slot with another usable slot.
    bool replaceRoboKey(int32_t key, int32_t slot);
    // The robo's 0-based position among the entries of its kind (by identity), -1 when it is the
    // only one of its kind or not in the list.
    static int32_t getSameCardIndex(const RoboData& robo, const std::vector<std::shared_ptr<RoboData>>& robos);
    int32_t getSameCardIndexByRoboData(const RoboData& robo) const;

    std::shared_ptr<DeckData> data;

private:
    std::vector<int32_t>& slots();
    int32_t slotOf(int32_t key) const;

    UserDataWrapper* owner_;
};

} // namespace tav
