/*
 * Paints the issued code and a masked password line into one window bitmap and puts two live
 * buttons over it. The constructor asks for the pictures and create() reads them back by the same
 * names, so a new caption needs both places. The send button opens the address built by mailUrl();
 * the other one, which is also tied to the hardware back key, just closes the dialog.
 */
#include "tav/title/TakeOverCodeIssueDialog.h"

#include "tav/data/GameSetting.h"
#include "tav/title/AccountDialogParts.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/PlateButton.h"

#include "platform/http/HttpClient.h"
#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"
#include "zokr/util/ZoU.h"

namespace tav {

using zokr::Zo;
using Parts = AccountDialogParts;

TakeOverCodeIssueDialog::TakeOverCodeIssueDialog(std::string code)
    : code_(std::move(code))
{
    loadUi("dotline");
    loadLocale("txt_check");
    loadLocale("txt_send");
}

std::string TakeOverCodeIssueDialog::mailUrl() const
{
    const std::string subject = GameSetting::getUIText("takeover.pass.code.issue.mailto_subject");
    // The translated body has to carry the [CODE] marker, or the mail would go out without the
    // code.
    std::string body = GameSetting::replaceFirst(GameSetting::getUIText("takeover.pass.code.issue.mailto_body"), "[CODE]", code_);
    body = GameSetting::replaceFirst(body, "[PASSWD]", PASSWORD_MASK);
    // Encoded on every platform: a text with "&", "#" or a line break must not end the field or
    // add recipients to the mail.
    return "mailto:?subject=" + plat::HttpClient::percentEncode(subject) + "&body=" + plat::HttpClient::percentEncode(body);
}

void TakeOverCodeIssueDialog::create()
{
    ForeDrawingLayer fore;
    const bool publisher = Zo::isLocaleTovanel();
    const double left = Parts::centredX(WIDTH);
    const double top = Parts::centredY(HEIGHT);
    // Positions painted into this bitmap are relative to the window; the buttons are separate
    // children, so they add left and top themselves.
    plat::Bitmap window = Parts::window(Parts::WINDOW, WIDTH, HEIGHT);

    Parts::Text title;
    title.size = 34;
    Parts::drawHeading(window, GameSetting::getUIText("takeover.pass.code.issue.title"), title, 20, 14, picture("dotline"), 62);
    Parts::Text desc;
    desc.size = publisher ? 20 : 23;
    desc.width = WIDTH - 40;
    Parts::drawText(window, GameSetting::getUIText("takeover.pass.code.issue.desc"), desc, 20, 76);
    Parts::Text line;
    line.size = publisher ? 30 : 33;
    line.width = WIDTH - 40;
    Parts::drawText(window, GameSetting::replaceFirst(GameSetting::getUIText("takeover.pass.code.issue.label"), "%1", code_),
                    line, 20, 170);
    // Shares the code line's style, 50 px below it. The dialog is never given the password, so the
    // mask is all it can show.
    Parts::drawText(window,
                    GameSetting::replaceFirst(GameSetting::getUIText("takeover.pass.password.issue.label"), "%1", PASSWORD_MASK),
                    line, 20, 220);
    Parts::drawRule(window, picture("dotline"), 3, 296, WIDTH - 6);
    add(Parts::veil(window, left, top));

    sendButton_ = Parts::button(picture("txt_send"), 210, 81, "btn_matyellow2");
    sendButton_->x = left + 70;
    sendButton_->y = top + HEIGHT - 81 - 13;
    sendButton_->setButtonCallback(guard([this] { zokr::ZoU::openURL(mailUrl()); }));
    add(sendButton_);
    closeButton_ = Parts::button(picture("txt_check"), 210, 81, PlateButton::ORANGE);
    // Both buttons keep a 70 px margin: send spans 70 to 280 and this one 380 to 590 of the 660,
    // each 410 - 81 - 13 = 316 px below the window's top.
    closeButton_->x = left + WIDTH - 70 - 210;
    closeButton_->y = top + HEIGHT - 81 - 13;
    closeButton_->setType(PictureButton::TYPE_CANCEL);
    closeButton_->setButtonCallback(guard([this] { closeThen({}); }));
    add(closeButton_);
    setHardwareBackKeyButton(closeButton_);
    riseIn();
}

} // namespace tav
