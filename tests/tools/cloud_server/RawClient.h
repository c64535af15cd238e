#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/net/HttpRequest.h"
#include "online/CloudForms.h"

namespace cloud_test {

// A bare TCP client, for what the game's client hides: a source address of
// its own on the loopback (any 127.x.y.z), a request sent in pieces or
// never finished, and the whole reply with its head.
class RawClient {
public:
    RawClient(int port, const std::string& from = "127.0.0.1") {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in source{};
        source.sin_family = AF_INET;
        inet_pton(AF_INET, from.c_str(), &source.sin_addr);
        sockaddr_in server{};
        server.sin_family = AF_INET;
        server.sin_port = htons(static_cast<std::uint16_t>(port));
        inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
        connected_ = fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&source), sizeof source) == 0 &&
                     ::connect(fd_, reinterpret_cast<sockaddr*>(&server), sizeof server) == 0;
    }
    ~RawClient() {
        if (fd_ >= 0) ::close(fd_);
    }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool connected() const { return connected_; }
    bool send(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent <= 0) return false;
            bytes.remove_prefix(static_cast<std::size_t>(sent));
        }
        return true;
    }
    // One reply, head and Content-Length body; "" when none came within `wait`.
    std::string readReply(std::chrono::milliseconds wait = std::chrono::seconds(10)) {
        const auto deadline = std::chrono::steady_clock::now() + wait;
        for (;;) {
            const std::size_t head_end = pending_.find("\r\n\r\n");
            if (head_end != std::string::npos) {
                const std::size_t length = contentLength(pending_.substr(0, head_end));
                if (pending_.size() >= head_end + 4 + length) {
                    std::string reply = pending_.substr(0, head_end + 4 + length);
                    pending_.erase(0, reply.size());
                    return reply;
                }
            }
            if (!readMore(deadline)) return {};
        }
    }
    // True when the server closed the connection within `wait`.
    bool closedWithin(std::chrono::milliseconds wait) {
        const auto deadline = std::chrono::steady_clock::now() + wait;
        while (readMore(deadline)) pending_.clear();
        return closed_;
    }

private:
    static std::size_t contentLength(const std::string& head) {
        const std::size_t at = head.find("Content-Length: ");
        return at == std::string::npos ? 0 : std::strtoul(head.c_str() + at + 16, nullptr, 10);
    }
    // False when the time is up or the connection has ended.
    bool readMore(std::chrono::steady_clock::time_point deadline) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd one{fd_, POLLIN, 0};
        if (closed_ || left.count() <= 0 || ::poll(&one, 1, static_cast<int>(left.count())) <= 0)
            return false;
        char chunk[65536];
        const ssize_t got = ::recv(fd_, chunk, sizeof chunk, 0);
        if (got <= 0) {
            closed_ = true;
            return false;
        }
        pending_.append(chunk, static_cast<std::size_t>(got));
        return true;
    }

    int fd_ = -1;
    bool connected_ = false;
    bool closed_ = false;
    std::string pending_;
};

// A game request as bytes on the wire, with extra head lines if given.
inline std::string rawPost(const CloudRequest& request, const std::string& extra_head = "") {
    const std::string body = engine::encodeForm(request.fields);
    return "POST /php/" + request.script + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
           "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n" + extra_head + "\r\n" + body;
}

}  // namespace cloud_test
