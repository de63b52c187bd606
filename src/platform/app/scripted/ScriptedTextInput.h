// A text input for tests: it keeps every field it made, and the test types into the one that has
// the keyboard (or the newest visible one) as a user with a keyboard and an input method would.
#pragma once

#include "platform/app/TextInput.h"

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

    const std::vector<std::weak_ptr<TextInputField>>& fields() const { return fields_; }

private:
    std::vector<std::weak_ptr<TextInputField>> fields_;
};

} // namespace plat
