#include "support/WorldRig.h"

#include "tav/data/DataStorage.h"
#include "tav/data/GameSetting.h"
#include "tav/data/LocalData.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/data/compati/UserData.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/ReinforceInfoDialog.h"

#include "zokr/Zo.h"

namespace strelltest {

WorldRig::WorldRig(const nlohmann::json& scenario)
    : ScreenRig(scenario)
{
    returningDevice();
    net.login();
    // The stand-in numbers players from 1 in the order it first sees them.
    player().uid = 1;
}

std::vector<std::string> WorldRig::sentReceipts()
{
    std::vector<std::string> out;
    for (const auto& packet : packets(tav::ServletConstants::PACKET_PURCHASE))
        out.push_back(packet["obj0"].is_string() ? packet["obj0"].get<std::string>() : packet["obj0"].dump());
    return out;
}

std::vector<std::string> WorldRig::walkDialogs(int maxDialogs, const std::function<bool(const std::string&)>& answer)
{
    std::vector<std::string> seen;
    // Only what a player answers counts: the kit's messages (once their buttons are in), the
    // reinforcement notice and the stand-ins in the seats; loading and busy dialogs do not.
    auto topDialog = [&]() -> std::shared_ptr<zokr::ZoState> {
        const auto& states = zokr::Zo::states();
        if (states.empty() || states.back() == screen)
            return nullptr;
        const auto& top = states.back();
        if (auto message = std::dynamic_pointer_cast<tav::MessageDialog>(top))
            return message->okButton() ? top : nullptr;
        if (std::dynamic_pointer_cast<tav::ReinforceInfoDialog>(top) || std::dynamic_pointer_cast<SeatState>(top))
            return top;
        return nullptr;
    };
    for (int i = 0; i < maxDialogs; ++i) {
        if (!frameUntil([&] { return topDialog() != nullptr; }, 2500))
            break;
        const auto top = topDialog();
        std::string name = topName();
        if (auto message = std::dynamic_pointer_cast<tav::MessageDialog>(top))
            name = "MessageDialog " + std::to_string(message->kind()) + " " + message->message();
        else if (std::dynamic_pointer_cast<tav::ReinforceInfoDialog>(top))
            name = "ReinforceInfoDialog";
        seen.push_back(name);
        if (answer && answer(name))
            continue;
        if (std::dynamic_pointer_cast<tav::MessageDialog>(top)) {
            answerMessage(0);
        } else if (auto reinforce = std::dynamic_pointer_cast<tav::ReinforceInfoDialog>(top)) {
            runFor(400);
            tap(*reinforce->closeButton());
            frameUntil([&] { return zokr::Zo::states().back() != top; }, 3000);
        } else {
            throw std::logic_error("no way to answer " + name);
        }
    }
    return seen;
}

} // namespace strelltest
