/*
 * Builds a deck picker once and repaints its preview at each choice. The constructor starts two
 * picture loads, isLoaded() waits for them, and create() then paints the fixed parts into one
 * backdrop, adds the buttons and ends with a first selectDeck(). That method redraws the letter,
 * tints the buttons and asks for the robo icons, which come in through callbacks and may be
 * outdated by then. confirm() works on selected_ alone, so the preview need not be complete when
 * the choice is made.
 */
#include "tav/ui/DeckSelectDialog.h"

#include "tav/common/ZoUtil.h"
#include "tav/data/DeckDataWrapper.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/ItemParam.h"
#include "tav/data/compati/RoboData.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/DeckSelectButton.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/ItemIconSprite.h"
#include "tav/ui/LayoutManager.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/ScaledBitmap.h"
#include "tav/ui/UiCanvas.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"
#include "tav/ui/UiTextFields.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

namespace tav {

using zokr::Zo;

namespace {

constexpr int PANEL_WIDTH = 450;
constexpr int PANEL_HEIGHT = 356;
constexpr int ICON_PITCH_X = 92;
constexpr int ICON_PITCH_Y = 65;

std::shared_ptr<plat::TextField> field(const std::string& font, double size, double width,
                                       plat::TextAlign align = plat::TextAlign::LEFT)
{
    UiTextStyle style;
    style.width = width;
    style.font = font;
    style.size = size;
    style.align = align;
    style.filter = plat::BitmapFilter(CommonUIDesc::GLOW_BLACK);
    return UiTextFields::make(style);
}

} // namespace

DeckSelectDialog::DeckSelectDialog(int deckType, Callback callback)
    : deckType_(deckType)
    , callback_(std::move(callback))
    , loads_(std::make_shared<UiLoads>())
{
    UiPorts::assetSource().loadUI("dotline", loads_->into("dotline"));
    UiPorts::assetSource().loadLocaleUI("txt_ok", loads_->into("txt_ok"));
}

std::shared_ptr<DeckSelectDialog> DeckSelectDialog::show(int deckType, Callback callback)
{
    auto dialog = std::make_shared<DeckSelectDialog>(deckType, std::move(callback));
    ZoUtil::pushState(dialog);
    return dialog;
}

// create() reads both pictures from loads_ by the names used in the constructor, so they have to
// be in before it runs.
bool DeckSelectDialog::isLoaded() const { return loads_->done() && ZoState::isLoaded(); }

void DeckSelectDialog::create()
{
    ForeDrawingLayer fore;
    if (!CommonUIDesc::isInitialized())
        CommonUIDesc::init();
    selected_ = UserDataWrapper::wrapper.getCurrentDeckIndex(deckType_);
    panelX_ = (Zo::width - PANEL_WIDTH) / 2;
    // The panel is centred and then lowered by 24, which makes up for the title 44 px above it. On
    // a screen 640 high its top is 142 + 24 = 166 and the title stands at 122.
    panelY_ = (Zo::height - PANEL_HEIGHT) / 2 + 24;

    plat::Bitmap back(int(Zo::width), int(Zo::height), DIM_COLOR);
    plat::Bitmap panel = ScaledBitmap::createScale9GridBitmapData("mat_unit", 15, 15, 2, 2, PANEL_WIDTH, PANEL_HEIGHT);
    if (panel.width() != PANEL_WIDTH)
        panel = plat::Bitmap(PANEL_WIDTH, PANEL_HEIGHT, 0xFF3A6070);
    // High enough for two icon rows: 2 * 65 + 10 = 140, so the band runs from 56 to 196 and ends
    // just above the first dotted line at 200.
    const plat::Bitmap band(PANEL_WIDTH - 20, 2 * ICON_PITCH_Y + 10, 0x26000000);
    panel.copyPixels(band, band.rect(), 10, 56, true);
    if (const auto dotline = loads_->get("dotline"); dotline && !dotline->empty()) {
        const plat::Bitmap line = dotline->scaled(PANEL_WIDTH - 20, 2);
        panel.copyPixels(line, line.rect(), 10, 200, true);
        panel.copyPixels(line, line.rect(), 10, 280, true);
    }
    auto label = field(CommonUIDesc::gothicFontName, 24, 300);
    UiTextFields::setText(*label, UiPorts::textSource().getUIText("start.zone.select.deck.label"));
    UiCanvas::stamp(panel, *label, LayoutManager::LEFT_TOP, 16, 14);
    back.copyPixels(panel, panel.rect(), int(panelX_), int(panelY_), true);
    auto title = field(CommonUIDesc::gothicFontName, 28, PANEL_WIDTH, plat::TextAlign::CENTER);
    UiTextFields::setText(*title, UiPorts::textSource().getUIText("start.zone.select.deck"));
    title->setPosition(panelX_, panelY_ - 44);
    title->drawOnto(back);
    auto backSprite = std::make_shared<zokr::ZoSprite>();
    backSprite->overwrite(back);
    add(backSprite);
    // The label starts at 16 and the letter at 30 plus the label's measured width, so the gap
    // stays 14 px whatever the length of the translated text. The sprite is still without a
    // picture here; selectDeck() fills it.
    letterSprite_ = std::make_shared<zokr::ZoSprite>(panelX_ + 30 + label->textWidth(), panelY_ + 4);
    add(letterSprite_);

    for (int d = 0; d < DECKS; ++d) {
        plat::Bitmap face(70, 70, 0);
        if (const auto icon = CommonUIDesc::builtIn("ico_deck3"))
            UiCanvas::stamp(face, icon->bitmap, LayoutManager::CENTER_MIDDLE);
        auto letter = field(CommonUIDesc::titleFontName, 40, 70, plat::TextAlign::CENTER);
        UiTextFields::setText(*letter, DeckSelectButton::letterOf(d));
        UiCanvas::stamp(face, *letter, LayoutManager::CENTER_MIDDLE);
        auto button = std::make_shared<zokr::ZoExtendedSprite>(panelX_ + 40 + d * ICON_PITCH_X, panelY_ + 206);
        button->overwrite(face);
        // Each handler captures its own d by value, so it still names the right deck after the
        // loop has ended.
        button->mouseReleasedCallback = guard([this, d](zokr::ZoExtendedSprite& sprite, double, double) {
            if (sprite.canceledAfterPressed)
                return;
            CommonUIDesc::playPushSound();
            selectDeck(d);
        });
        deckButtons_[size_t(d)] = button;
        add(button);
    }

    const plat::Bitmap orange = ScaledBitmap::createScale9GridBitmapData("btn_orange", 15, 15, 2, 2, 174, 56);
    okButton_ = std::make_shared<PictureButton>(ButtonPicture(loads_->get("txt_ok")), 174, 56,
                                                std::make_shared<ScaledBitmap>(orange));
    okButton_->x = panelX_ + (PANEL_WIDTH - 174) / 2.0;
    // The button is 56 high and starts 66 above the panel's bottom edge, which leaves 10 px below
    // it.
    okButton_->y = panelY_ + PANEL_HEIGHT - 66;
    okButton_->setType(ButtonBase::TYPE_OK);
    okButton_->setButtonCallback(guard([this] { confirm(); }));
    add(okButton_);
    setHardwareBackKeyButton(okButton_);

    // This has to follow the building above: selectDeck() writes into letterSprite_ and tints the
    // deck buttons.
    selectDeck(selected_);
    CommonUIDesc::moveonSprite(shared_from_this(), 1);
}

// An index outside the four decks is not refused: the letter becomes empty and all buttons take
// the unselected tint.
void DeckSelectDialog::selectDeck(int32_t index)
{
    ForeDrawingLayer fore;
    selected_ = index;
    // The number must change before new icons are requested. If deck A was chosen under 1 and deck
    // B under 2, a late icon of A compares 1 with 2 and is dropped. Choosing the same deck again
    // also counts, since its icons are removed and requested anew.
    ++generation_;
    for (int d = 0; d < DECKS; ++d)
        if (deckButtons_[size_t(d)])
            deckButtons_[size_t(d)]->color(d == index ? 0xFFFFFFFF : UNSELECTED_COLOR);
    auto letter = field(CommonUIDesc::titleFontName, 40, 60);
    UiTextFields::setText(*letter, DeckSelectButton::letterOf(index));
    letterSprite_->overwrite(letter->render());

    const auto deck = UserDataWrapper::wrapper.getDeckWrapper(deckType_, index);
    for (int slot = 0; slot < SLOTS; ++slot) {
        // The old icon goes even when the new deck has nothing in this slot, so no picture of the
        // previous deck stays behind.
        if (icons_[size_t(slot)]) {
            remove(icons_[size_t(slot)]);
            icons_[size_t(slot)]->dispose();
            icons_[size_t(slot)].reset();
        }
        // A deck that cannot be found is shown like one with eight empty slots.
        const auto robo = deck ? deck->getRobo(slot) : nullptr;
        previewIds_[size_t(slot)] = robo ? robo->roboId : 0;
        if (!robo)
            continue;
        ItemParam item;
        item.kind = ItemParam::KIND_ROBO;
        item.id = robo->roboId;
        // Slots fill two rows of four. Slot 5 is column 1 of row 1, so it stands at 33 + 92 = 125
        // and 61 + 65 = 126 from the panel's corner.
        const double x = panelX_ + 33 + (slot % 4) * ICON_PITCH_X;
        const double y = panelY_ + 61 + (slot / 4) * ICON_PITCH_Y;
        const int32_t generation = generation_;
        ItemIconSprite::create(x, y, item, guard([this, slot, generation, x, y](const std::shared_ptr<ItemIconSprite>& icon) {
            if (generation != generation_)
                return;
            // The callback may run after selectDeck() has returned and its layer object is gone,
            // so the sprite made here needs one of its own.
            ForeDrawingLayer fore;
            auto sprite = std::make_shared<zokr::ZoSprite>(x, y);
            sprite->overwrite(icon->bitmap());
            icons_[size_t(slot)] = sprite;
            add(sprite);
        }));
    }
}

void DeckSelectDialog::confirm()
{
    const auto deck = UserDataWrapper::wrapper.getDeckWrapper(deckType_, selected_);
    // Slot 0 is the leader's place. On refusal the dialog stays open with its selection unchanged.
    if (!deck || !deck->getRobo(0)) {
        MessageDialog::show(MessageDialog::TYPE_MESSAGE, UiPorts::textSource().getUIText("zone.deck.error.leader"), {});
        return;
    }
    // Both values are copied out first because popping the state may release this dialog. The
    // callback runs after the pop, so a state it pushes is not the one that gets popped.
    const int32_t index = selected_;
    auto callback = callback_;
    Zo::popState();
    if (callback)
        callback(index);
}

void DeckSelectDialog::dispose()
{
    loads_->dispose();
    ZoState::dispose();
}

} // namespace tav
