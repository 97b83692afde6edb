/*
 * Serves a loopback HTTP radio station for tests. GET /stream answers with an endless 440 Hz mono
 * WAV tone and, for clients that send Icy-MetaData: 1, inserts an ICY StreamTitle block every
 * kMetaInterval bytes. /missing answers 404, and serve adds fixed text pages. Each stream request
 * keeps its own counters in shared pointers held by its chunk provider, while listeners_ counts
 * open streams across the server's worker threads. start binds a port and launches the listening
 * thread, url needs the port start chose, and the destructor sets stopping_ before stopping the
 * server so that running providers end their streams.
 */
#include "icy_stream.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <iostream>

#include "support/server_socket.h"

namespace presslane {
namespace {

constexpr int kRate = 8000;
constexpr std::size_t kMetaInterval = kRate;  // bytes of audio between two metadata blocks

// Writes little-endian, as WAV fields are: put16(s, 0x1234) appends 0x34 then 0x12.
void put16(std::string& s, std::uint16_t v) {
    s += static_cast<char>(v & 0xff);
    s += static_cast<char>(v >> 8);
}

void put32(std::string& s, std::uint32_t v) {
    put16(s, static_cast<std::uint16_t>(v & 0xffff));
    put16(s, static_cast<std::uint16_t>(v >> 16));
}

// A WAV header for a stream of unknown length.
std::string wav_header() {
    std::string h = "RIFF";
    // The RIFF size and the data size are both the largest 32-bit value, since the stream has no
    // end.
    put32(h, 0xffffffff);
    h += "WAVEfmt ";
    put32(h, 16);
    // PCM, one channel, 8000 samples per second, 16000 bytes per second, 2-byte frames of 16 bits:
    // 44 bytes in all.
    put16(h, 1);
    put16(h, 1);
    put32(h, kRate);
    put32(h, kRate * 2);
    put16(h, 2);
    put16(h, 16);
    h += "data";
    put32(h, 0xffffffff);
    return h;
}

// An ICY block is one length byte counting 16-byte units, then the text zero-padded to that
// length. For "Loopback Tune" the text is 28 bytes, so (28 + 15) / 16 = 2 units: a length byte of
// 2, then 32 bytes of text.
std::string metadata_block(const std::string& title) {
    std::string text = "StreamTitle='" + title + "';";
    const std::size_t blocks = (text.size() + 15) / 16;
    text.resize(blocks * 16, '\0');
    return std::string(1, static_cast<char>(blocks)) + text;
}

}  // namespace

IcyStream::IcyStream(std::string station, std::string title)
    : station_(std::move(station)), title_(std::move(title)) {
    // Every listener holds a worker for as long as it listens, and players and browsers keep
    // idle connections open: the default pool of a small machine runs out.
    server_.new_task_queue = [] { return new httplib::ThreadPool(32); };
    // One request per connection, so a player's connection closes after its stream rather than
    // staying open and holding a worker.
    server_.set_keep_alive_max_count(1);
    server_.Get("/stream", [this](const httplib::Request& req, httplib::Response& res) {
        note(req);
        // Only clients that ask for metadata get icy-metaint and the inserted blocks; others
        // receive plain WAV.
        const bool icy = req.get_header_value("Icy-MetaData") == "1";
        res.set_header("icy-name", station_);
        if (icy) res.set_header("icy-metaint", std::to_string(kMetaInterval));
        // These are shared pointers because the provider lambda is copied and called once per
        // chunk. Its per-request state must persist between calls and outlive this handler.
        auto sent = std::make_shared<std::size_t>(0);      // audio bytes since the last block
        auto sample = std::make_shared<std::uint64_t>(0);  // tone phase
        auto header = std::make_shared<bool>(false);
        // Balanced by the decrement in the release callback.
        ++listeners_;
        res.set_content_provider(
            "audio/x-wav",
            [this, icy, sent, sample, header](std::size_t, httplib::DataSink& sink) {
                // Returning false ends the response, so the destructor's stopping_ closes every
                // open stream at its next chunk.
                if (stopping_) return false;
                std::string audio;
                if (!*header) {
                    audio = wav_header();
                    *header = true;
                }
                // A tenth of a second of a 440 Hz tone.
                for (int i = 0; i < kRate / 10; ++i, ++*sample) {
                    // Each call yields 800 samples at amplitude 8000. sample keeps counting across
                    // calls, so the wave is continuous from one chunk to the next.
                    const double v = std::sin(2 * M_PI * 440.0 * *sample / kRate);
                    // The signed sample travels as its bit pattern: -4000 becomes 0xF060 and is
                    // written as 0x60 0xF0.
                    put16(audio, static_cast<std::uint16_t>(static_cast<std::int16_t>(v * 8000)));
                }
                std::string out;
                for (char c : audio) {
                    // The WAV header counts as stream bytes too. The first call yields 44 + 1600
                    // bytes and later calls 1600, so sent reaches 8000 inside the fifth call,
                    // after its 1556th byte.
                    if (icy && *sent == kMetaInterval) {
                        out += metadata_block(title_);
                        *sent = 0;
                    }
                    out += c;
                    ++*sent;
                }
                // A tenth of a second of audio is produced every 50 ms plus the write, so the
                // server stays ahead of playback.
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                return sink.write(out.data(), out.size());
            },
            // Runs once the listener has gone (or the server stops).
            [this, line = line_of(req)](bool) {
                --listeners_;
                if (log_) std::cout << "closed " << line << std::endl;
            });
    });
    server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("not here", "text/plain");
    });
}

IcyStream::~IcyStream() {
    // Set before stop, so providers return false at their next call and the listening thread can
    // finish.
    stopping_ = true;
    server_.stop();
    if (thread_.joinable()) thread_.join();
}

void IcyStream::serve(const std::string& path, const std::string& body) {
    server_.Get(path, [this, body](const httplib::Request& req, httplib::Response& res) {
        note(req);
        res.set_content(body, "text/plain");
    });
}

void IcyStream::log_requests(bool on) { log_ = on; }

// Rebuilds the request target for the log: path "/stream" with an empty-valued param "first" gives
// "/stream?first", and later params are joined with "&".
std::string IcyStream::line_of(const httplib::Request& req) {
    std::string line = req.path;
    for (const auto& [key, value] : req.params) {
        line += (line.find('?') == std::string::npos ? "?" : "&") + key;
        if (!value.empty()) line += "=" + value;
    }
    return line;
}

void IcyStream::note(const httplib::Request& req) const {
    if (log_) std::cout << line_of(req) << std::endl;
}

int IcyStream::start(int port) {
    reuse_address_only(server_);
    // Port 0 means any free loopback port, whose number is returned. Otherwise the given port is
    // returned, or -1 when it cannot be bound.
    port_ = port == 0 ? server_.bind_to_any_port("127.0.0.1")
                      : (server_.bind_to_port("127.0.0.1", port) ? port : -1);
    // On failure no listening thread is started.
    if (port_ < 0) return -1;
    thread_ = listen_in_background(server_);
    return port_;
}

std::string IcyStream::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

}  // namespace presslane
