// Puts the screens and dialogs of follows, friend search, profiles, presents and banners into the
// screen registry. Main calls registerStates() at start-up; the rest of the game opens them by
// class name.
#pragma once

namespace tav {

class FriendsRegistry {
public:
    static void registerStates();
};

} // namespace tav
