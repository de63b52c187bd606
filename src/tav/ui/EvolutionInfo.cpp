/*
 * Paints a before/after comparison of one robo into a single bitmap and puts a button on it. The
 * constructor starts the picture loads; setup() needs them finished, as isLoaded() tells, and does
 * the building. It sets skillRow_ first, because drawPanel() reads it for the layout, and
 * drawPanel() also records in rows_ the values it paints. The new robo's info and the button are
 * children of their own, added after the panel so that they lie over it. setEnabled() may come
 * before or after setup(), since enabled_ keeps the wish until there is a button.
 */
#include "tav/ui/EvolutionInfo.h"

#include "tav/common/SoundEffectDesc.h"
#include "tav/data/RoboDataWrapper.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/FitToRoom.h"
#include "tav/ui/GradeSprite.h"
#include "tav/ui/LayoutManager.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/PlateButton.h"
#include "tav/ui/RoboInfoContainer.h"
#include "tav/ui/ScaledBitmap.h"
#include "tav/ui/UiCanvas.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiTextFields.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"
#include "zokr/ZoState.h"

#include <algorithm>

namespace tav {

using zokr::Zo;

namespace {

constexpr double FAINT = 0.15;
constexpr double NEW_VALUE_X = 325;
// Each value row shares these columns. Old values are right-aligned to end at 294, so a box of 100
// starts at 194; the arrow follows at 298 and the new value starts at 325.
constexpr double OLD_VALUE_END = 294;
constexpr double ARROW_X = 298;
constexpr double VALUE_SIZE = 30;
constexpr double BONUS_X = 422;
constexpr double BONUS_BOX = 100;
constexpr double BONUS_MIN_SIZE = 12;
constexpr double APPEAR_LABEL_Y = 191;
// How far the words stay in from the window's side, clear of its frame.
constexpr double EDGE_MARGIN = 10;

// An empty glow leaves the text without a filter.
struct Text {
    std::string font;
    double size;
    uint32_t color;
    std::optional<plat::GlowFilter> glow;
};

std::shared_ptr<plat::TextField> field(const std::string& text, const Text& look, double box, plat::TextAlign align)
{
    UiTextStyle style;
    style.font = look.font;
    style.size = look.size;
    style.color = look.color;
    style.width = box;
    style.align = align;
    if (look.glow)
        style.filter = plat::BitmapFilter(*look.glow);
    return UiTextFields::make(style, text);
}

// A text field of the given box at (x, y) of the canvas; its rendered width is handed back.
double put(plat::Bitmap& canvas, const std::string& text, const Text& look, double box, double x, double y,
           plat::TextAlign align = plat::TextAlign::LEFT)
{
    auto made = field(text, look, box, align);
    UiCanvas::stamp(canvas, *made, LayoutManager::LEFT_TOP, x, y);
    return made->textWidth();
}

// Draws at 15 percent of the picture's own opacity. An empty picture is skipped, so a missing bar
// only leaves its row without a backing.
void faint(plat::Bitmap& canvas, const plat::Bitmap& picture, double x, double y)
{
    if (picture.empty())
        return;
    plat::DrawOptions options;
    options.color.alphaMultiplier = FAINT;
    canvas.draw(picture, plat::Matrix2D::translation(x, y), options);
}

std::string slash(int32_t a, int32_t b) { return std::to_string(a) + "/" + std::to_string(b); }

} // namespace

EvolutionInfo::EvolutionInfo(int type, std::shared_ptr<RoboDataWrapper> newRobo,
                             std::shared_ptr<RoboDataWrapper> oldRobo, Callback callback,
                             std::shared_ptr<zokr::ZoState> parent)
    : zokr::ZoGroup(0, 0)
    , type_(type)
    , newRobo_(std::move(newRobo))
    , oldRobo_(std::move(oldRobo))
    , callback_(std::move(callback))
    , parent_(parent)
    , loads_(std::make_shared<UiLoads>())
    , roboInfo_(std::make_shared<RoboInfoContainer>())
{
    width = WIDTH;
    height = HEIGHT;
    UiAssets& assets = UiPorts::assetSource();
    assets.loadUI("dotline", loads_->into("dotline"));
    assets.loadLocaleUI("txt_next", loads_->into("txt_next"));
    assets.loadLocaleUI("txt_close", loads_->into("txt_close"));
}

// roboInfo_ is asked by name because it becomes a child of the group only in setup().
bool EvolutionInfo::isLoaded() const { return loads_->done() && roboInfo_->isLoaded() && ZoGroup::isLoaded(); }

plat::Bitmap EvolutionInfo::drawPanel()
{
    plat::Bitmap canvas = ScaledBitmap::createScale9GridBitmapData("mat_unit", 15, 15, 2, 2, WIDTH, HEIGHT);
    // A blank canvas of the same size keeps all positions below valid when the window picture is
    // missing.
    if (canvas.empty())
        canvas = plat::Bitmap(WIDTH, HEIGHT);
    // The band covers 47 to 83, and the first dotted line, 2 px high at 81, closes its lower edge.
    const plat::Bitmap band(502, 36, 0x26000000);
    canvas.copyPixels(band, band.rect(), 3, 47, true);
    if (const auto dotline = loads_->get("dotline"); dotline && !dotline->empty()) {
        const plat::Bitmap line = dotline->scaled(502, 2);
        canvas.copyPixels(line, line.rect(), 3, 81, true);
        canvas.copyPixels(line, line.rect(), 3, 323, true);
    }
    faint(canvas, ScaledBitmap::createScale9GridBitmapData("mat_unit_black2", 15, 15, 2, 2, WIDTH, 109), 0,
          HEIGHT - 109);
    const plat::Bitmap bar = ScaledBitmap::createScale9GridBitmapData("mat_black", 7, 7, 2, 2, 326, 34);
    // One bar per row: grade, level, appear count and HP. The skill bonus adds a fifth at 273, in
    // step with the 40 px pitch of the last three.
    std::vector<double> bars{99, 153, 193, 233};
    if (skillRow_)
        bars.push_back(273);
    for (double y : bars)
        faint(canvas, bar, (WIDTH - 326) / 2.0, y);

    const std::string& body = CommonUIDesc::gothicFontName;
    const std::string title = CommonUIDesc::TITLE_FONT;
    const bool pt = Zo::getLocale() == "pt";
    const bool tovanel = Zo::isLocaleTovanel();
    const auto& black = CommonUIDesc::GLOW_BLACK;
    const auto& grey = CommonUIDesc::GLOW_GRAY;
    const UiTexts& texts = UiPorts::textSource();
    const auto arrow = CommonUIDesc::builtIn("status_arrow1");
    auto value = [&](uint32_t color) { return Text{title, VALUE_SIZE, color, black}; };
    // Only a rise is marked: 3 to 4 gives yellow, while 4 to 4 or a drop stays white.
    auto newColor = [](int32_t before, int32_t after) { return after > before ? YELLOW : WHITE; };

    // Grade.
    const Text gradeLabel{body, pt ? 14.0 : tovanel ? 20.0 : 24.0, YELLOW, grey};
    // A smaller label is set lower to stay level with its row: size 24 stands at 99, 20 at 101 and
    // 14 at 104.
    put(canvas, texts.getUIText("evolution.label"), gradeLabel, 140, pt ? 99 : 103, pt ? 104 : tovanel ? 101 : 99);
    const GradeSprite oldGrade(oldRobo_->getEvolution());
    const GradeSprite newGrade(newRobo_->getEvolution());
    canvas.copyPixels(oldGrade.bitmap(), oldGrade.bitmap().rect(), 206, 102, true);
    canvas.copyPixels(arrow->bitmap, arrow->bitmap.rect(), int(ARROW_X), 105, true);
    canvas.copyPixels(newGrade.bitmap(), newGrade.bitmap().rect(), int(NEW_VALUE_X), 102, true);
    rows_.push_back({"grade", std::to_string(oldRobo_->getEvolution()), std::to_string(newRobo_->getEvolution()),
                     newColor(oldRobo_->getEvolution(), newRobo_->getEvolution())});

    // Level and level cap: the new cap is what the evolution raised.
    put(canvas, texts.getUIText("garage.robo.label.level"), Text{title, 26, LABEL_COLOR, std::nullopt}, 50, 105, 152);
    const std::string oldLevel = slash(oldRobo_->getLevel(), oldRobo_->getMaxLevel());
    put(canvas, oldLevel, value(WHITE), 100, OLD_VALUE_END - 100, 149, plat::TextAlign::RIGHT);
    canvas.copyPixels(arrow->bitmap, arrow->bitmap.rect(), int(ARROW_X), 158, true);
    // The level and its cap are two fields because they differ in colour. The returned width
    // places the second: after a level 36 px wide, the slash starts at 325 + 36 = 361.
    const double levelWidth = put(canvas, std::to_string(newRobo_->getLevel()), value(WHITE), 100, NEW_VALUE_X, 149);
    put(canvas, "/" + std::to_string(newRobo_->getMaxLevel()), value(YELLOW), 100, NEW_VALUE_X + levelWidth, 149);
    // The recorded row has one colour for the whole text, and it takes the cap's yellow, although
    // the level itself is painted white.
    rows_.push_back({"level", oldLevel, slash(newRobo_->getLevel(), newRobo_->getMaxLevel()), YELLOW});

    // Appear count. Set at 195, the label's smaller body font shares the values' baseline, so its
    // letters ride below the middle of the row's bar, where the other rows' title-font labels
    // stand; 4 px higher centres them there.
    put(canvas, texts.getUIText("garage.robo.label.draw"), Text{body, 22, LABEL_COLOR, grey}, 100, 100,
        APPEAR_LABEL_Y);
    const int32_t oldAppear = oldRobo_->getAppearNum();
    const int32_t newAppear = newRobo_->getAppearNum();
    put(canvas, std::to_string(oldAppear), value(WHITE), 50, OLD_VALUE_END - 50, 189, plat::TextAlign::RIGHT);
    canvas.copyPixels(arrow->bitmap, arrow->bitmap.rect(), int(ARROW_X), 198, true);
    put(canvas, std::to_string(newAppear), value(newColor(oldAppear, newAppear)), 100, NEW_VALUE_X, 189);
    rows_.push_back({"appear", std::to_string(oldAppear), std::to_string(newAppear), newColor(oldAppear, newAppear)});

    // HP.
    put(canvas, texts.getUIText("garage.robo.label.hp"), Text{title, 26, LABEL_COLOR, std::nullopt}, 50, 105, 232);
    const int32_t oldHp = oldRobo_->getHP();
    const int32_t newHp = newRobo_->getHP();
    put(canvas, std::to_string(oldHp), value(WHITE), 100, OLD_VALUE_END - 100, 229, plat::TextAlign::RIGHT);
    canvas.copyPixels(arrow->bitmap, arrow->bitmap.rect(), int(ARROW_X), 238, true);
    put(canvas, std::to_string(newHp), value(newColor(oldHp, newHp)), 100, NEW_VALUE_X, 229);
    rows_.push_back({"hp", std::to_string(oldHp), std::to_string(newHp), newColor(oldHp, newHp)});

    if (skillRow_)
        put(canvas, texts.getUIText("evolution.skillbonus"), Text{body, pt ? 22.0 : 24.0, YELLOW, black}, 360,
            pt ? 104 : 162, 274);

    // The bonus stands at 422, just past the end of the HP row's bar, where its 100 px box would reach
    // past the window: a word wider than the room left before the window's edge is set smaller
    // instead of moving onto the bar, and only one still too wide at the smallest size moves left.
    const int32_t bonus = (newRobo_->getEvolution() - oldRobo_->getEvolution()) * 10;
    // The bonus is ten per grade gained, so going from grade 2 to 4 gives 20. The translated text
    // follows without a space of its own.
    const std::string bonusText = std::to_string(bonus) + texts.getUIText("evolution.bonus");
    const double bonusSize = pt ? 16.0 : 23.0;
    const auto bonusField = field(bonusText, Text{title, bonusSize, YELLOW, black}, BONUS_BOX, plat::TextAlign::LEFT);
    FitToRoom::shrinkText(*bonusField, WIDTH - EDGE_MARGIN - BONUS_X, BONUS_MIN_SIZE);
    // A smaller word moves down by what it lost, so that it still stands on the HP row's line.
    const double bonusY = 234 + bonusSize - bonusField->format().size;
    // At its full size of 23 the word has y 234; shrunk to 17 it gets 234 + 23 - 17 = 240. The x
    // stays at 422 unless the word is still wider than the room left, in which case its right end
    // is put on the margin.
    const double bonusX = std::min(BONUS_X, WIDTH - EDGE_MARGIN - bonusField->textWidth());
    UiCanvas::stamp(canvas, *bonusField, LayoutManager::LEFT_TOP, bonusX, bonusY);
    return canvas;
}

void EvolutionInfo::setup()
{
    // Without both robos nothing is built, so panel_ and button_ stay unset. Instances made only
    // to load their pictures pass null for both.
    if (!newRobo_ || !oldRobo_)
        return;
    SoundEffectDesc::play("evolution");
    // The old robo decides whether the skill row appears. This must be known before drawPanel(),
    // which adds the fifth bar and its text accordingly.
    skillRow_ = oldRobo_->isCanEvolutionSkill();
    // drawPanel() only appends to rows_, so the list has to be emptied before it runs.
    rows_.clear();
    panel_ = std::make_shared<zokr::ZoSprite>(0, 0);
    panel_->load(drawPanel());
    add(panel_);

    roboInfo_->setup(newRobo_);
    roboInfo_->x = 13;
    roboInfo_->y = 11;
    add(roboInfo_);

    // The caption is looked up among the pictures requested in the constructor, so its name has to
    // be one of those keys.
    button_ = PlateButton::make(loads_->get(buttonCaption()), BUTTON_WIDTH, BUTTON_HEIGHT);
    button_->x = (WIDTH - BUTTON_WIDTH) / 2.0;
    button_->y = HEIGHT - 13 - BUTTON_HEIGHT;
    const Callback callback = callback_;
    // The lambda holds its own copy of the callback and reads no member, because the callback may
    // remove this panel while it runs, as panelAction() in EvolutionDialog does.
    button_->setButtonCallback([callback] {
        if (callback)
            callback();
    });
    add(button_);
    // Applies a setEnabled(false) that came before the button was made.
    if (!enabled_)
        button_->disable();

    // With no parent the back key is left to the owner. EvolutionDialog passes none and handles
    // the key itself, because it also has to ignore it during flashes and slides.
    if (parent_.lock()) {
        const std::weak_ptr<zokr::ZoState> parent = parent_;
        // The parent may end during the delay. The weak pointer does not keep it alive, and a
        // state that is gone or disposed is left alone.
        Zo::scheduleCallback(BACK_KEY_DELAY_MS, [parent, callback] {
            if (auto state = parent.lock(); state && !state->disposed)
                state->setHardwareBackKeyFunction(callback);
        });
    }
}

void EvolutionInfo::setEnabled(bool enabled)
{
    enabled_ = enabled;
    if (!button_)
        return;
    if (enabled)
        button_->enable();
    else
        button_->disable();
}

void EvolutionInfo::dispose()
{
    loads_->dispose();
    // Before setup() roboInfo_ is not yet a child of the group, so it has to be disposed here by
    // hand. The test skips it when that has already happened.
    if (roboInfo_ && !roboInfo_->disposed)
        roboInfo_->dispose();
    ZoGroup::dispose();
}

} // namespace tav
