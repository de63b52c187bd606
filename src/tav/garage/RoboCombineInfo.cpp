/*
 * Works out what feeding a list of materials to a target would give and paints the answer into a
 * single background bitmap under the header and the button. The constructor starts the loads,
 * init() builds the children once those are done, and setup() then runs for every change of target
 * or materials. It calls compute() for the figures, lets one of two views draw them, and hands the
 * cost to the button. Each view also records its texts and outcome colour, so the state behind the
 * getters matches the last drawing.
 */
#include "tav/garage/RoboCombineInfo.h"

#include "tav/data/GameSetting.h"
#include "tav/data/RoboDataWrapper.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/garage/RoboCombineButton.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/GradeSprite.h"
#include "tav/ui/RoboInfoContainer.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

#include <algorithm>

namespace tav {

namespace gc = panelcanvas;

namespace {

constexpr int DOTLINE_WIDTH = 502;
// The level boxes: the level with its caption on one line, the progress under it.
constexpr double LEVEL_SIZE = 34;
constexpr double LABEL_SIZE = 26;
constexpr double LEVEL_BOX_WIDTH = 134;
constexpr double LEVEL_Y = 112;
constexpr double PROGRESS_Y = 146;
constexpr double LABEL_GAP = 8;
// The smaller caption sits this much lower to stand on the number's baseline.
constexpr double LABEL_DROP = 6;

} // namespace

// Works by asking the target what level it would have with more experience, so nothing is applied
// to it. The materials must not be null, and their order matters, because each one's price depends
// on the levels gained before it. Without materials the outcome is the target's present state and
// the cost stays -1.
RoboCombineInfo::Figures RoboCombineInfo::compute(const RoboDataWrapper& target, const Materials& materials)
{
    Figures f;
    f.levels.push_back(target.getLevel());
    if (materials.empty()) {
        f.finalLevel = target.getLevel();
        f.finalCap = target.getMaxLevel();
        f.finalRate = target.getExpRate();
        return f;
    }
    uint32_t sum = 0;
    int64_t cost = 0;
    for (const auto& material : materials) {
        // Each material is paid at the level the earlier ones took the target to.
        cost += target.getCombineExpenseMoney(f.levels.back() - f.levels.front());
        sum += uint32_t(std::max(0, material->getCombineExp()));
        // The sum holds the experience of all materials so far, not just this one. A target at
        // level 10 that reaches 12 and then 13 gets levels 10, 12, 13 and gains 2, 1; its first
        // material is priced for a rise of 0 and its second for a rise of 2.
        f.levels.push_back(target.getLevel(sum));
        f.gains.push_back(f.levels.back() - f.levels[f.levels.size() - 2]);
        f.evolvable = f.evolvable || target.canEvolution(material.get());
        if (material->isEvolutionMaterial()) {
            f.hasEvolutionMaterial = true;
            f.successRate += material->getEvolutionRate();
        }
    }
    // The levels inside the loop are asked for without the grade rise. The outcome takes it into
    // account, so the final level may differ from the last entry of the list.
    f.finalLevel = target.getLevel(sum, f.evolvable);
    f.finalCap = target.getMaxLevel(f.evolvable);
    f.finalRate = target.getExpRate(sum, f.evolvable);
    // Added up in 64 bits and cut to the largest int32_t, so that a huge total cannot turn
    // negative and be shown as no price.
    f.cost = int32_t(std::min<int64_t>(cost, INT32_MAX));
    return f;
}

RoboCombineInfo::RoboCombineInfo(double x, double y, int width, int height, DecideCallback decideCallback)
    : width_(width)
    , height_(height)
    , decideCallback_(std::move(decideCallback))
    , loads_(std::make_shared<UiLoads>())
{
    this->x = x;
    this->y = y;
    this->width = width;
    this->height = height;
    UiPorts::assetSource().loadUI("dotline", loads_->into("dotline"));
    button_ = std::make_shared<RoboCombineButton>();
    header_ = std::make_shared<RoboInfoContainer>();
}

bool RoboCombineInfo::isLoaded() const
{
    return loads_->done() && button_->isLoaded() && header_->isLoaded() && ZoGroup::isLoaded();
}

void RoboCombineInfo::init()
{
    // The sprite starts with an empty bitmap and is added first, which keeps it behind the header
    // and the button; setup() later replaces just its picture.
    background_ = std::make_shared<zokr::ZoSprite>(0, 0);
    background_->load(plat::Bitmap(width_, height_));
    add(background_);
    header_->x = 13;
    header_->y = 11;
    add(header_);
    // Has to come before the setup() call below, since the button draws nothing until its text
    // fields exist.
    button_->setup();
    button_->x = 50;
    button_->y = height_ - 10 - RoboCombineButton::HEIGHT;
    // The cost is read when the button is pressed, not when the callback is made, so the receiver
    // gets the figure from the latest setup().
    button_->setButtonCallback([this] {
        if (decideCallback_)
            decideCallback_(cost_);
    });
    add(button_);
    setup(nullptr, {}, false);
}

// Draws one text and records it in texts_. The sign of align picks the side: negative is left, 0
// is centre, positive is right.
void RoboCombineInfo::write(plat::Bitmap& canvas, const std::string& text, double size, double x, double y, double w,
                            uint32_t color, const std::string& font, int align)
{
    auto field = gc::text(size, w, color,
                          align < 0 ? plat::TextAlign::LEFT : align > 0 ? plat::TextAlign::RIGHT : plat::TextAlign::CENTER,
                          true, font);
    gc::place(canvas, *field, text, x, y);
    texts_.push_back(text);
}

void RoboCombineInfo::setup(const std::shared_ptr<RoboDataWrapper>& target, const Materials& materials, bool enabled)
{
    cost_ = -1;
    texts_.clear();
    if (target)
        header_->setup(target);
    // Figures need a target and at least one material; with either missing, the default Figures
    // and a cost of -1 stand for no outcome.
    const bool both = target && !materials.empty();
    const Figures figures = both ? compute(*target, materials) : Figures{};

    plat::Bitmap canvas = gc::frame("mat_unit", 15, width_, height_);
    // Without the frame picture a plain filled panel takes its place, so the texts still have a
    // ground.
    if (canvas.empty())
        canvas = plat::Bitmap(width_, height_, 0xE0283440);
    gc::drawAt(canvas, gc::box(502, 36, 0x26000000), (width_ - 502) / 2.0, 47 - 18);
    gc::drawAt(canvas, gc::frame("mat_unit_black2", 15, width_, 105), 0, height_ - 105, 0.15);
    if (const auto dotline = loads_->get("dotline"); dotline && !dotline->empty()) {
        const plat::Bitmap line = dotline->scaled(DOTLINE_WIDTH, std::max(2, dotline->height()));
        for (int at : {81, 211})
            gc::drawAt(canvas, line, (width_ - DOTLINE_WIDTH) / 2.0, at - line.height() / 2.0);
    }
    // The material's own kind decides the view. One that can raise the grade without being an
    // evolution material leaves the level view in place.
    gradeView_ = both && figures.hasEvolutionMaterial;
    if (gradeView_)
        drawGradeView(canvas, *target, figures);
    else
        drawLevelView(canvas, target, both ? materials : Materials{}, figures);
    background_->load(canvas);

    cost_ = both ? figures.cost : -1;
    button_->refresh(both ? cost_ : -1);
    if (enabled)
        button_->enable();
    else
        button_->disable();
}

void RoboCombineInfo::drawGradeView(plat::Bitmap& canvas, const RoboDataWrapper& target, const Figures& figures)
{
    gc::drawAt(canvas, gc::frame("mat_black", 7, 326, 72), 26, 112, 0.15);
    gc::drawAt(canvas, gc::frame("mat_black", 7, 113, 72), 370, 112, 0.15);
    write(canvas, GameSetting::getUIText("garage.robo.label.awake"), zokr::Zo::isLocaleTovanel() ? 16 : 22, 36, 118, 120,
          0xFFFFFFFF, "", -1);
    const int grade = target.getEvolution();
    // The grade shown stops at 4: a target at 3 shows 3 to 4, and one at 4 shows 4 to 4 even if a
    // material is accepted.
    const int next = figures.evolvable ? std::min(grade + 1, 4) : grade;
    const GradeSprite before(grade);
    const GradeSprite after(next);
    // 148 is the middle of the 72 high box that starts at 112. The first grade grows rightwards
    // from 150 and the second ends at 342, so wider pictures close in on the arrow between them.
    gc::drawAt(canvas, before.bitmap(), 150, 148 - before.bitmap().height() / 2.0);
    if (const auto arrow = CommonUIDesc::builtIn("status_arrow1"); arrow && !arrow->bitmap.empty())
        gc::drawAt(canvas, arrow->bitmap, 150 + before.bitmap().width() + 8, 148 - arrow->bitmap.height() / 2.0);
    gc::drawAt(canvas, after.bitmap(), 350 - after.bitmap().width() - 8, 148 - after.bitmap().height() / 2.0);
    // The grades are pictures, so a text such as "2>3" stands for them in the record.
    texts_.push_back(std::to_string(grade) + ">" + std::to_string(next));
    write(canvas, GameSetting::getUIText("combine.label.rate.success"), 18, 370, 116, 113, LABEL_COLOR, "", 0);
    write(canvas, std::to_string(figures.successRate) + "%", 40, 370, 136, 113, 0xFFFFFFFF, CommonUIDesc::titleFontName, 0);
    outcomeColor_ = OUTCOME_COLOR;
}

void RoboCombineInfo::drawLevelView(plat::Bitmap& canvas, const std::shared_ptr<RoboDataWrapper>& target,
                                    const Materials& materials, const Figures& figures)
{
    for (double bx : {76.0, 286.0})
        gc::drawAt(canvas, gc::frame("mat_black", 7, 146, 90), bx, 103, 0.15);
    if (const auto arrow = CommonUIDesc::builtIn("status_arrow2"); arrow && !arrow->bitmap.empty())
        gc::drawAt(canvas, arrow->bitmap, (222 + 286) / 2.0 - arrow->bitmap.width() / 2.0, 148 - arrow->bitmap.height() / 2.0);
    const std::string label = GameSetting::getUIText("garage.robo.label.level");
    const std::string max = GameSetting::getUIText("garage.combine.level.max");
    const std::string level = target ? std::to_string(target->getLevel()) : "--";
    const std::string progress
        = !target ? "-- %" : target->isMaxLevel() ? max : std::to_string(target->getExpRate()) + "%";
    // The same test as in setup(): without an outcome the right box shows dashes in the label
    // colour.
    const bool outcome = target && !materials.empty();
    outcomeColor_ = outcome ? OUTCOME_COLOR : LABEL_COLOR;
    const std::string finalLevel = outcome ? std::to_string(figures.finalLevel) : "--";
    const std::string finalProgress = !outcome                              ? "-- %"
                                      : figures.finalLevel >= figures.finalCap ? max
                                                                             : std::to_string(figures.finalRate) + "%";
    // The caption leads its own number on the number's line, so that the pair reads as one
    // figure rather than a word in the box's corner and a number across it.
    auto levelRow = [&](double bx, const std::string& value, uint32_t color) {
        auto number = gc::text(LEVEL_SIZE, LEVEL_BOX_WIDTH, color, plat::TextAlign::RIGHT, true, CommonUIDesc::titleFontName);
        gc::place(canvas, *number, value, bx + 6, LEVEL_Y);
        // The left edge of the drawn digits, found from the field's right edge because the text is
        // right aligned. In the box at 76 the field ends at 216, so digits 40 wide begin at 176
        // less the gutter.
        const double numberLeft = bx + 6 + LEVEL_BOX_WIDTH - plat::TextField::GUTTER - number->textWidth();
        auto caption = gc::text(LABEL_SIZE, LEVEL_BOX_WIDTH, LABEL_COLOR, plat::TextAlign::RIGHT, true,
                                CommonUIDesc::titleFontName);
        // The gutter is added back so that the caption's letters, not its field, end 8 before the
        // digits. In the same example the field starts at 34 and its text ends at 168 less the
        // gutter.
        gc::place(canvas, *caption, label,
                  numberLeft - LABEL_GAP + plat::TextField::GUTTER - LEVEL_BOX_WIDTH, LEVEL_Y + LABEL_DROP);
        texts_.push_back(label);
        texts_.push_back(value);
    };
    levelRow(76, level, 0xFFFFFFFF);
    write(canvas, progress, LEVEL_SIZE, 82, PROGRESS_Y, LEVEL_BOX_WIDTH, 0xFFFFFFFF, CommonUIDesc::titleFontName, 1);
    levelRow(286, finalLevel, outcomeColor_);
    write(canvas, finalProgress, LEVEL_SIZE, 292, PROGRESS_Y, LEVEL_BOX_WIDTH, outcomeColor_, CommonUIDesc::titleFontName, 1);
}

void RoboCombineInfo::dispose()
{
    loads_->dispose();
    ZoGroup::dispose();
}

} // namespace tav
