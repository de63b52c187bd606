/*
 * Adds a selected state to a text button by swapping its plate and switching its presses off and
 * on. make builds a tab without an id, setRankingId names it and binds the press, and select or
 * unselect sets its state.
 */
#include "tav/lobby/RaidRankingKindButton.h"

#include "tav/data/GameSetting.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/ui/PlateButton.h"
#include "tav/ui/ScaledBitmap.h"

namespace tav {

namespace gc = panelcanvas;

// The base takes unselectBackground before the member does, so it must not be moved there or the
// member would end up null.
RaidRankingKindButton::RaidRankingKindButton(int w, int h, std::shared_ptr<ScaledBitmap> selectBackground,
                                             std::shared_ptr<ScaledBitmap> unselectBackground, std::shared_ptr<plat::TextField> text,
                                             double textOffsetX, double textOffsetY)
    : TextButton(w, h, unselectBackground, std::move(text), textOffsetX, textOffsetY)
    , selectBackground_(std::move(selectBackground))
    , unselectBackground_(std::move(unselectBackground))
{
}

std::shared_ptr<RaidRankingKindButton> RaidRankingKindButton::make()
{
    auto label = gc::text(25, WIDTH - 4, 0xFFFFFFFF, plat::TextAlign::CENTER);
    return std::make_shared<RaidRankingKindButton>(WIDTH, HEIGHT, PlateButton::plate("btn_matyellow2"), PlateButton::plate("btn_matgray"),
                                                   label, -2, 2);
}

void RaidRankingKindButton::setRankingId(int32_t id, const std::function<void(int32_t)>& callback)
{
    // The state is left as it was, so a reused tab needs select or unselect afterwards, which
    // RaidRankingKindGroup does through choose.
    rankingId_ = id;
    refresh(GameSetting::getUIText("raid.ranking." + std::to_string(id)));
    setButtonCallback([callback, id] {
        if (callback)
            callback(id);
    });
}

void RaidRankingKindButton::select()
{
    selected_ = true;
    setBackground(selectBackground_);
    disable(true);
}

void RaidRankingKindButton::unselect()
{
    selected_ = false;
    setBackground(unselectBackground_);
    enable();
}

} // namespace tav
