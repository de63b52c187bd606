// What the section files of the talk player share: sizes and places of its parts, and the paths it
// builds from a script's parameters.
#pragma once

#include "zokr/ZoModel.h"

#include <cstdint>
#include <string>

namespace tav::talk_internal {

constexpr int BACKGROUND_WIDTH = 1200;
constexpr int BACKGROUND_HEIGHT = 680;
// The background layer is centred on the screen's top edge.
constexpr double BACKGROUND_X = -32;
// EVENT_BACKGROUND_MOVE_TO_BOTTOM stops with the lower part of the picture showing.
constexpr double BACKGROUND_BOTTOM_Y = -204;
constexpr int SLIDE_CURTAIN_WIDTH = 2000;
constexpr int SLIDE_CURTAIN_HEIGHT = 512;
constexpr double SLIDE_CURTAIN_IN_X = -400;
constexpr double SLIDE_CURTAIN_OUT_X = -2000;
constexpr double NAME_FONT_SIZE = 27;
constexpr double SKIP_OFFSET_X = -30;
constexpr double SKIP_OFFSET_Y = 20;
constexpr double NEXT_OFFSET_X = -98;
constexpr double NEXT_OFFSET_Y = -26;
constexpr double SHUTTER_MIDDLE = 320;
constexpr double SHUTTER_TALK_TOP_GAP = 218;
constexpr double SHUTTER_TALK_BOTTOM = 436;
constexpr double SHUTTER_FULL_BOTTOM = 640;
constexpr double CHANGE_EXIT_SPEED = 6500;
constexpr double CHANGE_ENTER_SPEED = 4500;
constexpr double APPEAR_SPEED = 4500;
constexpr double DISAPPEAR_STEP = 50;
constexpr double DISAPPEAR_STEP_SPEED = 600;
constexpr double DISAPPEAR_SPEED = 6000;
constexpr int32_t DISAPPEAR_HIDE_MS = 600;
constexpr int32_t KNOCKOUT_SHAKE_MS = 2400;
constexpr int32_t KNOCKOUT_FADE_MS = 2200;
constexpr int32_t KNOCKOUT_FLASH_MS = 400;
constexpr int32_t KNOCKOUT_MS = 3000;
constexpr double CENTER_LANDING_Y = 230;
constexpr double CENTER_FALL_SPEED = 2000;
constexpr double CENTER_RISE_SPEED = 3500;
constexpr int32_t CENTER_HOP_MS = 1300;
constexpr int32_t CENTER_DONE_MS = 1600;
constexpr double DEFAULT_SHAKE = 3;
constexpr int LOCALE_TEXT_JA = 33;
constexpr int LOCALE_TEXT_TH = 21;
constexpr int LOCALE_TEXT_OTHER = 28;

// A colour multiplier that leaves the alpha alone: a knocked-out cut-in keeps its opacity of 0.
inline void tint(zokr::ZoModel& model, uint32_t rgb)
{
    model.setColor(((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
}

inline std::string emotionPath(int32_t id) { return "rsrc/emo/" + std::to_string(id) + ".png"; }
inline std::string musicPath(const std::string& name) { return "rsrc/music/" + name + ".mp3"; }

} // namespace tav::talk_internal
