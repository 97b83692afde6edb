// Serves the pages of the end-to-end tests on 127.0.0.1: prints its port, then answers until it
// is killed or its time runs out.
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include <httplib.h>

#include "support/server_socket.h"

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 120;
    httplib::Server server;
    server.Get("/start", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(
            "<html><head><meta charset=\"utf-8\"><title>로컬 시작 페이지</title></head>"
            "<body style=\"font-family:sans-serif\"><h1>프레스레인 시험 페이지</h1>"
            "<p>오늘의 주요 뉴스</p></body></html>",
            "text/html; charset=utf-8");
    });
    // Plain pages whose titles tell which address the browser loaded.
    const struct {
        const char* path;
        const char* title;
    } titled[] = {{"/typed", "입력한 주소"},
                  {"/bookmarked", "북마크한 페이지"},
                  {"/opened", "사용자가 연 새 창"},
                  {"/unasked", "스스로 뜬 팝업"}};
    for (const auto& page : titled) {
        server.Get(page.path, [title = std::string(page.title)](const httplib::Request&,
                                                                httplib::Response& res) {
            res.set_content("<html><head><meta charset=\"utf-8\"><title>" + title +
                                "</title></head><body><h1>" + title + "</h1></body></html>",
                            "text/html; charset=utf-8");
        });
    }
    // A link that opens a new window, filling the page's top, and a window the page opens by
    // itself as it loads.
    server.Get("/links", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(
            "<html><head><meta charset=\"utf-8\"><title>링크 페이지</title></head>"
            "<body style=\"margin:0\"><a href=\"/opened\" target=\"_blank\" "
            "style=\"display:block;height:240px;background:#3050a0;color:white\">새 창으로 열기</a>"
            "<script>window.open('/unasked');</script></body></html>",
            "text/html; charset=utf-8");
    });
    // A page whose load lasts a second and more, for a picture that comes late: its progress
    // passes through steps a person sees.
    server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(
            "<html><head><meta charset=\"utf-8\"><title>느린 페이지</title></head><body>"
            "<img src=\"/late.svg\"></body></html>",
            "text/html; charset=utf-8");
    });
    server.Get("/late.svg", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        res.set_content("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\"/>",
                        "image/svg+xml");
    });
    // An article: a heading, paragraphs and a link, which a screen reader must find in the page
    // and in the reading view.
    server.Get("/article", [](const httplib::Request&, httplib::Response& res) {
        std::string body =
            "<!DOCTYPE html><html lang=\"ko\"><head><meta charset=\"utf-8\">"
            "<title>시립 도서관 새로 문 열어</title></head><body>"
            "<article><h1>시립 도서관 새로 문 열어</h1>";
        for (const char* p :
             {"시립 도서관이 오늘 새 건물에서 문을 열었다. 개관식에는 시민 수백 명이 찾아와 "
              "새로 마련된 열람실과 어린이 자료실을 둘러보았다.",
              "도서관은 평일 밤 열 시까지 문을 열고, 주말에는 가족 독서 프로그램을 운영한다. "
              "관장은 누구나 편하게 머무는 동네의 거실이 되겠다고 말했다.",
              "시는 내년까지 작은 도서관 다섯 곳을 더 열 계획이며, 낡은 책을 바꾸는 예산도 "
              "늘리기로 했다고 밝혔다."}) {
            body += std::string("<p>") + p + "</p>";
        }
        body +=
            "<p>자세한 이용 안내는 <a href=\"/typed\">도서관 이용 안내</a>에서 볼 수 "
            "있다.</p></article></body></html>";
        res.set_content(body, "text/html; charset=utf-8");
    });
    // A page that asks for a word and then for a yes or no: the given word and no open "/typed",
    // any other answers "/bookmarked".
    server.Get("/ask", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(
            "<html><head><meta charset=\"utf-8\"><title>묻는 페이지</title></head><body>"
            "<script>setTimeout(function () {"
            "  var word = prompt('찾을 말', '뉴스');"
            "  var go = confirm('계속할까요');"
            "  location.href = word === '뉴스' && go === false ? '/typed' : '/bookmarked';"
            "}, 0);</script></body></html>",
            "text/html; charset=utf-8");
    });
    return presslane::serve_on_any_port_for(server, seconds) ? 0 : 1;
}
