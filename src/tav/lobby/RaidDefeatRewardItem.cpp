#include "tav/lobby/RaidDefeatRewardItem.h"

#include "tav/data/GameSetting.h"
#include "tav/data/compati/ItemParam.h"
#include "tav/ui/ItemIconSprite.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"

#include <algorithm>

namespace tav {

namespace gc = panelcanvas;

namespace {

constexpr uint32_t MAIN_COLOR = 0xFFFFE04C;
constexpr uint32_t EXTRA_COLOR = 0xFF404040;
constexpr uint32_t ACQUIRED_COVER = 0x80FFE000;

} // namespace

RaidDefeatRewardItem::RaidDefeatRewardItem(int width, int height, std::shared_ptr<RaidDefeatRewardDef> def, int32_t level,
                                           bool acquired, bool disableAcquiredCheck)
    : ZoSprite(0, 0)
    , width_(width)
    , height_(height)
    , def_(std::move(def))
    , level_(level)
    , acquired_(acquired)
    , disable_(disableAcquiredCheck)
    , loads_(std::make_shared<UiLoads>())
{
    UiPorts::assetSource().loadLocaleUI("txt_acquired2", loads_->into("acquired"));
    const auto& items = def_ ? def_->items : std::nullopt;
    if (items && !items->empty() && (*items)[0])
        icon_ = ItemIconSprite::create(0, 0, *(*items)[0], guard([this](const std::shared_ptr<ItemIconSprite>&) { iconDrawn_ = true; }));
    else
        iconDrawn_ = true;
}

bool RaidDefeatRewardItem::marked(int32_t entryLevel, int32_t level, bool acquired, bool disableAcquiredCheck)
{
    return !disableAcquiredCheck && (level > entryLevel || (level == entryLevel && acquired));
}

bool RaidDefeatRewardItem::isLoaded() const { return loads_->done() && iconDrawn_; }

void RaidDefeatRewardItem::setup()
{
    plat::Bitmap face(width_, height_);
    gc::drawAt(face, gc::frame("mat_unit", 15, width_, height_), 0, 0);
    gc::drawAt(face, gc::box(width_ - 8, height_ - 8, 0xC0283440), 4, 4);
    const double plateX = width_ - PLATE - 10;
    const double plateY = (height_ - PLATE) / 2.0;
    gc::drawAt(face, gc::box(PLATE, PLATE, 0xFFE8EEF4), plateX, plateY);
    gc::drawAt(face, gc::box(220, 34, 0x80000000), 10, 8);
    if (icon_ && !icon_->bitmap().empty())
        gc::drawAt(face, icon_->bitmap(), plateX + (PLATE - icon_->width()) / 2.0, plateY + (PLATE - icon_->height()) / 2.0);
    if (isMarked()) {
        gc::drawAt(face, gc::box(PLATE, PLATE, ACQUIRED_COVER), plateX, plateY);
        if (const auto mark = loads_->get("acquired"); mark && !mark->empty())
            gc::drawAt(face, *mark, plateX + (PLATE - mark->width()) / 2.0, plateY + (PLATE - mark->height()) / 2.0);
    }
    const std::string levelText =
        GameSetting::replaceFirst(GameSetting::getUIText("raid.info.level.2"), "%1", std::to_string(def_ ? def_->level : 0));
    auto levelField = gc::text(24, 200, 0xFFFFFFFF);
    gc::place(face, *levelField, levelText, 16, 10);
    auto defeat = gc::text(16, 120, 0xFFFFFFFF);
    gc::place(face, *defeat, GameSetting::getUIText("raid.label.defeat"), 16 + levelField->textWidth() + 6, 16);
    names_.clear();
    const auto& items = def_ ? def_->items : std::nullopt;
    if (items)
        for (size_t i = 0; i < items->size() && i < 3; ++i)
            if ((*items)[i])
                names_.push_back(GameSetting::getItemName(*(*items)[i]));
    const double textRight = plateX - 12;
    double y = 50;
    for (size_t i = 0; i < names_.size(); ++i) {
        auto field = gc::text(i == 0 ? 26 : 18, textRight - 16, i == 0 ? MAIN_COLOR : EXTRA_COLOR, plat::TextAlign::RIGHT, i == 0);
        gc::place(face, *field, names_[i], 16, y);
        y += i == 0 ? 36 : 24;
    }
    overwrite(face);
}

void RaidDefeatRewardItem::dispose()
{
    loads_->dispose();
    ZoSprite::dispose();
}

} // namespace tav
