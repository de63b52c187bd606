#include "tav/friends/map/HistoryDaysItem.h"

#include "tav/ui/PanelCanvas.h"

#include "zokr/ZoSprite.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

namespace tav {

namespace gc = panelcanvas;

namespace {

constexpr int LABEL_MARGIN = 8;

} // namespace

HistoryDaysItem::HistoryDaysItem(int w, int h, std::string label)
    : itemWidth_(w)
    , itemHeight_(h)
    , label_(std::move(label))
{
    width = w;
    height = h;
}

std::string HistoryDaysItem::dayLabel(int month, int date, int weekday, const std::string& weekdayNames)
{
    std::vector<std::string> names;
    std::stringstream in(weekdayNames);
    for (std::string name; std::getline(in, name, ',');)
        names.push_back(name);
    const std::string day = weekday >= 0 && size_t(weekday) < names.size() ? names[size_t(weekday)] : "";
    return std::to_string(month + 1) + "/" + std::to_string(date) + "(" + day + ")";
}

void HistoryDaysItem::setup()
{
    // Three-letter weekday names do not fit the plate of one-character ones: the plate grows about
    // its centre to its label, so callers keep placing it by the item's own width.
    auto text = gc::text(18, itemWidth_, 0xFFFFFFFF, plat::TextAlign::CENTER);
    text->setText(label_);
    const int faceWidth = std::max(itemWidth_, int(std::ceil(text->textWidth())) + 2 * LABEL_MARGIN);
    text->setWidth(faceWidth);
    plat::Bitmap face(faceWidth, itemHeight_);
    gc::drawAt(face, gc::box(faceWidth, itemHeight_ - 8, 0x99000000), 0, 4);
    gc::place(face, *text, label_, 0, (itemHeight_ - text->height()) / 2);
    auto sprite = std::make_shared<zokr::ZoSprite>(-std::floor((faceWidth - itemWidth_) / 2.0), 0);
    sprite->load(face);
    add(sprite);
    setUp_ = true;
}

} // namespace tav
