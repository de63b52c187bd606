/*
 * Shows three switch rows over a baked window and writes each change straight to the device's
 * record. The stored flags say that an effect is off, so true means the effect is left out. One
 * mapping from row to flag, fieldOf, serves both create, which reads the starting positions, and
 * change, which the switches call back.
 */
#include "tav/data/GameSetting.h"
#include "tav/menu/GraphicsOptionDialog.h"

#include "tav/common/ZoUtil.h"
#include "tav/data/DataStorage.h"
#include "tav/data/LocalData.h"
#include "tav/friends/map/SocialWindow.h"
#include "tav/menu/OptionWindow.h"
#include "tav/ui/ButtonBase.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/SwitchButton.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"

#include "zokr/ZoSprite.h"

namespace tav {

namespace gc = panelcanvas;

namespace {

// Gives a pointer into the record itself, so one mapping serves for reading and writing. Both
// callers dereference it unchecked: a new Row needs its case here, or it falls through to null.
bool* fieldOf(LocalData& local, GraphicsOptionDialog::Row row)
{
    switch (row) {
    case GraphicsOptionDialog::IDLING_ANIME:
        return &local.idlingAnimeOff;
    case GraphicsOptionDialog::BLUR_FILTER:
        return &local.blurFilterOff;
    case GraphicsOptionDialog::LINE_EFFECT:
        return &local.lineEffectOff;
    }
    return nullptr;
}

} // namespace

GraphicsOptionDialog::GraphicsOptionDialog()
    : loads_(std::make_shared<UiLoads>())
{
    auto& assets = UiPorts::assetSource();
    assets.loadUI("dotline", loads_->into("dotline"));
    for (const char* name : {"txt_close", "txt_off", "txt_on"})
        assets.loadLocaleUI(name, loads_->into(name));
}

void GraphicsOptionDialog::show() { ZoUtil::pushState(std::make_shared<GraphicsOptionDialog>()); }

bool GraphicsOptionDialog::isLoaded() const { return loads_->done() && ZoState::isLoaded(); }

void GraphicsOptionDialog::create()
{
    ForeDrawingLayer fore;
    if (!CommonUIDesc::isInitialized())
        CommonUIDesc::init();
    const SocialWindow window(WINDOW_WIDTH, WINDOW_HEIGHT);
    plat::Bitmap canvas =
        window.compose(nullptr, nullptr, GameSetting::getUIText("option.menu.option.graphics"), loads_->get("dotline"));
    const double rowsY = window.y + SocialWindow::TITLE_BAND + 12;
    auto note = gc::text(18, WINDOW_WIDTH - 60, 0xFFFFFFFF, plat::TextAlign::CENTER);
    note->setWordWrap(true);
    // The note goes below the rows, and the 3 stands for their number: adding a row means raising
    // it and checking that the window's height still suffices.
    gc::place(canvas, *note, GameSetting::getUIText("option.graphics.desc"), window.x + 30, rowsY + 3 * OptionSwitchRow::HEIGHT + 10);
    auto back = std::make_shared<zokr::ZoSprite>(0, 0);
    back->load(canvas);
    add(back);

    const auto local = DataStorage::getLocalData();
    // The order must be that of the Row enum, since row() and change() use the enum's value as an
    // index into rows_: BLUR_FILTER is 1 and so has to be the second row.
    const std::vector<std::pair<Row, const char*>> rows{{IDLING_ANIME, "option.graphics.omit_anime"},
                                                        {BLUR_FILTER, "option.graphics.omit_blur"},
                                                        {LINE_EFFECT, "option.graphics.omit_line"}};
    std::vector<std::shared_ptr<zokr::ZoEntity>> parts{back};
    for (const auto& [row, key] : rows) {
        // Without a local record the switch starts as not off.
        const bool off = local && *fieldOf(*local, row);
        // The lambda keeps its own copy of row, because the pair it comes from lives in a vector
        // that ends with create.
        auto line = OptionSwitchRow::make(GameSetting::getUIText(key), 24, WINDOW_WIDTH - 60, loads_->get("txt_on"),
                                                      loads_->get("txt_off"), off, guard([this, row = row](bool o) { change(row, o); }));
        line->x = window.x + 30;
        // rows_ does not hold this line yet, so its size is the line's index: offsets of 0, 1 and
        // 2 row heights.
        line->y = rowsY + double(rows_.size()) * OptionSwitchRow::HEIGHT;
        line->offButton()->setType(ButtonBase::TYPE_CANCEL);
        add(line);
        rows_.push_back(line);
        parts.push_back(line);
    }
    close_ = OptionWindow::closeButton(window, loads_->get("txt_close"));
    add(close_);
    setHardwareBackKeyButton(close_);
    parts.push_back(close_);
    for (const auto& part : parts)
        CommonUIDesc::moveonSprite(part, 1);
}

// Fetches the record anew at each call. Without a record, or with the value already stored, it
// returns before saving or redrawing; otherwise the flag is set and saved before the row is
// refreshed.
void GraphicsOptionDialog::change(Row row, bool off)
{
    const auto local = DataStorage::getLocalData();
    if (!local)
        return;
    bool& field = *fieldOf(*local, row);
    if (field == off)
        return;
    field = off;
    DataStorage::saveLocalData();
    rows_.at(size_t(row))->refresh(off);
}

void GraphicsOptionDialog::dispose()
{
    loads_->dispose();
    ZoState::dispose();
}

} // namespace tav
