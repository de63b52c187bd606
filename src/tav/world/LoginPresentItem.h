// One day card of the login-present calendar: the day number, the day's first present with its
// amount, dimmed once collected, and today's stamp (light, highlight frame and check mark).
#pragma once

#include "zokr/ZoGroup.h"

#include "platform/bitmap/Bitmap.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace zokr {
class ZoSprite;
}

namespace tav {

struct ItemParam;
class UiLoads;

class LoginPresentItem : public zokr::ZoGroup {
public:
    static constexpr int WIDTH = 184;
    static constexpr int HEIGHT = 230;
    static constexpr uint32_t ACQUIRED_TINT = 0xFF777777;
    static constexpr uint32_t SELECT_COLOR = 0xFFFFEA00;
    static constexpr int32_t LIGHT_MS = 2400;
    static constexpr int32_t SELECT_AT_MS = 1200;
    static constexpr int32_t STAMP_MS = 500;

    LoginPresentItem(int32_t idx, std::shared_ptr<ItemParam> item, bool acquired);

    bool isLoaded() const override;
    void setup();
    // Today's stamp; callback once the check mark has landed.
    void flash(std::function<void()> callback);
    void dispose() override;

    int32_t idx() const { return idx_; }
    bool acquired() const { return acquired_; }
    const std::shared_ptr<ItemParam>& presentItem() const { return item_; }
    // The value and unit texts of the present, "" where its kind shows none.
    const std::string& valueText() const { return valueText_; }
    const std::string& unitText() const { return unitText_; }
    // Whether the card shows a picture for its present.
    bool hasPicture() const { return hasPicture_; }
    const std::shared_ptr<zokr::ZoSprite>& light() const { return light_; }
    const std::shared_ptr<zokr::ZoSprite>& select() const { return select_; }
    const std::shared_ptr<zokr::ZoSprite>& check() const { return check_; }
    const std::shared_ptr<zokr::ZoSprite>& panel() const { return panel_; }

private:
    void loadPicture();
    void drawPicture(const plat::Bitmap& picture, double width, double height);

    int32_t idx_;
    std::shared_ptr<ItemParam> item_;
    bool acquired_;
    std::shared_ptr<UiLoads> loads_;
    std::string valueText_;
    std::string unitText_;
    bool hasPicture_ = false;
    std::shared_ptr<zokr::ZoSprite> panel_;
    std::shared_ptr<zokr::ZoSprite> picture_;
    std::shared_ptr<zokr::ZoSprite> light_;
    std::shared_ptr<zokr::ZoSprite> select_;
    std::shared_ptr<zokr::ZoSprite> check_;
};

} // namespace tav
