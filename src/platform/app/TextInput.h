// The platform's text input: it makes the text-input fields that lie over the canvas and feeds
// them from the keyboard and the input method (composition for Japanese, Korean and Chinese).
// Process-wide; the runtime's own is installed at start-up, tests install a scripted one. Until
// then fields are made that nothing types into.
#pragma once

#include "platform/app/TextInputField.h"
#include "platform/process/ProcessReset.h"

#include <memory>

namespace plat {

class TextInput {
public:
    virtual ~TextInput() = default;
    virtual std::shared_ptr<TextInputField> createField(const TextInputOptions& options) = 0;

    static void install(std::shared_ptr<TextInput> input);
    static TextInput& current();
    static void resetForTests();
    static inline const ProcessReset processReset{&resetForTests};
};

} // namespace plat
