/*
 * Verifies minisign-format signatures with libsodium. The constructor decodes the release key once
 * and marks it usable. verify then runs a fixed sequence: split the signature text into its four
 * lines, decode the signature and global-signature lines, check the algorithm tag and key id, and
 * verify the file signature. Depending on the tag, that check covers either the whole file content
 * or its BLAKE2b hash. It then verifies the global signature over the file signature plus the
 * trusted comment, and finally looks in that comment for the file name and version fields. The
 * file is read only through ReleaseFile, in 64 KiB pieces.
 */
#include "update_client/release_signature.h"

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <sodium.h>

#include "update_client/release_file.h"

namespace presslane {
namespace {

constexpr std::size_t kSignatureBytes = crypto_sign_BYTES;
constexpr std::size_t kHashBytes = crypto_generichash_BYTES_MAX;

// The whole text decoded, or nothing when it is not exactly `size` bytes of standard base64.
std::optional<std::vector<std::uint8_t>> decode(std::string_view text, std::size_t size) {
    // One spare byte lets a longer input decode past size, so length != size catches both longer
    // and shorter texts. For example, a key line must decode to exactly 2 + 8 + 32 = 42 bytes.
    std::vector<std::uint8_t> out(size + 1);
    std::size_t length = 0;
    const char* end = nullptr;
    if (sodium_base642bin(out.data(), out.size(), text.data(), text.size(), nullptr, &length, &end,
                          sodium_base64_VARIANT_ORIGINAL) != 0 ||
        end != text.data() + text.size() || length != size)
        return std::nullopt;
    out.resize(size);
    return out;
}

// For example, "  ab \r" gives "ab"; a string of only blanks gives an empty view.
std::string_view trimmed(std::string_view s) {
    const std::size_t first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

// The lines of a text, each without its CR LF or LF.
std::vector<std::string_view> lines_of(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Only a single CR before the LF is removed. For example, "a\r\nb\n" gives the lines "a"
        // and "b".
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        // Because the loop stops when the text becomes empty, a final newline does not add an
        // empty line; trailing blank lines are also dropped below, so verify's count of four
        // ignores them.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    while (!lines.empty() && trimmed(lines.back()).empty()) lines.pop_back();
    return lines;
}

// The fields of a trusted comment, separated by tabs or blanks ("version:4.48", "file:update.exe").
std::vector<std::string_view> fields_of(std::string_view comment) {
    std::vector<std::string_view> fields;
    std::size_t pos = 0;
    while (pos < comment.size()) {
        // For example, "version:4.48\tfile:update.exe" yields two fields; runs of blanks or tabs
        // never produce empty fields.
        const std::size_t start = comment.find_first_not_of(" \t", pos);
        if (start == std::string_view::npos) break;
        const std::size_t end = comment.find_first_of(" \t", start);
        fields.push_back(comment.substr(start, end - start));
        pos = end == std::string_view::npos ? comment.size() : end;
    }
    return fields;
}

// Hands the whole file to `take` in pieces, in order; false when it cannot be read.
template <typename Take>
bool read_through(const ReleaseFile& file, Take take) {
    std::vector<std::uint8_t> buffer(std::size_t(1) << 16);
    for (std::uint64_t offset = 0;;) {
        const std::optional<std::size_t> got = file.read_at(offset, buffer);
        if (!got) return false;
        // A read of zero bytes marks the end of the file; a failed read at any offset makes the
        // whole pass fail.
        if (*got == 0) return true;
        take(buffer.data(), *got);
        offset += *got;
    }
}

std::optional<std::vector<std::uint8_t>> read_all(const ReleaseFile& file) {
    std::vector<std::uint8_t> data;
    if (!read_through(file, [&](const std::uint8_t* bytes, std::size_t n) {
            data.insert(data.end(), bytes, bytes + n);
        }))
        return std::nullopt;
    return data;
}

// kHashBytes is 64, the BLAKE2b-512 length that prehashed ("ED") signatures cover. The hash is
// unkeyed.
std::optional<std::array<std::uint8_t, kHashBytes>> hash_of(const ReleaseFile& file) {
    crypto_generichash_state state;
    crypto_generichash_init(&state, nullptr, 0, kHashBytes);
    if (!read_through(file, [&](const std::uint8_t* bytes, std::size_t n) {
            crypto_generichash_update(&state, bytes, n);
        }))
        return std::nullopt;
    std::array<std::uint8_t, kHashBytes> hash{};
    crypto_generichash_final(&state, hash.data(), hash.size());
    return hash;
}

}  // namespace

ReleaseSignature::ReleaseSignature(std::string_view public_key_line) {
    // If libsodium cannot be initialised, key_usable_ stays false, and every later verify returns
    // kBadKey.
    if (sodium_init() < 0) return;
    const auto key = decode(trimmed(public_key_line), 2 + key_id_.size() + public_key_.size());
    // The key must carry the "Ed" tag; key_id_ and public_key_ are filled only after this check
    // passes.
    if (!key || (*key)[0] != 'E' || (*key)[1] != 'd') return;
    std::memcpy(key_id_.data(), key->data() + 2, key_id_.size());
    std::memcpy(public_key_.data(), key->data() + 2 + key_id_.size(), public_key_.size());
    key_usable_ = true;
}

ReleaseSignature::Verdict ReleaseSignature::verify(const std::filesystem::path& file,
                                                   std::string_view signature_file,
                                                   std::string_view file_name,
                                                   std::string* version) const {
    return verify(ReleaseFile(file), signature_file, file_name, version);
}

ReleaseSignature::Verdict ReleaseSignature::verify(const ReleaseFile& file,
                                                   std::string_view signature_file,
                                                   std::string_view file_name,
                                                   std::string* version) const {
    if (!key_usable_) return Verdict::kBadKey;
    constexpr std::string_view kUntrusted = "untrusted comment: ";
    constexpr std::string_view kTrusted = "trusted comment: ";
    const std::vector<std::string_view> lines = lines_of(signature_file);
    // After trailing blank lines are dropped, there must be exactly four lines: the untrusted
    // comment, the signature, the trusted comment and the global signature.
    if (lines.size() != 4 || !lines[0].starts_with(kUntrusted) || !lines[2].starts_with(kTrusted))
        return Verdict::kMalformed;
    // The signature line must decode to 2 + 8 + 64 = 74 bytes: the tag, the key id and the Ed25519
    // signature. The global signature must decode to 64 bytes.
    const auto signature = decode(trimmed(lines[1]), 2 + key_id_.size() + kSignatureBytes);
    const auto global = decode(trimmed(lines[3]), kSignatureBytes);
    if (!signature || !global) return Verdict::kMalformed;
    const std::uint8_t* algorithm = signature->data();
    const bool prehashed = algorithm[0] == 'E' && algorithm[1] == 'D';
    if (!prehashed && !(algorithm[0] == 'E' && algorithm[1] == 'd')) return Verdict::kMalformed;
    // A valid signature made with a different key is reported as kOtherKey before any file data is
    // read.
    if (std::memcmp(signature->data() + 2, key_id_.data(), key_id_.size()) != 0)
        return Verdict::kOtherKey;
    const std::uint8_t* file_signature = signature->data() + 2 + key_id_.size();

    bool file_valid = false;
    if (prehashed) {
        const auto hash = hash_of(file);
        if (!hash) return Verdict::kUnreadable;
        file_valid = crypto_sign_verify_detached(file_signature, hash->data(), hash->size(),
                                                 public_key_.data()) == 0;
    } else {
        const auto data = read_all(file);
        if (!data) return Verdict::kUnreadable;
        file_valid = crypto_sign_verify_detached(file_signature, data->data(), data->size(),
                                                 public_key_.data()) == 0;
    }
    if (!file_valid) return Verdict::kForged;

    // The global signature covers the file signature followed by the trusted comment's text.
    const std::string_view comment = lines[2].substr(kTrusted.size());
    // The comment text after the "trusted comment: " prefix is appended to the 64 signature bytes.
    // Any change to the comment or the file signature makes the global check fail.
    std::vector<std::uint8_t> signed_comment(file_signature, file_signature + kSignatureBytes);
    signed_comment.insert(signed_comment.end(), comment.begin(), comment.end());
    if (crypto_sign_verify_detached(global->data(), signed_comment.data(), signed_comment.size(),
                                    public_key_.data()) != 0)
        return Verdict::kForged;
    const std::string wanted = "file:" + std::string(file_name);
    constexpr std::string_view kVersion = "version:";
    bool named = false;
    std::string_view signed_version;
    // The file name must match a field exactly. If several version fields appear, the last one
    // wins; if there is none, the version is left empty.
    for (const std::string_view field : fields_of(comment)) {
        if (field == wanted) named = true;
        if (field.starts_with(kVersion)) signed_version = field.substr(kVersion.size());
    }
    if (!named) return Verdict::kWrongFile;
    if (version) *version = std::string(signed_version);
    return Verdict::kValid;
}

}  // namespace presslane
