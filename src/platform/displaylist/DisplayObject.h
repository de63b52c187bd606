// A node of the display list: position, scale, rotation about a pivot, alpha, tint, visibility,
// blend mode and at most one filter. Always held by std::shared_ptr (parents link by weak_ptr).
#pragma once

#include "platform/displaylist/DisplayBlendMode.h"
#include "platform/bitmap/BitmapFilter.h"
#include "platform/displaylist/DisplayMatrix.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace plat {

class DisplayContainer;

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
public:
    enum class Kind { Container, Image, Quad, Shape };

    virtual ~DisplayObject() = default;
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    virtual Kind kind() const = 0;

    // Canvas pixels, relative to the parent.
    float x() const { return x_; }
    float y() const { return y_; }
    void setX(float x) { x_ = x; }
    void setY(float y) { y_ = y; }
    void setPosition(float x, float y)
    {
        x_ = x;
        y_ = y;
    }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    void setScale(float sx, float sy)
    {
        scaleX_ = sx;
        scaleY_ = sy;
    }
    // Radians, clockwise on screen.
    float rotation() const { return rotation_; }
    void setRotation(float radians) { rotation_ = radians; }
    // The point of the object's own space that sits at (x, y) and that it turns and scales about.
    float pivotX() const { return pivotX_; }
    float pivotY() const { return pivotY_; }
    void setPivot(float px, float py)
    {
        pivotX_ = px;
        pivotY_ = py;
    }
    // An explicit transform replaces position, rotation, scale and pivot while it is set (skeleton
    // slots carry shear that the separate properties cannot express).
    void setMatrix(const DisplayMatrix& m) { matrix_ = m; }
    void clearMatrix() { matrix_.reset(); }
    DisplayMatrix localMatrix() const;

    // 0..1; multiplies down the tree.
    float alpha() const { return alpha_; }
    void setAlpha(float alpha) { alpha_ = alpha; }
    bool visible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    // 0xRRGGBB multiplied into the colour of everything under the object; 0xFFFFFF changes nothing.
    uint32_t tint() const { return tint_; }
    void setTint(uint32_t rgb) { tint_ = rgb & 0xFFFFFF; }
    DisplayBlendMode blendMode() const { return blendMode_; }
    void setBlendMode(DisplayBlendMode mode) { blendMode_ = mode; }
    // The one filter of the object and everything under it, drawn on the GPU as the bitmap toolkit
    // draws it on a bitmap: the subtree goes into an off-screen picture that is filtered and then
    // composited. None removes it.
    const std::optional<BitmapFilter>& filter() const { return filter_; }
    void setFilter(std::optional<BitmapFilter> filter) { filter_ = std::move(filter); }

    std::shared_ptr<DisplayContainer> parent() const { return parent_.lock(); }
    void removeFromParent();

    // Bounds in the object's own space (before its transform); empty when it shows nothing.
    virtual DisplayRect localBounds() const = 0;
    DisplayRect boundsInParent() const { return localBounds().transformed(localMatrix()); }
    // Size of the bounds in the parent's space.
    float width() const { return boundsInParent().width(); }
    float height() const { return boundsInParent().height(); }

    // Detaches the object and frees what it holds; a disposed object draws nothing and cannot be
    // added to a container again.
    virtual void dispose();
    bool disposed() const { return disposed_; }

protected:
    DisplayObject() = default;

private:
    friend class DisplayContainer;

    float x_ = 0, y_ = 0;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    float pivotX_ = 0, pivotY_ = 0;
    std::optional<DisplayMatrix> matrix_;
    float alpha_ = 1;
    bool visible_ = true;
    uint32_t tint_ = 0xFFFFFF;
    DisplayBlendMode blendMode_ = DisplayBlendMode::Auto;
    std::optional<BitmapFilter> filter_;
    std::weak_ptr<DisplayContainer> parent_;
    bool disposed_ = false;
};

} // namespace plat
