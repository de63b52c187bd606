// What the battle screen asks of a demo state it opened by class name (the intro above the battle,
// the outro after it): the state reports loaded as any state does, then plays when told and calls
// back when it has played and when it has closed.
#pragma once

#include <functional>

namespace tav {

class BattleDemo {
public:
    virtual ~BattleDemo() = default;

    virtual void setup() = 0;
    // Plays the demo; done runs once when it has finished.
    virtual void startDemo(std::function<void()> done) = 0;
    // Opens the shutters; done runs once they are open.
    virtual void finishDemo(std::function<void()> done) = 0;
};

} // namespace tav
