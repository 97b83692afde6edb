#include "lane_desk/main_menu.h"

namespace presslane {

const std::vector<Menu>& main_menu() {
    using C = MainCommand;
    const MenuItem separator{};
    // Two items of the first menu share the access key H, and the article menu's mail and print
    // items run each other's command ("기사 메일발송" prints, "기사 인쇄하기" mails): the captions
    // stand as they are.
    static const std::vector<Menu> menus = {
        {"SettingsMenu",
         "환경설정(&E)",
         {{C::SetUpAutoStart, "프레스레인 - 자동실행 설정 (&S)"},
          {C::SetUpStartPage, "프레스레인 - 시작페이지 설정 (&H)"},
          {C::ResetWindowSize, "프레스레인 - 창크기 재설정 (&W)"},
          separator,
          {C::SetUpPopupBlocking, "팝업광고 금지 설정 (&P)"},
          separator,
          {C::ShowAbout, "프로그램 정보 보기 (&I)"},
          {C::OpenHomePage, "프레스레인 홈페이지로 가기 (&H)"},
          separator,
          {C::MakeBackup, "백업 만들기… (&B)"},
          {C::RestoreBackup, "백업에서 되살리기… (&R)"},
          separator,
          {C::Exit, "Exit (&X)"}}},
        {"MediaMenu",
         "미디어설정(&M)",
         {{C::SetUpMediaAutoStart, "미디어 - 자동실행 설정 (&A)"},
          {C::SetUpMyMediaFromMenu, "미디어 - My 미디어 설정 (&R)"}}},
        {"ArticleMenu",
         "기사편집(&A)",
         {{C::SaveScrap, "기사 스크랩"},
          {C::Print, "기사 메일발송"},
          {C::MailArticle, "기사 인쇄하기"},
          separator,
          {C::ExportScrapbook, "스크랩북 내보내기… (&B)"}}},
        {"ExtrasMenu",
         "부가기능(&O)",
         {{C::ToggleWideView, "화면 - 윈도우 넓게 보기"},
          {C::MoveToolbar, "화면 - 하단메뉴 위치이동"},
          {C::OpenBookmarks, "즐겨찾기(북마크)"},
          separator,
          {C::ImportFeeds, "구독 목록 가져오기… (&I)"},
          {C::ExportFeeds, "구독 목록 내보내기… (&X)"},
          separator,
          {C::ImportBookmarks, "북마크 가져오기… (&B)"},
          {C::ExportBookmarks, "북마크 내보내기… (&K)"}}},
        {"HomeMenu", "▶손가락 하나로 모든 뉴스를 : 프레스레인(&H)", {}, C::OpenHomePageFromMenuBar},
    };
    return menus;
}

}  // namespace presslane
