#pragma once

#include <optional>
#include <string>

namespace presslane {

// The client a request counts against, from the address it came from: an IPv4 address as it is,
// an IPv6 address by its /64 network (what one subscriber or host is usually given), an
// IPv4-mapped IPv6 address as the IPv4 address. Nothing when `address` is not an IP address.
std::optional<std::string> client_group(const std::string& address);

// The address a request counts against: the peer's own, or, when the peer is `trusted_proxy`,
// the last address of its X-Forwarded-For header (the one that proxy added). An empty
// `trusted_proxy` trusts no proxy. Grouped as client_group does; the peer's group when the header
// is missing or is not an address.
std::string client_of(const std::string& peer, const std::string& forwarded_for,
                      const std::string& trusted_proxy);

// Whether a Referer or Origin header value names a site other than `host` (the request's Host
// header): a page elsewhere that made its visitor's browser send the request. An empty value names
// none; "null" (an origin a browser hides) and a value that is not an http(s) address count as
// another site.
bool names_other_site(const std::string& referer_or_origin, const std::string& host);

}  // namespace presslane
