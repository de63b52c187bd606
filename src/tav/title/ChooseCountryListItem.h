// One row of the country chooser: the frame, a check box that only ticks (a ticked box ignores
// taps) and the name of the locale in a font that can show it.
#pragma once

#include "zokr/ZoGroup.h"

#include <functional>
#include <memory>
#include <string>

namespace tav {

class CheckBoxAdvance;
class ZoTextLabel;

class ChooseCountryListItem : public zokr::ZoGroup {
public:
    ChooseCountryListItem(double width, double height, bool checked, std::string localeID,
                          std::function<void(const std::string&)> callback);

    void setup();
    // Sets the box without sound or callback.
    void changeCheckBoxSelected(bool checked);
    bool isChecked() const;

    const std::string& localeID() const { return localeID_; }
    const std::shared_ptr<CheckBoxAdvance>& checkButton() const { return checkButton_; }
    // The font the label is set in.
    const std::string& labelFont() const { return labelFont_; }
    static std::string fontOf(const std::string& localeID);

private:
    bool checked_;
    std::string localeID_;
    std::function<void(const std::string&)> callback_;
    std::string labelFont_;
    std::shared_ptr<CheckBoxAdvance> checkButton_;
    std::shared_ptr<ZoTextLabel> label_;
};

} // namespace tav
