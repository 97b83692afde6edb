/*
 * Turns raw request data into the identity a request is counted against, and checks where a
 * request came from. parse_ipv4 and parse_ipv6 are strict text parsers. client_group uses them to
 * reduce an address to a key: an IPv4 address stays whole and an IPv6 address is cut to its first
 * four groups. client_of chooses which address to reduce: the peer's own, or the last
 * X-Forwarded-For entry when the peer is the named proxy. names_other_site compares the host and
 * port of a Referer or Origin value with the Host header, treating a scheme's default port as
 * absent.
 */
#include "server/request_origin.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace presslane {
namespace {

std::optional<std::array<std::uint8_t, 4>> parse_ipv4(std::string_view text) {
    std::array<std::uint8_t, 4> bytes{};
    for (std::size_t i = 0; i < 4; ++i) {
        // The fourth part runs to the end of the text, so anything after it must be digits within
        // the three-digit limit or the text is refused.
        const std::size_t dot = i < 3 ? text.find('.') : text.size();
        if (dot == std::string_view::npos || dot == 0 || dot > 3) return std::nullopt;
        unsigned value = 0;
        for (const char c : text.substr(0, dot)) {
            if (c < '0' || c > '9') return std::nullopt;
            value = value * 10 + static_cast<unsigned>(c - '0');
        }
        if (value > 255 || (dot > 1 && text[0] == '0')) return std::nullopt;
        bytes[i] = static_cast<std::uint8_t>(value);
        // Drops the part and its dot; std::min stops the last part, which has no dot, from
        // reaching past the end.
        text.remove_prefix(std::min(text.size(), dot + 1));
        // A text ending right after a dot, such as "1.2.3.", leaves nothing for the next part.
        if (i < 3 && text.empty()) return std::nullopt;
    }
    return bytes;
}

// The eight 16-bit groups of an IPv6 address text ("::" and a trailing IPv4 part allowed).
std::optional<std::array<std::uint16_t, 8>> parse_ipv6(std::string_view text) {
    // A zone suffix such as "%eth0" is dropped, so it never changes the groups.
    const std::size_t zone = text.find('%');
    if (zone != std::string_view::npos) text = text.substr(0, zone);
    std::vector<std::uint16_t> head, tail;
    bool compressed = false;
    const std::size_t gap = text.find("::");
    std::string_view parts[2] = {text, {}};
    if (gap != std::string_view::npos) {
        compressed = true;
        parts[0] = text.substr(0, gap);
        parts[1] = text.substr(gap + 2);
        // A second "::" is refused. ":::" fails too, because its tail starts with an empty group.
        if (parts[1].find("::") != std::string_view::npos) return std::nullopt;
    }
    for (int p = 0; p < 2; ++p) {
        std::vector<std::uint16_t>& groups = p == 0 ? head : tail;
        std::string_view rest = parts[p];
        while (!rest.empty()) {
            const std::size_t colon = rest.find(':');
            const std::string_view group = rest.substr(0, colon);
            if (colon == std::string_view::npos && group.find('.') != std::string_view::npos) {
                const auto v4 = parse_ipv4(group);
                if (!v4) return std::nullopt;
                groups.push_back(static_cast<std::uint16_t>((*v4)[0] << 8 | (*v4)[1]));
                groups.push_back(static_cast<std::uint16_t>((*v4)[2] << 8 | (*v4)[3]));
                break;
            }
            if (group.empty() || group.size() > 4) return std::nullopt;
            unsigned value = 0;
            for (const char c : group) {
                const int digit = c >= '0' && c <= '9'   ? c - '0'
                                  : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                  : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                         : -1;
                if (digit < 0) return std::nullopt;
                value = value * 16 + static_cast<unsigned>(digit);
            }
            groups.push_back(static_cast<std::uint16_t>(value));
            if (colon == std::string_view::npos) break;
            rest.remove_prefix(colon + 1);
            // A trailing single colon leaves an empty group and is refused.
            if (rest.empty()) return std::nullopt;
        }
    }
    const std::size_t given = head.size() + tail.size();
    // "::" must stand for at least one zero group, so at most seven groups may be written beside
    // it. For "2001:db8::1", head is {0x2001, 0x0db8} and tail is {0x0001}. The tail fills from
    // the right, so address[7] = 1 with zeros between.
    if (compressed ? given > 7 : given != 8) return std::nullopt;
    std::array<std::uint16_t, 8> address{};
    for (std::size_t i = 0; i < head.size(); ++i) address[i] = head[i];
    for (std::size_t i = 0; i < tail.size(); ++i) address[8 - tail.size() + i] = tail[i];
    return address;
}

std::string trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return std::string(text);
}

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// host[:port] without a default port of `scheme` ("http" or "https"; empty: either).
std::string without_default_port(std::string host, std::string_view scheme) {
    if (scheme != "https" && host.ends_with(":80"))
        host.resize(host.size() - 3);
    else if (scheme != "http" && host.ends_with(":443"))
        host.resize(host.size() - 4);
    return host;
}

}  // namespace

std::optional<std::string> client_group(const std::string& address) {
    // Dotted text is returned exactly as given, with no normalising.
    if (const auto v4 = parse_ipv4(address)) return address;
    const auto v6 = parse_ipv6(address);
    if (!v6) return std::nullopt;
    const auto& g = *v6;
    // An address of the form ::ffff:a.b.c.d gives back the plain IPv4 text, so the mapped and
    // plain forms of one client share a key.
    if (g[0] == 0 && g[1] == 0 && g[2] == 0 && g[3] == 0 && g[4] == 0 && g[5] == 0xFFFF)
        return std::to_string(g[6] >> 8) + "." + std::to_string(g[6] & 0xFF) + "." +
               std::to_string(g[7] >> 8) + "." + std::to_string(g[7] & 0xFF);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    // Each of the first four groups becomes four lowercase hex digits. "2001:db8::1" gives
    // "2001:0db8:0000:0000::/64", so every spelling of one /64 maps to one string.
    for (std::size_t i = 0; i < 4; ++i) {
        for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(g[i] >> shift) & 0xF];
        out += ':';
    }
    return out + ":/64";
}

std::string client_of(const std::string& peer, const std::string& forwarded_for,
                      const std::string& trusted_proxy) {
    // A peer that is not an IP address is kept as its raw text.
    std::string own = client_group(peer).value_or(peer);
    // Also matches the IPv4-mapped spelling of the proxy address, the form a dual-stack socket
    // reports for IPv4 peers.
    const bool from_proxy =
        !trusted_proxy.empty() && (peer == trusted_proxy || peer == "::ffff:" + trusted_proxy);
    if (!from_proxy) return own;
    const std::size_t comma = forwarded_for.rfind(',');
    const std::string last =
        trim(comma == std::string::npos ? forwarded_for : forwarded_for.substr(comma + 1));
    // A missing, empty or non-address entry falls back to the peer's own group.
    return client_group(last).value_or(own);
}

bool names_other_site(const std::string& referer_or_origin, const std::string& host) {
    const std::string value = trim(referer_or_origin);
    if (value.empty()) return false;
    const std::size_t scheme_end = value.find("://");
    // A value without "://", such as "null", counts as another site.
    if (scheme_end == std::string::npos) return true;
    const std::string scheme = lower(value.substr(0, scheme_end));
    if (scheme != "http" && scheme != "https") return true;
    std::string authority = value.substr(scheme_end + 3);
    // The authority ends at the first path, query or fragment sign.
    authority = authority.substr(0, authority.find_first_of("/?#"));
    const std::size_t at = authority.rfind('@');
    if (at != std::string::npos) authority = authority.substr(at + 1);
    const std::string own = without_default_port(lower(trim(host)), "");
    // An empty Host makes every non-empty value count as another site.
    return own.empty() || without_default_port(lower(authority), scheme) != own;
}

}  // namespace presslane
