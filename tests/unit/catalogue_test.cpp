/*
 * Checks the catalogue's menus against a fixed table of label and menu control names, captions,
 * bars, columns and heading layouts, then cross-checks how logos are numbered, how entries are
 * looked up by array number and row, and which entries carry tooltips and prompts. layout()
 * reduces a menu to counts per heading so each table row stays short. The exact counts pin down
 * the catalogue's size, so adding or removing an entry fails these tests until the table is
 * updated too.
 */
#include "browse/catalogue.h"

#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace presslane {
namespace {

using catalogue::Item;
using catalogue::Menu;

// Logos and headings of a menu as the column shows them: a leading count, then each heading
// with the number of logos under it.
std::vector<std::pair<std::string, int>> layout(const Menu& menu) {
    // Starts with an unnamed group that counts the logos before any heading.
    std::vector<std::pair<std::string, int>> out{{"", 0}};
    for (const Item& item : menu.items) {
        if (item.heading()) {
            out.emplace_back(item.name, 0);
        } else {
            // A logo is counted under the latest heading, or under the unnamed group if no heading
            // has come yet.
            ++out.back().second;
        }
    }
    // The unnamed group is dropped only when it is empty and a heading follows; for example
    // heading A then two logos gives {{"", 0}, {"A", 2}}, reduced to {{"A", 2}}, while a menu with
    // no items stays {{"", 0}}.
    if (out.front().second == 0 && out.size() > 1) out.erase(out.begin());
    return out;
}

TEST(Catalogue, MenusHaveTheirLabelsLayoutsAndBars) {
    using L = std::vector<std::pair<std::string, int>>;
    struct Row {
        const char* label;
        const char* caption;
        const char* bar;
        const char* menu;
        int column;
        L layout;
    };
    const Row rows[] = {
        {"GeneralLabel", "종합신문", "NewspapersBar", "GeneralMenu", 0, {{"", 11}}},
        {"EconomyLabel", "경제신문", "NewspapersBar", "EconomyMenu", 1, {{"", 8}}},
        {"SportsLabel", "스포츠신문", "NewspapersBar", "SportsMenu", 2, {{"", 7}}},
        {"TechLabel", "정보 IT 신문", "NewspapersBar", "TechMenu", 3, {{"", 9}}},
        {"InternetLabel", "인터넷신문", "NewspapersBar", "InternetMenu", 4, {{"", 12}}},
        {"PortalLabel",
         "포털 / 해외",
         "NewspapersBar",
         "PortalMenu",
         5,
         {{"", 7}, {"해외뉴스", 10}}},
        {"LivingLabel",
         "생활정보지",
         "MagazinesBar",
         "LivingMenu",
         0,
         {{"", 5}, {"무료일간지", 3}}},
        {"CurrentAffairsLabel", "시사/경제", "MagazinesBar", "CurrentAffairsMenu", 1, {{"", 12}}},
        {"FashionLabel", "패션/의류", "MagazinesBar", "FashionMenu", 2, {{"", 11}}},
        {"WomenLabel", "여성/주부", "MagazinesBar", "WomenMenu", 3, {{"", 7}}},
        {"CarsLabel", "자동차", "MagazinesBar", "CarsMenu", 4, {{"", 4}, {"중고차포탈", 3}}},
        {"ComputersLabel",
         "컴퓨터",
         "MagazinesBar",
         "ComputersMenu",
         5,
         {{"", 12}, {"개발사이트", 3}, {"바이러스", 2}, {"소프트웨어", 5}}},
        {"StocksLabel",
         "증권 Stock",
         "WorkingLifeBar",
         "StocksMenu",
         0,
         {{"", 7}, {"증권정보", 8}}},
        {"BanksLabel", "은행 Bank", "WorkingLifeBar", "BanksMenu", 1, {{"", 13}, {"카드회사", 5}}},
        {"JobsLabel", "취업 Job", "WorkingLifeBar", "JobsMenu", 2, {{"", 5}}},
        {"TrafficLabel",
         "교통정보",
         "WorkingLifeBar",
         "TrafficMenu",
         3,
         {{"", 4}, {"지하철정보", 2}, {"교통정보", 1}, {"항공", 2}, {"철도", 2}, {"고속버스", 3}}},
        {"TelecomLabel",
         "통신정보",
         "WorkingLifeBar",
         "TelecomMenu",
         4,
         {{"", 3}, {"핸드폰정보", 5}, {"고객지원센터", 3}, {"통신회사", 3}}},
        {"MoviesLabel",
         "영화 Movie",
         "EntertainmentBar",
         "MoviesMenu",
         0,
         {{"", 4}, {"영화TV", 4}, {"영화관", 2}, {"영화예매", 3}}},
        {"GamesLabel",
         "게임 Game",
         "EntertainmentBar",
         "GamesMenu",
         1,
         {{"", 7}, {"게임정보", 6}, {"게임TV", 2}, {"전문게임", 2}, {"고전게임", 3}}},
        {"ComicsLabel",
         "만화/유모",
         "EntertainmentBar",
         "ComicsMenu",
         2,
         {{"", 4}, {"만화TV", 1}, {"플래쉬만화", 2}, {"만화가", 3}, {"유모", 2}}},
        {"MusicLabel",
         "음악 Music",
         "EntertainmentBar",
         "MusicMenu",
         3,
         {{"", 6}, {"음악방송국", 3}, {"인터넷방송", 3}}},
        {"JoyLabel",
         "인터넷 Joy",
         "EntertainmentBar",
         "JoyMenu",
         4,
         {{"", 5}, {"전문커뮤니티", 7}, {"포털/검색", 6}, {"다운로드", 4}}},
    };
    // The rows must follow the same order as menus(), since they are matched by index.
    ASSERT_EQ(catalogue::menus().size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Menu& m = catalogue::menus()[i];
        SCOPED_TRACE(rows[i].label);
        EXPECT_EQ(catalogue::label_control(m), rows[i].label);
        EXPECT_STREQ(m.caption, rows[i].caption);
        EXPECT_STREQ(m.bar, rows[i].bar);
        EXPECT_EQ(catalogue::menu_control(m), rows[i].menu);
        EXPECT_EQ(m.column, rows[i].column);
        EXPECT_EQ(layout(m), rows[i].layout);
    }
    // No menu in the catalogue may use a control listed as empty.
    for (const char* empty : catalogue::kEmptyMenus) {
        for (const Menu& m : catalogue::menus()) EXPECT_NE(catalogue::menu_control(m), empty);
    }
}

TEST(Catalogue, LogoNumbersHaveOneMemberPerMenuOfTheirColumn) {
    // Maps each array number to the rows of the menus that use it.
    std::map<int, std::set<int>> members;
    int logos = 0;
    for (const Menu& m : catalogue::menus()) {
        int previous = 0;
        for (const Item& item : m.items) {
            if (item.heading()) continue;
            ++logos;
            // A menu's logos run in number order and stay in their column's number range.
            EXPECT_GT(item.array, previous) << item.name;
            // The hundreds give the column: column 4 owns 3400 to 3499.
            EXPECT_EQ(item.array / 100, 30 + m.column) << item.name;
            previous = item.array;
            // insert fails if one row uses the same array number twice.
            EXPECT_TRUE(members[item.array].insert(m.row).second) << item.array;
            // Lookup by array number and row must return this very item, not a copy.
            EXPECT_EQ(catalogue::entry(item.array, m.row), &item);
            EXPECT_NE(item.target, nullptr);
            EXPECT_NE(item.name, nullptr);
        }
    }
    EXPECT_EQ(logos, 276);
    std::map<std::size_t, int> by_size;
    for (const auto& [array, set] : members) ++by_size[set.size()];
    EXPECT_EQ(members.size(), 108u);
    // 25 + 32 + 17 + 34 = 108 numbers, and 25×1 + 32×2 + 17×3 + 34×4 = 276, which matches the logo
    // total.
    EXPECT_EQ(by_size, (std::map<std::size_t, int>{{1, 25}, {2, 32}, {3, 17}, {4, 34}}));
    EXPECT_EQ(members.begin()->first, 3000);
    EXPECT_EQ(members.rbegin()->first, 3522);
}

TEST(Catalogue, EntriesAreChosenByMemberIndex) {
    EXPECT_STREQ(catalogue::entry(3400, 0)->name, "오마이뉴스");
    // The same number 3400 names different entries in different rows of column 4; the row chooses
    // between them.
    EXPECT_STREQ(catalogue::menu_of_logo(3400, 1)->caption, "자동차");
    EXPECT_STREQ(catalogue::entry(3400, 1)->name, "Auto spy");
    // Both the array number and the row must match for a lookup to succeed.
    EXPECT_EQ(catalogue::entry(3401, 1), nullptr);  // no logo of that array in that menu
    EXPECT_EQ(catalogue::entry(3400, 4), nullptr);
    // 2999 is below the lowest column's range, so no entry has it.
    EXPECT_EQ(catalogue::entry(2999, 0), nullptr);
}

TEST(Catalogue, OnlyTheNewspaperBarsMenusCarryTooltipsAndFourEntriesTranslate) {
    std::vector<int> translations;
    int bare = 0;
    for (const Menu& m : catalogue::menus()) {
        for (const Item& item : m.items) {
            if (item.heading()) continue;
            // Entries 3507 to 3512 in the newspaper bar are the only ones there without a tooltip.
            const bool overseas_plain = item.array >= 3507 && item.array <= 3512;
            EXPECT_EQ(item.tooltip != nullptr,
                      std::string(m.bar) == "NewspapersBar" && !overseas_plain)
                << item.array << " " << item.name;
            // Each prompt is encoded as array × 10 + row, so 35130 is entry 3513 in row 0.
            if (item.prompt) translations.push_back(item.array * 10 + m.row);
            const std::string target = item.target;
            // A target without a scheme must be a bare name with no path.
            if (target.find("://") == std::string::npos) {
                ++bare;
                EXPECT_EQ(target.find('/'), std::string::npos) << target;
            }
        }
    }
    EXPECT_EQ(translations, (std::vector<int>{35130, 35140, 35150, 35160}));
    EXPECT_EQ(bare, 3);
    EXPECT_STREQ(catalogue::entry(3103, 0)->tooltip,
                 "⊙ 컬러 머니뉴스 강한 경제신문 \"머니투데이\"");
    // Two entries share one tooltip while leading to different targets.
    EXPECT_STREQ(catalogue::entry(3004, 0)->tooltip, catalogue::entry(3400, 0)->tooltip);
    EXPECT_STRNE(catalogue::entry(3004, 0)->target, catalogue::entry(3400, 0)->target);
    EXPECT_STREQ(catalogue::entry(3515, 0)->prompt, "[일본] 닛케이스포츠 실시간 번역");
}

}  // namespace
}  // namespace presslane
