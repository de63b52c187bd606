/*
 * Draws a narrow panel with three push buttons, one of them highlighted, and tells its owner
 * through a callback what was chosen. The picture loads start in the constructor and setup() reads
 * them, so setup() belongs after isLoaded() turns true. A button's index doubles as its selection
 * value, which ties the picture table, the button array and the SELECT constants together.
 */
#include "tav/friends/FriendSearchPanel.h"

#include "tav/friends/UserSearchInputDialog.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/PlateButton.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"

#include "zokr/ZoSprite.h"

namespace tav {

namespace gc = panelcanvas;

namespace {

// The order has to match SELECT_RECOMMEND, SELECT_NAME and SELECT_UID, which are 0, 1 and 2.
constexpr const char* PICTURES[3] = {"txt_recommend", "txt_name", "txt_id"};
constexpr const char* SELECTED_PLATE = "btn_matyellow2";
constexpr const char* OTHER_PLATE = "btn_matgray";
constexpr int HEADER = 90;

} // namespace

FriendSearchPanel::FriendSearchPanel(ResultCallback callback)
    : callback_(std::move(callback))
    , loads_(std::make_shared<UiLoads>())
{
    auto& assets = UiPorts::assetSource();
    assets.loadUI("dotline", loads_->into("dotline"));
    assets.loadUI("search", loads_->into("search"));
    for (const char* name : {"txt_recommend", "txt_name", "txt_id", "txt_searchmethod"})
        assets.loadLocaleUI(name, loads_->into(name));
    width = PANEL_WIDTH;
    height = PANEL_HEIGHT;
}

bool FriendSearchPanel::isLoaded() const { return loads_->done() && ZoGroup::isLoaded(); }

void FriendSearchPanel::setup()
{
    plat::Bitmap face(PANEL_WIDTH, PANEL_HEIGHT);
    gc::drawAt(face, gc::box(PANEL_WIDTH - 8, PANEL_HEIGHT - 8, 0xF0283440), 4, 4);
    gc::drawAt(face, gc::frame("mat_unit", 15, PANEL_WIDTH, PANEL_HEIGHT), 0, 0);
    if (const auto icon = loads_->get("search"); icon && !icon->empty()) {
        // Scales to a width of 40 and keeps the proportions: 80 by 60 becomes 40 by 30. Both max
        // calls guard the integer arithmetic, one against dividing by zero, the other against a
        // height of 0 for a very flat picture.
        const plat::Bitmap small = icon->scaled(40, std::max(1, icon->height() * 40 / std::max(1, icon->width())));
        gc::drawAt(face, small, 12, 12);
    }
    if (const auto title = loads_->get("txt_searchmethod"); title && !title->empty()) {
        // The 70 is the title's left edge of 58 plus a right margin of 12.
        const double scale = std::min(1.0, (PANEL_WIDTH - 70.0) / title->width());
        const plat::Bitmap small = title->scaled(int(title->width() * scale), int(title->height() * scale));
        gc::drawAt(face, small, 58, 32 - small.height() / 2.0);
    }
    if (const auto line = loads_->get("dotline"); line && !line->empty())
        gc::drawAt(face, line->scaled(PANEL_WIDTH - 12, std::max(2, line->height())), 6, HEADER - 30);
    auto back = std::make_shared<zokr::ZoSprite>(0, 0);
    back->load(face);
    add(back);
    for (int32_t i = 0; i < 3; ++i) {
        auto button = std::make_shared<PictureButton>(ButtonPicture(loads_->get(PICTURES[i])), BUTTON_WIDTH, BUTTON_HEIGHT,
                                                      PlateButton::plate(i == selected_ ? SELECTED_PLATE : OTHER_PLATE));
        button->x = (PANEL_WIDTH - BUTTON_WIDTH) / 2.0;
        // The tops fall at 70, 146 and 222, so the last button ends at 288, inside the panel
        // height of 330.
        button->y = HEADER - 20 + i * (BUTTON_HEIGHT + 10);
        button->setType(ButtonBase::TYPE_PUSH);
        button->setButtonCallback(guard([this, i] { select(i); }));
        buttons_[size_t(i)] = button;
        add(button);
    }
}

// Repaints all three, since a change of choice alters both the old and the new button. Before
// setup() the array is empty and nothing happens.
void FriendSearchPanel::redrawButtons()
{
    for (int32_t i = 0; i < 3; ++i)
        if (buttons_[size_t(i)])
            buttons_[size_t(i)]->changeBG(ButtonPicture(loads_->get(PICTURES[i])),
                                          PlateButton::plate(i == selected_ ? SELECTED_PLATE : OTHER_PLATE));
}

void FriendSearchPanel::select(int32_t selection)
{
    if (selection == SELECT_RECOMMEND) {
        selected_ = selection;
        redrawButtons();
        if (callback_)
            callback_(std::nullopt, SELECT_RECOMMEND);
        return;
    }
    // The owner hears that a search starts before the input dialog opens. The dialog is given the
    // same callback, so its result reaches the owner directly and does not pass through this
    // panel.
    if (callback_)
        callback_(std::nullopt, SEARCH_STARTS);
    selected_ = selection;
    redrawButtons();
    UserSearchInputDialog::show(selection == SELECT_NAME ? UserSearchInputDialog::MODE_NAME : UserSearchInputDialog::MODE_UID,
                                callback_);
}

void FriendSearchPanel::dispose()
{
    loads_->dispose();
    ZoGroup::dispose();
}

} // namespace tav
