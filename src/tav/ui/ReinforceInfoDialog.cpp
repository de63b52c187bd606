#include "tav/ui/ReinforceInfoDialog.h"

#include "tav/common/ZoUtil.h"
#include "tav/data/GameSetting.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/LayoutManager.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/PlateButton.h"
#include "tav/ui/ScaledBitmap.h"
#include "tav/ui/UiArt.h"
#include "tav/ui/UiCanvas.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiTextFields.h"

#include "zokr/Zo.h"
#include "zokr/ZoModel.h"
#include "zokr/ZoSprite.h"
#include "zokr/ex/ZoExtendedSprite.h"
#include "zokr/input/ZoInputDevices.h"
#include "zokr/render/ZoBlendMode.h"

#include <algorithm>
#include <cmath>

namespace tav {

using zokr::Zo;

namespace {

constexpr double VEIL_OVERHANG = 100;
constexpr double ROW_TOP = 64;
constexpr double DESC_TOP = 224;
constexpr double DESC_WIDTH = 630;
constexpr double DESC_BOX_WIDTH = 658;
constexpr int BUTTON_WIDTH = 210;
constexpr int BUTTON_HEIGHT = 81;
constexpr int BAR_HEIGHT = 6;

std::string cardName(int32_t id) { return "card" + std::to_string(id); }

} // namespace

// The row of cards in its box: clipped to it, and dragged sideways by the finger when it is wider
// than the box, with a bar under it that shows where the box stands.
class ReinforceInfoDialog::CardRow : public zokr::ZoGroup {
public:
    CardRow(double px, double py, double contentWidth)
        : zokr::ZoGroup(px, py)
        , contentWidth_(contentWidth)
        , content_(std::make_shared<zokr::ZoGroup>(0, 0))
    {
        width = ROW_WIDTH;
        height = ROW_HEIGHT;
        setScissorEnabled(true);
    }
    void build()
    {
        add(content_);
        catcher_ = std::make_shared<zokr::ZoExtendedSprite>(0, 0);
        catcher_->load(plat::Bitmap(ROW_WIDTH, ROW_HEIGHT));
        if (scrolls()) {
            const std::weak_ptr<CardRow> weak = std::static_pointer_cast<CardRow>(shared_from_this());
            catcher_->mousePressedCallback = [weak](zokr::ZoExtendedSprite&, double, double) {
                if (auto self = weak.lock())
                    self->grab();
            };
            catcher_->mouseReleasedCallback = [weak](zokr::ZoExtendedSprite&, double, double) {
                if (auto self = weak.lock())
                    self->dragging_ = false;
            };
            bar_ = std::make_shared<zokr::ZoSprite>(0, ROW_HEIGHT - BAR_HEIGHT);
            bar_->load(plat::Bitmap(std::max(8, int(ROW_WIDTH * ROW_WIDTH / contentWidth_)), BAR_HEIGHT, 0xB0FFFFFF));
            add(bar_);
        }
        add(catcher_);
    }
    bool scrolls() const { return contentWidth_ > ROW_WIDTH; }
    double scroll() const { return -content_->x; }
    const std::shared_ptr<zokr::ZoGroup>& content() const { return content_; }
    void update() override
    {
        zokr::ZoGroup::update();
        const auto* mouse = Zo::mouse();
        if (!dragging_ || !mouse)
            return;
        if (!mouse->isPressed()) {
            dragging_ = false;
            return;
        }
        content_->x = std::clamp(grabScroll_ + mouse->worldX() - grabX_, ROW_WIDTH - contentWidth_, 0.0);
        if (bar_)
            bar_->x = (ROW_WIDTH - bar_->width) * scroll() / (contentWidth_ - ROW_WIDTH);
    }

private:
    void grab()
    {
        const auto* mouse = Zo::mouse();
        if (!mouse)
            return;
        dragging_ = true;
        grabX_ = mouse->worldX();
        grabScroll_ = content_->x;
    }

    double contentWidth_;
    std::shared_ptr<zokr::ZoGroup> content_;
    std::shared_ptr<zokr::ZoExtendedSprite> catcher_;
    std::shared_ptr<zokr::ZoSprite> bar_;
    bool dragging_ = false;
    double grabX_ = 0;
    double grabScroll_ = 0;
};

ReinforceInfoDialog::ReinforceInfoDialog(const Robos& robos, std::string title, std::string desc, Callback callback)
    : title_(std::move(title))
    , desc_(std::move(desc))
    , callback_(std::move(callback))
    , loads_(std::make_shared<UiLoads>())
{
    for (const auto& [id, robo] : robos)
        ids_.push_back(id);
    std::sort(ids_.begin(), ids_.end());
    UiPorts::assetSource().loadUI("dotline", loads_->into("dotline"));
    UiPorts::assetSource().loadLocaleUI("txt_close", loads_->into("txt_close"));
    for (int32_t id : ids_)
        UiArt::source().loadCard(id, loads_->into(cardName(id)));
}

std::shared_ptr<ReinforceInfoDialog> ReinforceInfoDialog::show(int, const Robos& robos, const std::string& title,
                                                               const std::string& desc, Callback callback)
{
    auto dialog = std::make_shared<ReinforceInfoDialog>(robos, title, desc, std::move(callback));
    ZoUtil::pushState(dialog);
    return dialog;
}

bool ReinforceInfoDialog::isLoaded() const { return loads_->done() && ZoState::isLoaded(); }

bool ReinforceInfoDialog::rowScrolls() const { return row_ && row_->scrolls(); }

double ReinforceInfoDialog::rowScroll() const { return row_ ? row_->scroll() : 0; }

const std::shared_ptr<zokr::ZoGroup>& ReinforceInfoDialog::row() const { return rowGroup_; }

void ReinforceInfoDialog::drawCard(size_t position, const std::shared_ptr<const plat::Bitmap>& picture)
{
    plat::Bitmap canvas(CARD_WIDTH, CARD_HEIGHT);
    plat::Bitmap face = picture ? *picture : plat::Bitmap();
    const auto def = GameSetting::getRoboDef(ids_[position]);
    const bool cost = def && def->paramType != RoboDef::PARAM_MATERIAL && !face.empty();
    auto& label = CommonUIDesc::roboCardSpriteCostLabel;
    if (cost && label) {
        // The shared label is set, stamped and left as the other users expect it.
        const uint32_t before = label->format().color;
        UiTextFields::setColor(*label, 0xFFFFFFFF);
        UiTextFields::setText(*label, std::to_string(def->cost));
        label->setPosition(0, 6);
        label->drawOnto(face);
        UiTextFields::setColor(*label, before);
    }
    costShown_[position] = cost && label;
    if (!face.empty())
        UiCanvas::stamp(canvas, face, LayoutManager::CENTER_MIDDLE);
    cards_[position]->load(canvas);
}

void ReinforceInfoDialog::create()
{
    ForeDrawingLayer fore;
    if (!CommonUIDesc::isInitialized())
        CommonUIDesc::init();
    const UiTexts& texts = UiPorts::textSource();
    const std::string& body = CommonUIDesc::gothicFontName;

    UiTextStyle descStyle;
    descStyle.width = DESC_WIDTH;
    descStyle.font = body;
    descStyle.size = 22;
    descStyle.color = DESC_COLOR;
    descStyle.wordWrap = true;
    auto description = UiTextFields::make(descStyle, desc_);
    const double descHeight = description->height();
    windowHeight_ = WINDOW_BASE_HEIGHT + descHeight;
    const double windowX = std::floor((Zo::width - WINDOW_WIDTH) / 2.0);
    windowY_ = std::floor((Zo::height - windowHeight_) / 2);

    plat::Bitmap veil(int(Zo::width), int(Zo::height + VEIL_OVERHANG), DIM_COLOR);
    plat::Bitmap window
        = ScaledBitmap::createScale9GridBitmapData("mat_orange", 15, 15, 2, 2, WINDOW_WIDTH, windowHeight_);
    if (window.empty())
        window = plat::Bitmap(WINDOW_WIDTH, int(windowHeight_), 0xFFFF9933);
    const plat::Bitmap band(ROW_WIDTH, int(184 + descHeight), BAND_COLOR);
    window.copyPixels(band, band.rect(), 3, 63, true);
    if (const auto dotline = loads_->get("dotline"); dotline && !dotline->empty()) {
        const plat::Bitmap line = dotline->scaled(ROW_WIDTH, 2);
        window.copyPixels(line, line.rect(), 3, 61, true);
        window.copyPixels(line, line.rect(), 3, int(windowHeight_) - 107, true);
    }
    const plat::Bitmap box = ScaledBitmap::createScale9GridBitmapData(YELLOW_BOX, 15, 15, 2, 2, DESC_BOX_WIDTH,
                                                                      16 + descHeight);
    const double boxX = (WINDOW_WIDTH - DESC_BOX_WIDTH) / 2;
    if (!box.empty())
        window.copyPixels(box, box.rect(), int(boxX), int(DESC_TOP), true);
    description->setPosition((WINDOW_WIDTH - DESC_WIDTH) / 2, DESC_TOP + 8);
    description->drawOnto(window);

    UiTextStyle titleStyle;
    titleStyle.width = WINDOW_WIDTH - 50;
    titleStyle.font = body;
    titleStyle.size = 32;
    titleStyle.color = 0xFFFFFFFF;
    titleStyle.align = plat::TextAlign::CENTER;
    titleStyle.filter = plat::BitmapFilter(CommonUIDesc::GLOW_BLACK);
    auto title = UiTextFields::make(titleStyle, title_);
    UiCanvas::stamp(window, *title, LayoutManager::CENTER_TOP, 0, 8);
    veil.copyPixels(window, window.rect(), int(windowX), int(windowY_), true);
    const auto mark = CommonUIDesc::builtIn(SP_ROBO_MARK);
    const double titleLeft = windowX + (WINDOW_WIDTH - title->textWidth()) / 2;
    veil.copyPixels(mark->bitmap, mark->bitmap.rect(), int(titleLeft - mark->bitmap.width()), int(windowY_ - 22), true);
    auto background = std::make_shared<zokr::ZoSprite>(0, 0);
    background->load(veil);
    add(background);

    row_ = std::make_shared<CardRow>(windowX + 3, windowY_ + ROW_TOP, double(CARD_WIDTH) * double(ids_.size()));
    rowGroup_ = row_;
    add(row_);
    row_->build();
    costShown_.assign(ids_.size(), false);
    const auto light = CommonUIDesc::builtIn(CARD_LIGHT);
    for (size_t i = 0; i < ids_.size(); ++i) {
        auto card = std::make_shared<zokr::ZoSprite>(CARD_WIDTH * double(i), 0);
        cards_.push_back(card);
        drawCard(i, loads_->get(cardName(ids_[i])));
        row_->content()->add(card);
        auto glow = std::make_shared<zokr::ZoSprite>(0, 0, light);
        glow->x = card->x + (CARD_WIDTH - glow->width) / 2;
        glow->y = (CARD_HEIGHT - glow->height) / 2;
        glow->blend = &zokr::ZoBlendMode::ADD;
        row_->content()->add(glow);
        lights_.push_back(glow);
    }

    closeButton_ = PlateButton::make(loads_->get("txt_close"), BUTTON_WIDTH, BUTTON_HEIGHT);
    closeButton_->setType(ButtonBase::TYPE_CANCEL);
    closeButton_->x = windowX + (WINDOW_WIDTH - BUTTON_WIDTH) / 2.0;
    closeButton_->y = windowY_ + windowHeight_ - 14 - BUTTON_HEIGHT;
    const std::weak_ptr<ReinforceInfoDialog> weak = std::static_pointer_cast<ReinforceInfoDialog>(shared_from_this());
    closeButton_->setButtonCallback([weak] {
        if (auto self = weak.lock(); self && !self->disposed)
            self->close();
    });
    add(closeButton_);
    setHardwareBackKeyButton(closeButton_);

    CommonUIDesc::moveonSprite(shared_from_this(), 1, [weak] {
        auto self = weak.lock();
        if (!self || self->disposed || self->pulsing_)
            return;
        self->pulsing_ = true;
        for (const auto& glow : self->lights_)
            glow->affect(zokr::ZoModel::AFFECTION_COLOR_RECIPRO, -1);
    });
}

void ReinforceInfoDialog::close()
{
    auto keep = shared_from_this();
    const Callback callback = callback_;
    Zo::popState();
    if (callback)
        callback();
}

void ReinforceInfoDialog::dispose()
{
    loads_->dispose();
    ZoState::dispose();
}

} // namespace tav
