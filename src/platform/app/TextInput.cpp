/*
 * Holds the one text input of the process and, while none is installed, answers with a stand-by
 * whose fields no keyboard feeds.
 */
#include "platform/app/TextInput.h"

namespace plat {

namespace {

class NoTextInput : public TextInput {
public:
    std::shared_ptr<TextInputField> createField(const TextInputOptions& options) override
    {
        return std::make_shared<TextInputField>(options);
    }
};

std::shared_ptr<TextInput>& installed()
{
    // Made on first use, so an install during another file's static initialisation already finds
    // it.
    static std::shared_ptr<TextInput> input;
    return input;
}

} // namespace

void TextInput::install(std::shared_ptr<TextInput> input) { installed() = std::move(input); }

TextInput& TextInput::current()
{
    static NoTextInput none;
    return installed() ? *installed() : none;
}

void TextInput::resetForTests() { installed().reset(); }

} // namespace plat
