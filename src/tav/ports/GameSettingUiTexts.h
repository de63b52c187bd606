// The UI kit's texts, text language and UI voices, read from the settings.
#pragma once

#include "tav/ui/UiPorts.h"

namespace tav {

class GameSettingUiTexts : public UiTexts {
public:
    std::string getUIText(const std::string& key) const override;
    std::string getTextPlain(const std::string& phrase) const override;
    std::string language() const override;
    bool needsSystemFont() const override;
    std::optional<std::vector<int32_t>> getUIVoice(const std::string& key) const override;
};

} // namespace tav
