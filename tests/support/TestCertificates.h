// A certificate authority made for one test run and a server certificate it signed, as PEM
// files, so TLS tests verify peers exactly as the client does in use.
#pragma once

#include <string>
#include <vector>

namespace strelltest {

struct TestCertificates {
    std::string caFile;
    std::string certFile;
    std::string keyFile;

    // Writes ca.pem, server.pem and server-key.pem into dir; the server certificate names the
    // given DNS names and IP addresses.
    static TestCertificates make(const std::string& dir, const std::vector<std::string>& dnsNames,
                                 const std::vector<std::string>& ipAddresses);
};

} // namespace strelltest
