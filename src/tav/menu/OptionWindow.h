// What the option dialogs of the menu share: the close button under the panel and the rows of
// on/off switches, a label at the left with an ON and an OFF button whose look follows the value.
#pragma once

#include "zokr/ZoGroup.h"

#include "platform/bitmap/Bitmap.h"

#include <functional>
#include <memory>
#include <string>

namespace tav {

class PictureButton;
class SocialWindow;
class SwitchButton;
class ZoTextLabel;

class OptionWindow {
public:
    using Picture = std::shared_ptr<const plat::Bitmap>;
    static constexpr int CLOSE_WIDTH = 210;
    static constexpr int CLOSE_HEIGHT = 70;

    // The caption on a plate at the bottom centre of the window, with the cancel sound; it pops
    // the dialog at once unless the dialog gives it an action of its own.
    static std::shared_ptr<PictureButton> closeButton(const SocialWindow& window, const Picture& caption);
};

class OptionSwitchRow : public zokr::ZoGroup {
public:
    using Picture = std::shared_ptr<const plat::Bitmap>;
    static constexpr int BUTTON_WIDTH = 150;
    static constexpr int BUTTON_HEIGHT = 64;
    static constexpr int HEIGHT = 76;

    // `pressed(off)` runs for a press on the button that is not selected: true for OFF.
    static std::shared_ptr<OptionSwitchRow> make(const std::string& label, double labelSize, int width, const Picture& onPicture,
                                                 const Picture& offPicture, bool off, std::function<void(bool off)> pressed);
    void refresh(bool off);

    const std::shared_ptr<SwitchButton>& onButton() const { return on_; }
    const std::shared_ptr<SwitchButton>& offButton() const { return off_; }
    const std::shared_ptr<ZoTextLabel>& label() const { return label_; }
    bool shownOff() const { return shownOff_; }

private:
    OptionSwitchRow() = default;
    void build(const std::string& label, double labelSize, int width, const Picture& onPicture, const Picture& offPicture, bool off,
               std::function<void(bool off)> pressed);

    std::shared_ptr<ZoTextLabel> label_;
    std::shared_ptr<SwitchButton> on_;
    std::shared_ptr<SwitchButton> off_;
    bool shownOff_ = false;
};

} // namespace tav
