#include "tav/title/TakeOverTextField.h"

namespace tav {

namespace {

plat::TextInputOptions optionsOf(size_t maxChars, bool lettersAndDigits, bool masked,
                                 const TakeOverTextField::Look& look)
{
    plat::TextInputOptions options;
    options.fontSize = look.fontSize;
    options.color = 0xFF333333;
    options.bold = true;
    options.align = look.align;
    options.keyboard = look.keyboard;
    options.returnLabel = "done";
    options.maxChars = int(maxChars);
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
