/*
 * Registers three state factories under their class names, each tied to one argument struct, so a
 * state is built only when someone asks for that name with matching arguments. The talk event
 * state is handed the whole struct, while the two panels get its fields unpacked.
 */
#include "tav/talk/TalkRegistry.h"

#include "tav/talk/IntroPanel.h"
#include "tav/talk/OutroPanel.h"
#include "tav/talk/TalkEventState.h"

#include "tav/data/arguments/IntroDemoArguments.h"
#include "tav/data/arguments/OutroDemoArguments.h"
#include "tav/data/arguments/TalkEventArguments.h"

#include "zokr/ZoStateFactory.h"

namespace tav {

void TalkRegistry::registerStates()
{
    zokr::ZoStateFactory::registerStateTaking<TalkEventArguments>(
        TalkEventState::CLASS_NAME, [](const TalkEventArguments& a) { return std::make_shared<TalkEventState>(a); });
    zokr::ZoStateFactory::registerStateTaking<IntroDemoArguments>(IntroPanel::CLASS_NAME, [](const IntroDemoArguments& a) {
        return std::make_shared<IntroPanel>(a.zone, a.campaign, a.talk, a.leaderRoboId, a.oppGhostData, a.raidInfoWrapper);
    });
    // The outro always has its talk; a battle without one makes no outro.
    zokr::ZoStateFactory::registerStateTaking<OutroDemoArguments>(
        OutroPanel::CLASS_NAME, [](const OutroDemoArguments& a) -> std::shared_ptr<OutroPanel> {
            // This check comes before construction, so OutroPanel's constructor never sees a null
            // talk from here.
            if (!a.talk)
                return nullptr;
            return std::make_shared<OutroPanel>(a.zone, a.campaign, a.talk, a.leaderRoboId);
        });
}

} // namespace tav
