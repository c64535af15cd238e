#pragma once

#include <string>

namespace engine {
class DeploymentSettings;
}

// The game's fixed numbers and texts. Every value is set once, before its
// first use, and never changes; the server address, pass phrase and cipher key
// belong to the deployment and are read from its settings.
class DataConst {
public:
    DataConst() = delete;

    // Versions, markers and texts.
    static inline const std::string ver = "0.3.2";
    static constexpr float float_ver = 0.32f;
    static inline const std::string ISMAGICGET = "ISMAGICGET***";
    static constexpr int JOBUP_MODE = 1;
    // Line feed, then the marker; the sign is U+00A5 (UTF-8 C2 A5).
    static inline const std::string CharaDataKey = "\nVivamGxie=@\xC2\xA5-::@-";

    // Sizes, positions and volumes.
    static constexpr int max_player_num = 10;
    static constexpr int max_party_num = 4;
    static constexpr float player_distance = 0.5f;
    static constexpr float base_position_y = 1.65f;
    static constexpr int max_count = 9;
    static constexpr float INIT_BGM = 0.75f;
    static constexpr float INIT_VOICE = 1.0f;
    static constexpr float INIT_SE = 0.5f;

    // Caps and thresholds.
    static constexpr int max_level = 1000;
    static constexpr int max_exp = 1000000000;
    static constexpr int max_hp = 99999;
    static constexpr int max_mp = 99999;
    static constexpr int max_damage = 9999;
    static constexpr int max_job_point = 100000;
    static constexpr int max_weapon_point = 100000000;
    static constexpr int max_magic_point = 100000000;
    static constexpr int max_death_count = 100000000;
    static constexpr int max_defeat_num = 999999999;
    static constexpr int max_gold = 9999999;
    static constexpr int max_crystal = 99999;
    static constexpr int max_area_clear = 9999;
    static constexpr int max_wipeout_count = 100000000;
    static constexpr int max_game_level = 9999;
    static constexpr int max_weapon_level = 99;
    static constexpr int max_job_guild_level = 20;
    static constexpr int max_levelup_count = 4;
    static constexpr int max_rechange = 9999;
    static constexpr int min_rechange = 999;
    static constexpr int max_rechange_point = 99999;
    static constexpr int valhara_out_num = 10000;

    // Coins, rare enemies and frame rate.
    static constexpr int max_coin = 10000;
    static constexpr int need_stage_coin = 2;
    static constexpr int need_resource_coin = 10;
    static constexpr int valhara_call_coin = 200;
    static constexpr int rare_enemy_per_const = 1800;
    static constexpr int rare_enemy_no_1 = 107;
    static constexpr int rare_enemy_no_2 = 173;
    static constexpr int rare_enemy_no_3 = 174;
    static constexpr int rare_enemy_no_2_level = 200;
    static constexpr int rare_enemy_no_3_level = 500;
    static constexpr int FPS = 30;
    static constexpr float FPSpoint = 2.0f;

    // Server scripts, appended to the server's base address.
    static inline const std::string server_user_create = "dh2UserCreate.php";
    static inline const std::string server_user_update = "dh2UserUpdate.php";
    static inline const std::string server_data_set = "dh2SendData.php";
    static inline const std::string server_data_get = "dh2GetRankData.php";
    static inline const std::string server_user_data_get = "dh2GetPlayerData.php";
    static inline const std::string server_user_load_update = "dh2UserLoadUpdate.php";

    // Kept with the set though nothing reads them.
    static constexpr int last_update = 20220108;
    static inline const std::string EOFKey = "EOF";
    static constexpr int max_year = 19999;
    static constexpr int max_age = 9999;
    static constexpr int max_slime_count = 9999;
    static constexpr int rare_enemy_no_const = 107;
    static constexpr int rare_enemy_no_1_level = 1;
    static inline const std::string server_user_delete = "dh2UserDelete.php";
    static inline const std::string server_rankuser_data_get = "dh2GetSubPlayerData.php";

    // Deployment settings: never literals here and never written to the log.
    // Those of the running game: its own when it was given some (a test
    // server's address), else the shipped file, read once for that game.
    static const engine::DeploymentSettings& deployment();
    // The server's base address (an https address ending in "/php/").
    static std::string server_name();
    // The pass phrase every request carries in its "pass" field.
    static std::string server_angou();
    // The key of the text cipher (32 characters).
    static std::string getAesKey();
};
