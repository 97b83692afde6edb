/*
 * Stores what is kept of each scrap as files in the "scraps" folder, named by a hash of the
 * scrap's cleaned line. entry_name gives the stem; the path methods add ".mht", ".txt" or
 * ".mht.part". Text goes through write_file_atomically; a snapshot is written to its scratch path
 * by other code and moved into place by publish_snapshot. sweep_scratch removes the scratch files
 * a killed program left behind.
 */
#include "scrap/scrap_keep.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>

#include "common/file_write.h"
#include "common/record_file.h"

namespace presslane {

namespace {

constexpr const char* kFolder = "scraps";
constexpr const char* kScratchSuffix = ".part";

std::uint64_t fnv1a(std::string_view bytes, std::uint64_t hash = 14695981039346656037ull) {
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

}  // namespace

ScrapKeep::ScrapKeep(const std::filesystem::path& app_folder) : folder_(app_folder / kFolder) {}

std::string ScrapKeep::entry_name(const ScrapRow& row) {
    // Cleaning is idempotent, so a row read back and a row about to be stored name alike.
    const std::string line =
        clean_field(row.date) + "|" + clean_field(row.title) + "|" + address_field(row.address);
    char hex[17];
    // "%016llx" pads the hash to sixteen hex digits, and hex holds those plus the terminator.
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(fnv1a(line)));
    return hex;
}

std::filesystem::path ScrapKeep::snapshot_path(const ScrapRow& row) const {
    return folder_ / (entry_name(row) + ".mht");
}

std::filesystem::path ScrapKeep::text_path(const ScrapRow& row) const {
    return folder_ / (entry_name(row) + ".txt");
}

std::filesystem::path ScrapKeep::snapshot_scratch_path(const ScrapRow& row) const {
    return folder_ / (entry_name(row) + ".mht" + kScratchSuffix);
}

bool ScrapKeep::has_snapshot(const ScrapRow& row) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(snapshot_path(row), ec);
}

bool ScrapKeep::write_text(const ScrapRow& row, const std::string& title,
                           const std::string& text) const {
    std::error_code ec;
    // A failure to make the folder is not checked here; the write below then fails and returns
    // false.
    std::filesystem::create_directories(folder_, ec);
    std::string one_line_title = title;
    for (char& c : one_line_title) {
        // The first line is read back as the title, so a line break inside the title would push
        // part of it into the text: "A\nB" is stored as "A B".
        if (c == '\n' || c == '\r') c = ' ';
    }
    return write_file_atomically(text_path(row), one_line_title + "\n" + text);
}

bool ScrapKeep::read_text(const ScrapRow& row, std::string& title, std::string& text) const {
    title.clear();
    text.clear();
    std::ifstream in(text_path(row), std::ios::binary);
    if (!in) return false;
    std::string all{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::size_t end = all.find('\n');
    title = all.substr(0, end);
    // A file with no line break is all title, and the text stays empty.
    if (end != std::string::npos) text = all.substr(end + 1);
    return true;
}

bool ScrapKeep::publish_snapshot(const ScrapRow& row) const {
    std::error_code ec;
    std::filesystem::rename(snapshot_scratch_path(row), snapshot_path(row), ec);
    return !ec;
}

bool ScrapKeep::remove(const ScrapRow& row) const {
    bool all_gone = true;
    // The scratch path is removed too, so an unfinished snapshot does not outlive its scrap.
    // Removing a file that is not there sets no error, so missing files count as gone.
    for (const auto& path : {snapshot_path(row), text_path(row), snapshot_scratch_path(row)}) {
        std::error_code ec;
        std::filesystem::remove(path, ec);
        if (ec) all_gone = false;
    }
    return all_gone;
}

bool ScrapKeep::remove_all() const {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
    return !ec;
}

void ScrapKeep::sweep_scratch() const {
    std::error_code ec;
    // A missing folder sets ec at once, and the loop does not run.
    for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // write_file_atomically's own scratch names and the snapshot's.
        if (name.ends_with(kScratchSuffix) || name.ends_with(".new")) {
            std::error_code ignored;
            std::filesystem::remove(it->path(), ignored);
        }
    }
}

}  // namespace presslane
