// The product server: publishes a folder (the published tree) as static files and answers the
// program's mail form, visit counter and channel boards. Logs one line per request on standard
// output. Usage:
//   lane_server --root DIR [--port 8080] [--host 0.0.0.0] [--counter FILE]
//               [--smtp-relay smtp://HOST:PORT --mail-from ADDRESS]
//               [--mail-limit 5] [--mail-window 600] [--recipient-limit 10] [--hourly-limit 200]
//               [--trusted-proxy ADDRESS] [--redis redis://HOST:PORT | --redis unix:PATH]
// The relay's user name and password, when it needs them, come from the environment
// (LANE_SERVER_SMTP_USER, LANE_SERVER_SMTP_PASSWORD) so that they never show in a process list.
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include <curl/curl.h>

#include "common/number.h"
#include "guarded_server.h"
#include "redis_store.h"
#include "server/html_page.h"
#include "server/mail_desk.h"
#include "server/mail_fields.h"
#include "server/request_origin.h"
#include "server/visit_counter.h"
#include "smtp_relay.h"

namespace {

using presslane::MailDesk;

std::string utc_text(const char* format) {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[64];
    return std::string(text, std::strftime(text, sizeof text, format, &tm));
}

double steady_seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

int usage(const char* problem) {
    std::fprintf(stderr,
                 "lane_server: %s\nusage: lane_server --root DIR [--port N] [--host ADDRESS] "
                 "[--counter FILE] [--smtp-relay URL --mail-from ADDRESS] [--mail-limit N] "
                 "[--mail-window SECONDS] [--recipient-limit N] [--hourly-limit N] "
                 "[--trusted-proxy ADDRESS] [--redis URL]\n",
                 problem);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> options = {
        {"--port", "8080"},        {"--host", "0.0.0.0"},    {"--counter", "presslane_counter.txt"},
        {"--mail-limit", "5"},     {"--mail-window", "600"}, {"--recipient-limit", "10"},
        {"--hourly-limit", "200"}, {"--trusted-proxy", ""},  {"--redis", ""}};
    for (int i = 1; i < argc; i += 2) {
        const std::string name = argv[i];
        if (name != "--root" && name != "--smtp-relay" && name != "--mail-from" &&
            !options.count(name))
            return usage(("unknown option " + name).c_str());
        if (i + 1 >= argc) return usage(("no value for " + name).c_str());
        options[name] = argv[i + 1];
    }
    const std::filesystem::path root = options["--root"];
    if (root.empty() || !std::filesystem::is_directory(root))
        return usage("--root must name the published folder");
    const std::string relay_url = options["--smtp-relay"];
    const std::string from = options["--mail-from"];
    if (!relay_url.empty() && !presslane::is_plain_mail_address(from))
        return usage("--smtp-relay needs --mail-from with a plain mail address");
    using presslane::read_whole_number;
    const int port = static_cast<int>(read_whole_number(options["--port"], 1, 65535).value_or(0));
    const long limit = read_whole_number(options["--mail-limit"], 1, LONG_MAX).value_or(0);
    const double window = presslane::read_number(options["--mail-window"]).value_or(0);
    const long recipient_limit =
        read_whole_number(options["--recipient-limit"], 1, LONG_MAX).value_or(0);
    const long hourly_limit = read_whole_number(options["--hourly-limit"], 1, LONG_MAX).value_or(0);
    // A window is kept in milliseconds; a year is longer than any limit needs.
    if (port <= 0 || port > 65535 || limit <= 0 || window <= 0 || window > 365 * 86400.0 ||
        recipient_limit <= 0 || hourly_limit <= 0)
        return usage("--port and the mail limits take positive numbers");
    const std::string trusted_proxy = options["--trusted-proxy"];
    if (!trusted_proxy.empty() && !presslane::client_group(trusted_proxy))
        return usage("--trusted-proxy takes the proxy's IP address");

    // A client or a Redis that has gone makes a write fail, not the server end.
    std::signal(SIGPIPE, SIG_IGN);
    curl_global_init(CURL_GLOBAL_DEFAULT);
    std::unique_ptr<presslane::SmtpRelay> relay;
    if (!relay_url.empty())
        relay =
            std::make_unique<presslane::SmtpRelay>(relay_url, environment("LANE_SERVER_SMTP_USER"),
                                                   environment("LANE_SERVER_SMTP_PASSWORD"));
    // The limits and the visit count in the Redis the servers share, or in this process: room
    // for the limits of far more clients and recipients than the hourly limit lets through.
    const presslane::GuardedServer::Limits server_limits;
    std::unique_ptr<presslane::RedisStore> redis;
    if (!options["--redis"].empty() &&
        !(redis = presslane::RedisStore::open(options["--redis"], server_limits.workers)))
        return usage("--redis takes redis://HOST:PORT or unix:PATH");
    presslane::MemoryLimitStore own_limits(100'000);
    presslane::LimitStore& limits =
        redis ? static_cast<presslane::LimitStore&>(*redis) : own_limits;
    MailDesk::Settings settings;
    settings.from = from;
    settings.message_host = from.substr(from.find('@') + 1);
    settings.per_client = static_cast<std::size_t>(limit);
    settings.client_window_seconds = window;
    settings.per_recipient_a_day = static_cast<std::size_t>(recipient_limit);
    settings.per_hour = static_cast<std::size_t>(hourly_limit);
    MailDesk desk(relay.get(), limits, settings);
    presslane::VisitCounter counter(options["--counter"]);

    presslane::GuardedServer server(server_limits);
    if (!server.publish(root)) return usage("--root must name the published folder");
    server.set_file_extension_and_mimetype_mapping("res", "text/plain");
    server.Get("/soft/lane_desk/sendmail.php", [&desk, &trusted_proxy](const httplib::Request& req,
                                                                       httplib::Response& res) {
        const MailDesk::Answer answer = desk.handle(
            {req.params,
             presslane::client_of(req.remote_addr, req.get_header_value("X-Forwarded-For"),
                                  trusted_proxy),
             steady_seconds(), utc_text("%a, %d %b %Y %H:%M:%S +0000"),
             req.get_header_value("Host"), req.get_header_value("Referer"),
             req.get_header_value("Origin")});
        res.status = answer.status;
        res.set_header("Cache-Control", "no-store");
        res.set_content(answer.page, "text/html; charset=utf-8");
    });
    server.Get("/presslane_counter/counter.php", [&counter, &redis](const httplib::Request&,
                                                                    httplib::Response& res) {
        // A Redis that does not answer is a passing outage (503); a counter file that cannot be
        // written is the server's fault (500).
        const auto count = redis ? redis->count_visit() : counter.count();
        res.status = count ? 200 : redis ? 503 : 500;
        res.set_header("Cache-Control", "no-store");
        res.set_content("<!DOCTYPE html><html><body></body></html>\n", "text/html; charset=utf-8");
    });
    server.Get(R"(/cgi-bin/\[mind_control\]/board\.cgi)", [](const httplib::Request& req,
                                                             httplib::Response& res) {
        const std::string page = presslane::board_page(req.get_param_value("id"));
        res.status = page.empty() ? 404 : 200;
        res.set_content(page.empty()
                            ? presslane::message_page("게시판이 없습니다", "주소를 확인해 주십시요")
                            : page,
                        "text/html; charset=utf-8");
    });
    std::mutex log_mutex;
    server.set_logger([&log_mutex](const httplib::Request& req, const httplib::Response& res) {
        // The path only: the mail form's query holds people's addresses.
        const std::string line = utc_text("%Y-%m-%dT%H:%M:%SZ") + " " + req.remote_addr + " " +
                                 req.method + " " + req.path + " " + std::to_string(res.status) +
                                 " " + std::to_string(res.body.size());
        std::lock_guard lock(log_mutex);
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    });

    if (!server.bind(options["--host"], port)) {
        std::fprintf(stderr, "lane_server: cannot listen on %s:%d\n", options["--host"].c_str(),
                     port);
        return 1;
    }
    std::printf("lane_server: publishing %s on %s:%d, mail %s, counting %s\n", root.c_str(),
                options["--host"].c_str(), port, relay ? relay_url.c_str() : "not configured",
                redis ? options["--redis"].c_str() : "in this process");
    std::fflush(stdout);
    server.listen_after_bind();
    curl_global_cleanup();
    return 0;
}
