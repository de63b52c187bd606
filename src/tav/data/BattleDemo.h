// What the battle screen hands to and drives of the cut-scenes that open and close a battle, which
// live above it in the talk folder. It makes them through the state factory by class name with the
// battle's facts as the argument (IntroDemoArguments, OutroDemoArguments of tav/data/arguments/),
// waits for the state to report loaded, calls setup(), pushes it over itself, then startDemo()
// and, in its callback, finishDemo(); in that callback it pops the state. The state the factory
// makes is a BattleDemo.
#pragma once

#include <functional>

namespace tav {

class BattleDemo {
public:
    virtual ~BattleDemo() = default;
    // Builds the scene from the loaded pictures; once, after the state reports loaded.
    virtual void setup() = 0;
    // Plays the opening; callback once the battle may begin (the outro: once its talk has ended).
    virtual void startDemo(std::function<void()> callback) = 0;
    // Clears the scene away; callback 500 ms later.
    virtual void finishDemo(std::function<void()> callback) = 0;
};

} // namespace tav
