// One page of a long dialog text: the lines that fit below 1800 px, rendered into one sprite.
#pragma once

#include "zokr/ZoGroup.h"

#include <optional>
#include <string>
#include <vector>

namespace tav {

class MessageDialogBodyTextItem : public zokr::ZoGroup {
public:
    static constexpr double FIXED_Y = 75;
    static constexpr double START_HEIGHT = 58;
    static constexpr double PAGE_LIMIT = 1800;
    static constexpr double MIN_LINE_HEIGHT = 48;
    static constexpr double FONT_SIZE = 18;
    static constexpr uint32_t TEXT_COLOR = 0x595955;

    MessageDialogBodyTextItem(double width, double height);

    // Takes lines until the page is full; the rest, or none when every line fitted. Empty lines
    // take no space.
    std::optional<std::vector<std::string>> preSetup(const std::vector<std::string>& lines);
    // Renders the page's lines into its sprite.
    void setup();
    bool hasLog() const { return !messageArray_.empty(); }
    void setStartuped() { placed_ = true; }
    void clearStartuped() { placed_ = false; }
    bool isSetuped() const { return placed_; }
    const std::vector<std::string>& lines() const { return messageArray_; }

private:
    double lineHeight(const std::string& line) const;

    double pageWidth_;
    std::vector<std::string> messageArray_;
    bool placed_ = false;
};

} // namespace tav
