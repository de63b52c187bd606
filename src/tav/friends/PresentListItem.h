// One row of the present box: the present's icon, its item's name (or the message-mail title),
// its message, its age, and the check button to take it or the plate saying it was taken.
#pragma once

#include "tav/data/compati/ReceivedSystemMailData.h"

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

class PictureButton;
class UiLoads;

class PresentListItem : public zokr::ZoGroup {
public:
    static constexpr int ICON_SIZE = 96;
    static constexpr int BUTTON_WIDTH = 130;
    static constexpr int BUTTON_HEIGHT = 64;

    using Receive = std::function<void(const std::shared_ptr<ReceivedSystemMailData>& present)>;

    PresentListItem(int width, int height, std::shared_ptr<ReceivedSystemMailData> present, int32_t flag, Receive receive);

    bool isLoaded() const override;
    // Draws the row; the first time it also makes its button and plate.
    void setup(bool first);
    // 0: taken, the plate shows; otherwise the check button.
    void refresh(int32_t flag);
    void reset(std::shared_ptr<ReceivedSystemMailData> present, int32_t flag, Receive receive);
    void dispose() override;

    // The age of a present received at `receivedTime` on the zone clock of `now`.
    static std::string ageText(double now, double receivedTime);
    // Which picture stands for a present: a loader's name and id, or none.
    struct Icon {
        std::string loader;
        std::string name;
        int32_t id = 0;
    };
    static Icon iconOf(const ReceivedSystemMailData& present);

    const std::shared_ptr<ReceivedSystemMailData>& present() const { return present_; }
    int32_t flag() const { return flag_; }
    const std::shared_ptr<PictureButton>& checkButton() const { return check_; }
    const std::shared_ptr<zokr::ZoSprite>& receivedPlate() const { return plate_; }
    const std::string& shownTitle() const { return title_; }
    const std::string& shownAge() const { return age_; }
    const std::string& shownIcon() const { return iconName_; }

private:
    void loadIcon();
    void drawIcon(const std::shared_ptr<const plat::Bitmap>& picture, bool costMark);

    int rowWidth_;
    int rowHeight_;
    std::shared_ptr<ReceivedSystemMailData> present_;
    int32_t flag_;
    Receive receive_;
    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<zokr::ZoSprite> face_;
    std::shared_ptr<zokr::ZoSprite> icon_;
    std::shared_ptr<PictureButton> check_;
    std::shared_ptr<zokr::ZoSprite> plate_;
    std::string title_;
    std::string age_;
    std::string iconName_;
    int generation_ = 0;
};

} // namespace tav
