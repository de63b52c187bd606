// Puts the screens and dialogs of the title folder into the screen registry, each made with the
// argument the title hands over. Main calls registerStates() at start-up.
#pragma once

#include <string>

namespace tav {

class TitleRegistry {
public:
    static void registerStates();
    // That class alone (tests put the real one into a seat); false for a class the folder lacks.
    static bool registerState(const std::string& className);
};

} // namespace tav
