// A text input for tests: it keeps every field it made, and the test types into the one that has
// the keyboard (or the newest visible one) as a user with a keyboard and an input method would.
#pragma once

#include "platform/app/TextInput.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plat {

class ScriptedTextInput : public TextInput {
public:
    std::shared_ptr<TextInputField> createField(const TextInputOptions& options) override;

    // The focused field, else the newest visible one that is not disposed; none without one.
    std::shared_ptr<TextInputField> target() const;
    // Committed text, character by character as keys would give it.
    void type(const std::string& text);
    // The input method composes, then commits what it composed as one piece.
    void compose(const std::string& preedit);
    void commit(const std::string& text);
    void backspace(int times = 1);
    void pressReturn();
    // A key of the keyboard, as the desktop's text input takes it before the game sees it: the
    // field with the keyboard, when it is not composing, takes backspace (8) and return (13).
    // Answers whether the field took the key; any other key is the game's.
    bool pressKey(uint32_t keyCode);

    const std::vector<std::weak_ptr<TextInputField>>& fields() const { return fields_; }

private:
    std::vector<std::weak_ptr<TextInputField>> fields_;
};

} // namespace plat
