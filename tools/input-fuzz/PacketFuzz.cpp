// libFuzzer entry for a packet reply as the connection takes it: a logged-in connection sends one
// packet and the input answers it. The first byte picks the form: odd, the second byte is the
// reply's code and the rest is encrypted here under the session key, so the decryption, the
// sequence and the envelope of main and extra values are reached; even, the rest is the reply as
// it came over the wire. Every reply ends in the handler, the extras or the error dialog; nothing
// may escape.
#include "support/FakeConnection.h"
#include "support/RecordingHttp.h"

#include "tav/data/compati/ServletConstants.h"
#include "tav/data/compati/Value.h"
#include "tav/net/AESEncryptor.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/StrellPacketUtil.h"

#include "platform/store/Stores.h"

#include <cstdlib>
#include <iostream>

namespace {

const std::vector<uint8_t> KEY = {0x10, 0x21, 0x32, 0x43, 0x54, 0x65, 0x76, 0x87, 0x98, 0xA9, 0xBA, 0xCB, 0xDC, 0xED, 0xFE, 0x0F};
const std::vector<uint8_t> IV(16, 0x5A);

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    plat::Stores::resetForTests();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    std::vector<uint8_t> body;
    if ((data[0] & 1) && size >= 2) {
        tav::AESEncryptor cipher;
        cipher.setKeyBytes(KEY);
        body.push_back(data[1]);
        const auto sealed = cipher.encrypt(std::vector<uint8_t>(data + 2, data + size), IV);
        body.insert(body.end(), sealed.begin(), sealed.end());
    } else {
        body.assign(data + 1, data + size);
    }

    auto shell = std::make_shared<strelltest::FakeShell>();
    auto dialog = std::make_shared<strelltest::FakeDialog>();
    auto http = std::make_shared<strelltest::RecordingHttp>();
    tav::HttpConnector::resetForTests();
    tav::HttpConnector::install({shell, dialog, std::make_shared<strelltest::FakeGameData>(), http});
    auto& connector = tav::HttpConnector::main();
    connector.setSessionForTests("fuzz-session", KEY);
    size_t seen = 0;
    connector.setExtraResponseCallback([&](const tav::Value& extra) { seen += extra.toString().size(); });
    bool answered = false;
    connector.sendRequest(tav::StrellPacketUtil::createWithInt(tav::ServletConstants::PACKET_ENTER_GARAGE, {}),
                          [&](const tav::Value& reply) {
                              answered = true;
                              seen += reply.toString().size();
                          });
    if (http->requests.size() != 1)
        std::abort();
    auto done = std::move(http->requests.back().done);
    done(plat::HttpResult{plat::HttpFailure::None, 200, body, "", body.size()});
    shell->runDue();
    // A reply is either taken or shown as an error (or, for a sequence seen already, dropped).
    (void)answered;
    tav::HttpConnector::resetForTests();
    return 0;
}
