// The day separator of the mail history and of the guild chat pages: the day's label centred on a
// dark translucent plate.
#pragma once

#include "zokr/ZoGroup.h"

#include <string>

namespace tav {

class HistoryDaysItem : public zokr::ZoGroup {
public:
    static constexpr int WIDTH = 100;
    static constexpr int HEIGHT = 40;

    HistoryDaysItem(int width, int height, std::string label);
    void setup();
    bool isSetuped() const { return setUp_; }
    const std::string& label() const { return label_; }

    // A day's label: month "/" day "(" weekday ")", the weekday from the comma-separated names.
    static std::string dayLabel(int month, int date, int weekday, const std::string& weekdayNames);

private:
    int itemWidth_;
    int itemHeight_;
    std::string label_;
    bool setUp_ = false;
};

} // namespace tav
