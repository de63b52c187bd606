// What the result screens share: the phase chain with its closing tap, the counted loads, the deck
// experience strip and the reward item strip, the composed text lines of the title band, and the
// rank-points step with its rank gauge. A screen only displays: the battle mode that opened it
// applies the rewards in the callback.
#pragma once

#include "tav/battle/result/DeckExpStrip.h"
#include "tav/battle/result/ResultPhaseChain.h"
#include "tav/battle/result/RewardItemStrip.h"
#include "tav/data/compati/RoboData.h"

#include "platform/bitmap/Bitmap.h"
#include "platform/bitmap/GlowFilter.h"
#include "platform/bitmap/TextField.h"

#include "zokr/ZoState.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zokr {
class ZoGroup;
class ZoSprite;
} // namespace zokr

namespace tav {

class RankGaugeSprite;
class UiLoads;

class ResultScreen : public zokr::ZoState {
public:
    using Callback = std::function<void()>;
    using Robos = std::optional<std::vector<std::shared_ptr<RoboData>>>;

    static constexpr uint32_t HEADLINE_YELLOW = 0xFFFFEA00;
    static constexpr uint32_t BOOST_GREEN = 0xFF80FF00;
    static constexpr uint32_t EVENT_PINK = 0xFFFF7ED4;
    static constexpr double RANK_GAUGE_WIDTH = 478;
    static constexpr double RANK_GAUGE_HEIGHT = 28;
    static constexpr int32_t RANK_GAUGE_MS = 1000;

    bool isLoaded() const override;
    void update() override;
    void dispose() override;

    ResultPhaseChain& chain() { return chain_; }
    const ResultPhaseChain& chain() const { return chain_; }
    DeckExpStrip* deck() const { return deck_.get(); }
    RewardItemStrip* items() const { return items_.get(); }
    // The rank-points step's preview.
    int32_t rankUps() const { return rankUps_; }
    int32_t shownRank() const { return shownRank_; }
    int32_t nextRankExp() const { return nextRankExp_; }
    const std::shared_ptr<RankGaugeSprite>& rankGauge() const { return rankGauge_; }
    // Texts the title band shows, by name ("money", "rankPoint", "boost", "total", ...).
    std::optional<std::string> shown(const std::string& name) const;
    std::optional<uint32_t> shownColor(const std::string& name) const;

protected:
    explicit ResultScreen(Callback callback);

    // Counted loads: per-language pictures, and the voices of a UI voice key.
    void loadLocalePictures(std::initializer_list<const char*> names);
    void loadVoices(const std::string& key);

    // The picture of a caption image with a text after it (or alone), composed once.
    std::shared_ptr<zokr::ZoSprite> line(const std::string& caption, const std::string& name, const std::string& text,
        const std::string& font, double size, uint32_t color, double x, double y, double width = 470);
    // A text composed into a sprite of its own.
    std::shared_ptr<zokr::ZoSprite> label(const std::string& name, const std::string& text, const std::string& font,
        double size, uint32_t color, const plat::GlowFilter* glow, double x, double y, double width,
        plat::TextAlign align = plat::TextAlign::LEFT);
    // Unfolds a line from no height to its own within 100 ms.
    static void unfold(const std::shared_ptr<zokr::ZoSprite>& sprite);
    // A translucent colour laid over the canvas's pixels there (a fill would replace them).
    static void shade(plat::Bitmap& canvas, const plat::PixelRect& rect, uint32_t argb);
    // A full-screen layer of that colour.
    std::shared_ptr<zokr::ZoSprite> backdrop(uint32_t argb);
    // The steps the stage, match and raid results share, each ending in next.
    // The reward heading with the boost multiplier at its right end when a boost was on; "bang",
    // next 400 ms later.
    void runRewardHeading(
        zokr::ZoGroup& band, double x, double width, int32_t boostValue, const ResultPhaseChain::Next& next);
    // The coins line unfolding; next 500 ms later.
    void runCoins(zokr::ZoGroup& band, double x, double y, double width, int32_t money, const std::string& font,
        uint32_t color, const ResultPhaseChain::Next& next);
    // The deck's experience gauges start 300 ms in (with the "gauge" sound when asked); stepMs in,
    // what comes later is drawn over the robos, and next.
    void runDeckExp(int32_t stepMs, bool sound, const ResultPhaseChain::Next& next);
    // The reward item strip with the note under its band; next at once without items.
    void runItems(const std::string& note, const ResultPhaseChain::Next& next);
    // The evolutions the items caused; none without items, whatever oldRobo holds.
    void runItemEvolution(const Robos& oldRobo, const Robos& newRobo,
        const std::optional<std::vector<int32_t>>& flags, const ResultPhaseChain::Next& next);
    // The closing step: the item strip's veil when it laid none, the prompt 500 ms later.
    void closingPrompt();
    // Rank points, the rank label and the rank gauge from the model's rank before the reward to
    // after it, the rank-up mark at each wrap, then the points still missing; next 600 ms later.
    void runRankPoints(zokr::ZoGroup& band, double x, double y, int32_t rankPoint, const ResultPhaseChain::Next& next);
    // The evolution presentation when an owned robo evolved; next once it closes, or at once.
    void runEvolution(const Robos& oldRobo, const Robos& newRobo, const std::optional<std::vector<int32_t>>& flags,
        const ResultPhaseChain::Next& next);
    static bool anyEvolution(const Robos& oldRobo);
    // The closing prompt after delayMs; the tap runs the callback, or closes the screen without one.
    void finishLabel(int32_t delayMs);
    void finish();

    Callback callback_;
    ResultPhaseChain chain_;
    std::shared_ptr<UiLoads> loads_;
    std::unique_ptr<DeckExpStrip> deck_;
    std::unique_ptr<RewardItemStrip> items_;
    std::shared_ptr<RankGaugeSprite> rankGauge_;
    std::shared_ptr<zokr::ZoSprite> rankLabel_;
    std::shared_ptr<zokr::ZoSprite> rankUpMark_;
    int32_t rankUps_ = 0;
    int32_t shownRank_ = 0;
    int32_t nextRankExp_ = 0;

private:
    void drawRank(zokr::ZoGroup& band, double x, double y);

    std::vector<std::pair<std::string, std::pair<std::string, uint32_t>>> shown_;
};

} // namespace tav
