/*
 * Starts loading the item's icon in the constructor and paints frame, icon and name into one
 * bitmap in setup, which has to wait for isLoaded or the icon may be left out.
 */
#include "tav/lobby/RaidRandomRewardItem.h"

#include "tav/data/GameSetting.h"
#include "tav/data/compati/ItemParam.h"
#include "tav/ui/ItemIconSprite.h"
#include "tav/ui/PanelCanvas.h"

namespace tav {

namespace gc = panelcanvas;

RaidRandomRewardItem::RaidRandomRewardItem(int width, int height, std::shared_ptr<ProbableItemDef> def)
    : ZoSprite(0, 0)
    , width_(width)
    , height_(height)
    , def_(std::move(def))
{
    // Without an item there is no icon to wait for, so the row counts as loaded at once; otherwise
    // the list would never finish loading.
    if (def_ && def_->item)
        icon_ = ItemIconSprite::create(0, 0, *def_->item, guard([this](const std::shared_ptr<ItemIconSprite>&) { iconDrawn_ = true; }));
    else
        iconDrawn_ = true;
}

void RaidRandomRewardItem::setup()
{
    plat::Bitmap face(width_, height_);
    gc::drawAt(face, gc::frame("mat_unit", 15, width_, height_), 0, 0);
    gc::drawAt(face, gc::box(width_ - 8, height_ - 8, 0xC0283440), 4, 4);
    if (icon_ && !icon_->bitmap().empty())
        gc::drawAt(face, icon_->bitmap(), 12, (height_ - icon_->height()) / 2.0);
    name_ = def_ && def_->item ? GameSetting::getItemName(*def_->item) : std::string();
    auto field = gc::text(26, width_ - 130, 0xFFFFE04C);
    gc::place(face, *field, name_, 112, (height_ - 34) / 2.0);
    overwrite(face);
}

} // namespace tav
