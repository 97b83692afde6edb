/*
 * Hashes bytes with libsodium's streaming SHA-256, its state kept behind a pointer so the header
 * needs no libsodium: construct, update with each piece in order, then call hex() once.
 */
#include "backup/sha256.h"

#include <sodium.h>

namespace presslane {

struct Sha256::State {
    crypto_hash_sha256_state sodium;
};

Sha256::Sha256() : state_(std::make_unique<State>()) { crypto_hash_sha256_init(&state_->sodium); }

Sha256::~Sha256() = default;

void Sha256::update(std::string_view piece) {
    crypto_hash_sha256_update(&state_->sodium, reinterpret_cast<const unsigned char*>(piece.data()),
                              piece.size());
}

std::string Sha256::hex() {
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256_final(&state_->sodium, digest);
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    // Two hex digits per byte, high half first: the byte 0xA7 gives 10 then 7, so "a7".
    for (const unsigned char b : digest) {
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    }
    return out;
}

}  // namespace presslane
