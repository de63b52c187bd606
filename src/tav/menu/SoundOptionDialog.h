// The sound options of the menu: music, sound effects and voices (and, on the publisher edition,
// the voices outside battle) switched on and off, kept in the device's record at every change and
// applied to the audio at once.
#pragma once

#include "zokr/ZoState.h"

#include <memory>
#include <vector>

namespace tav {

class OptionSwitchRow;
class PictureButton;
class SwipeableGroup;
class UiLoads;

class SoundOptionDialog : public zokr::ZoState {
public:
    static constexpr int WINDOW_WIDTH = 680;
    static constexpr int WINDOW_HEIGHT = 470;
    enum Row { MUSIC, EFFECTS, VOICE, EVENT_VOICE };

    SoundOptionDialog();
    static void show();

    bool isLoaded() const override;
    void create() override;
    void dispose() override;

    // The row of a switch; none for the event voice on the home edition.
    std::shared_ptr<OptionSwitchRow> row(Row row) const;
    const std::shared_ptr<PictureButton>& closeButton() const { return close_; }
    const std::shared_ptr<SwipeableGroup>& list() const { return list_; }

    // A press on the row's button that is not selected: what the dialog does with it.
    void change(Row row, bool off);

private:
    bool isOff(Row row) const;

    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<SwipeableGroup> list_;
    std::vector<std::shared_ptr<OptionSwitchRow>> rows_;
    std::shared_ptr<PictureButton> close_;
};

} // namespace tav
