// The combine screen's preview: the target's header, and either its level and experience before
// and after feeding in the materials or, with an evolution material, its grade before and after
// with the success rate; with the combine button showing the total coin cost. Recomputed whole on
// every setup; it changes no robo.
#pragma once

#include "platform/bitmap/Bitmap.h"
#include "zokr/ZoGroup.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zokr {
class ZoSprite;
}

namespace tav {

class RoboCombineButton;
class RoboDataWrapper;
class RoboInfoContainer;
class UiLoads;

class RoboCombineInfo : public zokr::ZoGroup {
public:
    static constexpr uint32_t OUTCOME_COLOR = 0xFFFFF04C;
    static constexpr uint32_t LABEL_COLOR = 0xFFCEF2F2;
    using Materials = std::vector<std::shared_ptr<RoboDataWrapper>>;
    using DecideCallback = std::function<void(int32_t cost)>;

    // What a combine of the materials (in the order fed, ascending level) does to the target.
    struct Figures {
        std::vector<int32_t> levels;  // L(0) … L(n): the target's level after each material
        std::vector<int32_t> gains;   // the level each material adds
        bool evolvable = false;       // a material can raise the target's grade
        bool hasEvolutionMaterial = false;
        int32_t successRate = 0;      // whole percent
        int32_t finalLevel = 0;
        int32_t finalCap = 0;
        int32_t finalRate = 0;        // progress at the outcome, whole percent
        int32_t cost = -1;            // coins; -1 without a target or materials
    };
    static Figures compute(const RoboDataWrapper& target, const Materials& materials);

    RoboCombineInfo(double x, double y, int width, int height, DecideCallback decideCallback);

    bool isLoaded() const override;
    void init();
    void setup(const std::shared_ptr<RoboDataWrapper>& target, const Materials& materials, bool enabled);
    void dispose() override;

    int32_t totalCombineExpenseMoney() const { return cost_; }
    const std::shared_ptr<RoboCombineButton>& button() const { return button_; }
    // What the panel shows now: the grade view or the level view, and its texts.
    bool showsGradeView() const { return gradeView_; }
    const std::vector<std::string>& shownTexts() const { return texts_; }
    uint32_t outcomeColor() const { return outcomeColor_; }

private:
    void drawLevelView(plat::Bitmap& canvas, const std::shared_ptr<RoboDataWrapper>& target, const Materials& materials,
                       const Figures& figures);
    void drawGradeView(plat::Bitmap& canvas, const RoboDataWrapper& target, const Figures& figures);
    void write(plat::Bitmap& canvas, const std::string& text, double size, double x, double y, double w,
               uint32_t color, const std::string& font, int align);

    int width_;
    int height_;
    DecideCallback decideCallback_;
    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<RoboCombineButton> button_;
    std::shared_ptr<RoboInfoContainer> header_;
    std::shared_ptr<zokr::ZoSprite> background_;
    int32_t cost_ = -1;
    bool gradeView_ = false;
    std::vector<std::string> texts_;
    uint32_t outcomeColor_ = LABEL_COLOR;
};

} // namespace tav
