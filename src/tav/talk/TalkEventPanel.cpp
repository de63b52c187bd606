/*
 * Looks the talk up by id, loads its speakers on construction, and leaves scene building to
 * startDemo(), which runs the inherited steps in order before the delayed start.
 */
#include "tav/talk/TalkEventPanel.h"

#include "tav/data/GameSetting.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

namespace tav {

TalkEventPanel::TalkEventPanel(int32_t talkId)
    : TalkPanel(GameSetting::getTalkDef(talkId))
{
    rightRoboSprite = std::make_shared<zokr::ZoSprite>();
    leftRoboSprite = std::make_shared<zokr::ZoSprite>();
    // An id without a talk leaves both sprites empty.
    if (!talk)
        return;
    loadSpeaker(Slot::Right, talk->speakerRightId, 0);
    loadSpeaker(Slot::Left, talk->speakerLeftId, 0);
}

void TalkEventPanel::startDemo(Callback callback)
{
    initBackground();
    addCutins();
    init();
    setup();
    zokr::Zo::scheduleCallback(START_DELAY_MS, guard([callback](TalkPanel& panel) {
        static_cast<TalkEventPanel&>(panel).startTalk(callback);
    }));
}

} // namespace tav
