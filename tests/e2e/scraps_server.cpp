// Serves the news pages of the kept-scraps end-to-end test on 127.0.0.1: prints its port, writes
// every request's path to the log file, and answers until its time runs out or it is killed.
// "/news/1" is an article in Korean between a site menu and an advertisement, "/news/hostile" the
// same under a broken date and a title of 100 KB; "/empty" is a page with no article. Arguments:
// seconds, log file, the port (any free one when it is missing or 0).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#include <httplib.h>

#include "support/server_socket.h"

namespace {

std::string article_page(const std::string& title = "한빛일보 - 국회 예산안 처리",
                         const std::string& published = "2026-12-11T09:30:00+09:00") {
    std::string body =
        "<!DOCTYPE html><html lang=\"ko\"><head><meta charset=\"utf-8\">"
        "<title>" +
        title +
        "</title>"
        "<meta property=\"og:title\" content=\"" +
        title +
        "\">"
        "<meta property=\"og:site_name\" content=\"한빛일보\">"
        "<meta property=\"article:published_time\" content=\"" +
        published +
        "\">"
        "</head><body>"
        "<div id=\"menu\" class=\"nav menu\"><ul>"
        "<li><a href=\"/s/1\">메뉴정치</a></li><li><a href=\"/s/2\">메뉴경제</a></li>"
        "<li><a href=\"/s/3\">메뉴사회</a></li><li><a href=\"/s/4\">메뉴스포츠</a></li>"
        "</ul></div>"
        "<div id=\"ad\" class=\"ad advertisement banner\"><a href=\"/buy\">광고배너 특가할인 "
        "지금구매</a></div>"
        "<article><h1>국회 예산안 처리</h1>"
        "<p class=\"byline\">한빛일보 정소연 기자</p>";
    const char* paragraphs[] = {
        "국회의원들은 오늘 본회의에서 내년도 예산안을 두고 마지막 표결을 벌였다. 여야는 "
        "밤늦게까지 이어진 협상 끝에 수정안에 합의했고, 예산안은 재석 의원 과반의 찬성으로 "
        "통과되었다.",
        "이번 예산안은 지역 균형 발전과 청년 일자리, 돌봄 서비스 확대에 중점을 두었다. "
        "정부는 집행 계획을 서둘러 마련하겠다고 밝혔고, 지방자치단체들도 환영의 뜻을 전했다.",
        "한편 야당은 일부 사업의 효과가 검증되지 않았다며 집행 과정을 꼼꼼히 살피겠다고 "
        "말했다. 전문가들은 예산이 제때 집행되어야 경기 회복에 도움이 될 것이라고 내다봤다.",
        "본회의가 끝난 뒤 국회의장은 여야가 끝까지 대화로 합의를 이끌어 낸 점을 높이 "
        "평가한다며, 남은 법안 심사에도 같은 자세로 임해 달라고 당부했다."};
    for (const char* p : paragraphs) body += std::string("<p>") + p + "</p>";
    body +=
        "</article>"
        "<div class=\"footer\">Copyright 한빛일보. 무단전재 금지</div>"
        "</body></html>";
    return body;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const int seconds = std::atoi(argv[1]);
    const std::string log_path = argv[2];
    std::mutex mutex;
    httplib::Server server;
    server.Get("/news/1", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(article_page(), "text/html; charset=utf-8");
    });
    // What a hostile page's metadata may say: a date that is no date, a title of 100 KB.
    server.Get("/news/hostile", [](const httplib::Request&, httplib::Response& res) {
        std::string title = "한빛일보 - 긴 제목";
        while (title.size() < 100 * 1024) title += " 아주긴제목";
        res.set_content(article_page(title, "2026-ab-cd"), "text/html; charset=utf-8");
    });
    server.Get("/empty", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(
            "<html><head><meta charset=\"utf-8\"><title>빈 페이지</title></head>"
            "<body><a href=\"/news/1\">기사</a></body></html>",
            "text/html; charset=utf-8");
    });
    server.set_logger([&mutex, log_path](const httplib::Request& req, const httplib::Response&) {
        std::lock_guard lock(mutex);
        std::ofstream(log_path, std::ios::app) << req.path << "\n";
    });
    presslane::reuse_address_only(server);
    int port = argc > 3 ? std::atoi(argv[3]) : 0;
    if (port > 0) {
        if (!server.bind_to_port("127.0.0.1", port)) return 1;
    } else {
        port = server.bind_to_any_port("127.0.0.1");
        if (port <= 0) return 1;
    }
    std::printf("%d\n", port);
    std::fflush(stdout);
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::seconds(seconds));
        server.stop();
    });
    stopper.detach();
    server.listen_after_bind();
    return 0;
}
