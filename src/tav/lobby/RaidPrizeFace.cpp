/*
 * Paints a prize row in layers on a bitmap owned by the caller and keeps no state itself.
 * drawPlates comes first, because it covers the face and returns the edge that writeNames needs;
 * the label and names go on top. namesOf and iconOf turn a prize list into the names and the
 * picture for these steps.
 */
#include "tav/lobby/RaidPrizeFace.h"

#include "tav/data/GameSetting.h"
#include "tav/ui/ItemIconSprite.h"
#include "tav/ui/PanelCanvas.h"

namespace tav {

namespace gc = panelcanvas;

namespace {

constexpr uint32_t MAIN_COLOR = 0xFFFFE04C;
constexpr uint32_t EXTRA_COLOR = 0xFF404040;
constexpr size_t SHOWN_ITEMS = 3;

} // namespace

double RaidPrizeFace::drawPlates(plat::Bitmap& face, const std::shared_ptr<ItemIconSprite>& icon)
{
    const int w = face.width();
    const int h = face.height();
    gc::drawAt(face, gc::frame("mat_unit", 15, w, h), 0, 0);
    // A light plate, on which the extra prizes' dark grey reads.
    gc::drawAt(face, gc::box(w - 8, h - 8, 0xF0D4DAE2), 4, 4);
    // On a face of 496 by 140 the plate stands at x 366, y 10.
    const double plateX = w - PLATE - 10;
    const double plateY = (h - PLATE) / 2.0;
    gc::drawAt(face, gc::box(PLATE, PLATE, 0xFF99CCCC), plateX, plateY);
    gc::drawAt(face, gc::box(220, 34, 0xC0202830), 10, 8);
    if (icon && !icon->bitmap().empty())
        gc::drawAt(face, icon->bitmap(), plateX + (PLATE - icon->width()) / 2.0, plateY + (PLATE - icon->height()) / 2.0);
    return plateX;
}

void RaidPrizeFace::writeLabel(plat::Bitmap& face, const std::string& label)
{
    auto field = gc::text(24, 212, 0xFFFFFFFF);
    gc::place(face, *field, label, 16, 10);
}

// Null entries are skipped without using up one of the three places; a missing list gives no
// names.
std::vector<std::string> RaidPrizeFace::namesOf(const Items& items)
{
    std::vector<std::string> names;
    if (items)
        for (size_t i = 0; i < items->size() && names.size() < SHOWN_ITEMS; ++i)
            if ((*items)[i])
                names.push_back(GameSetting::getItemName(*(*items)[i]));
    return names;
}

void RaidPrizeFace::writeNames(plat::Bitmap& face, const std::vector<std::string>& names, double plateX)
{
    // With the plate at 366 the names end at 354. The lines start at y 50, 86 and 110.
    const double textRight = plateX - 12;
    double y = 50;
    for (size_t i = 0; i < names.size(); ++i) {
        auto field = gc::text(i == 0 ? 26 : 18, textRight - 16, i == 0 ? MAIN_COLOR : EXTRA_COLOR, plat::TextAlign::RIGHT, i == 0);
        gc::place(face, *field, names[i], 16, y);
        y += i == 0 ? 36 : 24;
    }
}

// drawn runs on both paths. Without a main prize it runs before this returns, so the caller has no
// icon in hand yet at that point.
std::shared_ptr<ItemIconSprite> RaidPrizeFace::iconOf(const Items& items, std::function<void()> drawn)
{
    if (!items || items->empty() || !(*items)[0]) {
        drawn();
        return nullptr;
    }
    return ItemIconSprite::create(0, 0, *(*items)[0], [drawn](const std::shared_ptr<ItemIconSprite>&) { drawn(); });
}

} // namespace tav
