/*
 * Supplies what a lesson script builds on: the two balloons, hiding them, and delayed calls tied
 * to the script's lifetime. setup has to run before a script writes to a balloon, as it creates
 * them.
 */
#include "tav/battle/TutorialContext.h"

#include "tav/battle/BattleGameManager.h"
#include "tav/battle/TutorialContext_1.h"
#include "tav/data/GameSetting.h"
#include "tav/ui/MessageBalloon.h"

#include "zokr/Zo.h"
#include "zokr/ZoGroup.h"

namespace tav {

std::unique_ptr<TutorialContext> TutorialContext::createContext(uint32_t)
{
    return std::make_unique<TutorialContext_1>();
}

void TutorialContext::setup(BattleGameManager* battle)
{
    manager = battle;
    const bool gothic = GameSetting::needsSystemFont();
    subMessage = std::make_shared<MessageBalloon>(0, 0, MessageBalloon::TYPE_BALOON_SUB, int(SUB_TEXT_COLOR), "",
                                                  MessageBalloon::FACE_NONE, gothic);
    topMessage = std::make_shared<MessageBalloon>(0, 0, MessageBalloon::TYPE_BALOON_TOP_LEFT, int(TOP_TEXT_COLOR), "",
                                                  MessageBalloon::FACE_GUIDE, gothic);
    subMessage->visible = false;
    topMessage->visible = false;
    // Without a manager or a group the balloons still exist but are not added to the screen, so a
    // script can go on using them.
    if (const auto group = manager ? manager->getIndicatorGroup() : nullptr) {
        group->add(subMessage);
        group->add(topMessage);
    }
}

// Tests both balloons, so it may be called before setup.
void TutorialContext::clear()
{
    if (topMessage)
        topMessage->visible = false;
    if (subMessage)
        subMessage->visible = false;
}

void TutorialContext::later(int32_t ms, std::function<void()> fn)
{
    zokr::Zo::scheduleCallback(ms, life_.guard(std::move(fn)));
}

} // namespace tav
