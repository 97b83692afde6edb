#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace presslane {

// SHA-256 of bytes given in pieces (libsodium).
class Sha256 {
public:
    Sha256();
    ~Sha256();
    void update(std::string_view piece);
    // The digest as 64 lowercase hex digits; the object is spent afterwards.
    std::string hex();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace presslane
