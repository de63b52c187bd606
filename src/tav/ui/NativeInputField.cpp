/*
 * Pairs a platform text field, which holds the text and the keyboard focus, with a label and an
 * invisible tap box on the canvas. The constructor converts the box to screen units for the
 * platform, while label and tap box stay in canvas units. Each update() compares what should be
 * shown with what the label shows and redraws the label only on a difference. The text therefore
 * has one owner, the platform field, and the label just follows it.
 */
#include "tav/ui/NativeInputField.h"

#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ZoTextLabel.h"

#include "zokr/Zo.h"
#include "zokr/ex/ZoExtendedSprite.h"
#include "zokr/util/ZoNumber.h"

#include "platform/app/TextInput.h"

namespace tav {

using zokr::Zo;

namespace {

std::string alignmentOf(plat::TextInputOptions::Align align)
{
    switch (align) {
    case plat::TextInputOptions::Align::Center:
        return "center";
    case plat::TextInputOptions::Align::Right:
        return "right";
    default:
        return "left";
    }
}

} // namespace

// Leaves the box unset; the constructor fills it in from its own arguments.
plat::TextInputOptions NativeInputField::formOptions(double fontSize, plat::TextInputOptions::Align align, int maxChars,
                                                     const std::string& keyboard)
{
    plat::TextInputOptions options;
    options.fontSize = fontSize;
    options.color = 0xFF333333;
    options.bold = true;
    options.align = align;
    options.maxChars = maxChars;
    options.keyboard = keyboard;
    options.returnLabel = "done";
    return options;
}

NativeInputField::NativeInputField(double x, double y, double width, double height, plat::TextInputOptions options,
                                   bool takeKeyboard)
    : ZoGroup(x, y)
{
    this->width = width;
    this->height = height;
    // Kept before the options are scaled, because the label is drawn on the canvas and needs the
    // unscaled size.
    const double canvasFont = options.fontSize;
    const double zoom = Zo::zoom();
    // With a zoom of 1.5 and an offset of 20, a canvas x of 100 becomes 170. Width, height and
    // font size are zoomed without the offset.
    options.x = zokr::ZoNumber::toInt32(x * zoom + Zo::offsetX);
    options.y = zokr::ZoNumber::toInt32(y * zoom + Zo::offsetY);
    options.width = zokr::ZoNumber::toInt32(width * zoom);
    options.height = zokr::ZoNumber::toInt32(height * zoom);
    options.fontSize = canvasFont * zoom;
    field_ = plat::TextInput::current().createField(options);

    // A platform's field keeps a text that starts or ends at a side clear of its border.
    const double inset = options.align == plat::TextInputOptions::Align::Center ? 0 : TEXT_INSET;
    // The inset is taken from both sides: a left-aligned field 300 px wide gets a label of 284 px.
    label_ = std::make_shared<ZoTextLabel>(inset, 0, uint32_t(width - 2 * inset), CommonUIDesc::gothicFontName, canvasFont,
                                           std::nullopt,
                                           options.color, alignmentOf(options.align), 0, options.bold,
                                           options.multiline);
    box_ = std::make_shared<zokr::ZoExtendedSprite>(0, 0);
    box_->create(int(width), int(height), 0x00000000);
    box_->enableMouseClicks(true);
    // A weak pointer, so that the tap callback does not keep the field alive after its owner has
    // let go.
    std::weak_ptr<plat::TextInputField> weak = field_;
    box_->mouseReleasedCallback = [weak](zokr::ZoExtendedSprite&, double, double) {
        if (const auto field = weak.lock())
            field->focus();
    };
    if (takeKeyboard)
        field_->focus();
}

NativeInputField::~NativeInputField()
{
    // Covers an owner that never called dispose(). After a dispose() the field is still held, so
    // its own dispose() runs a second time here.
    if (field_)
        field_->dispose();
}

void NativeInputField::setText(const std::string& text)
{
    field_->setText(text);
}

void NativeInputField::setOnChange(std::function<void()> onChange) { field_->setOnChange(std::move(onChange)); }

void NativeInputField::setVisible(bool shown)
{
    ZoGroup::setVisible(shown);
    field_->setVisible(shown);
    if (shown)
        field_->focus();
}

std::string NativeInputField::shownText() const
{
    // A masked text gives one asterisk per UTF-16 unit, so a character outside the basic plane
    // gives two. A focused masked "abc" with no composition reads "***|": the caret stands at the
    // end, wherever the user is typing.
    std::string text = field_->options().masked ? std::string(plat::TextInputField::utf16Length(field_->text()), '*')
                                                : field_->text();
    text += field_->composition();
    if (field_->focused())
        text += "|";
    return text;
}

void NativeInputField::update()
{
    // A group takes members once it is owned: the label and the tap box join on the first frame.
    if (!attached_) {
        attached_ = true;
        add(label_);
        add(box_);
    }
    ZoGroup::update();
    const std::string now = shownText();
    // The label's own text is compared too, so a label that differs from the last shown text is
    // set again.
    if (now == shown_ && label_->getText() == now)
        return;
    shown_ = now;
    // The text goes in before the position is worked out, since the centring uses the label's
    // height: 30 px in a box of 60 gives y 15.
    label_->setText(now);
    // Several lines run down from the top of the box; one line stands in its middle.
    label_->y = field_->options().multiline ? 0 : (height - label_->height) / 2;
}

void NativeInputField::dispose()
{
    field_->dispose();
    ZoGroup::dispose();
}

} // namespace tav
