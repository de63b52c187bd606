#pragma once

#include "platform/app/TextInput.h"

#include <memory>
#include <vector>

namespace plat {

// Text input from SDL: the committed text of the keyboard and of the system's input method, its
// composition while it composes (Japanese, Korean, Chinese), backspace and return, all for the
// field that has the keyboard. SDL's text input runs only while a field has it, with the input
// method's window placed at the field's box.
class SdlTextInput : public TextInput {
public:
    SdlTextInput();

    std::shared_ptr<TextInputField> createField(const TextInputOptions& options) override;
    // Whether the runtime's event was a text-input event for the focused field, which took it.
    bool handle(const void* sdlEvent);

private:
    std::shared_ptr<TextInputField> focused() const;

    std::vector<std::weak_ptr<TextInputField>> fields_;
};

} // namespace plat
