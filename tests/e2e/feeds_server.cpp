// Serves a paper for the headlines end-to-end test on 127.0.0.1: prints its port, writes every
// request's path to the log file (a feed's with the status it got: "/rss/all.xml 304"), and
// answers until its time runs out or it is killed. "/paper" announces two feeds, "/rss/all.xml"
// (RSS 2.0 with an ETag, answered 304 when the client sends it back) and "/paper/atom.xml" (Atom,
// which carries the RSS feed's first article too, under another title and a tracking link);
// "/more" adds two items to the RSS feed; "/news/N" is an article; "/silent.xml" never answers.
// "/wild" is a second paper, whose feed "/rss/wild.xml" is written as papers write them: HTML's
// named references with no DTD, a raw "&" in a link, a title with "&lt;...&gt;" in it;
// "/rss/deep.xml" is a feed whose title nests 80,000 elements.
// Arguments: seconds, log file, the port (any free one when it is missing or 0).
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

struct Item {
    const char* title;
    const char* date;
};

// Oldest first; the first three are there from the start, the last two come with "/more".
constexpr Item kItems[] = {
    {"국회 예산안 본회의 통과", "Sat, 12 Dec 2026 09:00:00 +0900"},
    {"서울에 올해 첫눈", "Sat, 12 Dec 2026 10:00:00 KST"},
    {"반도체 수출 석 달째 증가", "Sat, 12 Dec 2026 11:00:00 +0900"},
    {"한강 다리 야간 조명 새로 단장", "Sat, 12 Dec 2026 12:00:00 +0900"},
    {"겨울 축제 주말 개막", "Sat, 12 Dec 2026 13:00:00 +0900"},
};

std::string rss(int items) {
    std::string body =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss version=\"2.0\"><channel>"
        "<title>한빛일보 전체기사</title><link>/paper</link>";
    for (int i = items; i >= 1; --i) {
        const Item& item = kItems[i - 1];
        body += "<item><title>" + std::string(item.title) + "</title><link>/news/" +
                std::to_string(i) + "</link><guid>hanbit-" + std::to_string(i) +
                "</guid><pubDate>" + item.date + "</pubDate></item>";
    }
    return body + "</channel></rss>";
}

constexpr const char* kAtom =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
    "<feed xmlns=\"http://www.w3.org/2005/Atom\"><title>한빛일보 경제</title>"
    "<id>urn:hanbit:economy</id><updated>2026-12-12T09:00:00+09:00</updated>"
    "<entry><title>환율 소폭 하락</title><id>urn:hanbit:e1</id>"
    "<link href=\"/news/e1\"/><updated>2026-12-12T09:00:00+09:00</updated></entry>"
    "<entry><title>예산안 국회 통과</title><id>urn:hanbit:e2</id>"
    "<link href=\"/news/1?utm_source=atom&amp;utm_medium=feed\"/>"
    "<updated>2026-12-12T09:05:00+09:00</updated></entry></feed>";

constexpr const char* kPaper =
    "<!DOCTYPE html><html lang=\"ko\"><head><meta charset=\"utf-8\"><title>한빛일보</title>"
    "<link rel=\"stylesheet\" href=\"/style.css\">"
    "<link rel=\"alternate\" type=\"application/rss+xml\" title=\"한빛일보 전체기사\" "
    "href=\"/rss/all.xml\">"
    "<link rel=\"alternate\" type=\"application/atom+xml\" title=\"한빛일보 경제\" "
    "href=\"paper/atom.xml\">"
    "</head><body style=\"background:#fff\"><h1>한빛일보</h1><p>오늘의 주요 기사</p></body></html>";

constexpr const char* kWild =
    "<!DOCTYPE html><html lang=\"ko\"><head><meta charset=\"utf-8\"><title>새벽경제</title>"
    "<link rel=\"alternate\" type=\"application/rss+xml\" title=\"새벽경제 전체기사\" "
    "href=\"/rss/wild.xml\"></head><body style=\"background:#fff\"><h1>새벽경제</h1></body></html>";

constexpr const char* kWildFeed =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss version=\"2.0\"><channel>"
    "<title>새벽경제 전체기사</title><link>/wild</link>"
    "<item><title>한&middot;미 정상&nbsp;회담&hellip; &lsquo;합의&rsquo;</title>"
    "<link>/news/w1?id=2&sec=pol</link><guid>wild-1</guid>"
    "<pubDate>2026-12-12 08:00:00 +0900</pubDate></item>"
    "<item><title>MBC &lt;PD수첩&gt; 추적 보도</title><link>/news/w2</link><guid>wild-2</guid>"
    "<pubDate>2026년 12월 12일 오전 7:30:00</pubDate></item>"
    "<item><title>R&D 예산 늘린다</title><link>/news/w3</link><guid>wild-3</guid>"
    "<pubDate>2026.12.12 07:00</pubDate></item>"
    "</channel></rss>";

std::string deep_feed() {
    std::string body =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><rss version=\"2.0\"><channel>"
        "<title>깊은 신문</title><item><title>";
    for (int i = 0; i < 80000; ++i) body += "<b>";
    body += "제목";
    for (int i = 0; i < 80000; ++i) body += "</b>";
    return body + "</title><link>/news/d1</link></item></channel></rss>";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const int seconds = std::atoi(argv[1]);
    const std::string log_path = argv[2];
    std::mutex mutex;
    int items = 3;
    auto log = [&mutex, log_path](const std::string& line) {
        std::lock_guard lock(mutex);
        std::ofstream(log_path, std::ios::app) << line << "\n";
    };
    httplib::Server server;
    server.Get("/paper", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(kPaper, "text/html; charset=utf-8");
    });
    server.Get("/rss/all.xml", [&](const httplib::Request& req, httplib::Response& res) {
        int count = 0;
        {
            std::lock_guard lock(mutex);
            count = items;
        }
        const std::string etag = "\"v" + std::to_string(count) + "\"";
        if (req.get_header_value("If-None-Match") == etag) {
            res.status = 304;
        } else {
            res.set_header("ETag", etag);
            res.set_content(rss(count), "application/rss+xml; charset=utf-8");
        }
        log(req.path + " " + std::to_string(res.status));
    });
    server.Get("/paper/atom.xml", [&](const httplib::Request& req, httplib::Response& res) {
        res.set_content(kAtom, "application/atom+xml");
        log(req.path + " 200");
    });
    server.Get("/wild", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(kWild, "text/html; charset=utf-8");
    });
    server.Get("/rss/wild.xml", [&](const httplib::Request& req, httplib::Response& res) {
        res.set_content(kWildFeed, "application/rss+xml; charset=utf-8");
        log(req.path + " 200");
    });
    const std::string deep = deep_feed();
    server.Get("/rss/deep.xml", [&](const httplib::Request& req, httplib::Response& res) {
        res.set_content(deep, "application/rss+xml");
        log(req.path + " 200");
    });
    server.Get("/more", [&](const httplib::Request&, httplib::Response& res) {
        {
            std::lock_guard lock(mutex);
            items = 5;
        }
        res.set_content("ok", "text/plain");
    });
    server.Get(R"(/news/(\w+))", [](const httplib::Request& req, httplib::Response& res) {
        const std::string n = req.matches[1];
        res.set_content("<html><head><meta charset=\"utf-8\"><title>한빛일보 기사 " + n +
                            "</title></head><body><h1>기사 " + n + "</h1></body></html>",
                        "text/html; charset=utf-8");
    });
    server.Get("/silent.xml", [&](const httplib::Request& req, httplib::Response&) {
        log(req.path + " asked");
        std::this_thread::sleep_for(std::chrono::seconds(seconds));
    });
    server.set_logger([&log](const httplib::Request& req, const httplib::Response&) {
        if (req.path.find(".xml") == std::string::npos) log(req.path);
    });
    server.new_task_queue = [] { return new httplib::ThreadPool(16); };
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
        std::_Exit(0);
    });
    stopper.detach();
    server.listen_after_bind();
    return 0;
}
