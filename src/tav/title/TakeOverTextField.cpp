/*
 * Turns the dialogs' few choices into the options of the native input field, which does the rest.
 */
#include "tav/title/TakeOverTextField.h"

namespace tav {

namespace {

// A free function, because the options must be complete before the base class constructor runs,
// when no member of this class can be used yet.
plat::TextInputOptions optionsOf(size_t maxChars, bool lettersAndDigits, bool masked,
                                 const TakeOverTextField::Look& look)
{
    auto options = NativeInputField::formOptions(look.fontSize, look.align, int(maxChars), look.keyboard);
    options.restrict = lettersAndDigits ? TakeOverTextField::LETTERS_AND_DIGITS : "";
    options.masked = masked;
    return options;
}

} // namespace

TakeOverTextField::TakeOverTextField(double x, double y, double width, double height, size_t maxChars,
                                     bool lettersAndDigits, bool masked, const Look& look)
    : NativeInputField(x, y, width, height, optionsOf(maxChars, lettersAndDigits, masked, look), look.focus)
{
}

} // namespace tav
