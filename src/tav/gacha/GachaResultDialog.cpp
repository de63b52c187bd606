/*
 * Sizes a window from the number of drawn robos, paints frame, title and band into one bitmap and
 * lays one sprite per robo over it. The constructor requests the fixed pictures and builds the
 * bonus panel, isLoaded() waits for both, and create() then builds the display. Card pictures are
 * requested in create() and not waited for, so each cell starts empty until drawCard() fills it.
 * cards_ and marks_ run in step with newRobo_, whose length alone sets the number of cells.
 * close() pops the state before it runs the callback.
 */
#include "tav/gacha/GachaResultDialog.h"

#include "tav/common/RoboArtComposer.h"
#include "tav/common/ZoUtil.h"
#include "tav/data/GameSetting.h"
#include "tav/data/compati/ItemParam.h"
#include "tav/data/compati/RoboData.h"
#include "tav/gacha/GachaCanvas.h"
#include "tav/gacha/GachaExtraPanel.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/EvolutionDialog.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/PlateButton.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"

#include "zokr/Zo.h"
#include "zokr/ZoPath.h"
#include "zokr/ZoSprite.h"

#include <algorithm>

namespace tav {

using zokr::Zo;
namespace gc = gachacanvas;

namespace {

// Each mark's name is both the asset to load and the key under which loads_ keeps the picture, so
// drawCard() can look a mark up by what markOf() returned.
constexpr const char* LIMIT_BREAK_MARK = "ico_gacharesult_limitbreak";
constexpr const char* NEW_MARK = "ico_gacharesult_new";
constexpr int TITLE_HEIGHT = 60;

// An index past the end gives null, so a list of old robos shorter than the new ones means "no old
// robo" for the rest.
template <class T> std::shared_ptr<T> at(const std::vector<std::shared_ptr<T>>& list, size_t i)
{
    return i < list.size() ? list[i] : nullptr;
}

} // namespace

// Eleven cards give (11 + 1) / 2 = 6 columns and 2 rows, in a window of 52 + 624 = 676 by 172 +
// 240 = 412. Two cards stand one above the other, in one column. For one card the floor of 210,
// the close button's width, applies: 262 by 292. Zero cards still give a grid of one cell.
GachaResultDialog::Grid GachaResultDialog::gridOf(int n)
{
    Grid grid{};
    grid.columns = std::max(1, (n + 1) / 2);
    grid.rows = std::clamp(n, 1, 2);
    grid.windowWidth = 52 + std::max(210, CELL_WIDTH * grid.columns);
    grid.windowHeight = 172 + CELL_HEIGHT * grid.rows;
    return grid;
}

double GachaResultDialog::windowXOf(const Grid& grid, double canvasWidth, bool withExtraPanel)
{
    const double centred = (canvasWidth - grid.windowWidth) / 2;
    if (!withExtraPanel)
        return centred;
    const double extraX = canvasWidth - EXTRA_RIGHT - GachaExtraPanel::WIDTH;
    // The smaller value wins, so the window moves left but not right of the centre, and not past
    // the canvas's left edge. With a canvas of 960, a panel of 200 and the window of 676, the
    // panel starts at 733, the centred window at 142, and the result is 733 - 12 - 676 = 45.
    return std::max(0.0, std::min(centred, extraX - EXTRA_GAP - grid.windowWidth));
}

// An old robo outranks the new flag, and a flag other than 1 gives no mark. The result points to a
// constant string, so marks_ can keep the bare pointer.
const char* GachaResultDialog::markOf(const std::shared_ptr<RoboData>& oldRobo, int32_t newFlag)
{
    if (oldRobo)
        return LIMIT_BREAK_MARK;
    return newFlag == 1 ? NEW_MARK : nullptr;
}

GachaResultDialog::GachaResultDialog(Robos oldRobo, Robos newRobo, Flags newRoboFlag, Items extraItems,
                                     Robos oldExtraRobo, Robos newExtraRobo, Flags newExtraRoboFlag,
                                     std::function<void()> callback)
    : oldRobo_(std::move(oldRobo))
    , newRobo_(std::move(newRobo))
    , newRoboFlag_(std::move(newRoboFlag))
    , extraItems_(std::move(extraItems))
    , oldExtraRobo_(std::move(oldExtraRobo))
    , newExtraRobo_(std::move(newExtraRobo))
    , newExtraRoboFlag_(std::move(newExtraRoboFlag))
    , callback_(std::move(callback))
    , loads_(std::make_shared<UiLoads>())
{
    auto& assets = UiPorts::assetSource();
    assets.loadUI("dotline", loads_->into("dotline"));
    for (const char* name : {"txt_close", LIMIT_BREAK_MARK, NEW_MARK})
        assets.loadLocaleUI(name, loads_->into(name));
    // The panel is built here, not in create(), so that isLoaded() can wait for its pictures too.
    if (!extraItems_.empty())
        extra_ = std::make_shared<GachaExtraPanel>(extraItems_);
}

void GachaResultDialog::show(Robos oldRobo, Robos newRobo, Flags newRoboFlag, Items extraItems, Robos oldExtraRobo,
                             Robos newExtraRobo, Flags newExtraRoboFlag, std::function<void()> callback)
{
    ZoUtil::pushState(std::make_shared<GachaResultDialog>(std::move(oldRobo), std::move(newRobo), std::move(newRoboFlag),
                                                          std::move(extraItems), std::move(oldExtraRobo),
                                                          std::move(newExtraRobo), std::move(newExtraRoboFlag),
                                                          std::move(callback)));
}

bool GachaResultDialog::isLoaded() const
{
    return loads_->done() && (!extra_ || extra_->isLoaded()) && ZoState::isLoaded();
}

void GachaResultDialog::create()
{
    ForeDrawingLayer fore;
    if (!CommonUIDesc::isInitialized())
        CommonUIDesc::init();
    const int n = int(newRobo_.size());
    const Grid grid = gridOf(n);
    auto veil = std::make_shared<zokr::ZoSprite>(0, 0);
    veil->load(plat::Bitmap(int(Zo::width), int(Zo::height), VEIL_COLOR));
    add(veil);

    plat::Bitmap frame = gc::frame("mat_unit", 15, 15, 2, 2, grid.windowWidth, grid.windowHeight, 0xFF303030);
    auto title = gc::text(GameSetting::getUIText("gacha.result.title"), 33, grid.windowWidth - 20, 0xFFFFFFFF,
                          plat::TextAlign::CENTER, gc::Glow::NONE, CommonUIDesc::titleFontName);
    gc::drawAt(frame, *title, 10, 14);
    // The band holds the rows with 8 pixels above and below. With two rows it is 256 high and ends
    // at 60 + 256 = 316, while the close button starts at 412 - 82 - 8 = 322. A change to one of
    // these sizes has to keep that room.
    const int bandHeight = 16 + CELL_HEIGHT * grid.rows;
    frame.copyPixels(plat::Bitmap(grid.windowWidth - 6, bandHeight, 0x40000000),
                     plat::PixelRect{0, 0, grid.windowWidth - 6, bandHeight}, 3, TITLE_HEIGHT, true);
    gc::dotLine(frame, loads_->get("dotline"), 3, TITLE_HEIGHT, grid.windowWidth - 6);
    gc::dotLine(frame, loads_->get("dotline"), 3, TITLE_HEIGHT + bandHeight - 2, grid.windowWidth - 6);
    const double windowX = windowXOf(grid, Zo::width, extra_ != nullptr);
    const double windowY = (Zo::height - grid.windowHeight) / 2;
    window_ = std::make_shared<zokr::ZoSprite>(windowX, windowY);
    window_->load(frame);
    add(window_);

    // Centres the columns, which matters when the window is at its least width: one column of 104
    // in 262 starts 79 pixels in.
    const double gridX = windowX + (grid.windowWidth - CELL_WIDTH * grid.columns) / 2.0;
    const double gridY = windowY + TITLE_HEIGHT + 8;
    // Cards fill the top row first: with 6 columns, card 10 lands in column 4 of row 1.
    for (int i = 0; i < n; ++i) {
        auto card = std::make_shared<zokr::ZoSprite>(gridX + CELL_WIDTH * (i % grid.columns),
                                                     gridY + CELL_HEIGHT * (i / grid.columns));
        // The empty bitmap gives the sprite its cell size before the picture is there.
        card->load(plat::Bitmap(CELL_WIDTH, CELL_HEIGHT));
        add(card);
        cards_.push_back(card);
        // The card and its mark are stored before the null test and before the picture is
        // requested. A null robo thus keeps its empty cell and the indexes stay in step, and
        // drawCard() finds both entries however early the picture comes.
        marks_.push_back(markOf(at(oldRobo_, size_t(i)), size_t(i) < newRoboFlag_.size() ? newRoboFlag_[size_t(i)] : 0));
        const auto& robo = newRobo_[size_t(i)];
        if (!robo)
            continue;
        // The cards fill in as their pictures come; a picture after the close is dropped.
        UiPorts::assetSource().loadCard(robo->roboId, guard([this, i](const auto& picture) { drawCard(size_t(i), picture); }));
    }

    close_ = PlateButton::make(loads_->get("txt_close"), CLOSE_WIDTH, CLOSE_HEIGHT, PlateButton::ORANGE);
    close_->x = windowX + (grid.windowWidth - CLOSE_WIDTH) / 2.0;
    close_->y = windowY + grid.windowHeight - CLOSE_HEIGHT - 8;
    close_->setButtonCallback(guard([this] { close(); }));
    add(close_);
    setHardwareBackKeyButton(close_);
    CommonUIDesc::moveonSprite(shared_from_this(), 1);

    if (extra_) {
        add(extra_);
        extra_->setup();
        const double toX = Zo::width - EXTRA_RIGHT - GachaExtraPanel::WIDTH;
        const double toY = Zo::height - EXTRA_BOTTOM - GachaExtraPanel::HEIGHT;
        // The panel starts just outside the right edge, already at its final height, so it slides
        // in level.
        extra_->x = Zo::width;
        extra_->y = toY;
        Zo::scheduleCallback(EXTRA_DELAY_MS, guard([this, toX, toY] {
            auto path = std::make_shared<zokr::ZoPath>();
            // The path leads the panel's centre, hence half its size is added to the corner where
            // it comes to rest.
            path->add(toX + extra_->width / 2, toY + extra_->height / 2, EXTRA_SPEED);
            extra_->followPath(path);
        }));
    }
    if (std::any_of(oldExtraRobo_.begin(), oldExtraRobo_.end(), [](const auto& robo) { return robo != nullptr; })) {
        // The button is disabled at once, not when the delay ends, so it can't close the dialog
        // before the evolution show starts. That show's callback enables it again.
        close_->disable();
        Zo::scheduleCallback(EVOLUTION_DELAY_MS, guard([this] {
            EvolutionDialog::show(oldExtraRobo_, newExtraRobo_, newExtraRoboFlag_, guard([this] { close_->enable(); }));
        }));
    }
}

// Repaints the whole cell on a fresh canvas. Without a picture the cost and the mark are still
// drawn, so the cell tells something about its robo.
void GachaResultDialog::drawCard(size_t i, const std::shared_ptr<plat::Bitmap>& picture)
{
    if (i >= cards_.size() || !newRobo_[i])
        return;
    plat::Bitmap canvas(CELL_WIDTH, CELL_HEIGHT);
    if (picture && !picture->empty())
        gc::drawAt(canvas, *picture, CARD_X, CARD_Y);
    gc::drawCost(canvas, newRobo_[i]->roboId, 11, 8);
    if (const auto mark = marks_[i] ? loads_->get(marks_[i]) : nullptr) {
        // Right-aligned at the foot of the card's picture, above the card's rarity stars, which a
        // mark at the card's bottom covered.
        const double top = std::min(double(CELL_HEIGHT - mark->height()),
                                    double(CARD_Y + RoboArtComposer::RARITY_Y - mark->height()));
        gc::drawAt(canvas, *mark, CELL_WIDTH - mark->width(), top);
    }
    cards_[i]->overwrite(canvas);
}

void GachaResultDialog::close()
{
    if (closed_)
        return;
    closed_ = true;
    // Popping can release the last outside reference to the dialog, so it holds itself until the
    // end of the call. The callback runs after the pop, so that a screen it opens isn't the one
    // taken off.
    auto keep = shared_from_this();
    auto callback = callback_;
    Zo::popState();
    if (callback)
        callback();
}

void GachaResultDialog::dispose()
{
    loads_->dispose();
    // Covers a panel that was built but has no parent, as when the dialog goes before create() has
    // added it.
    if (extra_ && !extra_->disposed && !extra_->parent())
        extra_->dispose();
    ZoState::dispose();
}

} // namespace tav
