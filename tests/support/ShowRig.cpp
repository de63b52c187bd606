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

namespace {

tav::LinearDataTableDef point(int32_t key, double value)
{
    tav::LinearDataTableDef p;
    p.key = key;
    p.value = float(value);
    return p;
}

} // namespace

void FakeUiArt::picture(const std::string& request, const PictureCallback& cb)
{
    requests.push_back(request);
    auto size = sizes.count(request) ? sizes.at(request) : std::pair<int, int>{40, 20};
    const uint32_t color = colors.count(request) ? colors.at(request) : 0xFFFFFFFF;
    auto run = [cb, size, color] { cb(std::make_shared<plat::Bitmap>(size.first, size.second, color)); };
    if (hold)
        held_.push_back(std::move(run));
    else
        run();
}

void FakeUiArt::release()
{
    while (!held_.empty()) {
        auto run = std::move(held_.front());
        held_.pop_front();
        run();
    }
}

void FakeArmatureSource::loadArmature(const std::string& path, Callback cb, std::optional<plat::BitmapFilter>)
{
    requests.push_back(path);
    if (!cb)
        return;
    plat::PlaceholderArmature::Spec spec;
    spec.bones = plat::PlaceholderArmature::roboBones();
    spec.labels = {{"start", 0.5f, 1}, {"loop", 1, 0}, {"idle_start", 1, 0}, {"psych_start", 0.5f, 1},
                   {"psych_loop", 1, 0}};
    auto factory = std::make_shared<plat::SkeletonFactory>();
    factory->parse(plat::PlaceholderArmature::write(spec));
    cb(factory);
}

ShowRig::ShowRig()
{
    settings->dict = std::make_shared<tav::DictDef>();
    settings->rule = std::make_shared<tav::RuleDef>();
    settings->rule->leagerCostRate = 50;
    settings->playerRank = std::make_shared<tav::PlayerRankDef>();
    auto experience = std::make_shared<tav::ExperienceDef>();
    experience->id = 1;
    experience->atkrate = std::vector<tav::LinearDataTableDef>{point(1, 1), point(100, 2)};
    experience->hprate = std::vector<tav::LinearDataTableDef>{point(1, 1), point(100, 2)};
    experience->experience = std::vector<int32_t>(101, 100);
    settings->experienceTable.set(1, experience);
    tav::GameSetting::def = settings;
    tav::UiArt::install(art);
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
    settings->dict->uitext.set(key, value);
}

tav::RoboDef& ShowRig::addRobo(int32_t id, int32_t rarity)
{
    auto weapon = std::make_shared<tav::WeaponDef>();
    weapon->id = id;
    weapon->name = "weapon" + std::to_string(id);
    weapon->rangeType = 0;
    settings->weaponTable.set(id, weapon);
    auto robo = std::make_shared<tav::RoboDef>();
    robo->id = id;
    robo->name = "robo" + std::to_string(id);
    robo->rsrc = -1;
    robo->rarity = int8_t(rarity);
    robo->power = 100;
    robo->hp = 1000;
    robo->cost = 10;
    robo->weaponId = id;
    robo->experienceType = 1;
    robo->appearNum = std::vector<uint8_t>{1, 1, 2, 2, 3};
    robo->skills = std::vector<int32_t>{};
    return *settings->roboTable.set(id, robo);
}

tav::SkillDef& ShowRig::addSkill(int32_t id, const std::string& name, int16_t type)
{
    auto skill = std::make_shared<tav::SkillDef>();
    skill->id = id;
    skill->name = name;
    skill->comment = name + " comment";
    skill->type = type;
    return *settings->skillTable.set(id, skill);
}

tav::UserData& ShowRig::login(int32_t costLimit)
{
    auto upgrade = std::make_shared<tav::UpgradeItemDef>();
    upgrade->id = 1;
    upgrade->value = std::vector<tav::LinearDataTableDef>{point(0, 2 * costLimit), point(100, 2 * costLimit)};
    upgrade->maxLevel = std::vector<tav::LinearDataTableDef>{point(1, 50), point(100, 50)};
    settings->upgradeItemTable.set(1, upgrade);
    player = std::make_shared<tav::UserData>();
    player->uid = 4242;
    player->playerRank = 1;
    player->maxRobos = 100;
    player->roboMaxNum = 200;
    player->decks.emplace();
    for (int i = 0; i < tav::UserData::DECK_MAX; ++i) {
        auto deck = std::make_shared<tav::DeckData>();
        deck->robos = std::vector<int32_t>(tav::DeckData::MAX_ROBOS, 0);
        player->decks->push_back(deck);
    }
    player->currentMatchDeckIndex = -1;
    player->currentRaidDeckIndex = -1;
    player->stamina = std::make_shared<tav::StaminaData>();
    player->noticeFlagData = std::make_shared<tav::NoticeFlagData>();
    player->noticeFlagData->noticeFlags = std::vector<uint8_t>(tav::NoticeFlagData::NOTICEFLAGS_LENGTH, 0);
    tav::UserDataWrapper::init(player);
    return *player;
}

std::shared_ptr<tav::RoboData> ShowRig::own(int32_t uniqueKey, int32_t roboId, int32_t level, int32_t grade)
{
    auto robo = std::make_shared<tav::RoboData>();
    robo->uniqueKey = uniqueKey;
    robo->roboId = roboId;
    robo->level = level;
    robo->evolutionGrade = int8_t(grade);
    robo->appearNum = 1;
    if (player)
        player->roboMap.set(uniqueKey, robo);
    return robo;
}

std::shared_ptr<tav::RoboDataWrapper> ShowRig::wrap(const std::shared_ptr<tav::RoboData>& robo) const
{
    return std::make_shared<tav::RoboDataWrapper>(robo);
}

void ShowRig::putInDeck(int32_t deck, int32_t slot, int32_t uniqueKey)
{
    (*(*player->decks)[size_t(deck)]->robos)[size_t(slot)] = uniqueKey;
}

} // namespace strelltest
