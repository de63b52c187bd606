#include "support/ModeNetRig.h"

#include "tav/battle/HeadlessBattle.h"
#include "tav/battle/result/MatchRewardDialog.h"
#include "tav/battle/result/RaidRewardDialog.h"
#include "tav/data/DataStorage.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/data/compati/UserData.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/StrellPacketUtil.h"

#include "zokr/ZoStateFactory.h"

#include <chrono>
#include <optional>

namespace strelltest {

ModeNetRig::ModeNetRig(const nlohmann::json& scenario)
    : net(scenario)
{
    tav::DataStorage::setUiid(std::string(36, 'm'));
    net.login();
    // The player as the server keeps it.
    const tav::Value login = send(tav::ServletConstants::PACKET_INIT_AT_LOGIN);
    // A null reply or an empty list leaves the user data as it was, so a failed request shows up
    // later as a missing player and not here.
    if (login.isList() && !login.asList().empty())
        tav::UserDataWrapper::init(login.asList()[0].recordAs<tav::UserData>());
    for (const char* name : {tav::MatchRewardDialog::CLASS_NAME, tav::RaidRewardDialog::CLASS_NAME, "MatchBattleState",
                             "RaidBattleState"}) {
        const std::string className = name;
        // The maker records the argument and returns a null state, so no real dialog or lobby is
        // built. It holds `this`, so the rig has to outlive any opening of these names. A second
        // opening overwrites the first argument.
        zokr::ZoStateFactory::registerState(className, zokr::ZoStateFactory::ArgumentMaker(
                                                           [this, className](const std::any& argument) {
                                                               opened[className] = argument;
                                                               return std::shared_ptr<zokr::ZoState>();
                                                           }));
    }
}

ModeNetRig::~ModeNetRig()
{
    // The battle lets go of the mode before the connection's callbacks go.
    rig.battle.reset();
}

tav::Value ModeNetRig::send(int32_t type, std::vector<int32_t> ints)
{
    // The optional keeps "no reply yet" apart from a reply that is itself null; the caller gets a
    // null value in both cases.
    std::optional<tav::Value> reply;
    auto packet = ints.empty() ? tav::StrellPacketUtil::create(type) : tav::StrellPacketUtil::createWithInt(type, ints);
    tav::HttpConnector::main().sendRequest(packet, [&](const tav::Value& value) { reply = value; });
    if (!net.waitFor([&] { return reply.has_value(); }))
        return tav::Value();
    return *reply;
}

void ModeNetRig::play(std::shared_ptr<tav::BattleArranger> arranger)
{
    rig.battle = std::make_unique<tav::HeadlessBattle>(rig.view, 1, std::move(arranger), &rig.hud);
}

bool ModeNetRig::runUntil(const std::function<bool()>& condition, uint32_t step)
{
    return net.waitFor(
        [&] {
            // The frame comes before the test, so the condition sees the state that this frame
            // left.
            rig.frame(step);
            return condition();
        },
        20000);
}

void ModeNetRig::run(uint32_t ms, uint32_t step)
{
    // The time is rounded up to whole steps: run(100) with a step of 16 plays 7 frames, 112 ms.
    // The step must be above zero or the loop does not end.
    for (uint32_t moved = 0; moved < ms; moved += step) {
        rig.frame(step);
        net.settle(1);
    }
}

std::vector<nlohmann::json> ModeNetRig::packets(int32_t type)
{
    std::vector<nlohmann::json> found;
    // Log entries without a packet are passed over; the rest are copied in the log's order.
    for (const auto& request : net.standin().requests("main"))
        if (request.contains("packet") && request["packet"]["type"] == type)
            found.push_back(request["packet"]);
    return found;
}

// An empty result can also mean that the class was opened with an empty argument; `opened` itself
// tells the two apart.
std::any ModeNetRig::shown(const std::string& className) const
{
    const auto it = opened.find(className);
    return it == opened.end() ? std::any() : it->second;
}

} // namespace strelltest
