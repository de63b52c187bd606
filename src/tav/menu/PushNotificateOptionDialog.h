// The push-notification options of the menu: which notices the server may send (stamina charged,
// events and, where raids exist, rescue requests). The switches change the record in memory; the
// server is told on closing, and the record is saved once it accepted.
#pragma once

#include "zokr/ZoState.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace tav {

class OptionSwitchRow;
class PictureButton;
class UiLoads;

class PushNotificateOptionDialog : public zokr::ZoState {
public:
    static constexpr int WINDOW_WIDTH = 720;
    static constexpr int WINDOW_HEIGHT = 420;
    static constexpr int RAID_ROW_HEIGHT = 76;
    static constexpr int RULEFLAG_RAID_BATTLE = 7;
    enum Row { STAMINA, EVENT, RAID_RESCUE };

    PushNotificateOptionDialog();
    static void show();

    bool isLoaded() const override;
    void create() override;
    void dispose() override;

    // None for the raid row without raids.
    std::shared_ptr<OptionSwitchRow> row(Row row) const;
    const std::shared_ptr<PictureButton>& closeButton() const { return close_; }
    int32_t openingFlags() const { return opening_; }

    void change(Row row, bool off);
    void close();

private:
    std::shared_ptr<UiLoads> loads_;
    std::vector<std::shared_ptr<OptionSwitchRow>> rows_;
    std::shared_ptr<PictureButton> close_;
    int32_t opening_ = 0;
    bool closing_ = false;
};

} // namespace tav
