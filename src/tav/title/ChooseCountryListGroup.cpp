/*
 * Builds one row per locale code and keeps the ticks exclusive: a ticked row reports to
 * checkBoxManager, which unticks the others and then passes the code to the owner's callback.
 */
#include "tav/title/ChooseCountryListGroup.h"

#include "tav/title/ChooseCountryListItem.h"

#include "zokr/Zo.h"

namespace tav {

using zokr::Zo;

ChooseCountryListGroup::ChooseCountryListGroup(double width, double height, std::vector<std::string> codes,
                                               std::function<void(const std::string&)> callback)
    : SwipeableGroup(false)
    , codes_(std::move(codes))
    , callback_(std::move(callback))
{
    this->width = width;
    this->height = height;
    setSwipeRange(0, int(height));
    setScissorEnabled(true);
}

// Meant to run once: a second call would append every row again.
void ChooseCountryListGroup::setup()
{
    const std::string locale = Zo::getLocale();
    for (size_t i = 0; i < codes_.size(); ++i) {
        const std::string code = codes_[i];
        auto row = std::make_shared<ChooseCountryListItem>(ROW_WIDTH, ROW_HEIGHT, code == locale, code,
                                                           [this](const std::string& ticked) { checkBoxManager(ticked); });
        row->setup();
        row->x = ROW_LEFT;
        // The pitch of 95 leaves 5 between rows 90 high; the third row (i = 2) starts at y = 190.
        row->y = double(i) * ROW_PITCH;
        add(row);
        checkBoxList_.push_back({code, row});
    }
}

void ChooseCountryListGroup::checkBoxManager(const std::string& code)
{
    for (const auto& entry : checkBoxList_)
        if (entry.id != code)
            entry.data->changeCheckBoxSelected(false);
    if (callback_)
        callback_(code);
}

} // namespace tav
