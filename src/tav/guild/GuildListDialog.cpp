/*
 * Shows guild pages in one shared list that the page arrows and the search panel both feed. The
 * arrows move currentPage_, and showPage then takes the page from preguildlist_ or requests it,
 * with the reply going through pageArrived. New rows are laid out by layoutWhenLoaded once they
 * have loaded, and generation_ drops a wait that a newer choice has overtaken. Pages are requested
 * one at a time and in order, which keeps each cache index equal to its page number.
 */
#include "tav/guild/GuildListDialog.h"

#include "tav/data/GameSetting.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/friends/map/SocialWindow.h"
#include "tav/guild/GuildListGroup.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/StrellPacketUtil.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/ListMount.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"
#include "tav/ui/ZoTextLabel.h"

#include "zokr/Zo.h"
#include "zokr/ZoPath.h"
#include "zokr/ZoSprite.h"

namespace tav {

using zokr::Zo;

namespace {

// Gives one shared empty Value for a reply that is no list or is too short, so calls can be nested
// without checks in between. Otherwise the result refers into the reply and must not outlive it.
const Value& at(const Value& reply, size_t index)
{
    static const Value none;
    return reply.isList() && reply.asList().size() > index ? reply.asList()[index] : none;
}

// Entries that do not convert to a guild are dropped, so a page can hold fewer guilds than the
// reply had entries. Something other than a list gives an empty page.
std::vector<std::shared_ptr<GuildData>> guildsIn(const Value& list)
{
    std::vector<std::shared_ptr<GuildData>> guilds;
    if (list.isList())
        for (const Value& entry : list.asList())
            if (auto guild = entry.recordAs<GuildData>())
                guilds.push_back(std::move(guild));
    return guilds;
}

void setEnabled(PictureButton& button, bool enabled)
{
    if (enabled)
        button.enable();
    else
        button.disable();
}

} // namespace

GuildListDialog::GuildListDialog(GuildListArguments arguments)
    : arguments_(std::move(arguments))
    , loads_(std::make_shared<UiLoads>())
{
    guildlist_ = arguments_.guilds;
    // The first page takes index 0, which starts the match between cache index and page number.
    // guildlist_ keeps its own copy for the panel's recommended choice.
    preguildlist_.push_back(guildlist_);
    auto& assets = UiPorts::assetSource();
    assets.loadUI("dotline", loads_->into("dotline"));
    assets.loadLocaleUI("btn_guild", loads_->into("btn_guild"));
    list_ = std::make_shared<GuildListGroup>(LIST_WIDTH, LIST_HEIGHT);
    list_->setup(guildlist_, arguments_.friendState, guard([this] { joinGuildCallback(); }));
    panel_ = std::make_shared<GuildSearchPanel>(
        guard([this](const std::optional<GuildSearchPanel::Guilds>& list, int32_t kind) { reloadRecommendListCallback(list, kind); }));
}

bool GuildListDialog::isLoaded() const
{
    return loads_->done() && list_->isLoaded() && panel_->isLoaded() && ZoState::isLoaded();
}

// Both arguments count from 0: page 0 with a last index of 4 reads "1/5".
std::string GuildListDialog::pageLabel(int32_t currentPage, int32_t maxPage)
{
    return std::to_string(currentPage + 1) + "/" + std::to_string(maxPage + 1);
}

void GuildListDialog::create()
{
    ForeDrawingLayer fore;
    if (!CommonUIDesc::isInitialized())
        CommonUIDesc::init();
    const double windowX = 16;
    SocialWindow window(WINDOW_WIDTH, WINDOW_HEIGHT);
    // Moved before compose, because the list, arrows, label and panel take their positions from
    // this window. The list then sits (680 - 650) / 2 = 15 inside its left edge.
    window.x = windowX + 8;
    plat::Bitmap canvas = window.compose(loads_->get("btn_guild"), nullptr, GameSetting::getUIText("guild.bourd.title"),
                                         loads_->get("dotline"));
    const double listX = window.x + (WINDOW_WIDTH - LIST_WIDTH) / 2.0;
    const double listY = window.y + SocialWindow::TITLE_BAND + 8;
    window.dottedLine(canvas, loads_->get("dotline"), int(SocialWindow::TITLE_BAND + 8 + LIST_HEIGHT + 6));
    auto back = std::make_shared<zokr::ZoSprite>(0, 0);
    back->load(canvas);
    add(back);

    list_->x = listX;
    list_->y = listY;
    ListMount mounted = ListMount::mount(*this, list_, std::nullopt, [this] { list_->setupPanel(); });
    scrollBar_ = mounted.bar;

    const double arrowsY = listY + LIST_HEIGHT + 18;
    back_ = std::make_shared<PictureButton>(ButtonPicture(CommonUIDesc::builtIn("cg_arrow3_left")), ARROW_SIZE, ARROW_SIZE);
    // The arrows' centres lie 150 to either side of the window's middle: their left edges are at
    // 340 - 150 - 32 = 158 and 340 + 150 - 32 = 458 from window.x.
    back_->x = window.x + WINDOW_WIDTH / 2.0 - 150 - ARROW_SIZE / 2.0;
    back_->y = arrowsY;
    back_->setButtonCallback(guard([this] { backPage(); }));
    back_->disable();
    add(back_);
    next_ = std::make_shared<PictureButton>(ButtonPicture(CommonUIDesc::builtIn("cg_arrow3_right")), ARROW_SIZE, ARROW_SIZE);
    next_->x = window.x + WINDOW_WIDTH / 2.0 + 150 - ARROW_SIZE / 2.0;
    next_->y = arrowsY;
    next_->setButtonCallback(guard([this] { nextPage(); }));
    setEnabled(*next_, arguments_.maxPage > 0);
    add(next_);
    label_ = std::make_shared<ZoTextLabel>(window.x + WINDOW_WIDTH / 2.0 - 100, arrowsY + 14, 200, CommonUIDesc::gothicFontName,
                                           30, std::nullopt, 0xFFFFFFFF, "center");
    add(label_);
    setLabel(currentPage_, arguments_.maxPage);

    mounted.addClose(*this, window.closeButton(), [this] { close(); });
    close_ = mounted.close;

    // The panel waits just outside the right edge, then slides in beside the list.
    panel_->setup();
    panel_->x = Zo::width;
    panel_->y = window.y;
    add(panel_);
    Zo::scheduleCallback(PANEL_DELAY_MS, guard([this] {
        auto path = std::make_shared<zokr::ZoPath>();
        // Half the panel's size is added because the path point is meant for its centre. The panel
        // ends with a gap of 8 to the right screen edge and keeps its height on the screen.
        path->add(Zo::width - GuildSearchPanel::WIDTH - 8 + GuildSearchPanel::WIDTH / 2.0,
                  panel_->y + GuildSearchPanel::HEIGHT / 2.0, PANEL_SPEED);
        panel_->followPath(path);
    }));

    for (const auto& part : {std::static_pointer_cast<zokr::ZoEntity>(back), std::static_pointer_cast<zokr::ZoEntity>(list_),
                             std::static_pointer_cast<zokr::ZoEntity>(close_)})
        CommonUIDesc::moveonSprite(part, 1);
}

// The text is kept even while there is no label, so shownPageLabel can be asked at any time after
// the first call.
void GuildListDialog::setLabel(int32_t page, int32_t maxPage)
{
    shownLabel_ = pageLabel(page, maxPage);
    if (label_)
        label_->setText(shownLabel_);
}

// Needs create to have run, since both arrows are used unchecked. There is no upper limit test
// here: the last page is guarded by next_ being disabled on it.
void GuildListDialog::nextPage()
{
    if (fetching_)
        return;
    const int32_t previous = currentPage_;
    ++currentPage_;
    if (currentPage_ >= arguments_.maxPage)
        next_->disable();
    back_->enable();
    showPage(previous);
}

// Pages are cached in order, so a step back always lands on a kept page and sends no request.
void GuildListDialog::backPage()
{
    if (fetching_ || currentPage_ == 0)
        return;
    const int32_t previous = currentPage_;
    --currentPage_;
    if (currentPage_ == 0) {
        back_->disable();
        setEnabled(*next_, arguments_.maxPage > 0);
    } else {
        next_->enable();
    }
    showPage(previous);
}

void GuildListDialog::showPage(int32_t previousPage)
{
    setLabel(currentPage_, arguments_.maxPage);
    // With pages 0 and 1 kept the size is 2: page 1 comes from the cache, page 2 has to be
    // requested.
    if (size_t(currentPage_) < preguildlist_.size()) {
        rebuild(preguildlist_[size_t(currentPage_)]);
        return;
    }
    // Blocks both arrows until the reply. A second request in the meantime could put pages into
    // the cache out of order.
    fetching_ = true;
    const int32_t page = currentPage_;
    HttpConnector::main().sendRequest(StrellPacketUtil::createWithInt(ServletConstants::PACKET_GET_GUILD_INFO_PAGE, page),
                                      guard([this, page, previousPage](const Value& reply) {
                                          fetching_ = false;
                                          pageArrived(reply, page, previousPage);
                                      }));
}

void GuildListDialog::pageArrived(const Value& reply, int32_t page, int32_t previousPage)
{
    // A later page answered with nothing: the board goes back to the page it showed, so that the
    // kept pages still stand at their numbers.
    if (!reply.isList()) {
        currentPage_ = previousPage;
        // nextPage had already switched the arrows for the page that did not come, so both are
        // worked out again from the restored page.
        setEnabled(*back_, currentPage_ > 0);
        setEnabled(*next_, currentPage_ < arguments_.maxPage);
        setLabel(currentPage_, arguments_.maxPage);
        MessageDialog::show(MessageDialog::TYPE_MESSAGE, GameSetting::getUIText("guild.dialog.hasnotlist"), {});
        return;
    }
    // The reply may bring a new last page index; without a number there the old one stays.
    if (const Value& pages = at(reply, 0); at(pages, 0).isNumber())
        arguments_.maxPage = int32_t(at(pages, 0).asNumber());
    if (arguments_.maxPage == page) {
        next_->disable();
        back_->enable();
    } else if (page < arguments_.maxPage) {
        next_->enable();
    }
    // Lands at index page because showPage only requests the page right after the kept ones: with
    // 2 pages kept, page 2 goes to index 2. A page without usable guilds is stored too, or later
    // pages would shift.
    preguildlist_.push_back(guildsIn(at(reply, 1)));
    rebuild(preguildlist_.back());
}

void GuildListDialog::rebuild(const std::vector<std::shared_ptr<GuildData>>& guilds)
{
    list_->setup(guilds, arguments_.friendState, guard([this] { joinGuildCallback(); }));
    // The raised number ends any wait begun for the previous rows.
    layoutWhenLoaded(++generation_);
}

// Checks again on a short timer until the rows have loaded. A wait begun as generation 3 stops
// without laying anything out once generation_ is 4, so only the newest one continues.
void GuildListDialog::layoutWhenLoaded(int generation)
{
    if (generation != generation_)
        return;
    if (!list_->isLoaded()) {
        Zo::scheduleCallback(1, guard([this, generation] { layoutWhenLoaded(generation); }));
        return;
    }
    list_->setupPanel();
    list_->reloadScrollBar();
}

void GuildListDialog::reloadRecommendListCallback(const std::optional<GuildSearchPanel::Guilds>& list, int32_t kind)
{
    if (kind == GuildSearchPanel::SELECT_NONE) {
        ++generation_;
        list_->clearList();
    } else if (kind == GuildSearchPanel::SELECT_RECOMMEND) {
        // Recommended guilds come from memory, with no request.
        rebuild(guildlist_);
    } else if (list) {
        // A search result that is present but empty goes this way and shows an empty list; only a
        // missing result brings up the message.
        rebuild(*list);
    } else {
        ++generation_;
        list_->clearList();
        MessageDialog::show(MessageDialog::TYPE_MESSAGE, GameSetting::getUIText("guild.search.nolist"), {});
    }
    list_->reloadScrollBar();
}

// The callback is copied and the dialog held first, because close may release the last outside
// reference. The board is gone from the state stack before the after-join step runs.
void GuildListDialog::joinGuildCallback()
{
    const auto join = arguments_.join;
    auto keep = shared_from_this();
    close();
    if (join)
        join();
}

// Runs popState once at most; a second call would pop the state beneath the board.
void GuildListDialog::close()
{
    if (closing_)
        return;
    closing_ = true;
    Zo::popState();
}

// The list and panel are made in the constructor, so they can be released here even if create
// never ran.
void GuildListDialog::dispose()
{
    loads_->dispose();
    list_->dispose();
    panel_->dispose();
    ZoState::dispose();
}

} // namespace tav
