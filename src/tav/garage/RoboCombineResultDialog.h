// The results of a combine, shown once the combine screen has applied it: the combine result
// (level, cap, experience, HP and attack before and after) for a combine without an evolution
// material, and the evolution result (a limit break or a failure: grade, level, cap, experience,
// draw count and HP) for one with it. A value that rose is drawn in the highlight colour; the
// close button or the back key closes either, and nothing is reported back.
#pragma once

#include "platform/bitmap/Bitmap.h"
#include "zokr/ZoState.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zokr {
class ZoSprite;
}

namespace tav {

class PictureButton;
class RoboDataWrapper;
class RoboInfoContainer;
class UiLoads;

class RoboCombineResultDialog : public zokr::ZoState {
public:
    static constexpr uint32_t RISEN = 0xFFFFF04C;
    static constexpr uint32_t SAME = 0xFFFFFFFF;
    static constexpr uint32_t COVER = 0x77000000;
    static constexpr int32_t HALO_DELAY_MS = 200;
    static constexpr int PANEL_WIDTH = 560;
    // Under the last line the panel keeps this gap and the upper half of the close button.
    static constexpr int PANEL_FOOT = 14 + 41;
    static constexpr double GAUGE_WIDTH = 192;
    static constexpr int BONUS_PER_GRADE = 10;
    // Where the rows' new values end.
    static constexpr double VALUE_RIGHT = 520;

    // One row as drawn: its caption key, the old and the new text and the new text's colour.
    struct Row {
        std::string caption;
        std::string before;
        std::string after;
        uint32_t color;
    };

    // A new value in the highlight colour only when it rose.
    static uint32_t colorOf(int32_t before, int32_t after) { return after > before ? RISEN : SAME; }

    RoboCombineResultDialog(std::shared_ptr<RoboDataWrapper> robo, int32_t oldLevel, int32_t oldMaxLevel,
                            int32_t oldHp, int32_t oldAtk);
    static std::shared_ptr<RoboCombineResultDialog> show(std::shared_ptr<RoboDataWrapper> robo, int32_t oldLevel,
                                                         int32_t oldMaxLevel, int32_t oldHp, int32_t oldAtk);

    bool isLoaded() const override;
    void create() override;
    void dispose() override;

    const std::vector<Row>& rows() const { return rows_; }
    // The gauge as drawn: its width and its percentage.
    double gaugeWidth() const { return gaugeWidth_; }
    int32_t gaugeRate() const { return gaugeRate_; }
    const std::shared_ptr<PictureButton>& closeButton() const { return close_; }
    bool hasHalo() const { return halo_ != nullptr; }
    // Where the panel's last line ends, in canvas points.
    double contentBottom() const { return contentBottom_; }

protected:
    // The evolution result's constructor: the same loads with its own title and voice.
    RoboCombineResultDialog(std::shared_ptr<RoboDataWrapper> robo, int32_t oldLevel, int32_t oldMaxLevel,
                            int32_t oldHp, int32_t oldAtk, const std::string& title, const std::string& voiceKey,
                            bool halo);
    // The panel under the title band, with its rows; returns its bottom.
    virtual double buildPanel(double top);
    // The panel's window, as tall as its lines (ending at contentBottom) and its foot.
    static plat::Bitmap panelWindow(double contentBottom);
    // The panel with the robo's header at its top left; returns its bottom.
    double addPanel(const plat::Bitmap& panel, double top);
    // The new value right-aligned to afterRight.
    void addRow(plat::Bitmap& panel, double y, const Row& row, bool arrow, double afterRight = VALUE_RIGHT);
    // The level row: the new level and the new cap each in its own colour, the slash white between
    // them or, with capSlash, drawn with the cap.
    void addLevelRow(plat::Bitmap& panel, double y, bool capSlash);
    void addGauge(plat::Bitmap& panel, double y);
    void addHalo(const char* sound);
    void buildFrame(const std::string& description, double bandHeight);
    void finish(double panelBottom);

    std::shared_ptr<RoboDataWrapper> robo_;
    int32_t oldLevel_;
    int32_t oldMaxLevel_;
    int32_t oldHp_;
    int32_t oldAtk_;
    std::string title_;
    std::string voiceKey_;
    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<RoboInfoContainer> header_;
    std::vector<Row> rows_;
    std::vector<std::shared_ptr<zokr::ZoEntity>> parts_;
    std::shared_ptr<zokr::ZoSprite> halo_;
    std::shared_ptr<PictureButton> close_;
    double gaugeWidth_ = 0;
    int32_t gaugeRate_ = 0;
    double panelX_ = 0;
    double contentBottom_ = 0;
};

class RoboCombineEvolutionDialog : public RoboCombineResultDialog {
public:
    RoboCombineEvolutionDialog(std::shared_ptr<RoboDataWrapper> robo, bool success, int32_t oldLevel,
                               int32_t oldMaxLevel, int32_t oldHp, int32_t oldAtk, int32_t oldEvolution,
                               int32_t oldAppearNum);
    static std::shared_ptr<RoboCombineEvolutionDialog> show(std::shared_ptr<RoboDataWrapper> robo, bool success,
                                                            int32_t oldLevel, int32_t oldMaxLevel, int32_t oldHp,
                                                            int32_t oldAtk, int32_t oldEvolution, int32_t oldAppearNum);

    void create() override;
    bool success() const { return success_; }
    // The HP row's bonus ("10" and the bonus text per grade risen) and the skill line, as drawn.
    const std::string& bonus() const { return bonus_; }
    bool showsSkillLine() const { return skillLine_; }

private:
    double buildPanel(double top) override;

    bool success_;
    int32_t oldEvolution_;
    int32_t oldAppearNum_;
    std::string bonus_;
    bool skillLine_ = false;
};

} // namespace tav
