/*
 * Draws the search choices and reports which one was picked. The constructor starts the picture
 * loads, and setup() builds the background and both buttons from them, so it belongs after
 * isLoaded() turns true. Both buttons go through select(), which keeps selected_ and the two
 * button faces in step. The callback gets no list from the panel itself; found guilds reach it
 * through the input dialog.
 */
#include "tav/guild/GuildSearchPanel.h"

#include "tav/guild/GuildSearchInputDialog.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/ui/SwitchButton.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"

#include "zokr/ZoSprite.h"

namespace tav {

namespace gc = panelcanvas;

namespace {

constexpr uint32_t YELLOW = 0xFFF5C518;
constexpr uint32_t GREY = 0xFF6A7480;
constexpr int FRAME = 4;

// A caption on a dark plate inside a frame of that colour.
plat::Bitmap framed(const UiLoads::Picture& caption, uint32_t frame)
{
    // A full-size box in the frame colour is covered by a dark one inset by FRAME on each side,
    // which leaves a border 4 px wide. Without a caption picture the plate stays blank.
    plat::Bitmap face = gc::box(GuildSearchPanel::BUTTON_WIDTH, GuildSearchPanel::BUTTON_HEIGHT, frame);
    gc::drawAt(face, gc::box(GuildSearchPanel::BUTTON_WIDTH - 2 * FRAME, GuildSearchPanel::BUTTON_HEIGHT - 2 * FRAME, 0xFF1C242C),
               FRAME, FRAME);
    if (caption && !caption->empty())
        gc::drawAt(face, *caption, (GuildSearchPanel::BUTTON_WIDTH - caption->width()) / 2.0,
                   (GuildSearchPanel::BUTTON_HEIGHT - caption->height()) / 2.0);
    return face;
}

} // namespace

GuildSearchPanel::GuildSearchPanel(Callback callback)
    : callback_(std::move(callback))
    , loads_(std::make_shared<UiLoads>())
{
    width = WIDTH;
    height = HEIGHT;
    auto& assets = UiPorts::assetSource();
    assets.loadUI("search", loads_->into("search"));
    for (const char* name : {"txt_searchmethod", "txt_recommend", "txt_name"})
        assets.loadLocaleUI(name, loads_->into(name));
}

bool GuildSearchPanel::isLoaded() const { return loads_->done(); }

std::shared_ptr<SwitchButton> GuildSearchPanel::choice(const char* caption, int y)
{
    const auto picture = loads_->get(caption);
    // The two faces differ only in the frame, grey or yellow.
    auto button = std::make_shared<SwitchButton>(ButtonPicture(framed(picture, GREY)), ButtonPicture(framed(picture, YELLOW)),
                                                 BUTTON_WIDTH, BUTTON_HEIGHT);
    button->x = (WIDTH - BUTTON_WIDTH) / 2.0;
    button->y = y;
    add(button);
    return button;
}

void GuildSearchPanel::setup()
{
    plat::Bitmap back = gc::box(WIDTH, HEIGHT, 0xE0202A34);
    int top = 10;
    // The heading stands beside the icon, centred on its height, or alone in the middle when there
    // is no icon. top ends up below whatever was drawn: an icon 40 high puts the first button at
    // 10 + 40 + 16 = 66, and with neither picture it stays at 10.
    if (const auto icon = loads_->get("search"); icon && !icon->empty()) {
        gc::drawAt(back, *icon, 10, top);
        if (const auto heading = loads_->get("txt_searchmethod"); heading && !heading->empty())
            gc::drawAt(back, *heading, 20 + icon->width(), top + (icon->height() - heading->height()) / 2.0);
        top += icon->height() + 16;
    } else if (const auto heading = loads_->get("txt_searchmethod"); heading && !heading->empty()) {
        gc::drawAt(back, *heading, (WIDTH - heading->width()) / 2.0, top);
        top += heading->height() + 16;
    }
    auto sprite = std::make_shared<zokr::ZoSprite>(0, 0);
    sprite->load(back);
    add(sprite);
    recommend_ = choice("txt_recommend", top);
    byName_ = choice("txt_name", top + BUTTON_HEIGHT + 16);
    recommend_->setButtonCallback(guard([this] {
        select(SELECT_RECOMMEND);
        if (callback_)
            callback_(std::nullopt, SELECT_RECOMMEND);
    }));
    byName_->setButtonCallback(guard([this] {
        // The callback first hears SELECT_NONE without a list, before the input dialog opens. The
        // dialog gets the same callback and calls it again with the search result and KIND_NAME.
        if (callback_)
            callback_(std::nullopt, SELECT_NONE);
        select(SELECT_NAME);
        GuildSearchInputDialog::show(GuildSearchInputDialog::KIND_NAME, callback_);
    }));
    // Gives the new buttons the faces that match the current choice.
    select(selected_);
}

void GuildSearchPanel::select(int32_t kind)
{
    selected_ = kind;
    // The buttons exist only after setup(); a choice made earlier is kept in selected_ and shown
    // when setup() ends.
    if (recommend_)
        recommend_->refresh(kind == SELECT_RECOMMEND);
    if (byName_)
        byName_->refresh(kind == SELECT_NAME);
}

void GuildSearchPanel::dispose()
{
    loads_->dispose();
    zokr::ZoGroup::dispose();
}

} // namespace tav
