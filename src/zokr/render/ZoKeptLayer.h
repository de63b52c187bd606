// The first drawing layer of the state at the bottom of the stack while a state above covers it (a
// screen under a dialog): the beginning of it that stays the same, kept as the one opaque picture
// it draws, and that picture drawn in its place with the rest of the layer over it. A software
// rasteriser then blends one layer where the screen's canvas-sized backgrounds and the still
// things on them took several.
//
// The covered layer is still drawn each frame, but into a recording of the batch (ZoBatch) rather
// than the GPU. The picture stands in for the recording's beginning only when that beginning is
// the very one the picture was read from, no texture was uploaded since (so every texture it
// samples holds the texels it held), the context, the canvas, the background and the layer are the
// same, and the layer drew nothing but batched quads as the frame's first draws (nothing drawn
// since the clear: in its back layer or, when that drew nothing, in its fore layer) over a back
// buffer of the canvas's size. Anything else leaves the layer drawn as usual, so the frame's
// pixels are the same either way; so does a beginning that blends less than the canvas's area,
// which one picture of the whole canvas would cost more than.
#pragma once

#include "platform/bitmap/Bitmap.h"
#include "platform/process/ProcessReset.h"

#include <optional>

namespace zokr {

class ZoState;

class ZoKeptLayer {
public:
    // Off, a covered state draws its back layer every frame; the tests compare the two.
    static inline bool enabled = true;

    // Draws the current drawing layer of `state`, the bottom of the stack under another, or the
    // kept picture in its place.
    static void drawCovered(ZoState& state);
    // No state is covered in this frame: what was kept goes.
    static void forget();
    // Whether the last frame drew a covered layer as the kept picture.
    static bool showedKept();
    // The back buffer as it stands, or none when any of its pixels is not opaque: only an opaque
    // picture lands on a cleared back buffer as what was drawn there.
    static std::optional<plat::Bitmap> opaqueBackBuffer();

    static void resetForTests();
    static inline const plat::ProcessReset processReset{&resetForTests};
};

} // namespace zokr
