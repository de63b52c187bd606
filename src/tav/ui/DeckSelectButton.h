// The button that shows the letter of a battle type's current deck; its owner opens the deck choice.
#pragma once

#include "tav/ui/ButtonBase.h"

#include <array>
#include <cstdint>
#include <string>

namespace tav {

class DeckSelectButton : public ButtonBase {
public:
    static constexpr int WIDTH = 260;
    static constexpr int HEIGHT = 86;
    static constexpr std::array<const char*, 4> LETTERS{"A", "B", "C", "D"};

    explicit DeckSelectButton(int deckType);

    // Redraws the face with the current deck's letter of the type.
    void refresh();
    // The letter of a deck index; "" outside the four decks.
    static std::string letterOf(int32_t index);

    const int deckType;
    const std::string& letter() const { return letter_; }

private:
    std::string letter_;
};

} // namespace tav
