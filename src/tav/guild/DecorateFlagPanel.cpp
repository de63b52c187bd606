/*
 * Lets the player adjust one piece of a guild flag and passes each change on to the owner. The
 * selection lives in five members: layer, piece, scale, colour and alignment. The owner sets them
 * through updateGuildFlag(), and a button press changes one of them, reports all five and then
 * runs the same update to repaint buttons and preview. The static parts are drawn once into a
 * single bitmap in create(), with the preview and the buttons placed over it.
 */
#include "tav/guild/DecorateFlagPanel.h"

#include "tav/data/GameSetting.h"
#include "tav/guild/flag/GuildFlagContainer.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/ui/PlateButton.h"
#include "tav/ui/SwitchButton.h"
#include "tav/ui/SwitchTextButton.h"
#include "tav/ui/TextButton.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"

#include "zokr/ZoSprite.h"

namespace tav {

namespace gc = panelcanvas;

namespace {

// The boxes start below the preview and end at 232 + 250 = 482, which leaves room for the close
// button at 595 - 72 - 20 = 503.
constexpr int PREVIEW_Y = 64;
constexpr int BOX_Y = 232;
constexpr int BOX_W = 186;
constexpr int BOX_H = 250;
constexpr int BOX_GAP = 12;
constexpr int SMALL = 52;
// The position in this list is the scale value itself, so 0 is the big size and 2 the small one.
// Reordering the keys would change what the buttons report.
constexpr const char* SIZE_KEYS[] = {"guild.flag.material.big.desc", "guild.flag.material.normal.desc",
                                     "guild.flag.material.small.desc"};

// White centred text field, 8 pixels narrower than its button so that the text keeps clear of the
// edges.
std::shared_ptr<plat::TextField> caption(double size, int w)
{
    auto field = gc::text(size, w - 8, 0xFFFFFF, plat::TextAlign::CENTER);
    return field;
}

// The on and off faces carry the same words but each has its own text field, so the plate behind
// them is what shows the state.
std::shared_ptr<SwitchTextButton> switchText(const std::string& text, int w, int h)
{
    auto on = caption(22, w);
    on->setText(text);
    auto off = caption(22, w);
    off->setText(text);
    return std::make_shared<SwitchTextButton>(on, off, w, h, false, PlateButton::plate("btn_matgray"),
                                              PlateButton::plate("btn_matyellow2"));
}

} // namespace

DecorateFlagPanel::DecorateFlagPanel(Callback callback, std::function<void()> closeCallback)
    : callback_(std::move(callback))
    , closeCallback_(std::move(closeCallback))
    , loads_(std::make_shared<UiLoads>())
{
    // Starting flag for the preview: base 0, no decor or main piece (-1), and alignment 4, the
    // middle cell of the 3 x 3 grid (column 4 % 3 = 1, row 4 / 3 = 1).
    sample_ = std::make_shared<GuildFlagData>();
    sample_->guildIconBaseID = 0;
    sample_->guildIconDecorID = -1;
    sample_->guildIconMainID = -1;
    sample_->guildIconBaseAlignment = 4;
    sample_->guildIconDecorAlignment = 4;
    sample_->guildIconMainAlignment = 4;
    preview_ = std::make_shared<GuildFlagContainer>(sample_);
    // Built here and not in create(), so that updateGuildFlag() can draw into the preview before
    // the buttons exist.
    preview_->create();
    auto& assets = UiPorts::assetSource();
    assets.loadUI("dotline", loads_->into("dotline"));
    // The digit in the name is the alignment value; create() looks the pictures up by the same
    // names.
    for (int k = 0; k < 9; ++k)
        assets.loadUI("alignment" + std::to_string(k), loads_->into("alignment" + std::to_string(k)));
}

bool DecorateFlagPanel::isLoaded() const { return loads_->done() && preview_->isLoaded() && ZoState::isLoaded(); }

// Draws frames and captions into one bitmap first, then adds the preview and the buttons after it.
// The pictures must have arrived by then, which isLoaded() reports.
void DecorateFlagPanel::create()
{
    ForeDrawingLayer fore;
    plat::Bitmap face(WIDTH, HEIGHT);
    gc::drawAt(face, gc::box(WIDTH - 8, HEIGHT - 8, 0xF7222A33), 4, 4);
    gc::drawAt(face, gc::frame("mat_unit", 15, WIDTH, HEIGHT), 0, 0);
    auto title = gc::text(26, WIDTH - 40, 0xFFFFFF, plat::TextAlign::CENTER);
    gc::place(face, *title, GameSetting::getUIText("guild.flag.material.edit.desc"), 20, 14);
    // The rule under the title is left out if its picture is missing, and is stretched to the
    // panel's width at a height of at least 1.
    if (const auto line = loads_->get("dotline"))
        gc::drawAt(face, line->scaled(WIDTH - 40, std::max(1, line->height())), 20, 54);
    // The frame starts 4 pixels above the preview and is centred like it: (610 - 136) / 2 = 237.
    gc::drawAt(face, gc::frame("mat_black", 8, 136, 136), (WIDTH - 136) / 2.0, PREVIEW_Y - 4);
    const char* captions[] = {"guild.flag.material.size.desc", "guild.flag.material.color.desc",
                              "guild.flag.material.alignment.desc"};
    // Centres the three boxes: they take 3 * 186 + 2 * 12 = 582 of 610 pixels, so the first starts
    // at 14, the others at 212 and 410.
    const int boxesX = (WIDTH - 3 * BOX_W - 2 * BOX_GAP) / 2;
    for (int i = 0; i < 3; ++i) {
        const int bx = boxesX + i * (BOX_W + BOX_GAP);
        gc::drawAt(face, gc::frame("mat_black", 8, BOX_W, BOX_H), bx, BOX_Y);
        auto text = gc::text(20, BOX_W - 8, 0xFFFFFF, plat::TextAlign::CENTER);
        gc::place(face, *text, GameSetting::getUIText(captions[i]), bx + 4, BOX_Y + 6);
    }
    auto back = std::make_shared<zokr::ZoSprite>(0, 0);
    back->load(face);
    add(back);

    preview_->x = (WIDTH - GuildFlagContainer::FLAG_SIZE) / 2.0;
    preview_->y = PREVIEW_Y;
    add(preview_);

    // The 44 pixels keep the buttons clear of the box captions.
    const int innerY = BOX_Y + 44;
    for (int i = 0; i < 3; ++i) {
        sizes_[size_t(i)] = switchText(GameSetting::getUIText(SIZE_KEYS[i]), BOX_W - 24, 56);
        sizes_[size_t(i)]->x = boxesX + 12;
        sizes_[size_t(i)]->y = innerY + i * 64;
        sizes_[size_t(i)]->setType(i == 0 ? ButtonBase::TYPE_CANCEL : ButtonBase::TYPE_OFF);
        // The index is captured by value, as the loop variable is gone by the time the button is
        // pressed.
        sizes_[size_t(i)]->setButtonCallback(guard([this, i] { pressSize(i); }));
        add(sizes_[size_t(i)]);
    }
    // Three buttons of 52 with gaps of 8 take 172 of the box's 186 pixels, so the grid starts 7
    // pixels in, at 219.
    const int colorsX = boxesX + BOX_W + BOX_GAP + (BOX_W - 3 * SMALL - 2 * 8) / 2;
    for (int c = 0; c < 7; ++c) {
        // The labels count from 1 but the values from 0, so the button marked "1" reports colour
        // 0. The seventh has c = 6 and stands alone in the third row, at column 6 % 3 = 0 and row
        // 6 / 3 = 2.
        colors_[size_t(c)] = switchText(std::to_string(c + 1), SMALL, SMALL);
        colors_[size_t(c)]->x = colorsX + (c % 3) * (SMALL + 8);
        colors_[size_t(c)]->y = innerY + (c / 3) * (SMALL + 8);
        colors_[size_t(c)]->setType(ButtonBase::TYPE_CANCEL);
        colors_[size_t(c)]->setButtonCallback(guard([this, c] { pressColor(c); }));
        add(colors_[size_t(c)]);
    }
    const int placesX = boxesX + 2 * (BOX_W + BOX_GAP) + (BOX_W - 3 * SMALL - 2 * 8) / 2;
    // A button's cell matches the place it stands for: k = 5 sits in column 2 of row 1, the right
    // edge at middle height. Both faces use the same picture, and the plate shows which one is
    // chosen.
    for (int k = 0; k < 9; ++k) {
        const auto picture = loads_->get("alignment" + std::to_string(k));
        alignments_[size_t(k)] = std::make_shared<SwitchButton>(ButtonPicture(picture), ButtonPicture(picture), SMALL, SMALL,
                                                                false, PlateButton::plate("btn_matgray"),
                                                                PlateButton::plate("btn_matyellow2"));
        alignments_[size_t(k)]->x = placesX + (k % 3) * (SMALL + 8);
        alignments_[size_t(k)]->y = innerY + (k / 3) * (SMALL + 8);
        alignments_[size_t(k)]->setType(ButtonBase::TYPE_CANCEL);
        alignments_[size_t(k)]->setButtonCallback(guard([this, k] { pressAlignment(k); }));
        add(alignments_[size_t(k)]);
    }

    auto closeText = gc::text(24, 280, 0xFFFFFF, plat::TextAlign::CENTER);
    close_ = std::make_shared<TextButton>(300, 72, PlateButton::plate(), closeText);
    close_->refresh(GameSetting::getUIText("guild.flag.material.choose.desc"));
    close_->x = 24;
    close_->y = HEIGHT - 72 - 20;
    close_->setButtonCallback(guard([this] {
        if (closeCallback_)
            closeCallback_();
    }));
    add(close_);
}

// Hands over the whole selection and not just the changed value, so the receiver needs no memory
// of earlier presses.
void DecorateFlagPanel::report()
{
    if (callback_)
        callback_(currentIconHierarchy_, guildIconID_, guildIconScale_, guildIconColor_, guildIconAlignment_);
}

// The members are read again after report(), so if the callback itself calls updateGuildFlag(),
// the repaint here follows the values it set. The colour and alignment presses work in the same
// order.
void DecorateFlagPanel::pressSize(int32_t scale)
{
    guildIconScale_ = scale;
    report();
    updateGuildFlag(currentIconHierarchy_, guildIconID_, guildIconScale_, guildIconColor_, guildIconAlignment_);
}

void DecorateFlagPanel::pressColor(int32_t color)
{
    guildIconColor_ = color;
    report();
    updateGuildFlag(currentIconHierarchy_, guildIconID_, guildIconScale_, guildIconColor_, guildIconAlignment_);
}

void DecorateFlagPanel::pressAlignment(int32_t alignment)
{
    guildIconAlignment_ = alignment;
    report();
    updateGuildFlag(currentIconHierarchy_, guildIconID_, guildIconScale_, guildIconColor_, guildIconAlignment_);
}

// Takes over a complete selection and repaints for it, without reporting, so the owner can call it
// without getting its own change back. The buttons are null until create() has run, hence the
// checks.
void DecorateFlagPanel::updateGuildFlag(int32_t layer, int32_t id, int32_t scale, int32_t color, int32_t alignment)
{
    currentIconHierarchy_ = layer;
    guildIconID_ = id;
    guildIconScale_ = scale;
    guildIconColor_ = color;
    guildIconAlignment_ = alignment;
    for (size_t c = 0; c < colors_.size(); ++c)
        if (colors_[c])
            colors_[c]->refresh(int32_t(c) == color);
    for (size_t s = 0; s < sizes_.size(); ++s)
        if (sizes_[s])
            sizes_[s]->refresh(int32_t(s) == scale);
    // At full size a piece stands in the centre whatever its place, so the places do not apply.
    const bool placed = scale != 0;
    for (size_t k = 0; k < alignments_.size(); ++k) {
        if (!alignments_[k])
            continue;
        // The chosen alignment is kept while it does not apply. With alignment 2 and scale 0 no
        // place is lit and all nine are disabled; pressing size 1 lights place 2 again.
        alignments_[k]->refresh(placed && int32_t(k) == alignment);
        if (placed)
            alignments_[k]->enable();
        else
            alignments_[k]->disable();
    }
    preview_->createGuildFlagSample(id, scale, color, alignment);
}

void DecorateFlagPanel::dispose()
{
    loads_->dispose();
    // The preview is made in the constructor, so it needs no null check.
    preview_->dispose();
    ZoState::dispose();
}

} // namespace tav
