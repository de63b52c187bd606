// The engine's default font, the one text uses when it names none, and its stock button picture.
#pragma once

#include "zokr/render/ZoEmbeddedImage.h"
#include "zokr/text/ZoFont.h"

#include <memory>

namespace zokr {

class ZoResource {
public:
    // The embedded font "system" at 16 px, bold, built on first use after each start.
    static std::shared_ptr<ZoFont> font();
    // The stock picture of ZoButton: three 150 x 30 frames side by side, idle, hover and down.
    static std::shared_ptr<const ZoEmbeddedImage> BUTTON();
    // Called by the engine root after the cache's reset. A first start forgets the font of any
    // earlier context; after a loss the font repairs itself like every registered font.
    static void reset(bool lostContext);

private:
    static inline std::shared_ptr<ZoFont> font_;
};

} // namespace zokr
