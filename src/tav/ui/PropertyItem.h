// One property row of the robo information panel: the property's icon and text and a help button
// just after the text. Made by create(), which also builds its members.
#pragma once

#include "zokr/ZoGroup.h"

#include <memory>
#include <optional>
#include <string>

namespace zokr {
class ZoSprite;
}

namespace tav {

class HelpButton;

class PropertyItem : public zokr::ZoGroup {
public:
    static constexpr int KIND_TYPE = 0;
    static constexpr int KIND_SIZE = 1;
    static constexpr int KIND_SP = 2;
    static constexpr int WIDTH = 225;
    static constexpr int HEIGHT = 32;
    static constexpr int CANVAS_WIDTH = 190;
    static constexpr int CANVAS_HEIGHT = 24;
    static constexpr double TEXT_LEFT = 32;
    static constexpr const char* FLYING_ICON = "ico_flying";
    static constexpr const char* SP_ICON = "ico_sp";

    // The help shows `helpText` when given, else the UI text of `helpKey`.
    static std::shared_ptr<PropertyItem> create(int kind, int id, const std::optional<std::string>& helpKey,
                                                const std::optional<std::string>& helpText,
                                                bool isDrawingFore = false);
    PropertyItem(int kind, int id, std::optional<std::string> helpKey, std::optional<std::string> helpText,
                 bool isDrawingFore);

    int kind() const { return kind_; }
    const std::string& text() const { return text_; }
    const std::shared_ptr<HelpButton>& helpButton() const { return help_; }

private:
    void build();

    int kind_;
    int id_;
    std::optional<std::string> helpKey_;
    std::optional<std::string> helpText_;
    bool isDrawingFore_;
    std::string text_;
    std::shared_ptr<zokr::ZoSprite> face_;
    std::shared_ptr<HelpButton> help_;
};

} // namespace tav
