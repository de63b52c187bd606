/*
 * Answers a game client's login, packet and static file requests from a JSON scenario, a game
 * model and a folder of files. handle and staticAnswer hold the mutex over the scenario, the rule
 * counts, the sessions, the players and the log, and the helpers they call rely on that instead of
 * locking themselves. A successful entrance opens a session with a key; later packets name that
 * session, are decrypted with its key and are answered by a scenario rule or by the model's
 * handler. An answer is built first and only then offered to fault, which may break it, so the
 * players' state moves on even when the client never gets a usable answer.
 */
#include "StandinServer.h"

#include "platform/crypto/Crypto.h"
#include "tav/data/compati/ByteBuffer.h"
#include "tav/data/compati/CompatibleDataIO.h"
#include "tav/data/compati/GhostBattleData.h"
#include "tav/data/compati/RecordCodec.h"
#include "tav/data/compati/StrellPacket.h"
#include "tav/net/AESEncryptor.h"
#include "tav/data/compati/ServletConstants.h"

#include <random>
#include <stdexcept>
#include <type_traits>

namespace standin {

using nlohmann::json;
using tav::ServletConstants;
using tav::Value;

namespace {

// A missing field and an empty one both come back as an empty string; where the difference counts,
// use hasField.
std::string field(const Incoming& request, const std::string& name)
{
    for (const auto& [key, value] : request.form)
        if (key == name)
            return value;
    return "";
}

bool hasField(const Incoming& request, const std::string& name)
{
    for (const auto& entry : request.form)
        if (entry.first == name)
            return true;
    return false;
}

// Sixteen random bytes give 32 hex digits, cut into groups of 8, 4, 4, 4 and 12.
std::string randomUuid()
{
    const std::string hex = plat::Crypto::hexEncode(plat::Crypto::randomBytes(16));
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" + hex.substr(20);
}

// The extras follow the main value directly, with no marker between them. A null pointer writes
// nothing at all, which is not the same on the wire as passing a pointer to a null Value.
std::string encodeValues(const Value& main, const Value* extras)
{
    tav::ByteBuffer buffer;
    tav::CompatibleDataIO::encode(buffer, main);
    if (extras)
        tav::CompatibleDataIO::encode(buffer, *extras);
    return std::string(buffer.bytes().begin(), buffer.bytes().end());
}

Value valueOf(const json& description) { return tav::RecordCodec::valueFromJson(tav::Json(description), "scenario"); }

Value intList(std::initializer_list<int> values)
{
    Value::List list;
    for (int v : values)
        list.push_back(Value::number(v));
    return Value::list(std::move(list));
}

// The code travels as one signed byte, so -1 is sent as 0xFF. The message is written only for the
// reject code that carries one; with other codes it is dropped.
std::string codeOnly(int code, const std::string& message = "")
{
    std::string body(1, static_cast<char>(static_cast<int8_t>(code)));
    if (code == ServletConstants::RESPONSE_REJECT_WITH_MESSAGE) {
        tav::ByteBuffer buffer;
        buffer.writeUTF(message);
        body.append(buffer.bytes().begin(), buffer.bytes().end());
    }
    return body;
}

std::string plainCode() { return std::string(1, static_cast<char>(ServletConstants::RESPONSE_PLAIN)); }

// Accepts a single path segment made of ASCII letters, digits, underscore, dot and hyphen.
// Refusing the empty segment also refuses a leading, doubled or trailing slash once readStatic has
// split the path, and the list of allowed characters leaves out backslash, colon and percent.
bool isSafeSegment(const std::string& segment)
{
    if (segment.empty() || segment == "." || segment == "..")
        return false;
    for (char c : segment) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' || c == '-';
        if (!ok)
            return false;
    }
    return true;
}


// The client writes its packets as the game's writer does, which the reader's layout takes back
// except in one place: a recorded match deck, whose list of robos the writer fills with bare
// bodies, since it is led by a record. The server reads that list knowing it holds BattleRoboData.
Value readClientObject(tav::ByteBuffer& buffer);

// A visitor for visitFields, which calls field once per record field with the wire layout W as a
// template argument. Two layouts are handled here and the rest go to the usual reader. The fields
// must be visited in wire order, since each call consumes its bytes from the shared buffer, which
// the caller owns.
struct ClientRecordReader {
    tav::ByteBuffer& buffer;

    template <class W, class T> void field(const char*, T& value)
    {
        // A field that can hold any value goes back through readClientObject, so that a recorded
        // deck carried inside a packet is also read in its special layout.
        if constexpr (std::is_same_v<W, tav::wire::Any>)
            value = readClientObject(buffer);
        else if constexpr (std::is_same_v<W, tav::wire::RecList<tav::BattleRoboData>>)
            value = bareRobos();
        else
            tav::wire::Ops<W>::read(buffer, value);
    }

    // Reads a tag, a count and then that many robo bodies, none with a tag of its own. A null list
    // gives nullopt, which stays distinct from a list of length zero. Any other tag throws,
    // because the bytes after it could not be lined up with the fields that follow.
    std::optional<std::vector<std::shared_ptr<tav::BattleRoboData>>> bareRobos()
    {
        const int16_t tag = buffer.readInt16();
        if (tag == tav::CompatibleDataIO::ID_NULL)
            return std::nullopt;
        if (tag != tav::CompatibleDataIO::ID_OBJECT_ARRAY)
            throw std::runtime_error("a recorded deck's robos under tag " + std::to_string(tag));
        const uint32_t count = tav::CompatibleDataIO::readCount(buffer, 1);
        std::vector<std::shared_ptr<tav::BattleRoboData>> robos;
        for (uint32_t i = 0; i < count; ++i) {
            auto robo = std::make_shared<tav::BattleRoboData>();
            robo->read(buffer);
            robos.push_back(std::move(robo));
        }
        return robos;
    }
};

Value readClientObject(tav::ByteBuffer& buffer)
{
    // The tag is consumed here, so it has to be handed on to readBody, which starts after it.
    const int16_t tag = buffer.readInt16();
    if (tag != tav::GhostBattleData::TAG)
        return tav::CompatibleDataIO::readBody(buffer, tag);
    auto deck = std::make_shared<tav::GhostBattleData>();
    ClientRecordReader reader{buffer};
    deck->visitFields(reader);
    return Value::record(deck);
}

// The outermost object is normally the packet itself, whose fields go through ClientRecordReader.
// Anything else is still decoded and returned, and mainServlet turns it down when recordAs gives
// no packet.
Value readClientPacket(tav::ByteBuffer& buffer)
{
    const int16_t tag = buffer.readInt16();
    if (tag != tav::StrellPacket::TAG)
        return tav::CompatibleDataIO::readBody(buffer, tag);
    auto packet = std::make_shared<tav::StrellPacket>();
    ClientRecordReader reader{buffer};
    packet->visitFields(reader);
    return Value::record(packet);
}

} // namespace

StandinServer::StandinServer(json scenario, std::filesystem::path staticRoot, std::filesystem::path logFile,
                             std::filesystem::path gameDirectory)
    : scenario_(std::move(scenario))
    , staticRoot_(std::move(staticRoot))
    , game_(std::move(gameDirectory))
{
    // With an empty path the log stays closed and writeLog writes nothing. An existing log is
    // appended to.
    if (!logFile.empty())
        log_.open(logFile, std::ios::app);
}

void StandinServer::replaceScenario(json scenario)
{
    // The counts in used_ are keyed by the address of each rule inside scenario_, so they must be
    // cleared together with the swap: an old address could otherwise lend its count to a new rule.
    // Sessions and players are kept.
    std::lock_guard lock(mutex_);
    scenario_ = std::move(scenario);
    used_.clear();
}

// Remembers the port served on an address, which entrance puts in the static base URL. Logins
// arriving on an address not registered here are told 8080.
void StandinServer::setHttpPort(const std::string& address, int port)
{
    std::lock_guard lock(mutex_);
    httpPorts_[address] = port;
}

// Must be called with the mutex held. The time is counted from started_ on the steady clock, so
// clock changes do not disturb it, and each line is flushed so that the log can be followed while
// the server runs.
void StandinServer::writeLog(json line)
{
    line["ms"] = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started_).count();
    if (log_.is_open()) {
        log_ << line.dump() << "\n";
        log_.flush();
    }
}

// Returns a copy of the first rule in the named list that fits the request and is due. A condition
// the rule leaves out matches everything, but one on "packet" can never match when no packet is
// passed, as with logins and static files.
std::optional<json> StandinServer::takeRule(const std::string& list, const Incoming& request, const json* packet)
{
    if (!scenario_.contains(list) || !scenario_[list].is_array())
        return std::nullopt;
    for (json& rule : scenario_[list]) {
        if (rule.contains("servlet") && rule["servlet"] != request.servlet)
            continue;
        if (rule.contains("host") && rule["host"] != request.localAddress)
            continue;
        if (rule.contains("packet") && (!packet || rule["packet"] != (*packet)["type"]))
            continue;
        if (rule.contains("path") && rule["path"] != request.path)
            continue;
        // Each fitting request counts, including the skipped ones. With skip 1 and times 2, the
        // first request passes by (1 <= 1), the second and third get the rule (2 - 1 and 3 - 1 are
        // within 2), and from the fourth on (4 - 1 > 2) the search goes on to later rules. A
        // negative times sets no limit. Rules after the one returned are not counted for this
        // request.
        int& seen = used_[&rule];
        const int skip = rule.value("skip", 0);
        const int times = rule.value("times", -1);
        ++seen;
        if (seen <= skip)
            continue;
        if (times >= 0 && seen - skip > times)
            continue;
        return rule;
    }
    return std::nullopt;
}

// Takes the next due rule of "faults" and turns the correct body into the broken answer it
// describes; nullopt means the correct answer goes out unchanged. Taking the rule uses up one of
// its times even if its action turns out to be unknown.
std::optional<Outgoing> StandinServer::fault(const Incoming& request, const std::string& correctBody, const json* packet)
{
    const auto rule = takeRule("faults", request, packet);
    if (!rule)
        return std::nullopt;
    const std::string action = rule->value("action", "");
    Outgoing out;
    if (action == "delay") {
        out.body = correctBody;
        out.delayMillis = rule->value("ms", 1000);
    } else if (action == "hold") {
        out.body = correctBody;
        // Clamped here because the clamp at the end covers only delayMillis.
        out.holdMillis = std::clamp(rule->value("ms", 1000), 0, 30000);
    } else if (action == "noAnswer") {
        out.status = 503;
        out.delayMillis = rule->value("ms", 5000);
    } else if (action == "refuse") {
        out.status = 503;
    } else if (action == "code") {
        out.body = codeOnly(rule->value("code", -1), rule->value("message", ""));
    } else if (action == "body") {
        const auto bytes = plat::Crypto::hexDecode(rule->value("hex", ""));
        out.body.assign(bytes.begin(), bytes.end());
    } else if (action == "truncate") {
        // By default a single byte is left, which is the response code without any values. A
        // length beyond the body leaves it whole.
        out.body = correctBody.substr(0, std::min<size_t>(correctBody.size(), rule->value("bytes", 1)));
    } else if (action == "endless") {
        out.stream.kind = Stream::Kind::Endless;
    } else if (action == "gzipBomb") {
        out.stream.kind = Stream::Kind::GzipBomb;
        // Defaults to 1 GiB and is held between 1 byte and 16 GiB.
        out.stream.expandedBytes = std::clamp<uint64_t>(rule->value("bytes", uint64_t(1) << 30), 1, uint64_t(16) << 30);
    } else if (action == "trickle") {
        out.stream.kind = Stream::Kind::Trickle;
        out.stream.bytesPerSecond = std::clamp(rule->value("bytesPerSecond", 2), 1, 1 << 20);
        out.stream.seconds = std::clamp(rule->value("seconds", 60), 1, 120);
    } else {
        return std::nullopt;
    }
    // Real time is bounded, so a scenario cannot keep a test waiting.
    out.delayMillis = std::clamp(out.delayMillis, 0, 30000);
    return out;
}

// Encodes values written as JSON in the scenario behind the plain response code. Without extras
// only the main value is written.
std::string StandinServer::plainReply(const json& value, const json* extras) const
{
    const Value extraValue = extras ? valueOf(*extras) : Value();
    return plainCode() + encodeValues(valueOf(value), extras ? &extraValue : nullptr);
}

Outgoing StandinServer::handle(const Incoming& request)
{
    // Held for the whole request, so requests are answered one at a time and a packet's changes to
    // a player cannot interleave with another's.
    std::lock_guard lock(mutex_);
    json log = {{"servlet", request.servlet}, {"host", request.localAddress}, {"port", request.localPort},
                {"hostHeader", request.hostHeader}};
    json form = json::object();
    for (const auto& [key, value] : request.form)
        form[key] = value;
    log["form"] = form;
    Outgoing out;
    try {
        // Done on each request, so the accounts of a scenario put in by replaceScenario are there
        // from the next request on.
        if (scenario_.contains("accounts"))
            game_.seedAccounts(scenario_["accounts"]);
        if (request.servlet == "entrance")
            out = entrance(request, log);
        else if (request.servlet == "uiid")
            out = uiid(request, log);
        else if (request.servlet == "takeover")
            out = takeover(request, log);
        else if (request.servlet == "exlogin")
            out = exlogin(request, log);
        else if (request.servlet == "main")
            out = mainServlet(request, log);
        else if (request.servlet == "report")
            out.body = plainReply(nullptr);
        else
            out.status = 404;
    } catch (const std::exception& error) {
        // Whatever a servlet or packet handler throws ends here: the client gets an ordinary HTTP
        // 200 with the invalid request code, and the reason goes only to the log. Handlers can
        // therefore refuse a packet simply by throwing.
        log["error"] = error.what();
        out = Outgoing{200, codeOnly(ServletConstants::RESPONSE_INVALID_REQUEST), 0, {}};
    }
    log["status"] = out.status;
    log["answerBytes"] = out.body.size();
    if (!out.body.empty())
        log["code"] = static_cast<int8_t>(out.body[0]);
    writeLog(std::move(log));
    // Comes before the return, so the players are written to disk before the caller can send the
    // answer. It runs after failed requests too.
    saveState();
    return out;
}

void StandinServer::setStoreKey(std::string keyHex)
{
    std::lock_guard lock(mutex_);
    game_.setStoreKey(std::move(keyHex));
}

// Loads the players kept in the file and has every later request save to it. A file that cannot be
// opened means starting without saved players.
void StandinServer::keepStateIn(std::filesystem::path file)
{
    std::lock_guard lock(mutex_);
    stateFile_ = std::move(file);
    std::ifstream in(stateFile_);
    if (!in)
        return;
    try {
        game_.restore(json::parse(in));
    } catch (const std::exception& error) {
        // An unreadable state is passed on as an error with the file's name. Carrying on without
        // the players would let the next save replace the file.
        throw std::runtime_error("cannot read the players of " + stateFile_.string() + ": " + error.what());
    }
}

// Written whole beside the file and renamed over it, so that a server stopped while it writes
// leaves the last state whole.
void StandinServer::saveState()
{
    if (stateFile_.empty())
        return;
    const std::filesystem::path next = stateFile_.string() + ".new";
    {
        // The inner block closes the stream before the rename, so the buffered end of the state is
        // written out first.
        std::ofstream out(next, std::ios::trunc);
        out << game_.state().dump() << '\n';
        if (!out)
            return;
    }
    // The error code overload does not throw on a failed rename, which matters because handle
    // calls this outside its try block. The previous file then stays in place and the next request
    // tries again.
    std::error_code failed;
    std::filesystem::rename(next, stateFile_, failed);
}

// A rule may give a whole "reply" or just a code; with neither, the login succeeds. Only the
// success branch opens a session, so redirects, sign-in answers and other codes leave the sessions
// as they were.
Outgoing StandinServer::entrance(const Incoming& request, json& log)
{
    Outgoing out;
    const auto rule = takeRule("entrance", request);
    const int code = rule ? rule->value("code", ServletConstants::ENTRANCE_RESPONSE_OK) : ServletConstants::ENTRANCE_RESPONSE_OK;
    log["noRedirect"] = hasField(request, ServletConstants::REQUEST_PARAM_NO_REDIRECT);
    if (rule && rule->contains("reply")) {
        out.body = plainReply((*rule)["reply"]);
    } else if (code == ServletConstants::ENTRANCE_RESPONSE_REDIRECT) {
        out.body = plainCode() + encodeValues(Value::list({intList({code}), Value::text(rule->value("redirect", ""))}), nullptr);
    } else if (code == ServletConstants::ENTRANCE_RESPONSE_EX_SIGNIN) {
        out.body = plainCode()
            + encodeValues(Value::list({intList({code}), Value::text(rule->value("uiid", randomUuid())),
                                        Value::text(rule->value("locale", ""))}),
                           nullptr);
    } else if (code != ServletConstants::ENTRANCE_RESPONSE_OK) {
        out.body = plainCode() + encodeValues(Value::list({intList({code})}), nullptr);
    } else {
        Session session;
        const StartingRobos newPlayerRobos =
            scenario_.value("newPlayerRobos", "") == "collection" ? StartingRobos::COLLECTION : StartingRobos::STARTER;
        // A new player plays in the language the device logs in with: a record in "ja" would turn a
        // client that chose another language back to Japanese at its first login.
        json player = scenario_.value("player", json::object());
        if (const std::string locale = field(request, ServletConstants::REQUEST_PARAM_LOCALE);
            !locale.empty() && player.is_object() && !player.contains("locale"))
            player["locale"] = locale;
        session.uid = game_.playerOfDevice(field(request, ServletConstants::REQUEST_PARAM_UIID), player, newPlayerRobos).uid;
        // A "sessionKey" in the scenario is hex and gives every session the same key; otherwise
        // each gets 16 random bytes. The key goes out in this answer, and mainServlet needs the
        // same one to read the session's packets.
        session.key = scenario_.contains("sessionKey") ? plat::Crypto::hexDecode(scenario_["sessionKey"].get<std::string>())
                                                       : plat::Crypto::randomBytes(16);
        // The counter keeps ids distinct and the random part adds 16 hex digits, so the third
        // login gets "S3-" followed by those digits.
        const std::string id = "S" + std::to_string(++sessionCounter_) + "-" + plat::Crypto::hexEncode(plat::Crypto::randomBytes(8));
        sessions_[id] = session;
        // The settings version the login names is the sample's own unless the scenario says
        // otherwise: a version that is not served would be asked for at every login.
        const int current = game_.hasGame() ? game_.def().version : 0;
        // The rule's version wins over the scenario's, which wins over the game's own; without a
        // game the last of these is 0.
        const int version = rule ? rule->value("version", scenario_.value("version", current))
                                 : scenario_.value("version", current);
        const auto port = httpPorts_.find(request.localAddress);
        // Built from the address the login arrived on, so a client reaching the server by another
        // address fetches its static files there too.
        const std::string base = scenario_.value(
            "staticBase", "http://" + request.localAddress + ":" + std::to_string(port == httpPorts_.end() ? 8080 : port->second)
                + "/pelm/static/");
        out.body = plainCode()
            + encodeValues(Value::list({intList({code, version}), Value::text(id), Value::bytes(session.key), Value::text(base)}),
                           nullptr);
        log["session"] = sessionCounter_;
    }
    // The session already exists here, so a client that logs in again after a broken answer gets a
    // second one.
    if (auto broken = fault(request, out.body, nullptr))
        return *broken;
    return out;
}

Outgoing StandinServer::uiid(const Incoming& request, json& log)
{
    Outgoing out;
    const auto rule = takeRule("uiid", request);
    if (rule && rule->contains("reply")) {
        out.body = plainReply((*rule)["reply"]);
    } else {
        const std::string issued = rule ? rule->value("value", randomUuid()) : randomUuid();
        // The model is told of the id before it goes out. An id inside a rule's whole "reply" is
        // not reported to it.
        game_.deviceIssued(issued);
        out.body = plainCode() + encodeValues(Value::text(issued), nullptr);
    }
    (void)log;
    if (auto broken = fault(request, out.body, nullptr))
        return *broken;
    return out;
}

Outgoing StandinServer::takeover(const Incoming& request, json& log)
{
    Outgoing out;
    int result = ServletConstants::TAKEOVER_RESPONSE_INVALID_CODE;
    json account = json::object();
    if (scenario_.contains("takeover")) {
        for (const json& entry : scenario_["takeover"]) {
            // An entry without a code or password counts as having an empty one.
            if (entry.value("code", "") == field(request, ServletConstants::REQUEST_PARAM_TAKEOVER)
                && entry.value("password", "") == field(request, ServletConstants::REQUEST_PARAM_TAKEOVER_PASSWORD)) {
                account = entry;
                result = entry.value("result", ServletConstants::TAKEOVER_RESPONSE_SUCCESS);
                break;
            }
        }
    }
    // An entry found in the scenario decides alone, even if its result is a refusal; the model's
    // codes are tried only when none matched.
    if (account.empty()) {
        // The game model's accounts: the code it issued, checked against the password's hash.
        const auto use = game_.useTakeOverCode(field(request, ServletConstants::REQUEST_PARAM_TAKEOVER),
                                               field(request, ServletConstants::REQUEST_PARAM_TAKEOVER_PASSWORD),
                                               field(request, ServletConstants::REQUEST_PARAM_UIID),
                                               scenario_.value("takeoverLifetimeMs", GameModel::TAKEOVER_CODE_LIFETIME_MS));
        result = use.result;
        if (use.player)
            account = {{"uid", use.player->uid}, {"uiid", use.player->uiid}, {"locale", use.player->data->locale}};
    }
    log["result"] = result;
    // A failure keeps the same shape as a success: uid 0, a fresh random id and an empty locale
    // stand in for the missing account.
    out.body = plainCode()
        + encodeValues(Value::list({intList({result, account.value("uid", 0)}), Value::text(account.value("uiid", randomUuid())),
                                    Value::text(account.value("locale", ""))}),
                       nullptr);
    if (auto broken = fault(request, out.body, nullptr))
        return *broken;
    return out;
}

Outgoing StandinServer::exlogin(const Incoming& request, json&)
{
    Outgoing out;
    const auto rule = takeRule("exlogin", request);
    // This test comes before the one for "reply", so a rule with the sign-in code has its "reply"
    // ignored. A rule that names no code is treated as having 14, the code also sent without a
    // rule.
    if (rule && rule->value("code", 14) == ServletConstants::ENTRANCE_RESPONSE_EX_SIGNIN)
        out.body = plainCode()
            + encodeValues(Value::list({intList({ServletConstants::ENTRANCE_RESPONSE_EX_SIGNIN}),
                                        Value::text(rule->value("uiid", randomUuid())), Value::text(rule->value("locale", ""))}),
                           nullptr);
    else if (rule && rule->contains("reply"))
        out.body = plainReply((*rule)["reply"]);
    else
        out.body = plainCode() + encodeValues(Value::list({intList({rule ? rule->value("code", 14) : 14})}), nullptr);
    if (auto broken = fault(request, out.body, nullptr))
        return *broken;
    return out;
}

Outgoing StandinServer::mainServlet(const Incoming& request, json& log)
{
    const std::string sessionId = field(request, ServletConstants::REQUEST_PARAM_SESSION);
    const std::string encrypted = field(request, ServletConstants::REQUEST_PARAM_ENCRYPTED);
    log["e"] = encrypted;
    const auto found = sessions_.find(sessionId);
    // The client learns of an unknown session from the code byte alone, since there is no key to
    // encrypt an answer with.
    if (found == sessions_.end())
        return Outgoing{200, codeOnly(ServletConstants::RESPONSE_SESSION_CLOSED), 0, {}};
    Session& session = found->second;

    tav::AESEncryptor cipher;
    cipher.setKeyBytes(session.key);
    tav::ByteBuffer plain(cipher.decrypt(plat::Crypto::base64Decode(encrypted)));
    const Value value = readClientPacket(plain);
    const auto packet = value.recordAs<tav::StrellPacket>();
    if (!packet)
        throw std::runtime_error("the payload is not a packet");
    // Folded into 0 to 255, so a sequence of -1 becomes 255. This is both the key of the answer
    // cache and the byte put into the encrypted answer.
    const int sequence = static_cast<uint8_t>(packet->sequence);
    json summary = {{"type", packet->type}, {"sequence", sequence}};
    if (packet->payloadInt)
        summary["ints"] = *packet->payloadInt;
    summary["obj0"] = tav::RecordCodec::valueToJson(packet->payloadObj0);
    summary["obj1"] = tav::RecordCodec::valueToJson(packet->payloadObj1);
    log["packet"] = summary;

    std::string correct;
    const auto cached = session.answered.find(sequence);
    // Sequence numbers come round again, so the number alone does not prove a resend; the
    // encrypted text must match as well. A different packet with a used number is handled afresh
    // and replaces the old entry.
    if (cached != session.answered.end() && cached->second.first == encrypted) {
        // A resend: the identical request gets the identical answer, never a second grant.
        log["resend"] = true;
        correct = cached->second.second;
    } else {
        correct = answerPacket(request, summary, *packet, session, sequence);
        // What is stored is the correct answer, before any fault, so a client that got a broken
        // one can resend and receive the good one without the handler running twice. If the
        // handler throws, nothing is stored and a resend is handled again.
        session.answered[sequence] = {encrypted, correct};
    }
    if (auto broken = fault(request, correct, &summary)) {
        log["fault"] = true;
        return *broken;
    }
    return Outgoing{200, correct, 0, {}};
}

// Builds the complete body from the code byte and the values, which are encrypted for the two
// encrypted codes and plain for any other.
std::string StandinServer::answerPacket(const Incoming& request, const json& summary, const tav::StrellPacket& packet,
                                        const Session& session, int sequence)
{
    const auto rule = takeRule("packets", request, &summary);
    const int code = rule ? rule->value("code", ServletConstants::RESPONSE_ENCRYPTED_WITH_SEQUENCE)
                          : ServletConstants::RESPONSE_ENCRYPTED_WITH_SEQUENCE;
    Value::List modelExtras;
    // A rule with a "reply" keeps the model's handler from running, so the player does not change.
    // Otherwise defaultReply fills modelExtras, which is why the extras are looked at only
    // afterwards. Extras given by a rule replace the model's, they are not added to them.
    const Value reply = rule && rule->contains("reply") ? valueOf((*rule)["reply"]) : defaultReply(packet, session, modelExtras);
    const bool ruleExtras = rule && rule->contains("extras");
    const bool hasExtras = ruleExtras || !modelExtras.empty();
    const Value extras = ruleExtras ? valueOf((*rule)["extras"]) : Value::list(std::move(modelExtras));
    std::string values = encodeValues(reply, hasExtras ? &extras : nullptr);
    if (code != ServletConstants::RESPONSE_ENCRYPTED_WITH_SEQUENCE && code != ServletConstants::RESPONSE_ENCRYPTED)
        return std::string(1, static_cast<char>(static_cast<int8_t>(code))) + values;
    // The sequence byte goes in front of the values before encryption, so it is part of the sealed
    // text. A rule can name another number to give the client an answer that does not match its
    // request.
    if (code == ServletConstants::RESPONSE_ENCRYPTED_WITH_SEQUENCE)
        values.insert(values.begin(), static_cast<char>(rule && rule->contains("sequence") ? (*rule)["sequence"].get<int>() : sequence));
    tav::AESEncryptor cipher;
    cipher.setKeyBytes(session.key);
    const auto sealed = cipher.encrypt(std::vector<uint8_t>(values.begin(), values.end()), tav::AESEncryptor::generateRandomBytes(16));
    return std::string(1, static_cast<char>(code)) + std::string(sealed.begin(), sealed.end());
}

// Gives the packet to the handler registered for its type. A type without a handler or a session
// without a player yields a null value and no extras.
Value StandinServer::defaultReply(const tav::StrellPacket& packet, const Session& session, Value::List& extras)
{
    const auto& handlers = packetHandlers();
    const auto handler = handlers.find(packet.type);
    Player* player = game_.player(session.uid);
    if (handler == handlers.end() || !player)
        return Value();
    // The order matters: boosts are run before the handler sees the player, the stamina step needs
    // the finished reply, and the extras are moved out only after tellRaidChanges has worked on
    // the call.
    game_.runBoosts(*player);
    PacketCall call{game_, *player, packet, scenario_, {}};
    Value reply = handler->second(call);
    GameModel::staminaTold(*player, reply);
    tellRaidChanges(call);
    extras = std::move(call.extras);
    return reply;
}

Outgoing StandinServer::staticAnswer(const std::string& path, const std::string& localAddress)
{
    // Read before the lock is taken, so a large file does not hold up other requests. This relies
    // on staticRoot_ staying as the constructor set it.
    std::optional<std::string> file = readStatic(path);
    std::lock_guard lock(mutex_);
    Incoming request;
    request.servlet = "static";
    request.localAddress = localAddress;
    request.path = path;
    json log = {{"servlet", "static"}, {"host", localAddress}, {"path", path}};
    Outgoing out;
    // Faults are tried even when the file is missing, with an empty body as the correct one, so a
    // rule can answer for a path that does not exist.
    if (auto broken = fault(request, file.value_or(""), nullptr)) {
        out = *broken;
        log["fault"] = true;
    } else if (file) {
        out.body = std::move(*file);
    } else {
        out.status = 404;
    }
    log["status"] = out.status;
    writeLog(std::move(log));
    return out;
}

// Checks and appends the path one segment at a time: "a/b.json" gives "a", then "b.json", where no
// further slash ends the loop. A refused segment and a file that cannot be opened both return
// nullopt, which staticAnswer turns into 404.
std::optional<std::string> StandinServer::readStatic(const std::string& path) const
{
    std::filesystem::path file = staticRoot_;
    size_t start = 0;
    // The comparison includes the path's own length so that an empty path or one ending in a slash
    // still yields a last, empty segment, which is refused.
    while (start <= path.size()) {
        const size_t end = path.find('/', start);
        const std::string segment = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!isSafeSegment(segment))
            return std::nullopt;
        file /= segment;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace standin
