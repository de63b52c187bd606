// The UI rig with what the shared robo and reward displays read: a settings root with robos,
// weapons, skills and texts built in code, a logged-in player with decks, the robo and item
// pictures faked (at once, or held), and skeletons answered from placeholder armatures.
#pragma once

#include "support/UiRig.h"

#include "tav/common/ArmatureSource.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/UserData.h"
#include "tav/ui/UiArt.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tav {
class RoboDataWrapper;
}

namespace strelltest {

// Pictures by request ("card/100", "cutin/100", "icon/100", "battleitem/2", "boostbig/1",
// "cubebig/3", "image/notice8"): 40 x 20 opaque white unless sized or coloured.
class FakeUiArt : public tav::UiArt {
public:
    void loadCard(int32_t roboId, PictureCallback cb) override { picture("card/" + std::to_string(roboId), cb); }
    void loadRoboIcon(int32_t roboId, PictureCallback cb) override { picture("icon/" + std::to_string(roboId), cb); }
    void loadCutin(int32_t rsrc, PictureCallback cb) override { picture("cutin/" + std::to_string(rsrc), cb); }
    void loadResultBattleItem(int32_t id, PictureCallback cb) override
    {
        picture("battleitem/" + std::to_string(id), cb);
    }
    void loadBoostBig(int32_t id, PictureCallback cb) override { picture("boostbig/" + std::to_string(id), cb); }
    void loadChallengeCubeBig(int32_t id, PictureCallback cb) override { picture("cubebig/" + std::to_string(id), cb); }
    void loadLocaleImage(const std::string& name, PictureCallback cb) override { picture("image/" + name, cb); }

    // Runs the held loads, oldest first.
    void release();

    bool hold = false;
    std::map<std::string, std::pair<int, int>> sizes;
    std::map<std::string, uint32_t> colors;
    std::vector<std::string> requests;

private:
    void picture(const std::string& request, const PictureCallback& cb);
    std::deque<std::function<void()>> held_;
};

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
    // A robo of weapon `id` (range type 0), no skill, cost 10 and the given rarity; experience
    // type 1 gives levels up to 80, 100 experience each, and doubles HP and attack by level 100.
    tav::RoboDef& addRobo(int32_t id, int32_t rarity = 0);
    tav::SkillDef& addSkill(int32_t id, const std::string& name, int16_t type = 1);
    // The player: 4 decks of 8 empty slots, a card cost limit of `costLimit`.
    tav::UserData& login(int32_t costLimit = 10);
    std::shared_ptr<tav::RoboData> own(int32_t uniqueKey, int32_t roboId, int32_t level = 1, int32_t grade = 0);
    std::shared_ptr<tav::RoboDataWrapper> wrap(const std::shared_ptr<tav::RoboData>& robo) const;
    void putInDeck(int32_t deck, int32_t slot, int32_t uniqueKey);

    std::shared_ptr<FakeUiArt> art = std::make_shared<FakeUiArt>();
    std::shared_ptr<FakeArmatureSource> armatures = std::make_shared<FakeArmatureSource>();
    std::shared_ptr<tav::GameDef> settings = std::make_shared<tav::GameDef>();
    std::shared_ptr<tav::UserData> player;
};

} // namespace strelltest
