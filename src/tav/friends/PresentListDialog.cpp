/*
 * Shows a box of received presents page by page and lets the player take one or all of them. The
 * presents from the opening reply stay listed for as long as the dialog lives, while a second list
 * follows what is still in the box and a flag for each listed present says whether it is still
 * there. Taking presents sends a request, and its reply goes through afterReceipt(), which updates
 * box and flags first, then the user data, then tells the caller the new count. The rows are a
 * fixed set of objects refilled on each page turn.
 */
#include "tav/data/GameSetting.h"
#include "tav/friends/PresentListDialog.h"

#include "tav/common/ZoUtil.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/ItemParam.h"
#include "tav/data/compati/RoboData.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/friends/map/SocialWindow.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/StrellPacketUtil.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/EvolutionDialog.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/PlateButton.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

#include <algorithm>

namespace tav {

using zokr::Zo;
namespace gc = panelcanvas;

namespace {

constexpr int LIST_TOP = SocialWindow::TITLE_BAND + 12;
constexpr int ARROW = 60;

std::string text(const char* key) { return GameSetting::getUIText(key); }

// Gives an empty value when the reply is no list or is too short, so callers can go on with their
// type checks. For a reply of three entries, index 4 yields that empty value and robosOf() makes
// an empty list of it. The result refers into the reply, which has to outlive it.
const Value& at(const Value& reply, size_t index)
{
    static const Value none;
    return reply.isList() && reply.asList().size() > index ? reply.asList()[index] : none;
}

// Entries that are no presents are dropped, so the result can be shorter than the list in the
// reply.
Presents presentsOf(const Value& list)
{
    Presents presents;
    if (list.isList())
        for (const Value& entry : list.asList())
            if (auto present = entry.recordAs<ReceivedSystemMailData>())
                presents.push_back(std::move(present));
    return presents;
}

// Unlike presentsOf(), this keeps an entry that is no robo as a null pointer, so positions stay
// those of the reply and users have to test each element.
std::vector<std::shared_ptr<RoboData>> robosOf(const Value& list)
{
    std::vector<std::shared_ptr<RoboData>> robos;
    if (list.isList())
        for (const Value& entry : list.asList())
            robos.push_back(entry.recordAs<RoboData>());
    return robos;
}

} // namespace

// ---- the list ----

PresentListGroup::PresentListGroup(int w, int h, const Presents& shown, const std::vector<int32_t>& flags,
                                   PresentListItem::Receive receive)
    : SwipeableGroup(false)
{
    width = w;
    height = h;
    setSwipeRange(0, h);
    setScissorEnabled(true);
    // Only the rows of one page are made, however many presents there are; movePage() reuses them.
    // A short list makes fewer rows, and then there is just that one page.
    const int n = std::min<int>(ITEM_MAX, int(shown.size()));
    rowsOnPage_ = n;
    for (int i = 0; i < n; ++i) {
        // The list is shown from its end: with 25 presents the first row takes index 24.
        const size_t index = shown.size() - 1 - size_t(i);
        rows_.push_back(std::make_shared<PresentListItem>(w - 24, ROW_HEIGHT, shown[index], flags[index], receive));
    }
}

bool PresentListGroup::isLoaded() const
{
    for (const auto& row : rows_)
        if (!row->isLoaded())
            return false;
    return SwipeableGroup::isLoaded();
}

void PresentListGroup::setup()
{
    updateScrollBarAddTiming = false;
    for (size_t i = 0; i < rows_.size(); ++i) {
        rows_[i]->setup(true);
        rows_[i]->x = 0;
        rows_[i]->y = double(i * (ROW_HEIGHT + ROW_GAP));
        add(rows_[i]);
    }
    updateScrollBarAddTiming = true;
}

std::vector<std::shared_ptr<PresentListItem>> PresentListGroup::shownRows() const
{
    return {rows_.begin(), rows_.begin() + std::min<long>(long(rows_.size()), rowsOnPage_)};
}

// Clamps the new page to the existing ones, with page 0 for an empty list, then refills the rows.
// If a page held 10 rows and there were 25 presents, page index 1 would begin at 25 - 1 - (0 + 10)
// = 14, and page index 2 would fill 5 rows and take the other 5 out of the group.
void PresentListGroup::movePage(const Presents& shown, const std::vector<int32_t>& flags, PresentListItem::Receive receive, int step)
{
    const int length = int(shown.size());
    page_ = std::max(0, std::min(page_ + step, getMaxPage(shown) - 1));
    rowsOnPage_ = std::clamp(length - ITEM_MAX * page_, 0, ITEM_MAX);
    // Scrolling is stopped and put back to the top before the rows are placed, so a page does not
    // open at the old offset; swiping comes back at the very end.
    disableSwipe();
    setItemsVelocity(0);
    setGroupPosition(0);
    updateScrollBarAddTiming = false;
    for (size_t i = 0; i < rows_.size(); ++i) {
        const auto& row = rows_[i];
        if (int(i) < rowsOnPage_) {
            const size_t index = size_t(length - 1 - (int(i) + ITEM_MAX * page_));
            row->reset(shown[index], flags[index], receive);
            row->visible = true;
            row->y = double(i * (ROW_HEIGHT + ROW_GAP));
            // A row still in the group from the page before must not be added a second time; one
            // taken out on a short page is put back here.
            if (std::find(entities().begin(), entities().end(), row) == entities().end())
                add(row);
        } else if (std::find(entities().begin(), entities().end(), row) != entities().end()) {
            row->visible = false;
            // The row leaves the group but stays in rows_, ready for a fuller page.
            remove(row, false);
        }
    }
    updateScrollBarAddTiming = true;
    setupScrollBar();
    enableSwipe();
}

// The flags must cover the whole list and not just this page, because the same reversed index as
// in movePage() is worked out from their number.
void PresentListGroup::refresh(const std::vector<int32_t>& flags)
{
    const int length = int(flags.size());
    const auto rows = shownRows();
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i]->refresh(flags[size_t(length - 1 - (int(i) + ITEM_MAX * page_))]);
}

// ---- the dialog ----

PresentListDialog::PresentListDialog(ReplyArguments arguments)
    : callback_(std::move(arguments.then))
    , shown_(presentsOf(arguments.reply))
    , box_(shown_)
    , flags_(shown_.size(), 1)
    , loads_(std::make_shared<UiLoads>())
{
    auto& assets = UiPorts::assetSource();
    assets.loadUI("dotline", loads_->into("dotline"));
    assets.loadLocaleUI("txt_allget", loads_->into("txt_allget"));
    list_ = std::make_shared<PresentListGroup>(LIST_WIDTH, LIST_HEIGHT, shown_, flags_, receiver());
}

// Opens the dialog without the screen registry, packing the list and the callback into the same
// arguments the registry passes.
std::shared_ptr<PresentListDialog> PresentListDialog::show(const Value& list, std::function<void(int32_t)> callback)
{
    auto dialog = std::make_shared<PresentListDialog>(ReplyArguments{list, std::move(callback)});
    ZoUtil::pushState(dialog);
    return dialog;
}

PresentListItem::Receive PresentListDialog::receiver()
{
    return guard([this](const std::shared_ptr<ReceivedSystemMailData>& present) { getPresentCallback(present); });
}

bool PresentListDialog::isLoaded() const { return loads_->done() && list_->isLoaded() && ZoState::isLoaded(); }

// True as soon as one present can be taken. A present without an item counts as such, since no
// item limit applies to it.
bool PresentListDialog::enableExecute(const Presents& list)
{
    for (const auto& present : list)
        if (!present->item || !UserDataWrapper::wrapper.isItemLimit(present->item.get()))
            return true;
    return false;
}

// Also true for an empty list, so getAllPresentCallback() sends nothing for an empty box.
bool PresentListDialog::isAllMessageMail(const Presents& list)
{
    return std::all_of(list.begin(), list.end(),
                       [](const auto& p) { return p->type == ReceivedSystemMailData::TYPE_MESSAGE; });
}

// The list may hold empty places; a single real record in it is enough.
bool PresentListDialog::isEvolution(const Value& robos)
{
    if (!robos.isList())
        return false;
    return std::any_of(robos.asList().begin(), robos.asList().end(), [](const Value& v) { return v.isRecord(); });
}

void PresentListDialog::create()
{
    ForeDrawingLayer fore;
    if (!CommonUIDesc::isInitialized())
        CommonUIDesc::init();
    const SocialWindow window(WINDOW_WIDTH, WINDOW_HEIGHT);
    const auto mail = CommonUIDesc::builtIn("ico_treasurebox");
    plat::Bitmap canvas = window.compose(mail ? std::make_shared<const plat::Bitmap>(mail->bitmap) : nullptr, nullptr,
                                         text("present.title"), loads_->get("dotline"));
    window.band(canvas, LIST_TOP - 4, LIST_HEIGHT + 8);
    std::string desc = text("present.desc");
    // The number of days goes in for the first %1; a text without that mark is left as it is.
    if (const size_t at = desc.find("%1"); at != std::string::npos)
        desc.replace(at, 2, std::to_string(KEEP_DAYS));
    auto descField = gc::text(18, WINDOW_WIDTH - 40, 0xFFFFFFFF, plat::TextAlign::CENTER);
    gc::place(canvas, *descField, desc, window.x + 20, window.y + LIST_TOP + LIST_HEIGHT + 8);
    auto back = std::make_shared<zokr::ZoSprite>(0, 0);
    back->load(canvas);
    add(back);
    list_->x = window.x + (WINDOW_WIDTH - LIST_WIDTH) / 2.0;
    list_->y = window.y + LIST_TOP;
    list_->setup();
    add(list_);
    barGroup_ = std::make_shared<zokr::ZoGroup>();
    add(barGroup_);
    list_->initScrollBar(barGroup_);
    list_->setupScrollBar();

    const double bottom = window.y + WINDOW_HEIGHT - 80;
    countSprite_ = std::make_shared<zokr::ZoSprite>(window.x + 30, bottom + 18);
    add(countSprite_);
    back_ = std::make_shared<PictureButton>(ButtonPicture(CommonUIDesc::builtIn("cg_arrow3_left")), ARROW, ARROW);
    // The 150 is the gap of 90 plus the arrow's width of 60, so both arrows stand equally far from
    // the middle.
    back_->x = window.x + WINDOW_WIDTH / 2.0 - 150;
    back_->y = bottom + 6;
    back_->setButtonCallback(guard([this] { page(-1); }));
    next_ = std::make_shared<PictureButton>(ButtonPicture(CommonUIDesc::builtIn("cg_arrow3_right")), ARROW, ARROW);
    next_->x = window.x + WINDOW_WIDTH / 2.0 + 90;
    next_->y = bottom + 6;
    next_->setButtonCallback(guard([this] { page(1); }));
    pageSprite_ = std::make_shared<zokr::ZoSprite>(window.x + WINDOW_WIDTH / 2.0 - 80, bottom + 16);
    all_ = PlateButton::make(loads_->get("txt_allget"), 200, 70, PlateButton::ORANGE);
    all_->x = window.x + WINDOW_WIDTH - 230;
    all_->y = bottom;
    all_->setButtonCallback(guard([this] {
        if (shown_.empty())
            return;
        MessageDialog::show(MessageDialog::TYPE_MESSAGE_CONFIRM, text("present.confirm.get.all"), guard([this](int answer) {
                                // Only answer 0 goes ahead; any other answer leaves the box as it
                                // is.
                                if (answer == 0)
                                    getAllPresentCallback();
                            }));
    }));
    for (const auto& part : {std::static_pointer_cast<zokr::ZoEntity>(back_), std::static_pointer_cast<zokr::ZoEntity>(next_),
                             std::static_pointer_cast<zokr::ZoEntity>(pageSprite_), std::static_pointer_cast<zokr::ZoEntity>(all_)})
        add(part);
    close_ = window.closeButton();
    close_->setButtonCallback(guard([] { Zo::popState(); }));
    add(close_);
    setHardwareBackKeyButton(close_);
    back_->disable();
    if (list_->isMaxPage(shown_))
        next_->disable();
    // Messages alone give nothing to collect, so the button is off for them as well as for an
    // empty box.
    if (box_.empty() || isAllMessageMail(box_))
        all_->disable();
    drawLabels();
    for (const auto& part : {std::static_pointer_cast<zokr::ZoEntity>(back), std::static_pointer_cast<zokr::ZoEntity>(list_),
                             std::static_pointer_cast<zokr::ZoEntity>(close_), std::static_pointer_cast<zokr::ZoEntity>(all_)})
        CommonUIDesc::moveonSprite(part, 1);
}

// The two labels count different things: the first the presents still in the box, the second the
// pages of all listed presents, which do not shrink as presents are taken. The page total is held
// at 1 or more, so an empty list does not read as zero pages.
void PresentListDialog::drawLabels()
{
    countText_ = std::to_string(box_.size()) + "/" + std::to_string(BOX_CAPACITY);
    pageText_ = std::to_string(list_->getPage() + 1) + "/" + std::to_string(std::max(1, PresentListGroup::getMaxPage(shown_)));
    const auto label = [](const std::string& value, int w) {
        plat::Bitmap canvas(w, 40);
        auto field = gc::text(26, w, 0xFFFFFFFF, plat::TextAlign::CENTER, true, CommonUIDesc::numberFontName);
        gc::place(canvas, *field, value, 0, 0);
        return canvas;
    };
    if (countSprite_)
        countSprite_->load(label(countText_, 140));
    if (pageSprite_)
        pageSprite_->load(label(pageText_, 160));
}

// The list clamps the step itself, so the arrows are set afterwards from the page it really
// reached.
void PresentListDialog::page(int step)
{
    list_->movePage(shown_, flags_, receiver(), step);
    if (list_->isMinPage())
        back_->disable();
    else
        back_->enable();
    if (list_->isMaxPage(shown_))
        next_->disable();
    else
        next_->enable();
    drawLabels();
}

// Listed presents are matched with the new box by their unique key. If the second of three has
// been taken, the flags become 1, 0, 1: its row keeps its place and only its state changes, so
// page positions hold.
void PresentListDialog::refresh(const Presents& box)
{
    box_ = box;
    if (all_) {
        if (box_.empty() || isAllMessageMail(box_))
            all_->disable();
        else
            all_->enable();
    }
    for (size_t i = 0; i < shown_.size(); ++i)
        flags_[i] = std::any_of(box_.begin(), box_.end(), [&](const auto& p) { return p->uniqueKey == shown_[i]->uniqueKey; }) ? 1 : 0;
    drawLabels();
    list_->refresh(flags_);
}

// Books a receipt into the user data. Index 1 of the reply lists the received presents, index 2 a
// value for each at the same position, and index 4 the robos whose evolution is stored.
void PresentListDialog::apply(const Value& reply, std::vector<int32_t>& newRobos)
{
    auto& user = UserDataWrapper::wrapper;
    for (const auto& robo : robosOf(at(reply, 4)))
        if (robo)
            user.setRoboEvolution(*robo);
    const Value& received = at(reply, 1);
    const Value& values = at(reply, 2);
    if (!received.isList())
        return;
    for (size_t i = 0; i < received.asList().size(); ++i) {
        const auto present = received.asList()[i].recordAs<ReceivedSystemMailData>();
        // Entries without an item add neither an item nor a flag, yet i still moves on, so the
        // values stay matched with their presents.
        if (!present || !present->item)
            continue;
        const ItemParam& item = *present->item;
        // Whether the robo is new has to be asked before addItem() puts it into the user data.
        newRobos.push_back(item.kind == ItemParam::KIND_ROBO && !user.isAcquiredRobo(item.id) ? 1 : 0);
        user.addItem(item, at(values, i));
    }
}

// Common end of taking one present and taking all. The box is refreshed first because both the
// caller's count and the check for leftovers read it, and apply() has to run before the evolution
// dialog, which needs the flags it collects.
void PresentListDialog::afterReceipt(const Value& reply, bool all)
{
    refresh(presentsOf(at(reply, 0)));
    std::vector<int32_t> newRobos;
    apply(reply, newRobos);
    if (callback_)
        callback_(int32_t(box_.size()));
    // After taking all, anything left that is more than messages is reported to the player as not
    // received.
    const auto someLeft = [this] {
        if (!box_.empty() && !isAllMessageMail(box_))
            MessageDialog::show(MessageDialog::TYPE_MESSAGE, text("present.request.error.exceed.some"), {});
    };
    // With an evolution to show, the report on leftovers is handed to that dialog as its callback
    // instead of opening at once; a single receipt hands over an empty function.
    if (isEvolution(at(reply, 3))) {
        EvolutionDialog::show(robosOf(at(reply, 3)), robosOf(at(reply, 4)), newRobos,
                              all ? guard(someLeft) : std::function<void()>{});
        return;
    }
    if (all)
        someLeft();
}

void PresentListDialog::getPresentCallback(const std::shared_ptr<ReceivedSystemMailData>& present)
{
    if (!present)
        return;
    // A present whose item is at its limit is refused here with a message, and no request is sent.
    if (UserDataWrapper::wrapper.isItemLimit(present->item.get())) {
        MessageDialog::show(MessageDialog::TYPE_MESSAGE, text("present.request.error.exceed"), {});
        return;
    }
    HttpConnector::main().sendRequest(StrellPacketUtil::createWithInt(ServletConstants::PACKET_PRESENT_GET, present->uniqueKey),
                                      guard([this](const Value& reply) { afterReceipt(reply, false); }));
}

void PresentListDialog::getAllPresentCallback()
{
    if (isAllMessageMail(box_))
        return;
    if (!enableExecute(box_)) {
        MessageDialog::show(MessageDialog::TYPE_MESSAGE, text("present.request.error.exceed.all"), {});
        return;
    }
    // The -1 stands in the place of a present's key and asks for all of them at once.
    HttpConnector::main().sendRequest(StrellPacketUtil::createWithInt(ServletConstants::PACKET_PRESENT_GET, -1),
                                      guard([this](const Value& reply) { afterReceipt(reply, true); }));
}

void PresentListDialog::dispose()
{
    loads_->dispose();
    ZoState::dispose();
}

} // namespace tav
