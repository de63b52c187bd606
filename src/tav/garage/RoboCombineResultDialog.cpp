/*
 * Shows what a combine did to a robo by setting old figures, passed in as numbers, against those
 * the robo returns now. The robo must therefore already hold the new values when create() runs.
 * The constructors start the loads; create() then stacks cover, halo, title band, panel with
 * header, and close button from back to front. Building a panel returns its bottom edge, from
 * which finish() places the button. The evolution dialog reuses these steps with its own texts,
 * sounds and rows, and covers both success and failure.
 */
#include "tav/garage/RoboCombineResultDialog.h"

#include "tav/common/SoundEffectDesc.h"
#include "tav/common/ZoUtil.h"
#include "tav/data/GameSetting.h"
#include "tav/data/RoboDataWrapper.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/GradeSprite.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/PlateButton.h"
#include "tav/ui/RoboInfoContainer.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"
#include "tav/ui/UiTextFields.h"

#include "zokr/Zo.h"
#include "zokr/ZoModel.h"
#include "zokr/ZoSprite.h"
#include "zokr/render/ZoBlendMode.h"

#include <algorithm>
#include <cmath>

namespace tav {

using zokr::Zo;
namespace gc = panelcanvas;

namespace {

constexpr int BUTTON_WIDTH = 210;
constexpr int BUTTON_HEIGHT = 81;
constexpr double ROW_HEIGHT = 44;
constexpr double VALUE_WIDTH = 170;
// The HP row's bonus ends a little farther right than the values, within the row's box.
constexpr double BONUS_RIGHT = RoboCombineResultDialog::VALUE_RIGHT + 12;
constexpr double BAND_TOP = 20;
// The combine screen behind keeps its drag hint and its target's face under the band; at 30 % the
// band hid neither, and the title and its line read as run into them.
constexpr double BAND_ALPHA = 1;
constexpr double SKILL_LINE_HEIGHT = 26;
// The gauge is 26 high and drawn 4 below its step's top, which leaves 6 before the next row.
constexpr double GAUGE_STEP = 36;

std::string levelText(int32_t level, int32_t cap) { return std::to_string(level) + "/" + std::to_string(cap); }

// A body-font label stands in the middle of its row: at the caption font's offset its taller
// glyphs sat on the row's lower edge.
void placeInRow(plat::Bitmap& panel, plat::TextField& field, const std::string& value, double x, double rowTop)
{
    // The text is measured first, since its height and offset decide where it goes. A row's strip
    // is 38 high, so a text 20 high starts 9 below the row's top, with its own offset taken off.
    const gc::KeptText kept = gc::keep(field, value);
    gc::place(panel, kept, x, rowTop + (ROW_HEIGHT - 6 - kept.height) / 2 - kept.dy);
}

} // namespace

// The plain combine: it fixes the title picture, the voice and the halo, and leaves the rest to
// the constructor below.
RoboCombineResultDialog::RoboCombineResultDialog(std::shared_ptr<RoboDataWrapper> robo, int32_t oldLevel,
                                                 int32_t oldMaxLevel, int32_t oldHp, int32_t oldAtk)
    : RoboCombineResultDialog(std::move(robo), oldLevel, oldMaxLevel, oldHp, oldAtk, "txt_compositionresult", "combine",
                              true)
{
}

// Takes the values from before the change, because the robo itself can no longer give them. An
// empty voiceKey means that no voice is loaded.
RoboCombineResultDialog::RoboCombineResultDialog(std::shared_ptr<RoboDataWrapper> robo, int32_t oldLevel,
                                                 int32_t oldMaxLevel, int32_t oldHp, int32_t oldAtk,
                                                 const std::string& title, const std::string& voiceKey, bool halo)
    : robo_(std::move(robo))
    , oldLevel_(oldLevel)
    , oldMaxLevel_(oldMaxLevel)
    , oldHp_(oldHp)
    , oldAtk_(oldAtk)
    , title_(title)
    , voiceKey_(voiceKey)
    , loads_(std::make_shared<UiLoads>())
{
    // What the dialog builds covers the skeletal robos of the combine screen.
    Zo::defaultDrawingLayer = Zo::DRAWINGLAYER_FORE;
    auto& assets = UiPorts::assetSource();
    assets.loadUI("dotline", loads_->into("dotline"));
    if (halo)
        assets.loadUI("halo", loads_->into("halo"));
    assets.loadLocaleUI("txt_close", loads_->into("txt_close"));
    // Stored under the fixed key "title", so buildFrame() need not know which picture this dialog
    // uses.
    assets.loadLocaleUI(title_, loads_->into("title"));
    // The voices are counted with the pictures, so isLoaded() waits for them too. The callback
    // ignores what it is given and just reports that the load has ended.
    if (!voiceKey_.empty())
        if (const auto voices = UiPorts::textSource().getUIVoice(voiceKey_))
            for (int32_t voice : *voices)
                assets.loadVoice(voice, [done = loads_->counted()](const auto&) { done(); });
    header_ = std::make_shared<RoboInfoContainer>();
}

std::shared_ptr<RoboCombineResultDialog> RoboCombineResultDialog::show(std::shared_ptr<RoboDataWrapper> robo,
                                                                       int32_t oldLevel, int32_t oldMaxLevel,
                                                                       int32_t oldHp, int32_t oldAtk)
{
    auto dialog = std::make_shared<RoboCombineResultDialog>(std::move(robo), oldLevel, oldMaxLevel, oldHp, oldAtk);
    ZoUtil::pushState(dialog);
    return dialog;
}

bool RoboCombineResultDialog::isLoaded() const { return loads_->done() && header_->isLoaded() && ZoState::isLoaded(); }

// Adds the halo hidden, then shows it, starts its turning and plays the sound together after the
// delay. Without the picture it returns early and the sound is not played either. The sound is
// kept as a bare pointer until then, so pass a string that lives on, such as a literal.
void RoboCombineResultDialog::addHalo(const char* sound)
{
    const auto picture = loads_->get("halo");
    if (!picture || picture->empty())
        return;
    halo_ = std::make_shared<zokr::ZoSprite>(0, 0);
    // Loaded before it is positioned, as the centring below uses the sprite's size at twice the
    // picture's.
    halo_->load(picture->scaled(picture->width() * 2, picture->height() * 2));
    halo_->x = (Zo::width - halo_->width) / 2;
    halo_->y = (Zo::height - halo_->height) / 2;
    halo_->blend = &zokr::ZoBlendMode::ADD;
    halo_->visible = false;
    add(halo_);
    Zo::scheduleCallback(HALO_DELAY_MS, guard([this, sound] {
        halo_->visible = true;
        halo_->affect(zokr::ZoModel::AFFECTION_ROTATE_SLOW);
        SoundEffectDesc::play(sound);
    }));
}

void RoboCombineResultDialog::buildFrame(const std::string& description, double bandHeight)
{
    plat::Bitmap band(int(Zo::width), int(bandHeight));
    gc::drawAt(band, gc::frame("mat_black_blur", 15, int(Zo::width), int(bandHeight)), 0, 0, BAND_ALPHA);
    if (const auto title = loads_->get("title"); title && !title->empty())
        gc::drawAt(band, *title, (Zo::width - title->width()) / 2, 8);
    // The description sits 38 above the band's lower edge, at 72 in a band 110 high; an empty one
    // is left out, and the caller can then use a lower band.
    if (!description.empty()) {
        auto desc = gc::text(22, Zo::width - 40, 0xFFFFFFFF, plat::TextAlign::CENTER);
        gc::place(band, *desc, description, 20, bandHeight - 38);
    }
    auto sprite = std::make_shared<zokr::ZoSprite>(0, BAND_TOP);
    sprite->load(band);
    add(sprite);
    // What is listed in parts_ is moved on by finish(). The cover and the halo are not listed and
    // stay out of that movement.
    parts_.push_back(sprite);
}

// Draws one row, with the old value ending at x 290 and the new one at afterRight, and appends it
// to rows_. An empty new value is not drawn, which lets addLevelRow() write its own in several
// colours.
void RoboCombineResultDialog::addRow(plat::Bitmap& panel, double y, const Row& row, bool arrow, double afterRight)
{
    gc::drawAt(panel, gc::frame("mat_black", 7, PANEL_WIDTH - 40, int(ROW_HEIGHT) - 6), 20, y, 0.3);
    // These two captions use the body font, which needs centring by measured height; the others
    // stand at a fixed offset.
    const bool body = row.caption == "garage.robo.label.awake" || row.caption == "garage.robo.label.draw";
    auto caption = gc::text(20, 120, 0xFFFFFFFF, plat::TextAlign::LEFT, true,
                            body ? CommonUIDesc::gothicFontName : CommonUIDesc::titleFontName);
    if (body)
        placeInRow(panel, *caption, GameSetting::getUIText(row.caption), 32, y);
    else
        gc::place(panel, *caption, GameSetting::getUIText(row.caption), 32, y + 8);
    auto before = gc::text(24, 140, 0xFFFFFFFF, plat::TextAlign::RIGHT, true, CommonUIDesc::titleFontName);
    gc::place(panel, *before, row.before, 150, y + 6);
    if (arrow)
        if (const auto picture = CommonUIDesc::builtIn("status_arrow1"); picture && !picture->bitmap.empty())
            gc::drawAt(panel, picture->bitmap, 310, y + (ROW_HEIGHT - 6 - picture->bitmap.height()) / 2);
    if (!row.after.empty()) {
        auto after = gc::text(24, VALUE_WIDTH, row.color, plat::TextAlign::RIGHT, true, CommonUIDesc::titleFontName);
        gc::place(panel, *after, row.after, afterRight - VALUE_WIDTH, y + 6);
    }
    rows_.push_back(row);
}

// The new level and its cap can each have changed or not, so they are drawn as separate pieces
// with separate colours. With capSlash the slash takes the cap's colour, otherwise the neutral
// one.
void RoboCombineResultDialog::addLevelRow(plat::Bitmap& panel, double y, bool capSlash)
{
    const int32_t level = robo_->getLevel();
    const int32_t cap = robo_->getMaxLevel();
    addRow(panel, y, {"garage.robo.label.level", levelText(oldLevel_, oldMaxLevel_), "", colorOf(oldLevel_, level)}, true);
    // Filled in after addRow() so that the record holds the full text although the row was drawn
    // without it.
    rows_.back().after = levelText(level, cap);
    const Row capRow{"cap", std::to_string(oldMaxLevel_), std::to_string(cap), colorOf(oldMaxLevel_, cap)};
    // Drawn from the right: the cap, the slash, the level.
    double right = VALUE_RIGHT;
    auto part = [&](const std::string& text, uint32_t color) {
        auto field = gc::text(24, VALUE_WIDTH, color, plat::TextAlign::RIGHT, true, CommonUIDesc::titleFontName);
        gc::place(panel, *field, text, right - VALUE_WIDTH, y + 6);
        // Each piece moves the right edge left by its own width. For 50/60 without capSlash, "60"
        // is drawn first, then "/" ends where "60" began, then "50" ends where the slash began.
        right -= field->textWidth();
    };
    part(capSlash ? "/" + capRow.after : capRow.after, capRow.color);
    if (!capSlash)
        part("/", SAME);
    // The last entry here is still the level row. The cap's entry may be appended only after this,
    // or the level would take the cap's colour.
    part(std::to_string(level), rows_.back().color);
    rows_.push_back(capRow);
}

void RoboCombineResultDialog::addGauge(plat::Bitmap& panel, double y)
{
    // At the top level the gauge is shown full, whatever the experience rate says.
    gaugeRate_ = robo_->isMaxLevel() ? 100 : robo_->getExpRate();
    gaugeWidth_ = GAUGE_WIDTH * gaugeRate_ / 100.0;
    const double x = (PANEL_WIDTH - 200) / 2.0;
    gc::drawAt(panel, gc::box(200, 26, 0xFF000000), x, y, 0.3);
    // A fill narrower than one pixel is skipped, so a rate of 0 shows just the empty box.
    if (gaugeWidth_ >= 1)
        gc::drawAt(panel, gc::box(int(std::lround(gaugeWidth_)), 22, RISEN), x + 4, y + 2);
    auto rate = gc::text(20, 200, 0xFFFFFFFF, plat::TextAlign::CENTER, true, CommonUIDesc::titleFontName);
    gc::place(panel, *rate, std::to_string(gaugeRate_) + "%", x, y);
}

// Takes the height the content needs and adds the foot below it. The fill is inset by 4 on every
// side and lies under the frame.
plat::Bitmap RoboCombineResultDialog::panelWindow(double contentBottom)
{
    const int height = int(std::ceil(contentBottom)) + PANEL_FOOT;
    plat::Bitmap panel(PANEL_WIDTH, height);
    gc::drawAt(panel, gc::box(PANEL_WIDTH - 8, height - 8, 0xF0283440), 4, 4);
    gc::drawAt(panel, gc::frame("mat_unit", 15, PANEL_WIDTH, height), 0, 0);
    return panel;
}

double RoboCombineResultDialog::buildPanel(double top)
{
    double y = 14 + RoboInfoContainer::HEIGHT + 12;
    // The bitmap must have its size before a row is drawn, so the height is summed up front: three
    // rows of 44 and the gauge's 36 make 168 below the header. Adding or removing a row means
    // changing this sum as well.
    const double lines = y + 3 * ROW_HEIGHT + GAUGE_STEP;
    plat::Bitmap panel = panelWindow(lines);
    contentBottom_ = top + lines;
    addLevelRow(panel, y, false);
    y += ROW_HEIGHT;
    addGauge(panel, y + 4);
    y += GAUGE_STEP;
    const int32_t hp = robo_->getHP();
    addRow(panel, y, {"garage.robo.label.hp", std::to_string(oldHp_), std::to_string(hp), colorOf(oldHp_, hp)}, true);
    y += ROW_HEIGHT;
    const int32_t atk = robo_->getAtk();
    addRow(panel, y, {"garage.robo.label.atk", std::to_string(oldAtk_), std::to_string(atk), colorOf(oldAtk_, atk)}, true);
    return addPanel(panel, top);
}

// Centres the panel and lays the header over it, 14 in from its corner, in the space the callers
// leave free above their first row. Returns the panel's lower edge in screen coordinates.
double RoboCombineResultDialog::addPanel(const plat::Bitmap& panel, double top)
{
    panelX_ = (Zo::width - PANEL_WIDTH) / 2;
    auto sprite = std::make_shared<zokr::ZoSprite>(panelX_, top);
    sprite->load(panel);
    add(sprite);
    parts_.push_back(sprite);
    header_->x = panelX_ + 14;
    header_->y = top + 14;
    header_->setup(robo_);
    add(header_);
    parts_.push_back(header_);
    return top + panel.height();
}

void RoboCombineResultDialog::finish(double panelBottom)
{
    close_ = PlateButton::make(loads_->get("txt_close"), BUTTON_WIDTH, BUTTON_HEIGHT, PlateButton::ORANGE);
    close_->setType(ButtonBase::TYPE_CANCEL);
    // Closing pops the current state, and the hardware back key is tied to this same button below.
    close_->setButtonCallback(guard([] { Zo::popState(); }));
    close_->x = (Zo::width - BUTTON_WIDTH) / 2;
    // The button straddles the panel's lower edge but stays at least 4 above the screen's. On a
    // screen 800 high, a panel ending at 700 puts it at 659.5, while one ending at 780 would give
    // 739.5 and is held at 715.
    close_->y = std::min(panelBottom - BUTTON_HEIGHT / 2.0, Zo::height - BUTTON_HEIGHT - 4.0);
    add(close_);
    parts_.push_back(close_);
    setHardwareBackKeyButton(close_);
    // Runs last, when the band, the panel, the header and the button have all been listed.
    for (const auto& part : parts_)
        CommonUIDesc::moveonSprite(part, 1);
    // The layer is a global default, so it is set back here; otherwise whatever is built next
    // would also land in front.
    Zo::defaultDrawingLayer = Zo::DRAWINGLAYER_BACK;
}

void RoboCombineResultDialog::create()
{
    // Set again because create() runs later than the constructor, and the default may have changed
    // in between.
    Zo::defaultDrawingLayer = Zo::DRAWINGLAYER_FORE;
    if (!CommonUIDesc::isInitialized())
        CommonUIDesc::init();
    CommonUIDesc::playUIVoice(voiceKey_);
    auto cover = std::make_shared<zokr::ZoSprite>(0, 0);
    cover->load(plat::Bitmap(int(Zo::width), int(Zo::height), COVER));
    add(cover);
    addHalo("evolution");
    buildFrame(GameSetting::getUIText("garage.combine.result.desc"), 110);
    // The band covers 20 to 130, so a panel from 150 leaves a gap of 20.
    finish(buildPanel(150));
}

void RoboCombineResultDialog::dispose()
{
    loads_->dispose();
    ZoState::dispose();
}

// Success picks the title, the voice and the halo together. A failure passes an empty voice key
// and no halo, so neither is loaded.
RoboCombineEvolutionDialog::RoboCombineEvolutionDialog(std::shared_ptr<RoboDataWrapper> robo, bool success,
                                                       int32_t oldLevel, int32_t oldMaxLevel, int32_t oldHp,
                                                       int32_t oldAtk, int32_t oldEvolution, int32_t oldAppearNum)
    : RoboCombineResultDialog(std::move(robo), oldLevel, oldMaxLevel, oldHp, oldAtk,
                              success ? "txt_limitbreak" : "txt_compositionfailure", success ? "evolution" : "", success)
    , success_(success)
    , oldEvolution_(oldEvolution)
    , oldAppearNum_(oldAppearNum)
{
}

std::shared_ptr<RoboCombineEvolutionDialog> RoboCombineEvolutionDialog::show(std::shared_ptr<RoboDataWrapper> robo,
                                                                             bool success, int32_t oldLevel,
                                                                             int32_t oldMaxLevel, int32_t oldHp,
                                                                             int32_t oldAtk, int32_t oldEvolution,
                                                                             int32_t oldAppearNum)
{
    auto dialog = std::make_shared<RoboCombineEvolutionDialog>(std::move(robo), success, oldLevel, oldMaxLevel, oldHp,
                                                               oldAtk, oldEvolution, oldAppearNum);
    ZoUtil::pushState(dialog);
    return dialog;
}

void RoboCombineEvolutionDialog::create()
{
    Zo::defaultDrawingLayer = Zo::DRAWINGLAYER_FORE;
    if (!CommonUIDesc::isInitialized())
        CommonUIDesc::init();
    auto cover = std::make_shared<zokr::ZoSprite>(0, 0);
    // The cover reaches 100 below the screen's lower edge.
    cover->load(plat::Bitmap(int(Zo::width), int(Zo::height) + 100, COVER));
    add(cover);
    if (success_) {
        addHalo("evolution");
        CommonUIDesc::playUIVoice("evolution");
        buildFrame(GameSetting::getUIText("combine.result.desc.evolution"), 110);
    } else {
        // Without a halo there is nothing to carry the sound, so the failure sound is scheduled by
        // itself with the same delay.
        Zo::scheduleCallback(HALO_DELAY_MS, guard([] { SoundEffectDesc::play("fail"); }));
        buildFrame("", 70);
    }
    // The failure band has no description and is 70 high, ending at 90 instead of 130; the panel
    // moves up with it, and the gap is 10 either way.
    finish(buildPanel(success_ ? 140 : 100));
}

// Builds four rows (grade, level, draw and HP) around the gauge, without the attack row of the
// plain combine.
double RoboCombineEvolutionDialog::buildPanel(double top)
{
    double y = 14 + RoboInfoContainer::HEIGHT + 8;
    skillLine_ = success_ && robo_->isCanEvolutionSkill();
    // Four rows and the gauge take 176 + 36 = 212 below the header, or 238 with the skill line,
    // which is there just for a success with a robo that has such a skill.
    const double lines = y + 4 * ROW_HEIGHT + GAUGE_STEP + (skillLine_ ? SKILL_LINE_HEIGHT : 0);
    plat::Bitmap panel = panelWindow(lines);
    contentBottom_ = top + lines;

    const int32_t grade = robo_->getEvolution();
    gc::drawAt(panel, gc::frame("mat_black", 7, PANEL_WIDTH - 40, int(ROW_HEIGHT) - 6), 20, y, 0.3);
    auto caption = gc::text(zokr::Zo::isLocaleTovanel() ? 16 : 24, 120, 0xFFFFFFFF);
    // The grades are pictures, which addRow() cannot draw, so this row is put together by hand at
    // the same strip, arrow and left value positions, and then recorded like the others.
    placeInRow(panel, *caption, GameSetting::getUIText("garage.robo.label.awake"), 32, y);
    const GradeSprite before(oldEvolution_);
    const GradeSprite after(grade);
    gc::drawAt(panel, before.bitmap(), 290 - before.bitmap().width(), y + (ROW_HEIGHT - 6 - before.bitmap().height()) / 2);
    if (const auto arrow = CommonUIDesc::builtIn("status_arrow1"); arrow && !arrow->bitmap.empty())
        gc::drawAt(panel, arrow->bitmap, 310, y + (ROW_HEIGHT - 6 - arrow->bitmap.height()) / 2);
    gc::drawAt(panel, after.bitmap(), 520 - after.bitmap().width(), y + (ROW_HEIGHT - 6 - after.bitmap().height()) / 2);
    rows_.push_back({"garage.robo.label.awake", std::to_string(oldEvolution_), std::to_string(grade),
                     colorOf(oldEvolution_, grade)});
    y += ROW_HEIGHT;

    addLevelRow(panel, y, true);
    y += ROW_HEIGHT;
    addGauge(panel, y + 4);
    y += GAUGE_STEP;
    const int32_t draw = robo_->getAppearNum();
    addRow(panel, y, {"garage.robo.label.draw", std::to_string(oldAppearNum_), std::to_string(draw),
                      colorOf(oldAppearNum_, draw)},
           true);
    y += ROW_HEIGHT;
    const int32_t hp = robo_->getHP();
    // The row ends with the bonus of the grades risen: the new HP moves left to make room for it.
    double hpRight = VALUE_RIGHT;
    // After a failure the grade is normally unchanged, so there is no bonus and the HP value keeps
    // its usual place.
    const int32_t risen = grade - oldEvolution_;
    auto bonus = gc::text(18, VALUE_WIDTH, RISEN, plat::TextAlign::RIGHT, true, CommonUIDesc::titleFontName);
    if (risen > 0) {
        bonus_ = std::to_string(risen * BONUS_PER_GRADE) + GameSetting::getUIText("evolution.bonus");
        // The text is set now to learn its width, though it is drawn later. A bonus 60 wide moves
        // the HP value's right edge to VALUE_RIGHT + 12 - 60 - 8, which is 56 left of its usual
        // place.
        UiTextFields::setText(*bonus, bonus_);
        hpRight = BONUS_RIGHT - bonus->textWidth() - 8;
    }
    addRow(panel, y, {"garage.robo.label.hp", std::to_string(oldHp_), std::to_string(hp), colorOf(oldHp_, hp)}, true,
           hpRight);
    // Drawn after addRow(), whose strip would otherwise be painted over it.
    if (risen > 0)
        gc::place(panel, *bonus, bonus_, BONUS_RIGHT - VALUE_WIDTH, y + 11);
    y += ROW_HEIGHT;
    if (skillLine_) {
        auto text = gc::text(18, PANEL_WIDTH - 40, RISEN, plat::TextAlign::CENTER);
        gc::place(panel, *text, GameSetting::getUIText("evolution.skillbonus"), 20, y);
    }
    return addPanel(panel, top);
}

} // namespace tav
