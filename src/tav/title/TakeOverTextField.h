// A text-input field of the take-over dialogs, laid over the canvas at a frame of the dialog and
// typed into through the platform's text input, always in dark grey bold text: its text held to a
// maximum of UTF-16 units and, when asked, to letters and digits, and masked where it holds a
// password (the password is never drawn, only one mark per character).
#pragma once

#include "tav/ui/NativeInputField.h"

#include <cstddef>
#include <string>

namespace tav {

class TakeOverTextField : public NativeInputField {
public:
    static constexpr const char* LETTERS_AND_DIGITS = "a-zA-Z0-9";

    struct Look {
        double fontSize = 30;
        plat::TextInputOptions::Align align = plat::TextInputOptions::Align::Center;
        std::string keyboard = "contact";
        // Whether the field takes the keyboard when it is made.
        bool focus = false;
    };

    TakeOverTextField(double x, double y, double width, double height, size_t maxChars, bool lettersAndDigits,
                      bool masked, const Look& look);

    bool masked() const { return field()->options().masked; }
    size_t maxChars() const { return size_t(field()->options().maxChars); }
    bool focused() const { return field()->focused(); }
};

} // namespace tav
