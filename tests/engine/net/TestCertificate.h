/*
 * Makes a short-lived TLS identity for tests: the constructor builds an RSA key and a certificate
 * signed with it, then writes both as PEM files into a fresh temporary folder. The two path
 * getters are useful only while the object lives, because the destructor deletes that folder.
 */
#pragma once

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

namespace engine_test {

// A self-signed certificate for the name "localhost" only, written to a temporary folder.
class Certificate {
public:
    Certificate() {
        std::string pattern = (std::filesystem::temp_directory_path() / "dh-cert-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs a writable buffer.
        folder_ = mkdtemp(pattern.data());
        EVP_PKEY* key = EVP_RSA_gen(2048);
        X509* cert = X509_new();
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        // Offsets are seconds from now: valid from an hour ago until an hour ahead.
        X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("localhost"), -1, -1, 0);
        // Issuer equals subject, as self-signing requires. The name still belongs to the
        // certificate, so it is not freed here.
        X509_set_issuer_name(cert, name);
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
        for (auto [nid, value] : {std::pair{NID_subject_alt_name, "DNS:localhost"},
                                  std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
            X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
            X509_add_ext(cert, extension, -1);
            // X509_add_ext stored a copy, so this one must be freed.
            X509_EXTENSION_free(extension);
        }
        X509_sign(cert, key, EVP_sha256());
        FILE* out = std::fopen(certFile().c_str(), "w");
        PEM_write_X509(out, cert);
        std::fclose(out);
        out = std::fopen(keyFile().c_str(), "w");
        PEM_write_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr);
        std::fclose(out);
        X509_free(cert);
        EVP_PKEY_free(key);
    }
    ~Certificate() {
        std::error_code error;
        // The error_code overload reports failures without throwing out of the destructor.
        std::filesystem::remove_all(folder_, error);
    }
    std::string certFile() const { return (folder_ / "cert.pem").string(); }
    std::string keyFile() const { return (folder_ / "key.pem").string(); }

private:
    std::filesystem::path folder_;
};

}  // namespace engine_test
