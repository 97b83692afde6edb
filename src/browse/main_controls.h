#pragma once

#include "common/controls.h"

namespace presslane {

// The fixed controls of the main window, declared once for its controllers, its Qt window and the
// test fakes. "MainWindow" is the window itself (outer frame geometry in twips, caption = title).
// The catalogue's category labels, menus and logos are made from the catalogue's data and are
// gathered by CatalogueControls instead.
// clang-format off
#define PRESSLANE_MAIN_CONTROLS(X)                                                                 \
    X(MainWindow) X(ToolbarPane) X(StartPageTool) X(NewspapersTool) X(MagazinesTool)               \
    X(WorkingLifeTool) X(EntertainmentTool) X(ScrapbookTool) X(PopupsTool) X(StartPagePane)        \
    X(NewspapersPane) X(MagazinesPane) X(WorkingLifePane) X(EntertainmentPane) X(ScrapbookPane)    \
    X(AddressPane) X(StatusPane) X(ToolStripPane) X(MediaPane) X(ScrapList) X(ClockLabel)          \
    X(AddressMenuLabel) X(StatusLabel) X(AllNewspapersLabel) X(AddressBox) X(ChannelChoice)        \
    X(BackButton) X(ForwardButton) X(SettingsButton) X(MyMediaButton) X(HideMediaButton)           \
    X(YonhapFlashPicture) X(WebRankingPicture) X(HomePagePicture) X(MyStartPagePicture)            \
    X(BookmarksButton) X(HomeButton) X(SetStartPageTool) X(MediaChannelButton) X(ScrapTool)        \
    X(WideViewTool) X(OhmynewsPicture) X(YonhapPicture) X(MailTool) X(PrintTool)                   \
    X(AddressNoticePicture) X(MenuPositionTool) X(MailSearchButton) X(PortalSearchButton)          \
    X(NewspaperSearchButton) X(RadioGuideButton) X(MediaSettingsButton) X(DaejaboPicture)          \
    X(ReadingViewTool) X(PageLoadBar) X(MainBrowser) X(ScrapPreview) X(PopupSink)                  \
    X(ChannelPlayer) X(TrayHookPicture)
// clang-format on
PRESSLANE_DECLARE_CONTROLS(MainControl, PRESSLANE_MAIN_CONTROLS)

using MainControls = Controls<MainControl>;

// The category bars under the toolbar, in the order of the toolbar's first six buttons: one shows
// at a time (ScrapbookPane is the scrapbook pane's bar).
inline constexpr MainControl kPanes[] = {
    MainControl::StartPagePane,   MainControl::NewspapersPane,    MainControl::MagazinesPane,
    MainControl::WorkingLifePane, MainControl::EntertainmentPane, MainControl::ScrapbookPane};

}  // namespace presslane
