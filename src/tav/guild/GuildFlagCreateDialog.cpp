/*
 * Runs the flag editor on one working design, flag_, which the constructor takes from the guild
 * data and create() surrounds with the layer buttons, the piece grid, the preview and the
 * decoration panel. A pick in the grid arrives in updateGuildFlag and a change in the panel in
 * panelChanged; both write into flag_ first and then refresh the OK button and the preview. The
 * current layer and selectedId_ move together and decide what the grid checks and whether the edit
 * button works. pressOk is the way out: it pops the state, stores the design and calls back.
 */
#include "tav/guild/GuildFlagCreateDialog.h"

#include "tav/common/ZoUtil.h"
#include "tav/data/GameSetting.h"
#include "tav/data/GuildDataWrapper.h"
#include "tav/guild/DecorateFlagPanel.h"
#include "tav/guild/GuildFlagListGroup.h"
#include "tav/friends/map/SocialWindow.h"
#include "tav/guild/flag/GuildFlagContainer.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/PlateButton.h"
#include "tav/ui/SwitchTextButton.h"
#include "tav/ui/TextButton.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"
#include "tav/ui/ZoTextLabel.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

#include "platform/app/CanvasSize.h"

namespace tav {

using zokr::Zo;
namespace gc = panelcanvas;
using Flag = GuildFlagContainer;

namespace {

// The left frame spans 20 to 630 and the right one 650 to 1116, which leaves a gap of 20 between
// them.
constexpr int LEFT_X = 20;
constexpr int LEFT_W = 610;
constexpr int FRAME_Y = 22;
constexpr int FRAME_H = 595;
constexpr int RIGHT_X = 650;
constexpr int RIGHT_W = 466;
constexpr int LAYER_Y = 84;
constexpr int LIST_Y = 160;
constexpr int LAYER_W = 130;
constexpr const char* LAYER_KEYS[] = {"guild.flag.material.under.desc", "guild.flag.material.middle.desc",
                                      "guild.flag.material.top.desc"};

std::string text(const char* key) { return GameSetting::getUIText(key); }

std::shared_ptr<TextButton> plateButton(const std::string& caption, int w, int h)
{
    auto field = gc::text(24, w - 16, 0xFFFFFF, plat::TextAlign::CENTER);
    auto button = std::make_shared<TextButton>(w, h, PlateButton::plate(), field);
    button->refresh(caption);
    return button;
}

// The dark fill is 8 smaller than the frame and shifted by 4, so it stays inside the border on all
// sides. Without a dotted line picture the title simply stands without its rule.
void frameOn(plat::Bitmap& canvas, int x, int w, const std::string& title, const std::shared_ptr<const plat::Bitmap>& dotline)
{
    gc::drawAt(canvas, gc::box(w - 8, FRAME_H - 8, 0xF0283440), x + 4, FRAME_Y + 4);
    gc::drawAt(canvas, gc::frame("mat_unit", 15, w, FRAME_H), x, FRAME_Y);
    auto field = gc::text(26, w - 40, 0xFFFFFF, plat::TextAlign::CENTER);
    gc::place(canvas, *field, title, x + 20, FRAME_Y + 14);
    if (dotline)
        gc::drawAt(canvas, dotline->scaled(w - 40, std::max(1, dotline->height())), x + 20, FRAME_Y + 54);
}

} // namespace

GuildFlagCreateDialog::GuildFlagCreateDialog(Callback callback)
    : callback_(std::move(callback))
    , loads_(std::make_shared<UiLoads>())
{
    // The reserved flag itself carries on an unfinished design; else a copy, never the live guild's.
    flag_ = GuildDataWrapper::getReservationGuildFlag();
    if (!flag_)
        flag_ = GuildDataWrapper::getGuildFlagData(true);
    // The preview starts from the same flag_ object that the grid and the panel edit later.
    preview_ = std::make_shared<GuildFlagContainer>(flag_);
    preview_->create();
    list_ = std::make_shared<GuildFlagListGroup>(LIST_WIDTH, LIST_HEIGHT,
                                                 guard([this](int32_t layer, int32_t id) { updateGuildFlag(layer, id); }));
    // The main icon is layer 2, the top one, which is also where currentIconHierarchy_ starts; the
    // two initial values have to agree.
    selectedId_ = flag_->guildIconMainID;
    panel_ = std::make_shared<DecorateFlagPanel>(
        guard([this](int32_t layer, int32_t id, int32_t scale, int32_t color, int32_t alignment) {
            panelChanged(layer, id, scale, color, alignment);
        }),
        guard([this] { closeDecoration(); }));
    auto& assets = UiPorts::assetSource();
    assets.loadUI("dotline", loads_->into("dotline"));
    assets.loadLocaleUI("txt_ok2", loads_->into("txt_ok2"));
}

std::shared_ptr<GuildFlagCreateDialog> GuildFlagCreateDialog::show(Callback callback)
{
    auto dialog = std::make_shared<GuildFlagCreateDialog>(std::move(callback));
    ZoUtil::pushState(dialog);
    return dialog;
}

// The grid is not waited for: its cells are built only in create() and show themselves one by one
// as their pictures arrive.
bool GuildFlagCreateDialog::isLoaded() const
{
    return loads_->done() && preview_->isLoaded() && panel_->isLoaded() && ZoState::isLoaded();
}

void GuildFlagCreateDialog::create()
{
    ForeDrawingLayer fore;
    if (!CommonUIDesc::isInitialized())
        CommonUIDesc::init();
    // Everything that never changes (dimming, frames, titles, the square behind the preview) is
    // painted into one bitmap and added first, behind the controls.
    plat::Bitmap canvas(plat::CanvasSize::width, plat::CanvasSize::height, 0x80000000);
    frameOn(canvas, LEFT_X, LEFT_W, text("guild.flag.material.choose.desc"), loads_->get("dotline"));
    frameOn(canvas, RIGHT_X, RIGHT_W, text("guild.flag.label"), loads_->get("dotline"));
    auto layerCaption = gc::text(22, 150, 0xFFFFFF);
    gc::place(canvas, *layerCaption, text("guild.flag.material.layer.desc"), LEFT_X + 30, LAYER_Y + 14);
    const int previewX = RIGHT_X + (RIGHT_W - Flag::FLAG_SIZE) / 2;
    const int previewY = FRAME_Y + 120;
    gc::drawAt(canvas, gc::frame("mat_black", 8, Flag::FLAG_SIZE + 16, Flag::FLAG_SIZE + 16), previewX - 8, previewY - 8);
    auto back = std::make_shared<zokr::ZoSprite>(0, 0);
    back->load(canvas);
    add(back);

    // From the left: top, middle, under.
    for (int32_t layer : {2, 1, 0}) {
        auto on = gc::text(22, LAYER_W - 8, 0xFFFFFF, plat::TextAlign::CENTER);
        on->setText(text(LAYER_KEYS[layer]));
        auto off = gc::text(22, LAYER_W - 8, 0xFFFFFF, plat::TextAlign::CENTER);
        off->setText(text(LAYER_KEYS[layer]));
        auto button = std::make_shared<SwitchTextButton>(on, off, LAYER_W, 56, layer == 2, PlateButton::plate("btn_matgray"),
                                                         PlateButton::plate("btn_matyellow2"));
        // The layer number runs against the position: the top layer 2 stands at 210, the middle at
        // 350, the under layer at 490, ending at 620 inside the left frame.
        button->x = LEFT_X + 190 + (2 - layer) * (LAYER_W + 10);
        button->y = LAYER_Y;
        button->setType(layer == 2 ? ButtonBase::TYPE_CANCEL : ButtonBase::TYPE_OFF);
        // The layer is captured by value, because the callback runs long after the loop variable
        // is gone.
        button->setButtonCallback(guard([this, layer] { switchLayer(layer); }));
        layers_[size_t(layer)] = button;
        add(button);
    }

    list_->x = LEFT_X + (LEFT_W - LIST_WIDTH) / 2.0 + 3;
    list_->y = LIST_Y;
    add(list_);
    list_->setup(2, PIECE_COUNT, flag_->guildIconMainID);
    list_->initScrollBar(std::static_pointer_cast<zokr::ZoGroup>(shared_from_this()));

    edit_ = plateButton(text("guild.flag.material.edit.desc"), 300, 72);
    edit_->x = LEFT_X + 24;
    edit_->y = FRAME_Y + FRAME_H - 72 - 20;
    edit_->setButtonCallback(guard([this] { openDecoration(); }));
    add(edit_);

    preview_->x = previewX;
    preview_->y = previewY;
    add(preview_);
    error_ = std::make_shared<ZoTextLabel>(RIGHT_X + 20, previewY + Flag::FLAG_SIZE + 30, uint32_t(RIGHT_W - 40),
                                           CommonUIDesc::gothicFontName, 20, std::nullopt, 0xFFFF4040);
    add(error_);
    ok_ = SocialWindow::confirmButton(loads_->get("txt_ok2"), 220, 81);
    ok_->x = RIGHT_X + (RIGHT_W - 220) / 2.0;
    ok_->y = FRAME_Y + FRAME_H - 81 - 24;
    ok_->setButtonCallback(guard([this] { pressOk(); }));
    add(ok_);
    // The back key confirms like OK instead of cancelling, so on a design without a piece it does
    // nothing.
    setHardwareBackKeyFunction(guard([this] { pressOk(); }));

    // The panel is built and added last, over the left frame, then put away at once with
    // destroy(); openDecoration revives this same object.
    panel_->create();
    panel_->x = LEFT_X;
    panel_->y = FRAME_Y;
    add(panel_);
    panel_->destroy();

    // setup() above only checked the cell; this call also scrolls its row into view. The two
    // refreshes after it need the edit button, the error label and OK to exist already.
    list_->changeCheckedItem(2, flag_->guildIconMainID);
    refreshEdit();
    checkOk();
    for (const auto& part : {std::static_pointer_cast<zokr::ZoEntity>(back)})
        CommonUIDesc::moveonSprite(part, 1);
}

// A layer without a piece has nothing to decorate, so editing is open only while selectedId_ names
// one.
void GuildFlagCreateDialog::refreshEdit()
{
    if (!edit_)
        return;
    if (selectedId_ != Flag::ICON_NONE)
        edit_->enable();
    else
        edit_->disable();
}

// A piece on a single layer is enough: with under and middle empty and a top piece chosen, the
// error text clears and OK is enabled. error_ is created before ok_, so the check of ok_ covers
// both.
void GuildFlagCreateDialog::checkOk()
{
    if (!ok_)
        return;
    const bool empty = flag_->guildIconBaseID == Flag::ICON_NONE && flag_->guildIconDecorID == Flag::ICON_NONE
                       && flag_->guildIconMainID == Flag::ICON_NONE;
    error_->setText(empty ? text("guild.flag.material.edit.err") : "");
    if (empty)
        ok_->disable();
    else
        ok_->enable();
}

// Changes only what is being edited, not the design. selectedId_ has to be set before refreshEdit,
// which reads it, and the loop leaves exactly one layer button lit.
void GuildFlagCreateDialog::switchLayer(int32_t layer)
{
    currentIconHierarchy_ = layer;
    selectedId_ = Flag::layerOf(*flag_, layer).id;
    refreshEdit();
    list_->changeCheckedItem(layer, selectedId_);
    for (int32_t k = 0; k < 3; ++k)
        layers_[size_t(k)]->refresh(k == layer);
}

void GuildFlagCreateDialog::updateGuildFlag(int32_t layer, int32_t id)
{
    // The layer is read whole and only its id replaced, so a new piece keeps the size, colour and
    // place set for the previous one. The id may also be that of the "none" cell, which can leave
    // the design empty, hence checkOk.
    auto values = Flag::layerOf(*flag_, layer);
    values.id = id;
    Flag::setLayer(*flag_, layer, values);
    selectedId_ = id;
    refreshEdit();
    checkOk();
    preview_->createGuildFlag(flag_);
}

// The panel receives the layer's current values before it is revived, so it opens on the design as
// it stands. A non-null dialog is also what decorating() reports.
void GuildFlagCreateDialog::openDecoration()
{
    const auto values = Flag::layerOf(*flag_, currentIconHierarchy_);
    dialog = panel_;
    exSprite = ok_;
    panel_->updateGuildFlag(currentIconHierarchy_, values.id, values.scale, values.color, values.alignment);
    panel_->revive();
}

// Nothing is saved here: panelChanged has already written each change into flag_.
void GuildFlagCreateDialog::closeDecoration()
{
    dialog.reset();
    exSprite.reset();
    panel_->destroy();
}

void GuildFlagCreateDialog::panelChanged(int32_t layer, int32_t id, int32_t scale, int32_t color, int32_t alignment)
{
    Flag::setLayer(*flag_, layer, {id, scale, color, alignment});
    checkOk();
    preview_->reloadGuildFlag(layer, id, scale, color);
}

// The emptiness test is repeated because the back key gets here without passing through the OK
// button's disabled state.
void GuildFlagCreateDialog::pressOk()
{
    const bool empty = flag_->guildIconBaseID == Flag::ICON_NONE && flag_->guildIconDecorID == Flag::ICON_NONE
                       && flag_->guildIconMainID == Flag::ICON_NONE;
    if (empty)
        return;
    // Popping may drop the last outside reference to this dialog, so it holds itself and works
    // from local copies until the callback has returned. The pop comes first, so a state pushed by
    // the callback is not the one removed, and the flag is reserved before the callback can ask
    // for it.
    auto keep = shared_from_this();
    const auto flag = flag_;
    const auto callback = callback_;
    Zo::popState();
    GuildDataWrapper::setReservationGuildFlag(flag);
    if (callback)
        callback(flag);
}

void GuildFlagCreateDialog::dispose()
{
    loads_->dispose();
    preview_->dispose();
    panel_->dispose();
    list_->dispose();
    ZoState::dispose();
}

} // namespace tav
