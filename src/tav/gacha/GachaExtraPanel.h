// The panel of a draw's first bonus item on the result summary: its icon by kind over a dark band,
// its name along the bottom, and the captions of the bonus.
#pragma once

#include "zokr/ZoGroup.h"

#include "platform/bitmap/Bitmap.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tav {

class ItemParam;
class UiLoads;

class GachaExtraPanel : public zokr::ZoGroup {
public:
    static constexpr int WIDTH = 232;
    static constexpr int HEIGHT = 208;
    static constexpr int ICON_WIDTH = 100;
    static constexpr int ICON_HEIGHT = 116;

    explicit GachaExtraPanel(const std::vector<std::shared_ptr<ItemParam>>& items);
    bool isLoaded() const override;
    void setup();
    void dispose() override;

    const std::shared_ptr<ItemParam>& item() const { return item_; }
    // The name drawn along the bottom; empty for a kind without a name.
    const std::string& name() const { return name_; }
    bool hasIcon() const { return iconDrawn_; }

private:
    void loadIcon();

    std::shared_ptr<ItemParam> item_;
    std::shared_ptr<UiLoads> loads_;
    std::optional<plat::Bitmap> icon_;
    std::string name_;
    bool iconDrawn_ = false;
};

} // namespace tav
