/*
 * Helpers the fuzz targets share. They view the input as text, split it into NUL-separated values,
 * abort when a promised property fails, read and write whole files, and check UTF-8 by stepping
 * through it one sequence at a time.
 */
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "common/utf8.h"

namespace presslane::fuzz {

std::string_view text_of(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

std::vector<std::string_view> parts(std::string_view input, std::size_t count) {
    std::vector<std::string_view> out;
    // The loop stops one part short of `count`, so the last part keeps the rest, NULs and all;
    // with count 2, "a\0b\0c" gives "a" and "b\0c".
    while (out.size() + 1 < count) {
        const std::size_t nul = input.find('\0');
        if (nul == std::string_view::npos) break;
        out.push_back(input.substr(0, nul));
        input.remove_prefix(nul + 1);
    }
    out.push_back(input);
    // Pads with empty views when the input held too few NULs; a count of 0 trims even the pushed
    // part away.
    out.resize(count);
    return out;
}

void require(bool holds, const char* promise) {
    if (holds) return;
    std::fprintf(stderr, "broken promise: %s\n", promise);
    std::abort();
}

std::string file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void put_file(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

bool well_formed_utf8(std::string_view s) {
    std::size_t at = 0;
    while (at < s.size()) {
        std::size_t length = 0;
        // utf8::front gives the length of the sequence at the front, and one rejection fails the
        // whole text; an empty text passes.
        if (!utf8::front(s.substr(at), length)) return false;
        at += length;
    }
    return true;
}

}  // namespace presslane::fuzz
