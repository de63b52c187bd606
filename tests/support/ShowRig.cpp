/*
 * Fills the UI rig with the little game data that robo and reward displays need, and answers
 * skeleton requests from generated placeholders. The constructor sets the rule, the experience
 * curves and the armature source; tests then add robos, skills and texts, and log a player in.
 * Definitions come back as references, so a test can adjust further fields. The destructor turns
 * errors that the engine reported into test failures.
 */
#include "support/ShowRig.h"

#include "tav/data/DataStorage.h"
#include "tav/data/GameSetting.h"
#include "tav/data/RoboDataWrapper.h"
#include "tav/data/UserDataWrapper.h"

#include "platform/skeleton/PlaceholderArmature.h"
#include "platform/skeleton/WorldClock.h"
#include "zokr/Zo.h"

#include <gtest/gtest.h>

namespace strelltest {

void FakeArmatureSource::loadArmature(const std::string& path, Callback cb, std::optional<plat::BitmapFilter>)
{
    // Noted before the callback check, so a request without a callback still shows up in the list.
    requests.push_back(path);
    if (!cb)
        return;
    plat::PlaceholderArmature::Spec spec;
    spec.bones = plat::PlaceholderArmature::roboBones();
    spec.labels = {{"start", 0.5f, 1}, {"loop", 1, 0}, {"idle_start", 1, 0}, {"psych_start", 0.5f, 1},
                   {"psych_loop", 1, 0}};
    auto factory = std::make_shared<plat::SkeletonFactory>();
    factory->parse(plat::PlaceholderArmature::write(spec));
    // Runs before loadArmature returns, so the requester gets its skeleton within its own call.
    cb(factory);
}

ShowRig::ShowRig()
{
    settings().rule->leagerCostRate = 50;
    tav::ExperienceDef& experience = model().experience(1);
    experience.atkrate = linear({{1, 1}, {100, 2}});
    experience.hprate = linear({{1, 1}, {100, 2}});
    // 101 entries, so that level 100 is a valid index as well as 0.
    experience.experience = std::vector<int32_t>(101, 100);
    tav::ArmatureSource::install(armatures);
    plat::WorldClock::resetForTests();
    tav::DataStorage::makeLocalData();
    // Frames whose 9-slice grids need more than the default fake size, at their placeholder sizes.
    assets->sizes["builtin/mat_black_blur"] = {96, 96};
}

ShowRig::~ShowRig()
{
    // The frame loop catches what escapes a frame; a display that threw must still fail its test.
    if (zokr::Zo::errorReportCount() > 0) {
        std::string lines;
        for (const auto& line : log)
            lines += line + "\n";
        ADD_FAILURE() << "an error escaped a frame:\n" << lines;
    }
}

void ShowRig::text(const std::string& key, const std::string& value)
{
    texts->texts[key] = value;
    settings().dict->uitext.set(key, value);
}

tav::RoboDef& ShowRig::addRobo(int32_t id, int32_t rarity)
{
    auto weapon = std::make_shared<tav::WeaponDef>();
    weapon->id = id;
    weapon->name = "weapon" + std::to_string(id);
    weapon->rangeType = 0;
    settings().weaponTable.set(id, weapon);
    tav::RoboDef& robo = model().addRobo(id, rarity);
    robo.weaponId = id;
    robo.skills = std::vector<int32_t>{};
    return robo;
}

tav::SkillDef& ShowRig::addSkill(int32_t id, const std::string& name, int16_t type)
{
    auto skill = std::make_shared<tav::SkillDef>();
    skill->id = id;
    skill->name = name;
    skill->comment = name + " comment";
    skill->type = type;
    return *settings().skillTable.set(id, skill);
}

tav::UserData& ShowRig::login(int32_t costLimit)
{
    // The curve is flat at twice the wanted limit: login(10) defines 20 at both 0 and 100, so the
    // upgrade's level makes no difference.
    model().addUpgrade(1, linear({{0, 2.0 * costLimit}, {100, 2.0 * costLimit}}));
    return model().login();
}

std::shared_ptr<tav::RoboDataWrapper> ShowRig::wrap(const std::shared_ptr<tav::RoboData>& robo) const
{
    return std::make_shared<tav::RoboDataWrapper>(robo);
}

} // namespace strelltest
