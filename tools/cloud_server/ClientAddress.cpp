/*
 * Reduces a client's address to the key it is counted under, starting from a socket structure or
 * from text. Both entry points end in the same two helpers, so a connection and its printed
 * address give equal keys. The key is rebuilt from the binary form, so different spellings of one
 * IPv6 address agree.
 */
#include "tools/cloud_server/ClientAddress.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstring>

namespace {

std::string ipv4Text(const in_addr& address) {
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &address, text, sizeof text);
    return text;
}

ClientAddress fromIpv6(const in6_addr& address, int port) {
    if (IN6_IS_ADDR_V4MAPPED(&address)) {
        in_addr v4;
        std::memcpy(&v4, address.s6_addr + 12, sizeof v4);
        const std::string text = ipv4Text(v4);
        return {text, text, port};
    }
    char text[INET6_ADDRSTRLEN] = {};
    inet_ntop(AF_INET6, &address, text, sizeof text);
    in6_addr block = address;
    // Clearing the lower 64 bits turns 2001:db8:1:2::7 into the key "2001:db8:1:2::/64".
    std::memset(block.s6_addr + 8, 0, 8);
    char key[INET6_ADDRSTRLEN] = {};
    inet_ntop(AF_INET6, &block, key, sizeof key);
    return {text, std::string(key) + "/64", port};
}

}  // namespace

ClientAddress clientAddressOf(const sockaddr* address) {
    if (address->sa_family == AF_INET) {
        sockaddr_in v4;
        std::memcpy(&v4, address, sizeof v4);
        const std::string text = ipv4Text(v4.sin_addr);
        return {text, text, ntohs(v4.sin_port)};
    }
    if (address->sa_family == AF_INET6) {
        sockaddr_in6 v6;
        std::memcpy(&v6, address, sizeof v6);
        return fromIpv6(v6.sin6_addr, ntohs(v6.sin6_port));
    }
    return {};
}

std::string clientKeyOf(std::string_view text) {
    const std::string copy(text);
    in_addr v4;
    if (inet_pton(AF_INET, copy.c_str(), &v4) == 1) return ipv4Text(v4);
    in6_addr v6;
    if (inet_pton(AF_INET6, copy.c_str(), &v6) == 1) return fromIpv6(v6, 0).key;
    return copy;
}
