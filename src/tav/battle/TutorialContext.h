// A scripted lesson run during a campaign battle whose definition names a tutorial. It owns two
// speech balloons (the instruction with the guide's face, and a hint) and hooks that the battle
// screen and the player's robos call at fixed moments; the script answers with balloons, blocked
// card presses, and the battle's immortality and skill-gauge rules through the battle manager.
#pragma once

#include "zokr/ZoLife.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace tav {

class BattleGameManager;
class MessageBalloon;
class RoboSprite;
class SectionSprite;

class TutorialContext {
public:
    static constexpr uint32_t TOP_TEXT_COLOR = 0xFF00AADD;
    static constexpr uint32_t SUB_TEXT_COLOR = 0xFF444444;

    // The one script there is, whatever the id.
    static std::unique_ptr<TutorialContext> createContext(uint32_t id);

    virtual ~TutorialContext() = default;

    // Once, while the screen builds itself: both balloons go hidden into the indicator group.
    virtual void setup(BattleGameManager* manager);
    virtual bool update() { return false; }
    virtual void clear();
    virtual void battleStarted() { }
    virtual void cardSelected() { }
    virtual void placeSelected(SectionSprite& section, bool drag) { }
    virtual void placeUnselected() { }
    virtual void roboPlaced() { }
    virtual void skillReady(RoboSprite& robo) { }
    virtual void skillSet(RoboSprite& robo) { }
    virtual void skillUsed(RoboSprite* robo) { }

    int32_t getStep() const { return step; }
    const std::shared_ptr<MessageBalloon>& getTopMessage() const { return topMessage; }
    const std::shared_ptr<MessageBalloon>& getSubMessage() const { return subMessage; }

protected:
    // fn after ms of game time, dropped once the script is gone.
    void later(int32_t ms, std::function<void()> fn);

    BattleGameManager* manager = nullptr;
    int32_t step = 0;
    std::shared_ptr<MessageBalloon> topMessage;
    std::shared_ptr<MessageBalloon> subMessage;

private:
    zokr::ZoLife life_;
};

} // namespace tav
