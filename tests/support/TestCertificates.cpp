/*
 * Builds a two-level chain with OpenSSL: a CA that signs itself and a server certificate signed
 * with the CA's key. Each certificate gets its key, names and extensions before it is signed,
 * because the signature covers them all. Only the server's private key is written out; the CA's
 * key is freed when make() returns, so nothing more can be signed with it. A failed check throws,
 * and the Key and Cert holders free what was built so far.
 */
#include "support/TestCertificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace strelltest {

namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Cert = std::unique_ptr<X509, decltype(&X509_free)>;

void check(bool ok, const char* what)
{
    if (!ok)
        throw std::runtime_error(std::string("test certificates: ") + what);
}

Key newKey()
{
    Key key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    check(key != nullptr, "key generation");
    return key;
}

// The context tells OpenSSL which certificates a value refers to: "hash" is computed from the
// public key of cert, and "keyid" is taken from the issuer's subject key identifier. So cert must
// have its key by now, and the issuer its identifier. X509_add_ext stores a copy, which is why ext
// is freed here.
void addExtension(X509* cert, X509* issuer, int nid, const std::string& value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
    check(ext != nullptr, "extension");
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

Cert newCert(EVP_PKEY* key, const char* commonName, long serial)
{
    Cert cert(X509_new(), X509_free);
    check(cert != nullptr, "certificate");
    // The version field counts from zero: 2 means X.509 v3, the version that allows extensions.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
    // Valid from an hour ago, which allows for a clock running slightly behind, until 604800
    // seconds (seven days) from now.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 7L * 24 * 3600);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    return cert;
}

// Writes the certificate when there is one and otherwise the key, so callers pass null for the
// other. The key goes out unencrypted, as no cipher is given.
void writePem(const std::string& path, X509* cert, EVP_PKEY* key)
{
    FILE* file = std::fopen(path.c_str(), "w");
    check(file != nullptr, "open output");
    const bool ok = cert ? PEM_write_X509(file, cert) == 1
                         : PEM_write_PrivateKey(file, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    // Closed before the check, so a failed write does not leave the file open.
    std::fclose(file);
    check(ok, "write PEM");
}

} // namespace

TestCertificates TestCertificates::make(const std::string& dir, const std::vector<std::string>& dnsNames,
                                        const std::vector<std::string>& ipAddresses)
{
    Key caKey = newKey();
    Cert ca = newCert(caKey.get(), "strellvane test CA", 1);
    X509_set_issuer_name(ca.get(), X509_get_subject_name(ca.get()));
    addExtension(ca.get(), ca.get(), NID_basic_constraints, "critical,CA:TRUE");
    addExtension(ca.get(), ca.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
    addExtension(ca.get(), ca.get(), NID_subject_key_identifier, "hash");
    check(X509_sign(ca.get(), caKey.get(), EVP_sha256()) > 0, "sign CA");

    Key serverKey = newKey();
    Cert server = newCert(serverKey.get(), "strellvane test server", 2);
    // Must equal the CA's subject name, by which a verifier finds the issuer.
    X509_set_issuer_name(server.get(), X509_get_subject_name(ca.get()));
    std::string names;
    for (const std::string& dns : dnsNames)
        names += (names.empty() ? "" : ",") + std::string("DNS:") + dns;
    for (const std::string& ip : ipAddresses)
        names += (names.empty() ? "" : ",") + std::string("IP:") + ip;
    addExtension(server.get(), ca.get(), NID_basic_constraints, "critical,CA:FALSE");
    addExtension(server.get(), ca.get(), NID_ext_key_usage, "serverAuth");
    addExtension(server.get(), ca.get(), NID_subject_key_identifier, "hash");
    addExtension(server.get(), ca.get(), NID_authority_key_identifier, "keyid");
    if (!names.empty())
        addExtension(server.get(), ca.get(), NID_subject_alt_name, names);
    check(X509_sign(server.get(), caKey.get(), EVP_sha256()) > 0, "sign server");

    TestCertificates out{dir + "/ca.pem", dir + "/server.pem", dir + "/server-key.pem"};
    writePem(out.caFile, ca.get(), nullptr);
    writePem(out.certFile, server.get(), nullptr);
    writePem(out.keyFile, nullptr, serverKey.get());
    return out;
}

} // namespace strelltest
