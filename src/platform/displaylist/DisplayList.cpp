/*
 * Ties a stage to a renderer and maps canvas pixels to the back buffer each time render is called.
 * A function-local static owns the one running list, which start, current and shutdown share. A
 * disposed list stays valid as an object, but its render returns at once.
 */
#include "platform/displaylist/DisplayList.h"

#include "platform/displaylist/DisplayRenderer.h"

#include <stdexcept>

namespace plat {

namespace {

std::unique_ptr<DisplayList>& running()
{
    static std::unique_ptr<DisplayList> list;
    return list;
}

bool& handleLostContext()
{
    static bool handle = true;
    return handle;
}

} // namespace

DisplayList::DisplayList(GpuContext& gpu, float canvasWidth, float canvasHeight)
    : gpu_(gpu), canvasWidth_(canvasWidth), canvasHeight_(canvasHeight),
      stage_(std::make_shared<DisplayContainer>()), renderer_(std::make_unique<DisplayRenderer>(gpu))
{
    // Written as a negated comparison so that NaN is refused too; render divides by both sizes.
    if (!(canvasWidth > 0) || !(canvasHeight > 0))
        throw std::invalid_argument("display list canvas size must be positive");
}

DisplayList::~DisplayList() = default;

void DisplayList::setViewport(float x, float y, float width, float height)
{
    viewX_ = x;
    viewY_ = y;
    viewWidth_ = width;
    viewHeight_ = height;
}

void DisplayList::render()
{
    if (disposed_)
        return;
    // A width or height that is not positive, as before setViewport, means the whole back buffer,
    // read anew each frame so that a resize is followed.
    const float width = viewWidth_ > 0 ? viewWidth_ : float(gpu_.backBufferWidth());
    const float height = viewHeight_ > 0 ? viewHeight_ : float(gpu_.backBufferHeight());
    DisplayMatrix view;
    // A canvas 800 wide shown 1600 device pixels wide gives a scale of 2.
    view.a = width / canvasWidth_;
    view.d = height / canvasHeight_;
    view.tx = viewX_;
    view.ty = viewY_;
    renderer_->render(*stage_, view);
}

uint32_t DisplayList::lastDrawCalls() const
{
    return renderer_->drawCalls();
}

void DisplayList::dispose()
{
    if (disposed_)
        return;
    disposed_ = true;
    stage_->dispose();
    renderer_->release();
}

DisplayList& DisplayList::start(GpuContext& gpu, float canvasWidth, float canvasHeight)
{
    // The new list is built before the old one is disposed, so a refused canvas size leaves the
    // running list in place.
    auto list = std::make_unique<DisplayList>(gpu, canvasWidth, canvasHeight);
    if (running())
        running()->dispose();
    running() = std::move(list);
    return *running();
}

DisplayList* DisplayList::current()
{
    return running().get();
}

void DisplayList::shutdown()
{
    if (running())
        running()->dispose();
    running().reset();
}

void DisplayList::setHandleLostContext(bool handle)
{
    handleLostContext() = handle;
}

bool DisplayList::handlesLostContext()
{
    return handleLostContext();
}

void DisplayList::resetForTests()
{
    shutdown();
    handleLostContext() = true;
    DisplayRenderer::matrixInPlace = true;
}

} // namespace plat
