#include "platform/app/sdl/SdlTextInput.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace plat {

namespace {

// A field that starts SDL's text input when it takes the keyboard and stops it when it lets go.
class SdlField : public TextInputField {
public:
    using TextInputField::TextInputField;

    void focus() override
    {
        TextInputField::focus();
        if (!focused())
            return;
        SDL_Rect box{options().x, options().y, options().width, options().height};
        SDL_SetTextInputRect(&box);
        SDL_StartTextInput();
    }
    void blur() override
    {
        const bool had = focused();
        TextInputField::blur();
        if (had)
            SDL_StopTextInput();
    }
};

} // namespace

SdlTextInput::SdlTextInput()
{
    // SDL starts with text input on: the input method stays closed until a field asks for it.
    SDL_StopTextInput();
}

std::shared_ptr<TextInputField> SdlTextInput::createField(const TextInputOptions& options)
{
    fields_.erase(std::remove_if(fields_.begin(), fields_.end(), [](const auto& weak) { return weak.expired(); }),
                  fields_.end());
    auto field = std::make_shared<SdlField>(options);
    fields_.push_back(field);
    return field;
}

std::shared_ptr<TextInputField> SdlTextInput::focused() const
{
    for (const auto& weak : fields_)
        if (const auto field = weak.lock(); field && field->focused() && !field->disposed())
            return field;
    return nullptr;
}

bool SdlTextInput::handle(const void* raw)
{
    const SDL_Event& event = *static_cast<const SDL_Event*>(raw);
    const auto field = focused();
    if (!field)
        return false;
    switch (event.type) {
    case SDL_TEXTINPUT:
        field->insert(event.text.text);
        return true;
    case SDL_TEXTEDITING:
        field->compose(event.edit.text);
        return true;
    case SDL_KEYDOWN:
        // While the input method composes, these keys are its own.
        if (!field->composition().empty())
            return false;
        if (event.key.keysym.sym == SDLK_BACKSPACE) {
            field->deleteBackward();
            return true;
        }
        if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) {
            field->pressReturn();
            return true;
        }
        return false;
    default:
        return false;
    }
}

} // namespace plat
