// Serves the pages of the browser keys end-to-end test on 127.0.0.1: prints its port, writes every
// request's path to the log file, and answers until its time runs out. Pages: two linked pages
// whose titles tell them apart, a long Korean article with a known number of one word, and a page
// whose link offers a file to save; a page that calls alert() a thousand times and one that asks
// before it is left. The first page is numbered by how often it was served, in its title and in
// its top right corner, so a reload is told apart from the page it replaces. Each request's
// Accept-Language header is logged too, on a line of its own after the path.
// Arguments: seconds, log file.
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>

#include <httplib.h>

#include "support/server_socket.h"

namespace {

std::string page(const std::string& title, const std::string& body) {
    return "<html><head><meta charset=\"utf-8\"><title>" + title +
           "</title></head><body style=\"font-family:sans-serif;margin:0\">" + body +
           "</body></html>";
}

// A link filling the top of the page, where a test clicks without knowing the layout.
std::string big_link(const std::string& href, const std::string& text) {
    return "<a href=\"" + href +
           "\" style=\"display:block;height:300px;background:#3050a0;color:white;"
           "font-size:30px\">" +
           text + "</a>";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const int seconds = std::atoi(argv[1]);
    const std::string log_path = argv[2];
    std::mutex mutex;
    httplib::Server server;
    std::atomic<int> first_served{0};
    server.Get("/first", [&first_served](const httplib::Request&, httplib::Response& res) {
        const std::string serial = "(" + std::to_string(++first_served) + ")";
        res.set_content(
            page("첫째 기사 " + serial, big_link("/second", "둘째 기사로") +
                                            "<div style=\"position:absolute;top:40px;right:40px;"
                                            "font-size:60px;color:white;pointer-events:none\">" +
                                            serial + "</div>"),
            "text/html; charset=utf-8");
    });
    server.Get("/second", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(page("둘째 기사", "<h1>둘째 기사</h1>"), "text/html; charset=utf-8");
    });
    server.Get("/typed", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(page("입력한 주소", "<h1>입력한 주소</h1>"), "text/html; charset=utf-8");
    });
    // Retitles itself half a second after its load, as a page that counts new articles does.
    server.Get("/retitled", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(page("새 소식",
                             "<h1>새 소식</h1><script>onload = function () {"
                             " setTimeout(function () { document.title = '새 소식 (3)'; },"
                             " 500); };</script>"),
                        "text/html; charset=utf-8");
    });
    // Seven times the word, far apart in a long page; its parts in other words do not count.
    server.Get("/long", [](const httplib::Request&, httplib::Response& res) {
        std::string body = "<h1>긴 기사</h1>";
        for (int i = 0; i < 7; ++i) {
            for (int j = 0; j < 30; ++j) body += "<p>오늘의 주요 뉴스와 경제 소식을 전합니다.</p>";
            body += "<p>단독 특종 보도 " + std::to_string(i + 1) + "</p>";
        }
        res.set_content(page("긴 기사", body), "text/html; charset=utf-8");
    });
    server.Get("/files", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(page("자료실", big_link("/file/report.pdf", "지면 보기 (PDF)")),
                        "text/html; charset=utf-8");
    });
    server.Get("/file/report.pdf", [](const httplib::Request&, httplib::Response& res) {
        res.set_header("Content-Disposition", "attachment; filename=\"report.pdf\"");
        res.set_content(std::string("%PDF-1.4\n\x01\x02\x03 presslane\n", 23), "application/pdf");
    });
    server.Get("/alerts", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(page("알림 천 번",
                             "<h1>알림 천 번</h1><script>"
                             "for (var i = 1; i <= 1000; ++i) alert('알림 ' + i);"
                             "document.title = '알림 끝';</script>"),
                        "text/html; charset=utf-8");
    });
    server.Get("/leave", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(page("떠나기 전에",
                             "<h1 style=\"height:400px\">떠나기 전에</h1><script>"
                             "onbeforeunload = function (e) {"
                             "e.preventDefault(); e.returnValue = '떠나요?'; };"
                             "</script>"),
                        "text/html; charset=utf-8");
    });
    // Names a page may give a file: longer than a file system takes (98 Korean characters and
    // "ab.pdf", 300 bytes), and one whose right-to-left override would show "invexe.pdf".
    server.Get("/longname", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(page("긴 이름", big_link("/file/long", "긴 이름의 파일")),
                        "text/html; charset=utf-8");
    });
    server.Get("/file/long", [](const httplib::Request&, httplib::Response& res) {
        std::string name;
        for (int i = 0; i < 98; ++i) name += "%EA%B0%80";
        res.set_header("Content-Disposition", "attachment; filename*=UTF-8''" + name + "ab.pdf");
        res.set_content(std::string("%PDF-1.4\n\x01\x02\x03 presslane\n", 23), "application/pdf");
    });
    server.Get("/rtl", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(page("뒤집힌 이름", big_link("/file/rtl", "뒤집힌 이름의 파일")),
                        "text/html; charset=utf-8");
    });
    server.Get("/file/rtl", [](const httplib::Request&, httplib::Response& res) {
        res.set_header("Content-Disposition", "attachment; filename*=UTF-8''inv%E2%80%AEfdp.exe");
        res.set_content("MZ presslane", "application/octet-stream");
    });
    // Starts two downloads by itself, without a click (a link it clicks, then an address it goes
    // to), then goes on to another page.
    server.Get("/auto", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(
            page("자동 내려받기",
                 "<h1>자동 내려받기</h1><script>"
                 "function get(n) { var a = document.createElement('a'); a.href = '/file/' + n;"
                 " a.download = n; document.body.appendChild(a); a.click(); }"
                 "setTimeout(function () { get('auto1.pdf'); }, 300);"
                 "setTimeout(function () { location = '/file/auto2.pdf'; }, 1300);"
                 "setTimeout(function () { location = '/typed'; }, 3300);"
                 "</script>"),
            "text/html; charset=utf-8");
    });
    server.Get(R"(/file/(auto\d\.pdf))", [](const httplib::Request& req, httplib::Response& res) {
        res.set_header("Content-Disposition",
                       "attachment; filename=\"" + req.matches[1].str() + "\"");
        res.set_content(std::string("%PDF-1.4\n\x01\x02\x03 presslane\n", 23), "application/pdf");
    });
    server.set_logger([&mutex, log_path](const httplib::Request& req, const httplib::Response&) {
        std::lock_guard<std::mutex> lock(mutex);
        std::ofstream(log_path, std::ios::app)
            << req.path << "\nAccept-Language: " << req.get_header_value("Accept-Language") << "\n";
    });
    return presslane::serve_on_any_port_for(server, seconds) ? 0 : 1;
}
