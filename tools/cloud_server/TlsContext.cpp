/*
 * Builds an OpenSSL server context from a certificate chain and a private key in PEM files, and
 * returns it in an object that frees it.
 */
#include "tools/cloud_server/TlsContext.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

std::unique_ptr<TlsContext> TlsContext::load(const std::filesystem::path& certificate_chain,
                                             const std::filesystem::path& private_key, std::string* why) {
    SSL_CTX* context = SSL_CTX_new(TLS_server_method());
    // Owned before the checks run, so the early return below frees a context that failed.
    std::unique_ptr<TlsContext> tls(context ? new TlsContext(context) : nullptr);
    const bool ok = context && SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION) == 1 &&
                    SSL_CTX_use_certificate_chain_file(context, certificate_chain.c_str()) == 1 &&
                    SSL_CTX_use_PrivateKey_file(context, private_key.c_str(), SSL_FILETYPE_PEM) == 1 &&
                    SSL_CTX_check_private_key(context) == 1;
    // OpenSSL queues errors per thread; left there, they could be mistaken for the failure of a
    // later TLS call.
    ERR_clear_error();
    if (!ok) {
        if (why) *why = "cannot use the certificate or the key";
        return nullptr;
    }
    SSL_CTX_set_options(context, SSL_OP_NO_COMPRESSION | SSL_OP_NO_RENEGOTIATION);
    // Writes go out in pieces on a non-blocking socket, retried from wherever the buffer is.
    SSL_CTX_set_mode(context, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    return tls;
}

TlsContext::~TlsContext() { SSL_CTX_free(context_); }
