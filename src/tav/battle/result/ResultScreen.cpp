/*
 * Supplies the steps, composed text pictures and load tracking that a result screen is put
 * together from. A derived screen requests its pictures and voices, and isLoaded holds until they,
 * the strips it made and the base state are done. It then queues steps on the chain; a step draws
 * into a band and passes next on, at once or through a timer. Captions are taken from the loads at
 * the moment a line is composed, so lines belong after loading. The final step shows the tap
 * prompt, and its tap ends in finish.
 */
#include "tav/battle/result/ResultScreen.h"

#include "tav/battle/result/ResultFormats.h"
#include "tav/common/SoundEffectDesc.h"
#include "tav/common/ZoUtil.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/EvolutionDialog.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/LayoutManager.h"
#include "tav/ui/RankGaugeSprite.h"
#include "tav/ui/UiCanvas.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"
#include "tav/ui/UiTextFields.h"

#include "zokr/Zo.h"
#include "zokr/ZoGroup.h"
#include "zokr/ZoModel.h"
#include "zokr/ZoPath.h"
#include "zokr/ZoSprite.h"

#include <algorithm>

namespace tav {

using zokr::Zo;

namespace {

constexpr const char* RANK_CAPTION = "txt_rank";
constexpr const char* RANK_UP = "txt_rankup2";
constexpr const char* TO_NEXT = "txt_ato";
constexpr const char* RANK_POINTS = "txt_getrank";
constexpr double HOP = 24;

} // namespace

// The chain keeps a reference to the life that comes from the base class; the base is built before
// the members and destroyed after them, so the reference holds for as long as the chain exists.
ResultScreen::ResultScreen(Callback callback)
    : callback_(std::move(callback))
    , chain_(life())
    , loads_(std::make_shared<UiLoads>())
{
}

void ResultScreen::loadLocalePictures(std::initializer_list<const char*> names)
{
    for (const char* name : names)
        UiPorts::assetSource().loadLocaleUI(name, loads_->into(name));
}

void ResultScreen::loadVoices(const std::string& key)
{
    // A key without voices adds nothing to wait for. The answer's content is ignored, so a voice
    // that comes back empty still counts as finished and does not hold the screen up.
    if (const auto voices = UiPorts::textSource().getUIVoice(key))
        for (const int32_t voice : *voices)
            UiPorts::assetSource().loadVoice(voice, [done = loads_->counted()](const auto&) { done(); });
}

bool ResultScreen::isLoaded() const
{
    // A strip that was never made counts as loaded, so a screen may do without the deck or the
    // items.
    return loads_->done() && (!deck_ || deck_->isLoaded()) && (!items_ || items_->isLoaded()) && ZoState::isLoaded();
}

void ResultScreen::update()
{
    ZoState::update();
    chain_.pollTap();
}

void ResultScreen::dispose()
{
    if (deck_)
        deck_->dispose();
    loads_->dispose();
    // The screen built its lower parts on the back layer; whatever comes next starts on the fore
    // layer even when this one ends before it got there.
    Zo::defaultDrawingLayer = Zo::DRAWINGLAYER_FORE;
    ZoState::dispose();
}

std::optional<std::string> ResultScreen::shown(const std::string& name) const
{
    for (const auto& [key, value] : shown_)
        if (key == name)
            return value.first;
    return std::nullopt;
}

std::optional<uint32_t> ResultScreen::shownColor(const std::string& name) const
{
    for (const auto& [key, value] : shown_)
        if (key == name)
            return value.second;
    return std::nullopt;
}

std::shared_ptr<zokr::ZoSprite> ResultScreen::line(const std::string& caption, const std::string& name,
    const std::string& text, const std::string& font, double size, uint32_t color, double x, double y, double width)
{
    // A caption that is empty or has no picture leaves the text alone on the canvas.
    const auto picture = caption.empty() ? nullptr : loads_->get(caption);
    // The taller of the picture and one and a half times the text size: text of 30 beside a
    // picture 60 high gives 60, without a picture 45. The canvas below is kept at least 1 high.
    const int height = std::max(picture ? picture->height() : 0, int(size * 1.5));
    plat::Bitmap canvas(int(width), std::max(height, 1));
    if (picture)
        UiCanvas::stamp(canvas, *picture, LayoutManager::LEFT_MIDDLE);
    // An empty text is neither drawn nor recorded, which lets runRewardHeading use this method for
    // a bare caption.
    if (!text.empty()) {
        UiTextStyle style;
        style.font = font;
        style.size = size;
        style.color = color;
        style.width = width;
        style.align = plat::TextAlign::RIGHT;
        style.filter = plat::BitmapFilter(CommonUIDesc::GLOW_BLACK);
        auto field = UiTextFields::make(style, text);
        UiCanvas::stamp(canvas, *field, LayoutManager::RIGHT_MIDDLE);
        shown_.push_back({name, {text, color}});
    }
    auto sprite = std::make_shared<zokr::ZoSprite>(x, y);
    sprite->load(canvas);
    return sprite;
}

std::shared_ptr<zokr::ZoSprite> ResultScreen::label(const std::string& name, const std::string& text,
    const std::string& font, double size, uint32_t color, const plat::GlowFilter* glow, double x, double y,
    double width, plat::TextAlign align)
{
    UiTextStyle style;
    style.font = font;
    style.size = size;
    style.color = color;
    style.width = width;
    style.align = align;
    if (glow)
        style.filter = plat::BitmapFilter(*glow);
    auto field = UiTextFields::make(style, text);
    plat::Bitmap canvas(int(width), std::max(1, int(size * 1.6)));
    UiCanvas::stamp(canvas, *field, LayoutManager::LEFT_MIDDLE);
    shown_.push_back({name, {text, color}});
    auto sprite = std::make_shared<zokr::ZoSprite>(x, y);
    sprite->load(canvas);
    return sprite;
}

void ResultScreen::unfold(const std::shared_ptr<zokr::ZoSprite>& sprite)
{
    sprite->affect(zokr::ZoModel::AFFECTION_STRETCH, 100);
}

void ResultScreen::shade(plat::Bitmap& canvas, const plat::PixelRect& rect, uint32_t argb)
{
    // The colour gets a bitmap of its own because copyPixels, with its last argument true, blends
    // by alpha and so keeps what lies underneath visible.
    const plat::Bitmap layer(rect.width, rect.height, argb);
    canvas.copyPixels(layer, layer.rect(), rect.x, rect.y, true);
}

std::shared_ptr<zokr::ZoSprite> ResultScreen::backdrop(uint32_t argb)
{
    auto sprite = std::make_shared<zokr::ZoSprite>(0, 0);
    sprite->load(plat::Bitmap(int(Zo::width), int(Zo::height), argb));
    add(sprite);
    return sprite;
}

void ResultScreen::drawRank(zokr::ZoGroup& band, double x, double y)
{
    ForeDrawingLayer fore;
    // Each rank is a newly composed picture, so the previous label has to leave the band first or
    // the two numbers would overlap.
    if (rankLabel_) {
        band.remove(rankLabel_);
        rankLabel_->dispose();
    }
    rankLabel_ = line(
        RANK_CAPTION, "rank", std::to_string(shownRank_), CommonUIDesc::titleFontName, 30, 0xFFFFFFFF, x, y, 200);
    band.add(rankLabel_);
}

// The model must still hold the values from before the reward. The calls without an argument give
// the starting rank and rate, and those taking points give the state after the reward without
// applying it.
void ResultScreen::runRankPoints(
    zokr::ZoGroup& band, double x, double y, int32_t rankPoint, const ResultPhaseChain::Next& next)
{
    ForeDrawingLayer fore;
    const UserDataWrapper& player = UserDataWrapper::wrapper;
    // Clamped before the cast, since -1 as an unsigned number would be 4294967295 points. The text
    // line below still shows the value as it was given.
    const uint32_t points = uint32_t(std::max(rankPoint, 0));
    auto pointsLine = line(
        RANK_POINTS, "rankPoint", std::to_string(rankPoint), CommonUIDesc::headlineFontName, 30, HEADLINE_YELLOW, x, y);
    band.add(pointsLine);
    unfold(pointsLine);

    shownRank_ = player.getPlayerRank();
    rankUps_ = ResultFormats::wrapsBetween(player.getPlayerRank(), player.getPlayerRank(points), player.getMaxRank());
    // The gauge stands 86 below the points line and the rank label 40 above the gauge: for y = 88
    // that is 174 and 134.
    const double gaugeY = y + 86;
    drawRank(band, x, gaugeY - 40);
    unfold(rankLabel_);
    SoundEffectDesc::play("gather");

    rankGauge_ = std::make_shared<RankGaugeSprite>(RANK_GAUGE_WIDTH, RANK_GAUGE_HEIGHT);
    rankGauge_->x = x;
    rankGauge_->y = gaugeY;
    band.add(rankGauge_);
    // The callbacks keep a bare pointer to the band. Their guard covers the screen only, so the
    // band has to live as long as the screen does.
    auto* bandPtr = &band;
    int turns = 0;
    // The first callback answers each wrap of the gauge, the second its end. turns is the lambda's
    // own copy, hence mutable; it separates the first wrap, which creates the mark, from later
    // ones that reuse it.
    rankGauge_->setup(player.getExpRate(), rankUps_, player.getExpRate(points), RANK_GAUGE_MS,
        guard([this, bandPtr, x, gaugeY, turns]() mutable {
            // The layer object of the outer function is gone by the time a callback runs, so each
            // callback that creates sprites makes its own.
            ForeDrawingLayer layer;
            if (turns++ == 0) {
                SoundEffectDesc::play("energy");
                rankUpMark_ = std::make_shared<zokr::ZoSprite>(0, 0);
                if (const auto mark = loads_->get(RANK_UP))
                    rankUpMark_->load(*mark);
                bandPtr->add(rankUpMark_);
            }
            // Back to its place, then a hop.
            rankUpMark_->x = x + RANK_GAUGE_WIDTH - rankUpMark_->width;
            rankUpMark_->y = gaugeY - rankUpMark_->height;
            const double cx = rankUpMark_->x + rankUpMark_->width / 2;
            const double cy = rankUpMark_->y + rankUpMark_->height / 2;
            auto path = std::make_shared<zokr::ZoPath>();
            path->add(cx, cy - HOP, 500);
            path->add(cx, cy, 200);
            rankUpMark_->followPath(path);
            // One rank for each wrap: starting at 9, two wraps show 10 and then 11.
            ++shownRank_;
            drawRank(*bandPtr, x, gaugeY - 40);
        }),
        guard([this, bandPtr, x, gaugeY, points, next] {
            // The inner function is passed bare because after puts the guard round it.
            chain_.after(500, [this, bandPtr, x, gaugeY, points, next] {
                ForeDrawingLayer layer;
                // Without a wrap no mark was ever made.
                if (rankUpMark_) {
                    bandPtr->remove(rankUpMark_);
                    rankUpMark_->dispose();
                    rankUpMark_.reset();
                }
                nextRankExp_ = UserDataWrapper::wrapper.getNextRankExp(points);
                // Starts 200 short of the gauge's right end and is 200 wide, so the right-aligned
                // number ends flush with the gauge.
                bandPtr->add(line(TO_NEXT, "nextRank", std::to_string(nextRankExp_), CommonUIDesc::headlineFontName, 24,
                    0xFFFFFFFF, x + RANK_GAUGE_WIDTH - 200, gaugeY + RANK_GAUGE_HEIGHT + 2, 200));
                chain_.after(600, next);
            });
        }));
}

void ResultScreen::runRewardHeading(
    zokr::ZoGroup& band, double x, double width, int32_t boostValue, const ResultPhaseChain::Next& next)
{
    ForeDrawingLayer fore;
    band.add(line("txt_reward", "", "", CommonUIDesc::headlineFontName, 30, 0, x, 8, width));
    // The boost is an addition in percent: 50 is passed on as 150. It uses the heading's x, y and
    // width but is right-aligned, so both share one row.
    if (boostValue > 0)
        band.add(label("boost", ResultFormats::multiplier(100 + boostValue), CommonUIDesc::headlineFontName, 30,
            BOOST_GREEN, &CommonUIDesc::GLOW_BLACK, x, 8, width, plat::TextAlign::RIGHT));
    SoundEffectDesc::play("bang");
    chain_.after(400, next);
}

void ResultScreen::runCoins(zokr::ZoGroup& band, double x, double y, double width, int32_t money,
    const std::string& font, uint32_t color, const ResultPhaseChain::Next& next)
{
    ForeDrawingLayer fore;
    auto coins = line("txt_getcoin", "money", std::to_string(money), font, 30, color, x, y, width);
    band.add(coins);
    unfold(coins);
    chain_.after(500, next);
}

void ResultScreen::runDeckExp(int32_t stepMs, bool sound, const ResultPhaseChain::Next& next)
{
    // Both timers start together, so stepMs counts from the beginning of the step and not from the
    // release. A stepMs under 300 would move on before the gauges start.
    chain_.after(300, [this, sound] {
        deck_->release();
        if (sound)
            SoundEffectDesc::play("gauge");
    });
    chain_.after(stepMs, [next] {
        // Set directly and not through a scoped object, because the change has to last for all the
        // steps that follow.
        Zo::defaultDrawingLayer = Zo::DRAWINGLAYER_FORE;
        next();
    });
}

// The strip must have been made by the derived screen: an empty strip is handled, a null one is
// not. The same holds for runItemEvolution and closingPrompt.
void ResultScreen::runItems(const std::string& note, const ResultPhaseChain::Next& next)
{
    if (items_->empty())
        next();
    else
        items_->run(*this, note, next);
}

void ResultScreen::runItemEvolution(const Robos& oldRobo, const Robos& newRobo,
    const std::optional<std::vector<int32_t>>& flags, const ResultPhaseChain::Next& next)
{
    if (items_->empty())
        next();
    else
        runEvolution(oldRobo, newRobo, flags, next);
}

void ResultScreen::closingPrompt()
{
    items_->addVeil(*this);
    finishLabel(500);
}

bool ResultScreen::anyEvolution(const Robos& oldRobo)
{
    // The list may hold null entries. One robo among them is enough; a list of nulls counts as no
    // evolution.
    return oldRobo && std::any_of(oldRobo->begin(), oldRobo->end(), [](const auto& robo) { return robo != nullptr; });
}

void ResultScreen::runEvolution(const Robos& oldRobo, const Robos& newRobo,
    const std::optional<std::vector<int32_t>>& flags, const ResultPhaseChain::Next& next)
{
    if (!anyEvolution(oldRobo)) {
        next();
        return;
    }
    // Everything is captured by copy: next refers to a local of the chain's run, which has
    // returned when the timer fires. Dereferencing oldRobo is covered by the check above, while
    // absent new robos or flags become empty lists.
    chain_.after(500, [oldRobo, newRobo, flags, next] {
        EvolutionDialog::show(
            *oldRobo, newRobo.value_or(EvolutionDialog::Robos{}), flags.value_or(EvolutionDialog::Flags{}), next);
    });
}

void ResultScreen::finishLabel(int32_t delayMs)
{
    chain_.after(delayMs, [this] { chain_.showTapLabel(*this, [this] { finish(); }); });
}

void ResultScreen::finish()
{
    if (callback_) {
        // Called through a copy, because the callback may close this screen and destroy callback_
        // while it is still running.
        const auto callback = callback_;
        callback();
        return;
    }
    ZoUtil::popState();
}

} // namespace tav
