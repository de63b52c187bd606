/*
 * Draws one place of the cube row and turns presses on it into taps or drags. What it shows is
 * looked up in the player model through uniqueKey each time, so a slot turns empty once its cube
 * is gone and refresh() is called. setup() must come before pictures that arrive late can trigger
 * a redraw. During a drag a separate copy of the picture moves in the state, while the slot itself
 * stays in the row, and the receiver of the drop ends the drag by calling done.
 */
#include "tav/world/ChallengeCubeSprite.h"

#include "tav/world/WorldFrame.h"

#include "tav/data/GameSetting.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/ChallengeCubeData.h"
#include "tav/data/compati/ChallengeCubeDef.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/LayoutManager.h"
#include "tav/ui/UiCanvas.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"
#include "tav/ui/UiTextFields.h"

#include "zokr/Zo.h"
#include "zokr/ZoState.h"
#include "zokr/ex/ZoMouseControl.h"
#include "zokr/input/ZoInputDevices.h"

namespace tav {

using zokr::Zo;

namespace {

std::string cubeName(int32_t kind) { return "cube" + std::to_string(kind); }

// Returns null for key 0, the mark of an empty place, without asking the model.
std::shared_ptr<ChallengeCubeData> cubeOf(int32_t key)
{
    return key > 0 ? UserDataWrapper::wrapper.getChallengeCube(key) : nullptr;
}

} // namespace

ChallengeCubeSprite::ChallengeCubeSprite(zokr::ZoState& state, int32_t idx, int32_t key)
    : zokr::ZoExtendedSprite(0, 0)
    , uniqueKey(key)
    , state_(state)
    , idx_(idx)
    , loads_(std::make_shared<UiLoads>())
{
    width = WIDTH;
    height = HEIGHT;
    releaseOnLeftDisabled = true;
    UiPorts::assetSource().loadUI("dotline", loads_->into("dotline"));
    UiPorts::assetSource().loadLocaleUI("txt_set", loads_->into("txt_set"));
    loadCube();
}

bool ChallengeCubeSprite::isLoaded() const { return loads_->done(); }

void ChallengeCubeSprite::loadCube()
{
    const int32_t kind = getId();
    if (kind == 0 || kind == loadedKind_)
        return;
    // Noted before the load starts: the picture's callback may call refresh(), which comes back
    // here and must find the kind already loaded.
    loadedKind_ = kind;
    // A cube that arrives while the screen is open has no picture waiting in the cache: it is
    // drawn again when its picture comes.
    UiPorts::assetSource().loadChallengeCubeBig(kind, loads_->into(cubeName(kind), [this](const UiLoads::Picture&) {
        copy_.reset();
        if (!disposed && canvasReady_)
            refresh();
    }));
}

void ChallengeCubeSprite::setup(DraggingCallback dragging, ReleaseCallback release, ClickCallback click)
{
    draggingCallback_ = std::move(dragging);
    releaseCallback_ = std::move(release);
    clickCallback_ = std::move(click);
    // The base must be taken before refresh(), which moves the sprite to baseX and baseY.
    updateBasePosition();
    canvasReady_ = true;
    refresh();
}

void ChallengeCubeSprite::updateBasePosition()
{
    baseX = x;
    baseY = y;
}

bool ChallengeCubeSprite::existsCube() const { return cubeOf(uniqueKey) != nullptr; }

int32_t ChallengeCubeSprite::getId() const
{
    const auto cube = cubeOf(uniqueKey);
    return cube ? cube->id : 0;
}

double ChallengeCubeSprite::getAcquiredTime() const
{
    const auto cube = cubeOf(uniqueKey);
    return cube ? cube->acquiredTime : 0;
}

std::string ChallengeCubeSprite::getChallengeCubeName() const
{
    const auto def = existsCube() ? GameSetting::getChallengeCubeDef(getId()) : nullptr;
    return def ? def->name : "";
}

// A cube counts as set while an unlocking device holds it. It still fills its place in the row but
// can be neither dragged nor tapped.
bool ChallengeCubeSprite::isSet() const
{
    return existsCube() && UserDataWrapper::wrapper.isAlreadySetChallengeCubeInUnlockingDevice(uniqueKey);
}

bool ChallengeCubeSprite::isMousePressEnabled() const { return existsCube() && !isSet(); }

// Redraws the whole place from the model, from bottom to top: frame, dark band, dotted line,
// battery, cube picture and stamina text. Pictures that are missing or empty are left out, so the
// place can be drawn before they arrive.
void ChallengeCubeSprite::refresh()
{
    loadCube();
    plat::Bitmap canvas(WIDTH, HEIGHT);
    if (existsCube()) {
        plat::Bitmap frame = WorldFrame::make("mat_unit", 15, 15, 2, 2, WIDTH, HEIGHT);
        if (!frame.empty())
            canvas.copyPixels(frame, frame.rect(), 0, 0, true);
        canvas.copyPixels(plat::Bitmap(WIDTH, 63, 0x26000000), plat::PixelRect{0, 0, WIDTH, 63}, 0, HEIGHT - 63, true);
        if (const auto dotline = loads_->get("dotline"); dotline && !dotline->empty()) {
            const plat::Bitmap line = dotline->scaled(131, dotline->height());
            canvas.copyPixels(line, line.rect(), 3, HEIGHT - 58, true);
        }
        const auto battery = CommonUIDesc::builtIn("battery");
        canvas.copyPixels(battery->bitmap, battery->bitmap.rect(), 4, HEIGHT - 4 - battery->bitmap.height(), true);
        // Centred across the place and 9 px from its top: a picture 101 wide starts at x 18. The
        // drag copy uses the same offsets.
        if (const auto picture = loads_->get(cubeName(getId())); picture && !picture->empty())
            canvas.copyPixels(*picture, picture->rect(), (WIDTH - picture->width()) / 2, 9, true);
        const auto def = GameSetting::getChallengeCubeDef(getId());
        UiTextStyle label;
        label.font = CommonUIDesc::gothicFontName;
        label.size = 19;
        label.width = WIDTH;
        label.color = 0xCEF2F2;
        auto require = UiTextFields::make(label, GameSetting::getUIText("challenge.cube.require.stamina"));
        UiCanvas::stamp(canvas, *require, LayoutManager::LEFT_BOTTOM, 6, -36);
        UiTextStyle number;
        number.font = CommonUIDesc::numberFontName;
        number.size = 33;
        number.width = 96;
        number.align = plat::TextAlign::CENTER;
        auto stamina = UiTextFields::make(number, std::to_string(def ? def->requiredStamina : 0));
        UiCanvas::stamp(canvas, *stamina, LayoutManager::RIGHT_BOTTOM, 0, -4);
        // The half-transparent veil comes after everything else so that it darkens the whole
        // place, and only the set text lies above it.
        if (isSet()) {
            canvas.copyPixels(plat::Bitmap(WIDTH, HEIGHT, 0x80000000), plat::PixelRect{0, 0, WIDTH, HEIGHT}, 0, 0, true);
            if (const auto set = loads_->get("txt_set"); set && !set->empty())
                UiCanvas::stamp(canvas, *set, LayoutManager::CENTER_MIDDLE, 0, -23);
        }
    } else {
        plat::Bitmap frame = WorldFrame::make("mat_cardslot", 15, 15, 2, 2, WIDTH, HEIGHT);
        if (!frame.empty())
            canvas.copyPixels(frame, frame.rect(), 0, 0, true);
    }
    load(canvas);
    stopFollowingPath();
    stop();
    // Any movement under way was stopped just before, so the slot really stays at its base
    // position.
    x = baseX;
    y = baseY;
    mouseAccessible = isMousePressEnabled();
}

void ChallengeCubeSprite::update()
{
    zokr::ZoExtendedSprite::update();
    const bool holds = isClickTarget();
    // Compares the press state of the last frame with this one, so it must be worked out before
    // click_ is overwritten. A press that has just ended counts as a tap unless a drag was begun,
    // and dragging_ stays true until the drop has been answered.
    const bool endedWithoutDrag = !dragging_ && click_ && !holds;
    click_ = holds;
    if (holds && !(copy_ && copy_->mouseDragging)) {
        const auto& pressed = zokr::ZoMouseControl::getMousePressedPoint();
        const auto* mouse = Zo::mouse();
        // Only an upward move lifts the cube; sideways or down the press stays a tap.
        if (pressed && mouse && mouse->worldY() - pressed->y < -DRAG_RISE) {
            startDrag();
            return;
        }
    }
    if (endedWithoutDrag && isMousePressEnabled() && clickCallback_)
        clickCallback_(*this);
}

// The copy and its two callbacks are made on the first drag and used again for later ones, until a
// newly loaded picture discards them.
void ChallengeCubeSprite::startDrag()
{
    if (!copy_) {
        copy_ = std::make_shared<zokr::ZoExtendedSprite>(0, 0);
        if (const auto picture = loads_->get(cubeName(getId())); picture && !picture->empty())
            copy_->load(*picture);
        else
            copy_->load(plat::Bitmap(100, 100, 0xFFFFFFFF));
        // A plain white square stands in while the cube's picture isn't there yet, so the drag
        // still has something to move.
        copy_->mouseDraggingCallback = guard([this](zokr::ZoExtendedSprite&, double, double) {
            const auto* mouse = Zo::mouse();
            if (mouse && draggingCallback_)
                draggingCallback_(*this, mouse->worldX(), mouse->worldY());
        });
        copy_->mouseDragFinishedCallback = guard([this](zokr::ZoExtendedSprite&, double, double) {
            // Handed to the release callback, which may call it much later, for example after a
            // confirmation. Until then the copy stays where it was dropped. Without a callback or
            // a mouse it runs at once, so the drag can't stay open.
            auto done = guard([this] {
                if (copy_)
                    state_.remove(copy_);
                dragging_ = false;
            });
            const auto* mouse = Zo::mouse();
            if (releaseCallback_ && mouse)
                releaseCallback_(*this, mouse->worldX(), mouse->worldY(), done);
            else
                done();
        });
    }
    // The copy belongs to the state and not to the row, so it needs the slot's global position.
    // The offsets put it exactly over the drawn picture.
    copy_->x = globalX() + (WIDTH - copy_->width) / 2;
    copy_->y = globalY() + 9;
    // An earlier drop may not have been answered yet, so the copy is taken out first and isn't
    // entered twice.
    state_.remove(copy_);
    state_.add(copy_);
    dragging_ = true;
    zokr::ZoMouseControl::forceStartDrag(copy_);
}

void ChallengeCubeSprite::dispose()
{
    loads_->dispose();
    // The copy is no part of this sprite's own drawing, so it has to be disposed of separately.
    if (copy_)
        copy_->dispose();
    zokr::ZoExtendedSprite::dispose();
}

} // namespace tav
