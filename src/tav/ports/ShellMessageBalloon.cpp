/*
 * Builds a faceless balloon at whole-number coordinates.
 */
#include "tav/ports/ShellMessageBalloon.h"

#include "tav/data/GameSetting.h"
#include "tav/ui/MessageBalloon.h"

#include "zokr/util/ZoNumber.h"

namespace tav {

std::shared_ptr<zokr::ZoEntity> ShellMessageBalloon::make(const std::string& text, double x, double y)
{
    // TEXT_COLOR is above the int range, so the cast keeps its 32 bits and yields a negative
    // number, -12303292 for 0xFF444444.
    return std::make_shared<MessageBalloon>(zokr::ZoNumber::toInt32(x), zokr::ZoNumber::toInt32(y),
                                            MessageBalloon::TYPE_BALOON_SUB, int(TEXT_COLOR), text,
                                            MessageBalloon::FACE_NONE, GameSetting::needsSystemFont());
}

} // namespace tav
