/*
 * Stands in for the keyboard and the input method by calling the fields' own input methods. Most
 * calls choose their field through target(), while pressKey accepts the focused one alone. The
 * fields are held weakly, so their life stays with whoever asked for them.
 */
#include "platform/app/scripted/ScriptedTextInput.h"

namespace plat {

std::shared_ptr<TextInputField> ScriptedTextInput::createField(const TextInputOptions& options)
{
    auto field = std::make_shared<TextInputField>(options);
    fields_.push_back(field);
    return field;
}

std::shared_ptr<TextInputField> ScriptedTextInput::target() const
{
    // Fields are listed in the order they were made, so the last visible one met is the newest; a
    // focused one ends the search at once.
    std::shared_ptr<TextInputField> newest;
    for (const auto& weak : fields_) {
        const auto field = weak.lock();
        if (!field || field->disposed())
            continue;
        if (field->focused())
            return field;
        if (field->visible())
            newest = field;
    }
    return newest;
}

void ScriptedTextInput::type(const std::string& text)
{
    // Chosen once, so the whole text goes to this field even if a change callback moves the focus.
    const auto field = target();
    if (!field)
        return;
    // The lead byte gives the length of each character: E3 81 82 goes in as one insert of 3 bytes.
    // Each accepted character reports its own change, where commit reports one for the whole
    // piece.
    for (size_t i = 0; i < text.size();) {
        size_t length = 1;
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead >= 0xF0)
            length = 4;
        else if (lead >= 0xE0)
            length = 3;
        else if (lead >= 0xC0)
            length = 2;
        field->insert(text.substr(i, length));
        i += length;
    }
}

void ScriptedTextInput::compose(const std::string& preedit)
{
    if (const auto field = target())
        field->compose(preedit);
}

void ScriptedTextInput::commit(const std::string& text)
{
    if (const auto field = target())
        field->insert(text);
}

void ScriptedTextInput::backspace(int times)
{
    if (const auto field = target())
        for (int i = 0; i < times; ++i)
            field->deleteBackward();
}

void ScriptedTextInput::pressReturn()
{
    if (const auto field = target())
        field->pressReturn();
}

bool ScriptedTextInput::pressKey(uint32_t keyCode)
{
    constexpr uint32_t BACKSPACE = 8;
    constexpr uint32_t RETURN = 13;
    if (keyCode != BACKSPACE && keyCode != RETURN)
        return false;
    std::shared_ptr<TextInputField> owner;
    for (const auto& weak : fields_)
        if (const auto field = weak.lock(); field && field->focused() && !field->disposed())
            owner = field;
    // No fallback to a visible field here. While composing, the key is left alone, as it belongs
    // to the composition.
    if (!owner || !owner->composition().empty())
        return false;
    if (keyCode == BACKSPACE)
        owner->deleteBackward();
    else
        owner->pressReturn();
    // The key counts as taken even when it changed nothing, such as backspace in an empty field.
    return true;
}

} // namespace plat
