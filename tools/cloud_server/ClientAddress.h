#pragma once

#include <string>
#include <string_view>

struct sockaddr;

// Where a connection comes from: the address as the log shows it, and the
// key the server's limits count under. An IPv4 client (also one mapped into
// IPv6) is its own key; an IPv6 client counts under its /64, the block one
// household or server is given, so hopping addresses inside it gains nothing.
struct ClientAddress {
    std::string text;
    std::string key;
    int port = 0;
};

// Nothing usable (an empty text) for a family other than IPv4 and IPv6.
ClientAddress clientAddressOf(const sockaddr* address);
// The key of an address as text ("203.0.113.5", "2001:db8::1"); the text
// itself when it does not read as an address.
std::string clientKeyOf(std::string_view text);
