/*
 * Asks the main connection for the key with one packet and turns the reply into a text, an absent
 * key or an error.
 */
#include "tav/ports/ConnectorBillingKeySource.h"

#include "tav/net/HttpConnector.h"
#include "tav/net/ResponseMismatchError.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/net/StrellPacketUtil.h"

namespace tav {

void ConnectorBillingKeySource::requestBillingKey(KeyCallback callback)
{
    HttpConnector::main().sendRequest(StrellPacketUtil::create(ServletConstants::PACKET_GET_ANDROID_PUBLIC_KEY),
                                      [callback = std::move(callback)](const Value& reply) {
                                          // A null reply still reaches the callback, as no key.
                                          if (reply.isNull()) {
                                              callback(std::nullopt);
                                              return;
                                          }
                                          // The order of the tests matters: element 0 is read only
                                          // from a list that has one. Replies such as [] or [5]
                                          // throw, and the callback is not called.
                                          if (!reply.isList() || reply.asList().empty() || !reply.asList()[0].isText())
                                              throw ResponseMismatchError("the billing key reply is no list of a text");
                                          callback(reply.asList()[0].asText());
                                      });
}

} // namespace tav
