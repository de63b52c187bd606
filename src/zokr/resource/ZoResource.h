// The engine's default font, the one text uses when it names none, and its built-in pictures.
#pragma once

#include "zokr/render/ZoEmbeddedImage.h"
#include "zokr/text/ZoFont.h"

#include "platform/process/ProcessReset.h"

#include <memory>

namespace zokr {

class ZoResource {
public:
    // The embedded font "system" at 16 px, bold, built on first use after each start.
    static std::shared_ptr<ZoFont> font();
    // The stock picture of ZoButton: three 150 x 30 frames side by side, idle, hover and down.
    static std::shared_ptr<const ZoEmbeddedImage> BUTTON();
    // The engine's own 32 x 32 icon.
    static std::shared_ptr<const ZoEmbeddedImage> ICON();
    // A bitmap font sheet: the 96 printable ASCII glyphs from the space on, 16 cells of 16 x 16 to a row.
    static std::shared_ptr<const ZoEmbeddedImage> FONT_BITMAP();
    // Called by the engine root after the cache's reset. A first start forgets the font of any
    // earlier context; after a loss the font repairs itself like every registered font.
    static void reset(bool lostContext);
    // What a fresh process has: no default font, its texture's handle forgotten, since the
    // context it was made on may already be gone.
    static void resetForTests() { reset(false); }
    static inline const plat::ProcessReset processReset{&resetForTests};

private:
    static inline std::shared_ptr<ZoFont> font_;
};

} // namespace zokr
