#pragma once

#include <filesystem>
#include <memory>
#include <string>

struct ssl_ctx_st;

// The server's side of TLS: its certificate chain and private key, TLS 1.2
// or newer, no compression, no renegotiation.
class TlsContext {
public:
    // Nothing, with `why`, when the files do not load or do not belong together.
    static std::unique_ptr<TlsContext> load(const std::filesystem::path& certificate_chain,
                                            const std::filesystem::path& private_key, std::string* why);
    ~TlsContext();
    TlsContext(const TlsContext&) = delete;
    TlsContext& operator=(const TlsContext&) = delete;

    ssl_ctx_st* get() const { return context_; }

private:
    explicit TlsContext(ssl_ctx_st* context) : context_(context) {}
    ssl_ctx_st* context_;
};
