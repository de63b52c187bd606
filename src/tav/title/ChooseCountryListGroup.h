// The country chooser's list: one row per offered locale in the settings' order, exactly one of
// them ticked after any tap.
#pragma once

#include "tav/ui/SwipeableGroup.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tav {

class ChooseCountryListItem;

class ChooseCountryListGroup : public SwipeableGroup {
public:
    static constexpr double ROW_WIDTH = 470;
    static constexpr double ROW_HEIGHT = 90;
    static constexpr double ROW_PITCH = 95;
    static constexpr double ROW_LEFT = 14;

    struct CheckBoxEntry {
        std::string id;
        std::shared_ptr<ChooseCountryListItem> data;
    };

    ChooseCountryListGroup(double width, double height, std::vector<std::string> codes,
                           std::function<void(const std::string&)> callback);

    void setup();
    const std::vector<CheckBoxEntry>& checkBoxList() const { return checkBoxList_; }
    size_t listlen() const { return codes_.size(); }

private:
    void checkBoxManager(const std::string& code);

    std::vector<std::string> codes_;
    std::function<void(const std::string&)> callback_;
    std::vector<CheckBoxEntry> checkBoxList_;
};

} // namespace tav
