// The one-line entry of a guild's name, comment or keyword: checked at every change and once at
// opening; OK hands the text on (a keyword only when it is valid, "" otherwise), cancel nothing.
#pragma once

#include "tav/friends/map/TextFormDialog.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace tav {

class GuildInfoInputPopupDialog : public TextFormDialog {
public:
    static constexpr int32_t KIND_NAME = 0;
    static constexpr int32_t KIND_COMMENT = 1;
    static constexpr int32_t KIND_KEYWORD = 2;

    struct Arguments {
        int32_t kind = KIND_NAME;
        std::string text;
        std::function<void(const std::string&)> callback;
    };

    explicit GuildInfoInputPopupDialog(Arguments arguments);
    static std::shared_ptr<GuildInfoInputPopupDialog> show(int32_t kind, const std::string& text,
                                                           std::function<void(const std::string&)> callback);

    static int maxOf(int32_t kind);
    // The red line under the field: the length message for a name or a comment out of bounds, the
    // keyword's rule always for a keyword.
    static std::string errorOf(int32_t kind, const std::string& text);
    // Whether OK takes the text: a name or a comment of 2 to its maximum, a keyword all half-width.
    static bool acceptable(int32_t kind, const std::string& text);
    // All of U+0000 to U+007F, or all of the half-width forms U+FF61 to U+FF9F; "" too.
    static bool isHalfWidth(const std::string& text);
    // Half-width and 2 to 10 long.
    static bool isValidKeyword(const std::string& text);
    // What OK hands on.
    static std::string handedOn(int32_t kind, const std::string& text);

protected:
    std::string title() const override;
    std::string description() const override { return ""; }
    int maxCharacters() const override { return maxOf(arguments_.kind); }
    std::string lengthError(const std::string& text) const override { return errorOf(arguments_.kind, text); }
    bool confirmable(const std::string& text) const override { return acceptable(arguments_.kind, text); }
    bool checkAtOpening() const override { return true; }
    void adjustField(plat::TextInputOptions& options) const override;
    void send(const std::string& text) override;
    bool backKeyCancels() const override { return true; }
    std::string initialText() const override { return arguments_.text; }

private:
    Arguments arguments_;
};

} // namespace tav
