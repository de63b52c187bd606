// The show rig set up for the battle result screens: their texts, a rank table, a campaign deck
// of robos, the battle registry's states, and helpers that run frames until something holds and
// press the screen as a finger does.
#pragma once

#include "support/FakeConnection.h"
#include "support/ShowRig.h"

#include "tav/data/compati/ItemParam.h"
#include "tav/data/compati/RewardData.h"
#include "tav/data/compati/UserProfileData.h"

#include <functional>
#include <memory>

namespace strelltest {

struct ResultRig : ShowRig {
    ResultRig();

    // The result screens' frames whose 9-slice grids need more than the fake assets' default size.
    static void sizeFrames(FakeUiAssets& fake);
    // Robos 100 (level 1) and 101 (level 10) in slots 0 and 1 of the deck; the deck has six slots.
    void deck(int32_t deckType);
    // Runs 16 ms frames until the condition holds; the game time that took, or -1.
    int until(const std::function<bool()>& done, int limitMs = 20000);
    // A press and a release in the middle of the screen.
    void press();
    // The class name of the top state when it is one of the result screens or dialogs; "" else.
    static std::string top();

    std::shared_ptr<FakeStorageShell> storage = std::make_shared<FakeStorageShell>();

    static std::shared_ptr<tav::ItemParam> item(int32_t kind, int32_t id, int32_t num = 1);
    static std::shared_ptr<tav::UserProfileData> supporter(int32_t followState = 0);
};

} // namespace strelltest
