/*
 * Draws one selectable cell in two stages: the constructor asks for the picture, and once an
 * answer is in, the owning list calls setup(), which paints the face. From then on each change of
 * the check repaints the whole face. Taps are filtered in tapped() before the id goes to the
 * callback.
 */
#include "tav/guild/GuildFlagPieceContainer.h"

#include "tav/common/RsrcManager.h"
#include "tav/data/GameSetting.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/ui/SwipeableGroup.h"

namespace tav {

namespace gc = panelcanvas;

GuildFlagPieceContainer::GuildFlagPieceContainer(int32_t pieceId, int32_t, double scale, std::function<void(int32_t)> callback,
                                                 bool keep, bool checked)
    : id(pieceId)
    , checked_(checked)
    , keep_(keep)
    , scale_(scale)
    , callback_(std::move(callback))
{
    width = SIZE;
    height = SIZE;
    mouseAccessible = true;
    // The "none" cell has no picture to wait for and counts as loaded at once.
    if (id < 0) {
        answered_ = true;
    } else {
        RsrcManager::loadGuildIcon(id, guard([this](const RsrcManager::Picture& picture) {
            picture_ = picture;
            answered_ = true;
        }));
    }
    mouseReleasedCallback = guard([this](zokr::ZoExtendedSprite& sprite, double, double) {
        if (!sprite.canceledAfterPressed)
            tapped();
    });
}

// Scaling overwrites picture_, so with a scale other than 1 a second call would shrink or enlarge
// it again; the list guards this with isSetuped(). Each side stays at least 1 pixel.
void GuildFlagPieceContainer::setup()
{
    if (picture_ && scale_ != 1 && !picture_->empty())
        picture_ = std::make_shared<const plat::Bitmap>(
            picture_->scaled(std::max(1, int(picture_->width() * scale_)), std::max(1, int(picture_->height() * scale_))));
    setUp_ = true;
    reflesh();
}

void GuildFlagPieceContainer::reflesh()
{
    plat::Bitmap face(CANVAS_WIDTH, CANVAS_HEIGHT);
    gc::drawAt(face, gc::frame("mat_black", 8, SIZE, SIZE), 0, 0, 0.25);
    // An id whose picture came back empty matches neither branch and shows the bare dark square.
    if (picture_ && !picture_->empty()) {
        gc::drawAt(face, *picture_, 0, 0);
    } else if (id < 0) {
        auto none = gc::text(22, SIZE, 0xFFFFFF, plat::TextAlign::CENTER);
        none->setWordWrap(true);
        // Above the middle, where the check mark leaves it readable.
        gc::place(face, *none, GameSetting::getUIText("guild.create.icon.nouse"), (CANVAS_WIDTH - SIZE) / 2.0 - 10,
                  (CANVAS_HEIGHT - none->textHeight()) / 2.0 - 34);
    }
    if (checked_) {
        gc::drawAt(face, gc::frame("mat_frame", 12, SIZE, SIZE), 0, 0);
        if (const auto check = CommonUIDesc::builtIn("check"); check && !check->bitmap.empty())
            gc::drawAt(face, check->bitmap, (CANVAS_WIDTH - check->bitmap.width()) / 2.0,
                       (CANVAS_HEIGHT - check->bitmap.height()) / 2.0);
    }
    ForeDrawingLayer fore;
    load(face);
    // The face is 150 by 133, but the cell goes on measuring 128 by 128.
    width = SIZE;
    height = SIZE;
}

// Before setup() the state is only remembered, and the first painting picks it up.
void GuildFlagPieceContainer::setCheck(bool checked)
{
    checked_ = checked;
    if (setUp_)
        reflesh();
}

void GuildFlagPieceContainer::tapped()
{
    if (const auto owner = list.lock(); owner && owner->swipeState() == SwipeableGroup::STATE_DRAGGING)
        return;
    // With keep_ set, tapping the checked cell neither unchecks it nor calls back; a layer is
    // emptied through the "none" cell.
    if (keep_ && checked_)
        return;
    checked_ = true;
    if (setUp_)
        reflesh();
    CommonUIDesc::playPushSound();
    if (callback_)
        callback_(id);
}

} // namespace tav
