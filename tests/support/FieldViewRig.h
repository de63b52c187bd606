// The battle field with its real view over the UI rig: a headless battle from the field rig whose
// cues go to a BattleFieldView in the rig's screen, robo armatures made as placeholders of the
// robo's box in a colour of its id, and one frame stepping the rules, the view, the engine and
// the armatures' clock alike.
#pragma once

#include "support/BattleFieldRig.h"
#include "support/UiRig.h"

#include "tav/battle/field/view/BattleFieldView.h"
#include "tav/common/ArmatureSource.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace strelltest {

// Robo and effect armatures answered at once, as the battle screen's preload leaves them.
class FieldArmatures : public tav::ArmatureSource {
public:
    void loadArmature(const std::string& path, Callback cb, std::optional<plat::BitmapFilter> filter) override;
    // The body colour of a robo's placeholder.
    static uint32_t colorOf(int32_t roboId);

    // Robo ids whose armature also plays "shoot_loop1" and "shoot_loop2".
    std::set<int32_t> shootLoops;
    // Robo ids whose placeholder has another size than the default 50 x 70 (width, height).
    std::map<int32_t, std::pair<int, int>> sizes;
    // Robo ids without the bone "info_null".
    std::set<int32_t> withoutInfoBone;
    // Robo ids whose armature arrives only when the test lets it through, as a load that takes time.
    std::set<int32_t> held;
    void releaseHeld();
    std::vector<std::string> requests;

private:
    std::vector<std::function<void()>> heldLoads_;
};

struct FieldViewRig {
    explicit FieldViewRig(uint64_t seed = 1);
    ~FieldViewRig();

    // One frame of the rules, the view's follow-up and the engine's update and draw.
    void frame(uint32_t ms = 16);
    void run(uint32_t ms, uint32_t step = 16);
    tav::RoboView& viewOf(const tav::RoboSprite& robo);
    tav::SectionMarkers& markers(bool player, int32_t ix, int32_t iy);

    UiRig ui;
    std::shared_ptr<FieldArmatures> armatures = std::make_shared<FieldArmatures>();
    BattleFieldRig core;
    std::unique_ptr<tav::BattleFieldView> view;
};

} // namespace strelltest
