// What the three check boxes share: a box picture with a tick over it, drawn into a canvas, and a
// toggle at every end of a press the box won, cancelled ones included (a finger sliding off, a
// scrolling list), without press effect, delay or input lock.
#pragma once

#include "zokr/ex/ZoExtendedSprite.h"

#include "platform/bitmap/Bitmap.h"

#include <string>

namespace tav {

class CheckBoxBase : public zokr::ZoExtendedSprite {
public:
    bool check() const { return _check; }
    // Stores and redraws, without sound or callback.
    void check(bool value);
    void reflesh();

    const plat::Bitmap& brush() const { return brush_; }

protected:
    struct Look {
        int canvasWidth;
        int canvasHeight;
        int hitWidth;
        int hitHeight;
        // The picture is drawn this far left of and above the hit box's corner.
        double offsetX;
        double offsetY;
        const char* box;
        const char* tick;
    };

    CheckBoxBase(bool checked, const Look& look);

    // False leaves the box as it is, silently.
    virtual bool toggles() const { return true; }
    virtual void notify() = 0;

    bool _check;

private:
    void released();

    Look look_;
    plat::Bitmap brush_;
};

} // namespace tav
