// What the guild screens share: their texts with "%1" filled, the elements of a reply list, the
// form's tappable text frame and the plate button with a text caption.
#pragma once

#include "tav/data/compati/Value.h"
#include "tav/ui/PlateButton.h"

#include <memory>
#include <string>

namespace tav {

class TextButton;

namespace guildui {

constexpr uint32_t TEXT_DARK = 0x333333;
constexpr uint32_t PLACEHOLDER_GREY = 0x9A9A9A;
constexpr int FIELD_H = 56;

std::string text(const char* key);
// The first "%1" replaced.
std::string fill(std::string text, const std::string& value);
// Element `index` of a list reply; null past its end or for a reply that is no list.
const Value& at(const Value& reply, size_t index);
// An integer the wire carries bare or as a list of one number; -1 for anything else.
int intOf(const Value& value);
std::shared_ptr<TextButton> formField(int w);
// A cancel takes the kit's green plate, so that it reads as the lesser of a pair.
std::shared_ptr<TextButton> plateButton(const std::string& caption, int w, int h,
                                        const char* plate = PlateButton::ORANGE);

} // namespace guildui
} // namespace tav
