/*
 * Reads and writes the program's record files. Reading takes the file whole as bytes, splits it at
 * LF while dropping a CR before it, decodes each line from CP949 and splits it at "|". Writing
 * cleans each field, joins the fields with "|", encodes the line to CP949, ends it with CR LF and
 * hands the bytes to append_to_file or write_file_atomically.
 */
#include "common/record_file.h"

#include <fstream>
#include <system_error>

#include "common/file_write.h"
#include "common/cp949.h"

namespace presslane {
namespace {

// Fields are cleaned before joining, so no field can add a bar or a line break: {"a|b", "c"}
// becomes "a｜b|c" followed by CR LF.
std::string encode_record(const Record& record) {
    std::string line;
    for (std::size_t i = 0; i < record.size(); ++i) {
        if (i > 0) line += '|';
        line += clean_field(record[i]);
    }
    return cp949::encode(line) + "\r\n";
}

// Only spaces and tabs count as blank, and the empty line is blank too.
bool is_blank(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

}  // namespace

// "a||b|" gives "a", "", "b", "": the loop always ends with the last segment, so n bars give n+1
// fields.
Record split_fields(std::string_view line) {
    Record fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = line.find('|', start);
        if (bar == std::string_view::npos) {
            fields.emplace_back(line.substr(start));
            return fields;
        }
        fields.emplace_back(line.substr(start, bar - start));
        start = bar + 1;
    }
}

std::string clean_field(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c == '|') {
            out += "\xEF\xBD\x9C";  // U+FF5C FULLWIDTH VERTICAL LINE, held by CP949
        } else if (c == '\r' || c == '\n') {
            // A CR LF pair becomes a single blank, as does a lone CR or LF: "a\r\nb" gives "a b".
            if (c == '\r' && i + 1 < value.size() && value[i + 1] == '\n') ++i;
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

std::string address_field(std::string_view address) {
    std::string out;
    out.reserve(address.size());
    for (const char c : address) {
        if (c == '|') {
            // Bars are percent-encoded first, so clean_field then has only line breaks left to
            // turn into blanks.
            out += "%7C";
        } else {
            out += c;
        }
    }
    return clean_field(out);
}

std::string field(const Record& record, std::size_t n) {
    // An n of 0, or one past the last field, gives "" instead of throwing.
    return (n >= 1 && n <= record.size()) ? record[n - 1] : std::string();
}

RecordFile::RecordFile(std::filesystem::path path) : path_(std::move(path)) {}

// With an error code, errors give false instead of throwing, and a folder at the path counts as no
// file.
bool RecordFile::exists() const {
    std::error_code ec;
    return std::filesystem::is_regular_file(path_, ec);
}

// An unreadable file gives no lines, because read_raw_lines returns false before it splits
// anything.
std::vector<std::string> RecordFile::lines() const {
    std::vector<std::string> raw;
    read_raw_lines(raw);
    std::vector<std::string> out;
    out.reserve(raw.size());
    for (const std::string& line : raw) out.push_back(cp949::decode(line));
    return out;
}

bool RecordFile::read_raw_lines(std::vector<std::string>& out) const {
    out.clear();
    // Something else in the file's place (a folder) holds no lines; the stream reports read
    // errors in its state instead of throwing them.
    if (!exists()) return true;
    std::ifstream in(path_, std::ios::binary);
    std::string bytes;
    char buffer[4096];
    // The last, partial read still counts: read() fails on it, but gcount() reports the bytes it
    // took.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
        bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
    // Stopping anywhere other than end of file, or with badbit set, is a failed read.
    if (!in.eof() || in.bad()) return false;
    std::size_t start = 0;
    // Bytes "a\r\nb\n\nc" give "a", "b", "", "c"; a final LF adds no empty last line, because the
    // loop stops at the end.
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        const std::size_t next = end == std::string::npos ? bytes.size() : end + 1;
        if (end == std::string::npos) end = bytes.size();
        std::size_t stop = end;
        // Only one CR right before the LF is dropped; a CR anywhere else stays in the line.
        if (stop > start && bytes[stop - 1] == '\r') --stop;
        out.push_back(bytes.substr(start, stop - start));
        start = next;
    }
    return true;
}

std::string RecordFile::first_line() const {
    auto all = lines();
    return all.empty() ? std::string() : all.front();
}

std::vector<Record> RecordFile::records() const {
    std::vector<Record> out;
    for (const auto& line : lines()) {
        if (is_blank(line)) continue;
        out.push_back(split_fields(line));
    }
    return out;
}

bool RecordFile::append(const Record& record) const {
    return append_to_file(path_, encode_record(record));
}

bool RecordFile::append_all(const std::vector<Record>& records) const {
    // No records means no write at all, so a missing file is not created.
    if (records.empty()) return true;
    std::string bytes;
    for (const auto& record : records) bytes += encode_record(record);
    return append_to_file(path_, bytes);
}

bool RecordFile::rewrite(const std::vector<Record>& records) const {
    std::string bytes;
    for (const auto& record : records) bytes += encode_record(record);
    return write_file_atomically(path_, bytes);
}

bool RecordFile::remove_records(const std::function<bool(const Record&)>& chosen) const {
    if (!exists()) return true;
    // A file that cannot be read whole is left alone: writing back what was read would lose the
    // rest.
    std::vector<std::string> raw_lines;
    if (!read_raw_lines(raw_lines)) return false;
    std::string bytes;
    for (const std::string& raw : raw_lines) {
        // A line is judged by its decoded fields but kept as its own bytes.
        if (is_blank(raw) || chosen(split_fields(cp949::decode(raw)))) continue;
        bytes += raw + "\r\n";
    }
    // The file is written anew even when nothing was removed; every kept line gets CR LF, so a
    // line that ended in a lone LF comes back with CR LF.
    return write_file_atomically(path_, bytes);
}

bool RecordFile::remove() const {
    std::error_code ec;
    // Errors from remove are ignored. symlink_status looks at a link itself, so a dangling link
    // left at the path still counts as present.
    std::filesystem::remove(path_, ec);
    // Anything still in the file's place (a folder that cannot go) means the file is not gone.
    return !std::filesystem::exists(std::filesystem::symlink_status(path_, ec));
}

}  // namespace presslane
