/*
 * Reads and edits a channel list through a RecordFile, scanning its records again on each lookup.
 * field() counts from 1 while direct indexing counts from 0, so record[1] and field(record, 2)
 * both mean the name. Adding appends one record. Removing writes the kept records whole to a
 * scratch file beside the book and renames that file over it, reporting each finished step to
 * on_step.
 */
#include "common/channel_book.h"

#include <system_error>

#include "common/event_pump.h"
#include "common/record_files.h"
#include "common/sliced_pump.h"

namespace presslane {
namespace {

// A name is listed only when the line has a second field that is not empty.
bool has_name(const Record& record) { return record.size() >= 2 && !record[1].empty(); }

}  // namespace

// Only spaces and tabs count as blank, so an empty line is blank but one holding "\r" is not.
bool is_blank_line(const std::string& line) {
    return line.find_first_not_of(" \t") == std::string::npos;
}

ChannelRecord ChannelRecord::parse(std::string_view line) {
    const Record fields = split_fields(line);
    return {field(fields, 1), field(fields, 2), field(fields, 3)};
}

ChannelBook::ChannelBook(std::filesystem::path file) : file_(std::move(file)) {}

std::vector<std::string> ChannelBook::lines() const { return file_.lines(); }

std::vector<std::string> ChannelBook::names() const {
    std::vector<std::string> out;
    for (const auto& record : file_.records()) {
        if (has_name(record)) out.push_back(record[1]);
    }
    return out;
}

// due() is checked before each line, so reading a long file lets events run. Names after the first
// blank line are never returned.
std::vector<std::string> ChannelBook::names_until_blank(EventPump& pump) const {
    std::vector<std::string> out;
    SlicedPump slices(pump);
    for (const auto& line : file_.lines()) {
        if (slices.due()) slices.run();
        if (is_blank_line(line)) break;
        const Record record = split_fields(line);
        if (has_name(record)) out.push_back(record[1]);
    }
    return out;
}

std::vector<ChannelRecord> ChannelBook::matching(const std::string& name) const {
    std::vector<ChannelRecord> out;
    for (const auto& record : file_.records()) {
        // The match is exact and case-sensitive against the name field.
        if (field(record, 2) == name)
            out.push_back({field(record, 1), field(record, 2), field(record, 3)});
    }
    return out;
}

bool ChannelBook::add(const std::string& date, const std::string& name,
                      const std::string& address) const {
    return file_.append({date, name, address_field(address)});
}

std::filesystem::path ChannelBook::scratch_path() const {
    return path().parent_path() / record_files::kChannelsScratch;
}

void ChannelBook::remove_scratch() const {
    std::error_code ec;
    std::filesystem::remove(scratch_path(), ec);
}

bool ChannelBook::remove(const std::string& name) const {
    // A scratch file left by an earlier failed removal is cleared first, so the rewrite starts
    // from nothing.
    remove_scratch();
    if (on_step) on_step(DeleteStep::ScratchRemoved);

    std::vector<Record> kept;
    for (const auto& record : file_.records()) {
        // Lines with fewer than three fields are dropped along with the named ones, and fields
        // beyond the third are cut.
        if (record.size() < 3 || record[1] == name) continue;
        kept.push_back({record[0], record[1], record[2]});
    }
    // The scratch is itself written whole (and flushed to disk) before it replaces the book;
    // the book is never deleted first, the rename swaps it in one step.
    const RecordFile scratch(scratch_path());
    if (!scratch.rewrite(kept)) {
        // On failure the book is unchanged, and on_step never reports the later steps, so a
        // listener can see how far the removal got.
        remove_scratch();
        return false;
    }
    if (on_step) on_step(DeleteStep::ScratchWritten);

    std::error_code ec;
    // The error_code overload reports failure through ec instead of throwing.
    std::filesystem::rename(scratch_path(), path(), ec);
    if (ec) {
        remove_scratch();
        return false;
    }
    if (on_step) on_step(DeleteStep::Renamed);
    return true;
}

}  // namespace presslane
