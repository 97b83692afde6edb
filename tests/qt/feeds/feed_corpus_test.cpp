// The feed parser against a peer's test corpus: the files of a public feed parser's own tests
// (tests/corpus/feedparser/files) and that parser's answer for each, converted by make_table.py
// into table.jsonl, in the fields we read (entry title, link, id and date, the feed's title and
// link, the charset). Prints how many files and checks agree in each group; fails when a file of
// agreeing.txt no longer agrees, and whenever the parser fails on a file (it must never crash).
//
// Differences kept on purpose (only http and https links, links resolved against the feed's
// address, a link's host in lower case, a date without a zone taken as Korean time) carry their
// reason in the table and are counted apart. A title agrees when ours is the peer's answer, or the
// peer's answer as a reader sees it (the peer keeps a title's markup, we keep its text).
//
// FEED_CORPUS_AGREEING=FILE writes the files that agree now to FILE (to renew agreeing.txt);
// FEED_CORPUS_VERBOSE=1 prints every disagreement.
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>
#include <QUrl>

#include "feeds/feed_text.h"
#include "feeds/qt/feed_parser.h"

namespace presslane {
namespace {

const QString kCorpus = QStringLiteral(FEED_CORPUS_DIR);
// Where the peer's own tests fetch a file from, and so the address its answers assume.
const QString kPeerAddress = QStringLiteral("http://127.0.0.1:8097/tests/");

QByteArray file_bytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// The charset the parser reads the body in: the first of feed_charsets the bytes are valid in,
// else the first (with bad bytes as U+FFFD), as parse_feed chooses it.
std::string charset_read(const QString& content_type, const QByteArray& body) {
    const std::string_view bytes(body.constData(), static_cast<std::size_t>(body.size()));
    const std::vector<std::string> charsets = feed_charsets(content_type.toStdString(), bytes);
    for (const std::string& charset : charsets) {
        if (is_own_charset(charset)) {
            if (decode_feed_body(charset, bytes, true)) return charset;
            continue;
        }
        QStringDecoder decoder(charset.c_str(), QStringDecoder::Flag::Stateless);
        if (!decoder.isValid()) continue;
        const QString text = decoder.decode(body);
        if (!decoder.hasError()) return charset;
    }
    return charsets.empty() ? "utf-8" : charsets.front();
}

struct Tally {
    int rows = 0, files = 0, files_agreeing = 0, deliberate = 0;
    std::map<std::string, std::pair<int, int>> fields;  // agreeing, compared
};

// Our answer for one check, as text.
std::string ours(const QJsonObject& check, const ParsedFeed& feed, const std::string& charset) {
    const std::string field = check.value("field").toString().toStdString();
    if (field == "feed_title") return feed.title;
    if (field == "feed_link") return feed.site;
    if (field == "encoding") return charset;
    const auto entry = static_cast<std::size_t>(check.value("entry").toInt());
    if (entry >= feed.items.size()) return "(no entry)";
    const FeedItem& item = feed.items[entry];
    if (field == "title") return item.title;
    if (field == "link") return item.link;
    if (field == "id") return item.id;
    if (field == "date") return std::to_string(item.time);
    return "(unknown field)";
}

bool agrees(const QJsonObject& check, const std::string& answer) {
    const QJsonValue expect = check.value("expect");
    if (expect.isDouble()) return answer == std::to_string(expect.toInteger());
    if (answer == expect.toString().toStdString()) return true;
    return check.contains("shown") && answer == check.value("shown").toString().toStdString();
}

TEST(FeedCorpus, AgreesWithThePeerWhereItAgreedBefore) {
    QFile table(kCorpus + "/table.jsonl");
    ASSERT_TRUE(table.open(QIODevice::ReadOnly)) << "no table in " << kCorpus.toStdString();
    std::set<QString> agreed_before;
    for (const QByteArray& line : file_bytes(kCorpus + "/agreeing.txt").split('\n'))
        if (!line.trimmed().isEmpty()) agreed_before.insert(QString::fromUtf8(line.trimmed()));
    const bool verbose = qEnvironmentVariableIsSet("FEED_CORPUS_VERBOSE");

    std::map<std::string, Tally> groups;
    std::vector<QString> agreeing, lost;
    int rows = 0;
    while (!table.atEnd()) {
        const QByteArray line = table.readLine().trimmed();
        if (line.isEmpty()) continue;
        const QJsonObject row = QJsonDocument::fromJson(line).object();
        const QString file = row.value("file").toString();
        const QByteArray body = file_bytes(kCorpus + "/files/" + file);
        ASSERT_FALSE(body.isEmpty()) << file.toStdString();
        ++rows;
        const QString content_type = row.value("content_type").toString();
        const ParsedFeed feed = parse_feed(body, content_type, QUrl(kPeerAddress + file));
        const std::string charset = charset_read(content_type, body);

        Tally& tally = groups[row.value("group").toString().toStdString()];
        ++tally.rows;
        int compared = 0, agreed = 0;
        for (const QJsonValue v : row.value("checks").toArray()) {
            const QJsonObject check = v.toObject();
            if (check.contains("deliberate")) {
                ++tally.deliberate;
                continue;
            }
            const std::string answer = ours(check, feed, charset);
            const bool same = agrees(check, answer);
            auto& field = tally.fields[check.value("field").toString().toStdString()];
            field.second++;
            compared++;
            if (same) {
                field.first++;
                agreed++;
            } else if (verbose) {
                std::printf("  differs %s %s: ours \"%s\", peer \"%s\"%s\n",
                            file.toStdString().c_str(),
                            check.value("field").toString().toStdString().c_str(), answer.c_str(),
                            check.value("expect").toVariant().toString().toStdString().c_str(),
                            feed.error.empty() ? "" : (" (" + feed.error + ")").c_str());
            }
        }
        if (compared == 0) continue;
        ++tally.files;
        if (agreed == compared) {
            ++tally.files_agreeing;
            agreeing.push_back(file);
        } else if (agreed_before.count(file)) {
            lost.push_back(file);
        }
    }
    ASSERT_GT(rows, 0);

    int title_link_id = 0, title_link_id_agreeing = 0;
    int entity_files = 0, entity_agreeing = 0, entity_deliberate = 0;
    std::printf("%-16s %13s  %s\n", "group", "files agreeing", "checks agreeing by field");
    for (const auto& [name, tally] : groups) {
        std::string fields;
        for (const auto& [field, count] : tally.fields) {
            fields += " " + field + " " + std::to_string(count.first) + "/" +
                      std::to_string(count.second);
            if (field == "title" || field == "link" || field == "id") {
                title_link_id += count.second;
                title_link_id_agreeing += count.first;
            }
        }
        if (tally.deliberate)
            fields += " (differing on purpose: " + std::to_string(tally.deliberate) + ")";
        std::printf("%-16s %6d/%-6d %s\n", name.c_str(), tally.files_agreeing, tally.files,
                    fields.c_str());
        if (name == "entities" || name == "amp") {
            entity_files += tally.rows;
            entity_agreeing += tally.files_agreeing;
            entity_deliberate += tally.rows - tally.files;
        }
    }
    std::printf("entity files agreeing: %d of %d (%d differing on purpose)\n", entity_agreeing,
                entity_files, entity_deliberate);
    std::printf("entry titles, links and ids agreeing: %d of %d (%.1f %%)\n",
                title_link_id_agreeing, title_link_id,
                title_link_id ? 100.0 * title_link_id_agreeing / title_link_id : 0.0);

    if (const QByteArray out = qgetenv("FEED_CORPUS_AGREEING"); !out.isEmpty()) {
        QFile list(QString::fromLocal8Bit(out));
        ASSERT_TRUE(list.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const QString& file : agreeing) list.write(file.toUtf8() + '\n');
    }
    std::string names;
    for (const QString& file : lost) names += "\n  " + file.toStdString();
    EXPECT_TRUE(lost.empty()) << lost.size()
                              << " files that agreed with the peer no longer do:" << names;
}

}  // namespace
}  // namespace presslane
