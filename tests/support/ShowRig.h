// The UI rig with what the shared robo and reward displays read: the model's settings with robos,
// weapons, skills and texts built in code, a logged-in player with decks, and skeletons answered
// from placeholder armatures. The robo and item pictures come from the UI rig's fake assets.
#pragma once

#include "support/UiRig.h"

#include "tav/common/ArmatureSource.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/UserData.h"

#include <memory>
#include <string>
#include <vector>

namespace tav {
class RoboDataWrapper;
}

namespace strelltest {

// Every skeleton request answered at once with a placeholder robo armature of the usual labels.
class FakeArmatureSource : public tav::ArmatureSource {
public:
    void loadArmature(const std::string& path, Callback cb, std::optional<plat::BitmapFilter> filter) override;
    std::vector<std::string> requests;
};

struct ShowRig : UiRig {
    ShowRig();
    ~ShowRig();

    // A UI text, for the kit's texts and the settings service alike.
    void text(const std::string& key, const std::string& value);
    // The model's robo with a weapon of the same id (range type 0) and no skill; experience type 1
    // gives levels up to 80, 100 experience each, and doubles HP and attack by level 100.
    tav::RoboDef& addRobo(int32_t id, int32_t rarity = 0);
    tav::SkillDef& addSkill(int32_t id, const std::string& name, int16_t type = 1);
    // The model's player, with a card cost limit of `costLimit`.
    tav::UserData& login(int32_t costLimit = 10);
    std::shared_ptr<tav::RoboData> own(int32_t uniqueKey, int32_t roboId, int32_t level = 1, int32_t grade = 0)
    {
        return model().own(uniqueKey, roboId, level, grade);
    }
    std::shared_ptr<tav::RoboDataWrapper> wrap(const std::shared_ptr<tav::RoboData>& robo) const;
    void putInDeck(int32_t deck, int32_t slot, int32_t uniqueKey) { model().putInDeck(deck, slot, uniqueKey); }

    std::shared_ptr<FakeArmatureSource> armatures = std::make_shared<FakeArmatureSource>();
};

} // namespace strelltest
