// Serves the pages of the screen reader's end-to-end test on 127.0.0.1: prints its port, then
// answers until it is killed or its time runs out. "/start" is a start page with a heading, a
// paragraph and a link; "/news/1" an article between a site menu and a footer; "/ask" a page that
// asks a yes or no as it loads and then goes to "/yes" or "/no"; "/rss.xml" a paper's feed of two
// headlines. Argument: seconds.
#include <cstdlib>
#include <string>

#include <httplib.h>

#include "support/server_socket.h"

namespace {

std::string page(const std::string& title, const std::string& body) {
    return "<!DOCTYPE html><html lang=\"ko\"><head><meta charset=\"utf-8\"><title>" + title +
           "</title>"
           "<meta property=\"og:site_name\" content=\"한빛일보\"></head>"
           "<body style=\"font-family:sans-serif\">" +
           body + "</body></html>";
}

const std::string kStart = page("시험 시작 페이지",
                                "<h1>오늘의 신문</h1><p>아침마다 새 소식을 전합니다.</p>"
                                "<a href=\"/news/1\">예산안 기사 읽기</a>");

std::string article() {
    std::string body =
        "<div class=\"nav menu\"><a href=\"/s/1\">정치</a> <a href=\"/s/2\">경제</a></div>"
        "<article><h1>국회 예산안 본회의 통과</h1>"
        "<p class=\"byline\">한빛일보 정소연 기자</p>";
    const char* paragraphs[] = {
        "국회는 오늘 본회의에서 내년도 예산안을 재석 의원 과반의 찬성으로 통과시켰다. 여야는 "
        "밤늦게까지 이어진 협상 끝에 수정안에 합의했다.",
        "이번 예산안은 지역 균형 발전과 청년 일자리, 돌봄 서비스 확대에 중점을 두었다. 정부는 "
        "집행 계획을 서둘러 마련하겠다고 밝혔다.",
        "전문가들은 예산이 제때 집행되어야 경기 회복에 도움이 될 것이라고 내다봤다. "
        "지방자치단체들도 "
        "환영의 뜻을 전했다."};
    for (const char* p : paragraphs) body += std::string("<p>") + p + "</p>";
    body +=
        "<p><a href=\"/news/2\">관련 기사: 예산 집행 계획</a></p></article>"
        "<div class=\"footer\">한빛일보. 무단전재 금지</div>";
    return page("한빛일보 - 국회 예산안 본회의 통과", body);
}

constexpr const char* kFeed =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss version=\"2.0\"><channel>"
    "<title>한빛일보 전체기사</title><link>/start</link>"
    "<item><title>서울에 올해 첫눈</title><link>/news/2</link><guid>hanbit-2</guid>"
    "<pubDate>Sat, 12 Dec 2026 10:00:00 +0900</pubDate></item>"
    "<item><title>국회 예산안 본회의 통과</title><link>/news/1</link><guid>hanbit-1</guid>"
    "<pubDate>Sat, 12 Dec 2026 09:00:00 +0900</pubDate></item>"
    "</channel></rss>";

}  // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 120;
    httplib::Server server;
    server.Get("/start", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(kStart, "text/html; charset=utf-8");
    });
    server.Get("/news/1", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(article(), "text/html; charset=utf-8");
    });
    server.Get("/news/2", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(page("한빛일보 - 서울에 올해 첫눈", "<h1>서울에 올해 첫눈</h1>"),
                        "text/html; charset=utf-8");
    });
    server.Get("/ask", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(page("묻는 페이지",
                             "<h1>묻는 페이지</h1><script>setTimeout(function () {"
                             "  location.href = confirm('계속할까요') ? '/yes' : '/no';"
                             "}, 0);</script>"),
                        "text/html; charset=utf-8");
    });
    for (const char* answer : {"/yes", "/no"}) {
        const std::string title = answer[1] == 'y' ? "계속한 페이지" : "멈춘 페이지";
        server.Get(answer, [title](const httplib::Request&, httplib::Response& res) {
            res.set_content(page(title, "<h1>" + title + "</h1>"), "text/html; charset=utf-8");
        });
    }
    server.Get("/rss.xml", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(kFeed, "application/rss+xml; charset=utf-8");
    });
    return presslane::serve_on_any_port_for(server, seconds) ? 0 : 1;
}
