// The vocabulary shared with the game server: packet ids, form fields, response and result
// codes, extra-response keys, text limits, platform numbers and small enumerations. The codec
// knows the class as a record without fields (its tag alone travels).
#pragma once

#include "tav/data/compati/Record.h"

#include <cstdint>

namespace tav {

// Expands to nothing whatever F is. It still has to exist, because TAV_RECORD takes a field list
// by name, as for the other records.
#define TAV_SERVLETCONSTANTS_FIELDS(F)

// All the constants are static, so they are used through the class name and add nothing to the
// size of an object. Changing a value changes what is agreed with the server, so both sides have
// to change together.
class ServletConstants {
public:
    // Tag 52 is the record tag of the codec and has nothing to do with the packet tags below.
    TAV_RECORD(ServletConstants, 52, TAV_SERVLETCONSTANTS_FIELDS)

    // A packet id is tag << 24 | n.
    static constexpr int32_t TAG_GENERAL = 0;
    // Shifted left by 24 bits this gives 0x01000000, the value of TAGMASK_WORLD; a tag and its
    // mask have to be kept in step by hand.
    static constexpr int32_t TAG_WORLD = 1;
    static constexpr int32_t TAG_GARAGE = 2;
    static constexpr int32_t TAG_ZONE = 3;
    static constexpr int32_t TAG_SHOP = 4;
    // The ghost battle packets below do not carry this tag: their info and enter requests stand
    // under the world tag, the finish request under the zone tag.
    static constexpr int32_t TAG_GHOSTMATCH = 5;
    static constexpr int32_t TAG_DEBUG = 6;
    // Zero, so a general packet id equals its bare number: PACKET_KEEP_ALIVE is simply 14.
    static constexpr int32_t TAGMASK_GENERAL = 0;
    // The masks leave the low 24 bits clear for the number, so joining them with a bitwise or
    // loses nothing. To take an id apart, shift it right by 24 for the tag and keep the low 24
    // bits for the number.
    static constexpr int32_t TAGMASK_WORLD = 0x01000000;
    static constexpr int32_t TAGMASK_GARAGE = 0x02000000;
    static constexpr int32_t TAGMASK_ZONE = 0x03000000;
    static constexpr int32_t TAGMASK_SHOP = 0x04000000;
    static constexpr int32_t TAGMASK_DEBUG = 0x06000000;

    // The whole id is 0, so a zero-initialised packet id compares equal to this one.
    static constexpr int32_t PACKET_DUMMY = TAGMASK_GENERAL | 0;
    // The number alone does not identify a packet: 10 is also used under the world, garage and
    // zone tags. Compare whole ids.
    static constexpr int32_t PACKET_INIT_AT_LOGIN = TAGMASK_GENERAL | 10;
    static constexpr int32_t PACKET_FIRSTLOGIN_INFO = TAGMASK_GENERAL | 11;
    static constexpr int32_t PACKET_STAMINA_UPDATE = TAGMASK_GENERAL | 12;
    static constexpr int32_t PACKET_NOTICE_SET = TAGMASK_GENERAL | 13;
    static constexpr int32_t PACKET_KEEP_ALIVE = TAGMASK_GENERAL | 14;
    static constexpr int32_t PACKET_METAL_SHOP = TAGMASK_GENERAL | 15;
    static constexpr int32_t PACKET_PURCHASE = TAGMASK_GENERAL | 16;
    static constexpr int32_t PACKET_INPUT_COMMENT = TAGMASK_GENERAL | 17;
    static constexpr int32_t PACKET_PUSH_TOKEN = TAGMASK_GENERAL | 18;
    static constexpr int32_t PACKET_SEND_MSG = TAGMASK_GENERAL | 19;
    static constexpr int32_t PACKET_REQUEST_TAKEOVER_CODE = TAGMASK_GENERAL | 20;
    static constexpr int32_t PACKET_PURCHASE_CHECK = TAGMASK_GENERAL | 21;
    static constexpr int32_t PACKET_KELVO_PURCHASE_REQUEST = TAGMASK_GENERAL | 22;
    static constexpr int32_t PACKET_KELVO_PURCHASE_CONFIRM = TAGMASK_GENERAL | 23;
    static constexpr int32_t PACKET_CHECK_TAKEOVER_CODE = TAGMASK_GENERAL | 24;

    // 0x01000000 | 10 is 0x0100000A. Entering a zone or garage is a world packet, while the
    // matching finish packets carry the zone or garage tag.
    static constexpr int32_t PACKET_ENTER_ZONE = TAGMASK_WORLD | 10;
    static constexpr int32_t PACKET_ENTER_GARAGE = TAGMASK_WORLD | 11;
    static constexpr int32_t PACKET_PLAY_GACHA = TAGMASK_WORLD | 12;
    static constexpr int32_t PACKET_DAILY_PRESENT = TAGMASK_WORLD | 13;
    static constexpr int32_t PACKET_UPGRADE = TAGMASK_WORLD | 14;
    // Numbers 15 and 16 are not assigned in this group, so the ids are no dense range to index a
    // table with.
    static constexpr int32_t PACKET_PRESENT_LIST = TAGMASK_WORLD | 17;
    static constexpr int32_t PACKET_PRESENT_GET = TAGMASK_WORLD | 18;
    static constexpr int32_t PACKET_GET_ZONE = TAGMASK_WORLD | 19;
    static constexpr int32_t PACKET_BUY_BATTLEITEM = TAGMASK_WORLD | 20;
    static constexpr int32_t PACKET_GHOSTBATTLE_INFO = TAGMASK_WORLD | 21;
    static constexpr int32_t PACKET_GHOSTBATTLE_ENTER = TAGMASK_WORLD | 22;
    static constexpr int32_t PACKET_GET_RECOMMEND_FRIENDLIST = TAGMASK_WORLD | 23;
    static constexpr int32_t PACKET_CHENGESTATE_FOLLOW = TAGMASK_WORLD | 24;
    static constexpr int32_t PACKET_GET_FRIENDLIST = TAGMASK_WORLD | 25;
    static constexpr int32_t PACKET_GET_NUM_FOLLOWERS = TAGMASK_WORLD | 26;
    static constexpr int32_t PACKET_BUY_BOOSTTICKET = TAGMASK_WORLD | 27;
    static constexpr int32_t PACKET_GET_MESSAGELIST = TAGMASK_WORLD | 28;
    static constexpr int32_t PACKET_REMOVE_MASSAGES = TAGMASK_WORLD | 29;
    static constexpr int32_t PACKET_GET_GACHALIST = TAGMASK_WORLD | 30;
    static constexpr int32_t PACKET_SEARCH_PLAYER = TAGMASK_WORLD | 31;
    static constexpr int32_t PACKET_GET_FOLLOWERLIST = TAGMASK_WORLD | 32;
    static constexpr int32_t PACKET_CHECK_BOOSTTICKET = TAGMASK_WORLD | 33;
    static constexpr int32_t PACKET_SUPPORTED_PLAYER_FOLLOW = TAGMASK_WORLD | 34;
    static constexpr int32_t PACKET_MISSION_LIST = TAGMASK_WORLD | 35;
    static constexpr int32_t PACKET_MISSION_REWARD_GET = TAGMASK_WORLD | 36;
    static constexpr int32_t PACKET_PLAY_GACHA_REDRAW = TAGMASK_WORLD | 37;
    static constexpr int32_t PACKET_PLAY_GACHA_DECIDE = TAGMASK_WORLD | 38;
    static constexpr int32_t PACKET_PRESENT_SUPPORTED_PLAYER = TAGMASK_WORLD | 39;
    // Raid battle packets run from 40 to 44, but the ranking request is 49, after the cube
    // packets. A range test on 40 to 44 would miss it.
    static constexpr int32_t PACKET_RAIDBATTLE_ALIVE_LIST = TAGMASK_WORLD | 40;
    static constexpr int32_t PACKET_RAIDBATTLE_ENTER = TAGMASK_WORLD | 41;
    static constexpr int32_t PACKET_RAIDBATTLE_REQUEST_RESCUE = TAGMASK_WORLD | 42;
    static constexpr int32_t PACKET_RAIDBATTLE_REQUEST_TIMECRUNCH = TAGMASK_WORLD | 43;
    static constexpr int32_t PACKET_RAIDBATTLE_EXECUTE_TIMECRUNCH = TAGMASK_WORLD | 44;
    // The cube packets fill 45 to 48, with the destroy request apart at 66.
    static constexpr int32_t PACKET_CHALLENGE_CUBE_GET = TAGMASK_WORLD | 45;
    static constexpr int32_t PACKET_CHALLENGE_CUBE_SET = TAGMASK_WORLD | 46;
    static constexpr int32_t PACKET_CHALLENGE_CUBE_UNLOCK = TAGMASK_WORLD | 47;
    static constexpr int32_t PACKET_CHALLENGE_CUBE_CHARGE = TAGMASK_WORLD | 48;
    static constexpr int32_t PACKET_RAIDBATTLE_RANKING_GET = TAGMASK_WORLD | 49;
    // Guild packets run from 50 to 61 and continue at 63; 62 between them is the present code
    // request.
    static constexpr int32_t PACKET_CREATE_GUILD = TAGMASK_WORLD | 50;
    static constexpr int32_t PACKET_JOIN_GUILD = TAGMASK_WORLD | 51;
    static constexpr int32_t PACKET_REMOVE_GUILD = TAGMASK_WORLD | 52;
    static constexpr int32_t PACKET_GET_GUILD_INFO = TAGMASK_WORLD | 53;
    static constexpr int32_t PACKET_GET_MYGUILD_INFO = TAGMASK_WORLD | 54;
    static constexpr int32_t PACKET_GET_GUILD_MESSAGES = TAGMASK_WORLD | 55;
    static constexpr int32_t PACKET_SEND_AND_GET_GUILD_MESSAGE = TAGMASK_WORLD | 56;
    static constexpr int32_t PACKET_KICK_GUILD = TAGMASK_WORLD | 57;
    static constexpr int32_t PACKET_REMAKE_GUILD = TAGMASK_WORLD | 58;
    static constexpr int32_t PACKET_ACCEPTANCE_GUILD = TAGMASK_WORLD | 59;
    static constexpr int32_t PACKET_SEARCH_GUILD = TAGMASK_WORLD | 60;
    static constexpr int32_t PACKET_UPDATED_GUILD_INFO = TAGMASK_WORLD | 61;
    static constexpr int32_t PACKET_USE_PRESENTCODE = TAGMASK_WORLD | 62;
    static constexpr int32_t PACKET_GET_GUILD_INFO_PAGE = TAGMASK_WORLD | 63;
    static constexpr int32_t PACKET_INTERLOCK_UIID = TAGMASK_WORLD | 64;
    static constexpr int32_t PACKET_GET_ANDROID_PUBLIC_KEY = TAGMASK_WORLD | 65;
    // The highest world number; 0x01000000 | 66 is 0x01000042. A further world packet has to take
    // a number not yet used under this tag.
    static constexpr int32_t PACKET_CHALLENGE_CUBE_DESTROY = TAGMASK_WORLD | 66;

    // Numbering starts again at 10 under the garage tag, giving 0x0200000A; the tag bits keep it
    // apart from PACKET_ENTER_ZONE.
    static constexpr int32_t PACKET_FINISH_GARAGE = TAGMASK_GARAGE | 10;
    static constexpr int32_t PACKET_CHANGE_DECK = TAGMASK_GARAGE | 11;
    static constexpr int32_t PACKET_ABSORPTION = TAGMASK_GARAGE | 12;
    static constexpr int32_t PACKET_SELL_ROBO = TAGMASK_GARAGE | 13;
    static constexpr int32_t PACKET_SWITCH_FAVORITE = TAGMASK_GARAGE | 14;
    static constexpr int32_t PACKET_EVOLUTION = TAGMASK_GARAGE | 15;

    // The first zone id is 0x0300000A.
    static constexpr int32_t PACKET_FINISH_ZONE = TAGMASK_ZONE | 10;
    static constexpr int32_t PACKET_GHOSTBATTLE_FINISH = TAGMASK_ZONE | 11;
    static constexpr int32_t PACKET_RETRY_ZONE = TAGMASK_ZONE | 12;
    static constexpr int32_t PACKET_USE_SUPPORTFRIEND = TAGMASK_ZONE | 13;
    static constexpr int32_t PACKET_USE_STAMINA = TAGMASK_ZONE | 14;
    static constexpr int32_t PACKET_CHECK_RETRY = TAGMASK_ZONE | 15;
    static constexpr int32_t PACKET_RAIDBATTLE_FINISH = TAGMASK_ZONE | 16;

    // 997 is 0x3E5, so the id is 0x060003E5.
    static constexpr int32_t PACKET_DEBUG_GETROBO = TAGMASK_DEBUG | 997;
    static constexpr int32_t PACKET_DEBUG_STAGECLEAR = TAGMASK_DEBUG | 998;
    static constexpr int32_t PACKET_GENERATE_USERDATA = TAGMASK_DEBUG | 999;

    // Form field names must match what the server reads, letter for letter, and no two may be
    // equal.
    static constexpr const char* REQUEST_PARAM_UIID = "u";
    static constexpr const char* REQUEST_PARAM_APP_VERSION = "v";
    static constexpr const char* REQUEST_PARAM_NO_REDIRECT = "n";
    static constexpr const char* REQUEST_PARAM_APP_PLATFORM = "p";
    static constexpr const char* REQUEST_PARAM_COMPATIBLE_VERSION = "c";
    static constexpr const char* REQUEST_PARAM_IDFV = "i";
    static constexpr const char* REQUEST_PARAM_LOCALE = "l";
    static constexpr const char* REQUEST_PARAM_GUILDID = "g";
    // Begins with the same letter as the key "e", so keys have to be compared whole and not by
    // prefix; the same holds for "u" and "ui", and for "t" and "tp".
    static constexpr const char* REQUEST_PARAM_EXUIID = "ei";
    static constexpr const char* REQUEST_PARAM_EXUIID_OVERRIDE = "eo";
    static constexpr const char* REQUEST_PARAM_EXUIID_TYPE = "et";
    static constexpr const char* REQUEST_PARAM_SESSION = "s";
    static constexpr const char* REQUEST_PARAM_ENCRYPTED = "e";
    static constexpr const char* REQUEST_PARAM = "r";
    static constexpr const char* REQUEST_PARAM_UID = "ui";
    static constexpr const char* REQUEST_PARAM_LOG = "log";
    static constexpr const char* REQUEST_PARAM_TAKEOVER = "t";
    static constexpr const char* REQUEST_PARAM_TAKEOVER_PLATFROM = "tp";
    static constexpr const char* REQUEST_PARAM_TAKEOVER_PASSWORD = "pwt";

    // Unknown is -1 and not 0: a zero-initialised platform reads as iOS, so a variable without a
    // known platform must be set to this explicitly.
    static constexpr int PLATFORM_UNKNOWN = -1;
    static constexpr int PLATFORM_IOS = 0;
    static constexpr int PLATFORM_ANDROID = 1;
    static constexpr int PLATFORM_WINDOWS = 2;
    static constexpr int PLATFORM_OTHER = 3;

    // The sign divides the response codes: the three positive ones tell the form of a response,
    // the negative ones from -1 to -8 tell why there is none to use.
    static constexpr int RESPONSE_PLAIN = 125;
    static constexpr int RESPONSE_ENCRYPTED = 78;
    static constexpr int RESPONSE_ENCRYPTED_WITH_SEQUENCE = 64;
    // Negative codes need a signed type: -1 held in an unsigned byte becomes 255 and no longer
    // matches.
    static constexpr int RESPONSE_ERROR_OTHERS = -1;
    static constexpr int RESPONSE_SESSION_CLOSED = -2;
    static constexpr int RESPONSE_MAINTENANCE = -3;
    static constexpr int RESPONSE_CONGESTION = -4;
    static constexpr int RESPONSE_UNAVAILABLE = -5;
    static constexpr int RESPONSE_INVALID_REQUEST = -6;
    static constexpr int RESPONSE_NOT_ALLOWED = -7;
    static constexpr int RESPONSE_REJECT_WITH_MESSAGE = -8;

    // Success is 14, neither zero nor the lowest code, so results are compared by equality and not
    // by sign or order.
    static constexpr int ENTRANCE_RESPONSE_OK = 14;
    static constexpr int ENTRANCE_RESPONSE_REDIRECT = 7;
    static constexpr int ENTRANCE_RESPONSE_NEED_UPDATE = 11;
    static constexpr int ENTRANCE_RESPONSE_EX_SIGNIN = 18;
    // The takeover codes share no value with the entrance codes above. Success is 25 while an
    // invalid code is 21, so a test for "at least" or "non-zero" would mix success with failure.
    static constexpr int TAKEOVER_RESPONSE_SUCCESS = 25;
    static constexpr int TAKEOVER_RESPONSE_INVALID_CODE = 21;
    static constexpr int TAKEOVER_RESPONSE_CODE_PUBLISHED_SAME_UIID = 34;
    static constexpr int TAKEOVER_RESPONSE_UNKNOWN_ERROR = 42;
    static constexpr int TAKEOVER_RESPONSE_DIFFERENT_PLATFORM = 47;

    // The colon belongs to the key. The length of the constant is therefore the offset at which
    // the text after the key starts.
    static constexpr const char* RESPONSE_EXTRA_RELOAD_SETTING = "reload_setting:";
    static constexpr const char* RESPONSE_EXTRA_NUM_PRESENTS = "prs:";
    static constexpr const char* RESPONSE_EXTRA_NUM_MESSAGES = "msg:";
    static constexpr const char* RESPONSE_EXTRA_NUM_CLEAR_MISSION = "clear_mission:";
    static constexpr const char* RESPONSE_EXTRA_NUM_CLEAR_AND_NEW_MISSION = "clear_and_new_mission:";
    // The only key here without a closing colon; a parser that splits at the colon has to accept
    // this one too.
    static constexpr const char* RESPONSE_EXTRA_UPDATED_DAILY_MISSION = "updated_daily_mission";
    static constexpr const char* RESPONSE_EXTRA_BANNERIDS = "bannerids:";
    // Contains the whole of "bannerids:", so a plain substring search for that key would also hit
    // this one. Match keys from their start.
    static constexpr const char* RESPONSE_EXTRA_PERSON_BANNERIDS = "person_bannerids:";
    static constexpr const char* RESPONSE_EXTRA_EVENTDATA = "event_data:";
    static constexpr const char* RESPONSE_EXTRA_REINFORCED_ROBOS = "reinforced_robos:";
    static constexpr const char* RESPONSE_EXTRA_USERDATA_DIFF = "userdata_diff:";
    static constexpr const char* RESPONSE_EXTRA_REID_ENEMY = "reid_enemy:";
    static constexpr const char* RESPONSE_EXTRA_PENDING_KELVO_PURCHASE = "pending_kelvo_purchase:";
    static constexpr const char* RESPONSE_EXTRA_RESET_PLANET = "reset_planet:";
    // Ends in two colons: cutting at the first one leaves the second at the head of the value,
    // while cutting by the length of the constant removes both.
    static constexpr const char* RESPONSE_EXTRA_CLEARED_ACHIEVEMENT_KEY = "cleared_achievementkey::";
    static constexpr const char* RESPONSE_EXTRA_NUM_UNLOCKED_CHALLENGE_CUBE = "unlocked_challenge_cube:";
    static constexpr const char* RESPONSE_EXTRA_SERVER_TIMEZONE = "server_timezone:";
    static constexpr const char* RESPONSE_EXTRA_CONSUME_FREE_JEM_FIRST = "consume_freejem:";

    static constexpr int UIID_LENGTH = 36;
    // The limits come as pairs of smallest and largest length, and the names suggest both ends are
    // allowed: a player name of 2 or of 10 passes, 1 or 11 does not.
    static constexpr int PLAYERNAME_LENGTH_MIN = 2;
    static constexpr int PLAYERNAME_LENGTH_MAX = 10;
    static constexpr int PLAYERCOMMENT_LENGTH_MIN = 2;
    static constexpr int PLAYERCOMMENT_LENGTH_MAX = 30;
    static constexpr int MESSAGE_LENGTH_MIN = 2;
    static constexpr int MESSAGE_LENGTH_MAX = 120;
    static constexpr int GUILDNAME_LENGTH_MIN = 2;
    static constexpr int GUILDNAME_LENGTH_MAX = 10;
    static constexpr int GUILDCOMMENT_LENGTH_MIN = 2;
    static constexpr int GUILDCOMMENT_LENGTH_MAX = 30;
    static constexpr int GUILDKEY_LENGTH_MIN = 2;
    static constexpr int GUILDKEY_LENGTH_MAX = 10;
    // Equal to MESSAGE_LENGTH_MAX but a separate limit, and without a minimum of its own; changing
    // one does not change the other.
    static constexpr int GUILDCHAT_LENGTH_MAX = 120;
    // One exact length and not a pair: a code of 8 or 10 does not fit.
    static constexpr int TAKEOVER_CODE_LENGTH = 9;
    static constexpr int SUPPORTOR_PRENSET_MESSAGE_LENGTH_MIN = 2;
    static constexpr int SUPPORTOR_PRENSET_MESSAGE_LENGTH_MAX = 15;
    static constexpr int TAKEOVER_PASSWORD_LENGTH_MIN = 4;
    static constexpr int TAKEOVER_PASSWORD_LENGTH_MAX = 12;

    // Giving up and a draw are both non-zero, and a draw is also above zero, so a win is found
    // only by comparing with BATTLERESULT_VICTORY.
    static constexpr int BATTLERESULT_GIVEUP = -1;
    static constexpr int BATTLERESULT_DEFEAT = 0;
    static constexpr int BATTLERESULT_VICTORY = 1;
    static constexpr int BATTLERESULT_DRAW = 2;
    // The permits are single bits to be combined: 1 | 4 = 5 permits stamina and raid rescue
    // notices but not event ones.
    static constexpr int PUSH_PERMIT_STAMINACHARGE = 1;
    static constexpr int PUSH_PERMIT_EVENTINFO = 2;
    static constexpr int PUSH_PERMIT_RAIDRESCUE = 4;
    // The union 1 | 2 | 4. A further permit would take bit 8, and this value would then have to
    // become 15.
    static constexpr int PUSH_PERMIT_ALL = 7;
    // Zero is a result of its own, not success.
    static constexpr int SUPPORTED_FOLLOW_RESULT_OTHER = 0;
    static constexpr int SUPPORTED_FOLLOW_RESULT_SUCCESS = 1;
    // Success has two values, 1 and 2, so a check for SUPPORTED_FOLLOW_RESULT_SUCCESS alone misses
    // the mutual case, and a check for non-zero also lets 3 and 4 through.
    static constexpr int SUPPORTED_FOLLOW_RESULT_SUCCESS_MUTUAL = 2;
    static constexpr int SUPPORTED_FOLLOW_RESULT_OVER = 3;
    static constexpr int SUPPORTED_FOLLOW_RESULT_ALREADY = 4;
    // Friend is 0, so a zero-initialised value reads as a friend, and a truth test on it gives
    // false. These are exclusive values, not bits like the push permits.
    static constexpr int SUPPORTER_IS_FRIEND = 0;
    static constexpr int SUPPORTER_IS_FOLLOWER = 1;
    static constexpr int SUPPORTER_IS_OTHER = 2;
};

} // namespace tav
