/*
 * Turns the fixed label tables below into one set of text groups per language. Each table pairs
 * the English and Japanese text of an entry in one row, and kGroups lists the tables so that a
 * table's place in the list is its group number. buildLanguage walks that list with a column
 * number, copies one side of every row into a new TextGroups, and keeps both group and row order.
 * The two functions at the end pick the column and are the way in from outside, as the rest sits
 * in an unnamed namespace. A label is therefore found by group number and entry number, and the
 * same pair of numbers leads to the same label in either language.
 */
#include <cstddef>

#include "tables/text/TextTables.h"

namespace tables::text {
namespace {

// Every label row is {English, Japanese}; the row's position is its entry number.
// Blanks at either end of a text are part of it: screens join names and numbers
// to them directly.

// Group 0: title screen: title, rights notice, version prefix, slot, language and delete buttons.
const char* const kTitleScreen[][2] = {
    {"Duskhelm2", "Duskhelm2"},                                                              // 0
    {"© 2026 Gloamworks  All rights reserved.", "© 2026 Gloamworks  All rights reserved."},  // 1
    {"Ver ", "Ver "},                                                                        // 2
    {"Adv Start\nSave01", "冒険開始\nセーブ01"},                                             // 3
    {"Adv Start\nSave02", "冒険開始\nセーブ02"},                                             // 4
    {"Adv Start\nSave03", "冒険開始\nセーブ03"},                                             // 5
    {"Japanese", "日本語"},                                                                  // 6
    {"English[in dev]\n", "English[in dev]\n"},                                              // 7
    {"Delete Save1", "Delete Save1"},                                                        // 8
    {"Delete Save2", "Delete Save2"},                                                        // 9
    {"Delete Save3", "Delete Save3"},                                                        // 10
};

// Group 1: prologue: its title and the fairy's default name.
const char* const kPrologue[][2] = {
    {"Prologue", "プロローグ"},
    {"Fairy", "フェアリー"},
};

// Group 2: common words: buttons, units, date parts, captions, switch states, message fragments.
const char* const kCommonWords[][2] = {
    {"Equip", "装備する"},                               // 0
    {"Equipped", "装備中"},                              // 1
    {"throw away", "すてる"},                            // 2
    {"[SET]", "[SET]"},                                  // 3
    {"/", "年"},                                         // 4
    {"/", "月"},                                         // 5
    {"/", "日"},                                         // 6
    {"Lv", "Lv"},                                        // 7
    {"sec", "秒"},                                       // 8
    {"count", "所持数"},                                 // 9
    {"Name", "名前"},                                    // 10
    {"Return", "もどる"},                                // 11
    {"Max", "最大"},                                     // 12
    {"Now", "現在"},                                     // 13
    {"people", "人"},                                    // 14
    {"No.", "No."},                                      // 15
    {"Sort", "ならびかえ"},                              // 16
    {"Set", "決定"},                                     // 17
    {"Return", "もどす"},                                // 18
    {"Close", "とじる"},                                 // 19
    {"Job", "職業"},                                     // 20
    {"AUTO", "自動移動"},                                // 21
    {"ALL", "全"},                                       // 22
    {"ON", "ON"},                                        // 23
    {"OFF", "OFF"},                                      // 24
    {"Death", "死亡"},                                   // 25
    {"Step", "ステップ"},                                // 26
    {"Area name", "エリア名"},                           // 27
    {"Adv days", "冒険日数"},                            // 28
    {"Distance", "距離"},                                // 29
    {"days", "日"},                                      // 30
    {"display", "画面表示"},                             // 31
    {"ALL ", "全"},                                      // 32
    {"G", "G"},                                          // 33
    {"Resurrection", "復活する"},                        // 34
    {"Clear count", "クリア数"},                         // 35
    {"Acquired treasure", "取得宝物鑑定"},               // 36
    {"Deepest treasure", "最深部の宝箱"},                // 37
    {"<<", "<<"},                                        // 38
    {">>", ">>"},                                        // 39
    {"Gold in possession", "所持ゴールド"},              // 40
    {"Price", "価格"},                                   // 41
    {"Store inventory", "店在庫"},                       // 42
    {"Type", "種別"},                                    // 43
    {"Buy", "買う"},                                     // 44
    {"Sell", "売る"},                                    // 45
    {"ALL Jobs", "全職業"},                              // 46
    {"TOTAL", "総合力"},                                 // 47
    {"MP consumption", "消費MP"},                        // 48
    {"", "さん"},                                        // 49
    {"Change job", "職業の変更"},                        // 50
    {"→", "→"},                                          // 51
    {"←", "←"},                                          // 52
    {"+", "+"},                                          // 53
    {"Job list", "職業一覧"},                            // 54
    {"Change status", "変更ステータス"},                 // 55
    {"Growth status", "成長ステータス"},                 // 56
    {"Job change level", "転職必要レベル"},              // 57
    {"Start", "出発する"},                               // 58
    {"count", "体目"},                                   // 59
    {"Count", "つ目"},                                   // 60
    {"[", "["},                                          // 61
    {"] job added", "]への転職が可能になりました！"},    // 62
    {"Next", "Next"},                                    // 63
    {"Auto Attack", "自動戦闘"},                         // 64
    {"Guild LV", "ギルドLV"},                            // 65
    {"Required Investment", "必要投資額"},               // 66
    {"Invest", "投資する"},                              // 67
    {"Invest in Job Guild", "職業ギルドへ投資"},         // 68
    {"Max LV", "最大LV"},                                // 69
    {"Lack of Gold", "資金不足"},                        // 70
    {"Max Job LV", "MAX職業LV"},                         // 71
    {"Master Job LV", "習得職業LV"},                     // 72
    {"→Job Level UP!!", "→JOB UP!!"},                    // 73
    {"]", "]"},                                          // 74
    {"Appraisal ...", "鑑定・・・"},                     // 75
    {"Boss Battle", "ボス戦闘"},                         // 76
    {"Details", "詳細"},                                 // 77
    {"Weapon Details", "武器詳細"},                      // 78
    {"Acquired Crystal", "取得クリスタル"},              // 79
    {"You learned magic!", "魔法を覚えた！"},            // 80
    {"Job points", "職業ポイント"},                      // 81
    {"Next", "Next"},                                    // 82
    {"K.C.", "王国暦"},                                  // 83
    {"[", "["},                                          // 84
    {"]got a Rune!", "]のルーンを手にいれた！"},         // 85
    {"Max required Crystal", "最大値UP必要クリスタル"},  // 86
    {"Max UP", "最大値UP"},                              // 87
    {" Rune", "のルーン"},                               // 88
    {"Max Rune engrave", "ルーン最大刻印数"},            // 89
    {"+", "+"},                                          // 90
    {"-", "-"},                                          // 91
    {"Lack of Crystal", "C不足"},                        // 92
    {"Stay", "泊まる"},                                  // 93
    {"Choose a room", "部屋を選ぶ"},                     // 94
    {"Clear count", "クリア数"},                         // 95
    {"Cast", "唱える"},                                  // 96
    {"Traveling alone", "一人旅数"},                     // 97
    {"Depart immediately", "すぐに出発する"},            // 98
    {"Automatic depart ON", "自動出発ON"},               // 99
    {"Automatic depart OFF", "自動出発OFF"},             // 100
    {"Return to title", "タイトルへ戻る"},               // 101
    {"Music ON", "音楽ON"},                              // 102
    {"Music OFF", "音楽OFF"},                            // 103
    {"Initialize", "初期化する"},                        // 104
    {"Forbidden", "禁断"},                               // 105
    {"Change Name", "呼び名を変える"},                   // 106
    {"Change", "変更する"},                              // 107
    {"Stop", "やめる"},                                  // 108
    {"[Trade] New items have arrived at the Weapon Shop!",
     "[交易]武器屋に新たな商品が入荷されました！"},                      // 109
    {"Listen", "聴く"},                                                  // 110
    {"Manu", "手動"},                                                    // 111
    {"Auto", "自動"},                                                    // 112
    {"Near", "近敵"},                                                    // 113
    {"Boss", "ボス"},                                                    // 114
    {"Stage camera position", "戦闘カメラ位置"},                         // 115
    {"1", "1"},                                                          // 116
    {"2", "2"},                                                          // 117
    {"3", "3"},                                                          // 118
    {"4", "4"},                                                          // 119
    {"Return to map", "マップへ戻る"},                                   // 120
    {"Adventure again", "再度冒険する"},                                 // 121
    {"Return to Morvane", "モルヴァーンへ戻る"},                         // 122
    {"Select", "選択する"},                                              // 123
    {"Selected", "選択中"},                                              // 124
    {"-", "-"},                                                          // 125
    {"Auto sleep disabled", "自動スリープ無効"},                         // 126
    {"Music volume", "音楽音量"},                                        // 127
    {"Effect volume", "効果音量"},                                       // 128
    {"", ""},                                                            // 129
    {" Returning", "から帰還中・・・・"},                                // 130
    {"Recover with magic", "魔法で回復"},                                // 131
    {"Protects!", "が守る！"},                                           // 132
    {"Max defeats count", "最大撃破数"},                                 // 133
    {"Defeats count", "撃破数"},                                         // 134
    {"(New)", "(New)"},                                                  // 135
    {"Invest in Morvane", "モルヴァーンへ投資"},                         // 136
    {"Invested", "投資済み"},                                            // 137
    {"Investment No", "投資No"},                                         // 138
    {"Job points", "職業ポイント"},                                      // 139
    {"old", "才"},                                                       // 140
    {"Birth day", "生"},                                                 // 141
    {"Resurrection spell display", "復活の呪文表示"},                    // 142
    {"Resurrection spell input", "復活の呪文入力"},                      // 143
    {"Captures count", "現在捕獲数"},                                    // 144
    {"Death count display", "死亡・全滅数表示"},                         // 145
    {"Enhance Weapon", "武器強化"},                                      // 146
    {"Required count", "強化必要数"},                                    // 147
    {"Enhance amount", "強化金額"},                                      // 148
    {"Enhance Body armor", "体防具強化"},                                // 149
    {"Enhance", "強化"},                                                 // 150
    {"Max", "MAX"},                                                      // 151
    {"Enhance Head armor", "頭防具強化"},                                // 152
    {"Enhance Leg armor", "脚防具強化"},                                 // 153
    {"X", "X"},                                                          // 154
    {"Play ", "遊んでいく"},                                             // 155
    {"Return to world", "現世に戻る"},                                   // 156
    {"BLESS", "祝福"},                                                   // 157
    {"Auto Restart", "自動周回"},                                        // 158
    {"Until the automatic lap ...", "自動周回まであと・・・"},           // 159
    {"Cancel", "キャンセル"},                                            // 160
    {"Difficulty", "難易度"},                                            // 161
    {"By Difficulty", "難易度別"},                                       // 162
    {"/MAX Lv", "/MAX Lv"},                                              // 163
    {"Investing Area", "エリアへの投資"},                                // 164
    {"Required gold", "必要投資額"},                                     // 165
    {"Invest level", "投資レベル"},                                      // 166
    {"Adventurer points", "冒険者ポイント"},                             // 167
    {"Ranking registration", "ランキング登録"},                          // 168
    {"Ranking", "ランキング"},                                           // 169
    {"ID:", "ID:"},                                                      // 170
    {"Cloud name:", "クラウド名:"},                                      // 171
    {"SP", "SP"},                                                        // 172
    {"END", "END"},                                                      // 173
    {"'s SP", "のSP"},                                                   // 174
    {"Your Rank", "キミのランク"},                                       // 175
    {"Possessed coins:", "所持コイン:"},                                 // 176
    {"Transfer code:", "引き継ぎコード:"},                               // 177
    {"PASS:", "PASS:"},                                                  // 178
    {"YYYYMMDD", "年月日"},                                              // 179
    {"Offering\n100G", "供物を捧げる\n100G"},                            // 180
    {"X", "X"},                                                          // 181
    {"Coin / Crystal Exchange", "コイン/クリスタル交換"},                // 182
    {"Slime count", "訓練スライム数"},                                   // 183
    {"Training Slime defeat\nRanking", "訓練スライム撃破\nランキング"},  // 184
    {"Start", "挑戦する"},                                               // 185
    {"] job is opend!", "]の職業が解放された！"},                        // 186
    {"EQUIP:", "装備中："},                                              // 187
    {"Train", "修行する"},                                               // 188
    {"Crystal", "クリスタル"},                                           // 189
    {"Max Reincarnation LV", "転生最大LV"},                              // 190
    {"Reincarnations", "転生数"},                                        // 191
    {"Attract Valhalla", "ヴァルハラを呼び寄せる"},                      // 192
    {"MISS Display", "MISS表示"},                                        // 193
    {"", ""},                                                            // 194
};

// Group 3: captions of character, enemy and item values.
const char* const kValueCaptions[][2] = {
    {"HP", "HP"},                                // 0
    {"MP", "MP"},                                // 1
    {"Age", "年齢"},                             // 2
    {"Sex", "性別"},                             // 3
    {"Job", "職業"},                             // 4
    {"Level", "レベル"},                         // 5
    {"Exp", "経験値"},                           // 6
    {"Death count", "討伐数"},                   // 7
    {"STR", "ちから"},                           // 8
    {"VIT", "たいりょく"},                       // 9
    {"DEX", "きようさ"},                         // 10
    {"AGI", "すばやさ"},                         // 11
    {"MAG", "まりょく"},                         // 12
    {"INT", "ちせい"},                           // 13
    {"FAI", "しんこうしん"},                     // 14
    {"HLT", "けんこう"},                         // 15
    {"LUC", "うん"},                             // 16
    {"Gold", "ゴールド"},                        // 17
    {"Crystal", "クリスタル"},                   // 18
    {"Physical attack", "物理攻撃"},             // 19
    {"Physical defense", "物理防御"},            // 20
    {"Magic attack", "魔法攻撃"},                // 21
    {"Magic defense", "魔法防御"},               // 22
    {"Hit rate", "命中率"},                      // 23
    {"Evasion rate", "回避率"},                  // 24
    {"Physical attack time", "物理攻撃時間"},    // 25
    {"Critical rate", "会心率"},                 // 26
    {"Critical magnific", "会心倍率"},           // 27
    {"Moving Speed", "移動速度"},                // 28
    {"Equipment weight", "装備重量"},            // 29
    {"Weapon", "武器"},                          // 30
    {"Magic", "魔法/技"},                        // 31
    {"Body", "体"},                              // 32
    {"Accessory", "ア"},                         // 33
    {"Absolute defense", "絶対防御"},            // 34
    {"HP recovery", "HP回復"},                   // 35
    {"MP recovery", "MP回復"},                   // 36
    {"Poison resist", "耐毒"},                   // 37
    {"Fire resist", "耐炎"},                     // 38
    {"Thunder resist", "耐雷"},                  // 39
    {"Ice resist", "耐氷"},                      // 40
    {"Magic recovery", "魔法回復"},              // 41
    {"Head", "頭"},                              // 42
    {"Legs", "脚"},                              // 43
    {"Party Status", "パーティー\nステータス"},  // 44
    {"Party Status", "パーティーステータス"},    // 45
    {"Moving Speed", "移動速度"},                // 46
    {"Job list", "職業一覧"},                    // 47
    {"Party skills", "パーティS"},               // 48
    {"Race", "種族"},                            // 49
    {"Defeats count", "撃破数"},                 // 50
    {"Birthday", "誕生日"},                      // 51
    {"Annihilations count", "全滅数"},           // 52
    {"Deaths", "死亡数"},                        // 53
    {"Job skills", "職業S"},                     // 54
    {"TOTAL", "総合力"},                         // 55
    {"Light resist", "耐光"},                    // 56
    {"Dark resist", "耐闇"},                     // 57
    {"Penetrations count", "貫通数"},            // 58
    {"Attribute", "属性"},                       // 59
    {"Range", "範囲"},                           // 60
    {"Speed", "速度"},                           // 61
    {"Rarity", "レア度"},                        // 62
    {"Attack accuracy", "攻撃精度"},             // 63
    {"Blow away", "吹き飛ばし"},                 // 64
    {"Resistance", "耐性"},                      // 65
    {"Strongest equip", "最強装備"},             // 66
    {"Remove ALL", "全て外す"},                  // 67
    {"Magic Casting Time", "魔法詠唱時間"},      // 68
    {"Captures count", "捕獲数"},                // 69
    {"Critical resist", "会心抵抗"},             // 70
    {"SP", "SP"},                                // 71
    {"Coin", "コイン"},                          // 72
    {"MAX Slime", "MAX訓練スラ数"},              // 73
    {"Incarnations", "転生数"},                  // 74
};

// Group 4: the three sexes.
const char* const kSexes[][2] = {
    {"Male", "男性"},
    {"Female", "女性"},
    {"Neutral", "中性"},
};

// Group 5: places, facilities and screens.
const char* const kPlaces[][2] = {
    {"Morvane", "モルヴァーン"},                     // 0
    {"Castle", "城"},                                // 1
    {"Cloud World", "雲の世界"},                     // 2
    {"Pub", "酒場"},                                 // 3
    {"Inn", "宿屋"},                                 // 4
    {"Library", "図書館"},                           // 5
    {"Blacksmith", "鍛冶屋"},                        // 6
    {"Park", "公園"},                                // 7
    {"Playhouse", "遊びの館"},                       // 8
    {"Weapon Shop", "武器屋"},                       // 9
    {"Temple", "神殿"},                              // 10
    {"Out of town", "町外れ"},                       // 11
    {"Pub Dudadid", "酒場doda亭"},                   // 12
    {"Adventurer's Inn", "冒険者の宿"},              // 13
    {"Royal Magic Library", "王立魔導図書館"},       // 14
    {"Old Dwarf Blacksmith", "老ドワーフの鍛冶屋"},  // 15
    {"Morvane Park", "モルヴァーン公園"},            // 16
    {"Playhouse", "遊びの館"},                       // 17
    {"VadoVur Store", "duzod商店"},                  // 18
    {"Temple of Minerva", "ミネルバ神殿"},           // 19
    {"Cloud World", "雲の世界"},                     // 20
    {"To town", "町へ"},                             // 21
    {"Adventure preparation", "冒険の準備"},         // 22
    {"Camp", "キャンプ"},                            // 23
    {"Return from Adventure", "冒険からの帰還"},     // 24
    {"Gate of Souls", "魂の門"},                     // 25
    {"Morvane Castle", "モルヴァーン城"},            // 26
    {"Setting magic circle1", "設定魔法陣1"},        // 27
    {"Guild", "ギルド"},                             // 28
    {"Adventurer Guild", "冒険者ギルド"},            // 29
    {"Training ground", "訓練場"},                   // 30
    {"Morvane grassland", "モルヴァーン草原"},       // 31
    {"Setting magic circle2", "設定魔法陣2"},        // 32
    {"Setting magic circle", "設定魔法陣"},          // 33
    {"Last Adventure", "最後の冒険"},                // 34
    {"Territory", "領地"},                           // 35
    {"Event Hall", "イベント会場"},                  // 36
    {"Old stone", "古い石碑"},                       // 37
    {"Slime farm", "スライム訓練場"},                // 38
    {"Dojo", "道場"},                                // 39
    {"AirCraft", "飛空挺"},                          // 40
};

// Group 6: pub: buttons and the barkeeper's set phrases (entry 8 holds ";" alternatives).
const char* const kPub[][2] =
    {
        {"Find a companion", "仲間を探す"},       // 0
        {"Change the name", "呼び名を変更する"},  // 1
        {"Find a companion!", "仲間を探す！"},    // 2
        {"Master\nI just found this guy!\nAre you going on an adventure together?",
         "マスター\nちょうどこんな奴がみつかったぜ！\n一緒に冒険するのか？"},     // 3
        {"Add to companions", "仲間に追加する"},                                  // 4
        {"Return", "もどる"},                                                     // 5
        {"Close", "とじる"},                                                      // 6
        {"Please give it a proper name!", "呼び名をちゃんとつけてやってくれ！"},  // 7
        {
            "Thank you!;Thank you!;Nice to meet you! Hey you're so cute!;Nice to meet you!;Hello!",
            "よろしく！;よろしくお願いします!,よろしくな！;へえ、君かわいいね！よろしく！;どうぞよろしく！;"
            "よろしくね！;やっと仲間が見つかったよ！よろしくね！;今後ともよろしく・・・。;"
            "コンゴトモヨロシク!"},  // 8
        {"Oops! I can't have a party with so many companions\nI'll look for it after parting with someone",
         "おおっと！そんなに沢山の仲間とは一緒のパーティを組めないぜ\n誰かと別れてから探すんだな"},  // 9
        {"There are encounters and farewells.\nWho are you farewell to?",
         "出会いもあれば別れもある。\n誰と別れるんだ？"},  // 10
        {"Is it really good? You will never see me again?",
         "本当にいいんだな？もう二度と会えなくなるぞ？"},              // 11
        {"Really separated from companions", "本当に仲間とわかれる"},  // 12
        {"Make another companion", "別の仲間にする"},                  // 13
        {"I broke up with my companions ...", "仲間と別れた・・・"},   // 14
        {"Which companions do you have a party with?\nYou can act with up to 3 people.",
         "どの仲間とパーティを組むんだ？\n最大3人と一緒に行動できるぜ。"},                  // 15
        {"Is this okay?", "これでいいのか？"},                                              // 16
        {"Decision", "決定"},                                                               // 17
        {"Reselect", "選び直す"},                                                           // 18
        {"[Party]", "[パーティー]"},                                                        // 19
        {"You can't part with the party members", "パーティーメンバーとは別れられないぞ"},  // 20
        {"Master\nIf you go on an adventure together select it in 'Party organization'.",
         "マスター\n一緒に冒険に行くなら「パーティー編成」で選択しておけよ。"},  // 21
        {"If you break up, remove the equipment! ... It's a waste.",
         "別れるなら装備ははずしてこいよ！・・・もったいないぞ。"},  // 22
        {"Party organization", "パーティ編成"},                      // 23
        {"Farewell to companions", "仲間と別れる"},                  // 24
        {"Talk to Master", "マスターと話す"},                        // 25
        {"Talk to a man who drinks milk", "ミルクを飲む男と話す"},   // 26
        {"Talk to a man wearing a hat", "帽子をかぶる男と話す"},     // 27
        {"Talk to a man in the cloud", "雲の世界の男と話す"},        // 28
};

// Group 7: names offered to new recruits.
const char* const kRecruitNames[][2] = {
    {"Romak", "ロマク"},              // 0
    {"Server", "サーバ"},             // 1
    {"Like", "ライク"},               // 2
    {"New", "ニュウ"},                // 3
    {"Jia", "ジア"},                  // 4
    {"Machiha", "マチハ"},            // 5
    {"Lotto", "ロト"},                // 6
    {"Kai", "カイ"},                  // 7
    {"October", "オクトバー"},        // 8
    {"Gautama", "ゴータマ"},          // 9
    {"Sharin", "シャーリン"},         // 10
    {"Evin", "エビン"},               // 11
    {"Nut", "ナット"},                // 12
    {"Neo", "ネオ"},                  // 13
    {"Nago", "ナーゴ"},               // 14
    {"Nagi", "ナギ"},                 // 15
    {"Okka", "オッカ"},               // 16
    {"Viemark", "ビエマルク"},        // 17
    {"Samantha", "サマンサ"},         // 18
    {"Summon", "サモン"},             // 19
    {"Ilmesca", "イルメスカ"},        // 20
    {"Oubit", "オウビット"},          // 21
    {"Eureka", "ユリイカ"},           // 22
    {"Ribou", "リブー"},              // 23
    {"Dabode", "ダボデ"},             // 24
    {"Con", "コン"},                  // 25
    {"Kika", "キッカ"},               // 26
    {"Nukar", "ヌカー"},              // 27
    {"Pine", "パイン"},               // 28
    {"Melon", "メロン"},              // 29
    {"Guhaban", "グハバン"},          // 30
    {"Nikka Macca", "ニッカマッカ"},  // 31
    {"Melane", "メラーン"},           // 32
    {"Prince", "プリン"},             // 33
    {"Yusuji", "ユスジ"},             // 34
    {"Chao", "チャオ"},               // 35
    {"Yuo", "ユオー"},                // 36
    {"Zumpo", "ズンポ"},              // 37
    {"Bicotte", "ビコット"},          // 38
    {"Shadaka", "シャダカ"},          // 39
    {"Heiko", "ヒーコ"},              // 40
    {"Samofarin", "サモファリン"},    // 41
    {"Door Boga", "ドアボーガ"},      // 42
    {"Wabisa", "ワビサ"},             // 43
    {"Gary", "ガリイ"},               // 44
    {"Chroma", "クロマ"},             // 45
    {"Ikula", "イクーラ"},            // 46
    {"Seeds", "タネ"},                // 47
    {"Jashima", "ジャシマ"},          // 48
    {"Akkai", "アッカイ"},            // 49
    {"Itrika", "イトリカ"},           // 50
    {"Packa", "パッカ"},              // 51
    {"Karnirif", "カルニリフ"},       // 52
    {"Guy", "ガイ"},                  // 53
    {"Melan", "メラン"},              // 54
    {"Rigo", "リーゴ"},               // 55
    {"Yachio", "ヤチオ"},             // 56
    {"Mir", "ミール"},                // 57
    {"Slash", "スラッシ"},            // 58
    {"Near", "ニア"},                 // 59
    {"Ruby", "ルビー"},               // 60
    {"Menler", "メンラー"},           // 61
    {"Basso", "バッソ"},              // 62
    {"Riab", "リアブ"},               // 63
    {"Lunch", "ランチ"},              // 64
    {"Rimosif", "リモシフ"},          // 65
    {"Esaza ", "エサーザ"},           // 66
    {"Liga", "リーガ"},               // 67
    {"Yachima", "ヤチマ"},            // 68
    {"Jalal", "ジャラル"},            // 69
    {"Chocolate", "チョコ"},          // 70
    {"Salyo", "サリョ"},              // 71
};

// Group 8: library book titles.
const char* const kLibraryBooks[][2] = {
    {"Adventure's Book", "冒険の書"},              // 0
    {"History Book", "歴史の本"},                  // 1
    {"Walking the World", "世界の歩き方"},         // 2
    {"Enemy Report", "討伐報告書"},                // 3
    {"Weapon Encyclopedia", "武器図鑑"},           // 4
    {"Armor Encyclopedia", "防具図鑑"},            // 5
    {"Great Magic Encyclopedia", "大魔法技事典"},  // 6
    {"Job Book", "職業紹介"},                      // 7
    {"Runes Book", "ルーンの書"},                  // 8
    {"Music Book", "音楽の本"},                    // 9
    {"Status explanation", "ステータス解説本"},    // 10
    {"Head Armor Book", "頭防具図鑑"},             // 11
    {"Body Armor Book", "体防具図鑑"},             // 12
    {"Leg Armor Book", "脚防具図鑑"},              // 13
    {"Accessory book", "アクセサリー図鑑"},        // 14
};

// Group 9: item kinds, gold to magic.
const char* const kItemKinds[][2] = {
    {"Gold", "ゴールド"},     {"Weapon", "武器"},      {"Body armor", "体防具"}, {"Accessory", "装飾品"},
    {"Head armor", "頭防具"}, {"Leg armor", "脚防具"}, {"Magic", "魔法/技"},
};

// Group 10: the four seasons, spring to winter.
const char* const kSeasons[][2] = {
    {"Spring", "春"},
    {"Summer", "夏"},
    {"Autumn", "秋"},
    {"Winter", "冬"},
};

// Group 11: castle report captions.
const char* const kCastleReport[][2] = {
    {"Current defeat count", "現在の討伐数:"},
    {"Next required defeat count", "次に必要な討伐数:"},
    {"Current grade", "現在の等級:"},
    {"Report the results of the war", "戦果の報告をする"},
    {"Adventurer Monthly sallary", "冒険者月額手当て:"},
    {"Next Reward", "次の報酬予定:"},
    {"Monster parade", "モンスターパレード発生:"},
};

// Group 12: the nine stats in growth order, then "Random".
const char* const kGrowthStats[][2] = {
    {"STR", "ちから"},   {"VIT", "たいりょく"},  {"DEX", "きようさ"},     {"AGI", "すばやさ"},
    {"MAG", "まりょく"}, {"INT", "ちせい"},      {"FAI", "しんこうしん"}, {"HLT", "けんこう"},
    {"LUC", "うん"},     {"Random", "ランダム"},
};

// Group 13: smith: rune, crystal and coin exchange buttons.
const char* const kSmith[][2] = {
    {"Grave Runes", "ルーンを刻む"},                            // 0
    {"Choose a Rune", "ルーンを選ぶ"},                          // 1
    {"Crystal Cash", "クリスタル換金"},                         // 2
    {"1C → 10G", "1C→10G"},                                     // 3
    {"10C → 100G", "10C→100G"},                                 // 4
    {"100C → 1000G", "100C→1000G"},                             // 5
    {"Close", "やめる"},                                        // 6
    {"1 coin → 10 crystals", "1コイン→10クリスタル"},           // 7
    {"10 coins → 100 crystals", "10コイン→100クリスタル"},      // 8
    {"100 coins → 1000 crystals", "100コイン→1000クリスタル"},  // 9
    {"Close", "やめる"},                                        // 10
};

// Group 14: weapon store: five tabs, then buy and sell.
const char* const kWeaponStore[][2] = {
    {"Weapon", "武器"},      {"Head armor", "頭防具"},        {"Body armor", "体防具"},
    {"Leg armor", "脚防具"}, {"Accessories", "アクセサリー"}, {"Buy", "買う"},
    {"Sell", "売る"},
};

// Group 15: a side screen outside the game's flow, kept so later numbers hold.
const char* const kSideScreen[][2] = {
    {"Notice", "お知らせ"},
    {"Close", "とじる"},
};

// Group 16: cloud screen buttons.
const char* const kCloudButtons[][2] = {
    {"Cloud Save", "クラウドセーブ"},
    {"Cloud Load", "クラウドロード"},
    {"Load", "ロードする"},
    {"Cancel", "キャンセル"},
};

// Describes one label table by its first row and its number of rows, so that tables of different
// lengths can stand side by side in one array. kSexes, for example, becomes a pointer to its
// "Male" row with a count of 3, while kCommonWords has a count of 195. The struct owns nothing: it
// points into the constant tables above, which last as long as the program, so copying a
// LabelGroup is cheap and leaves nothing to free.
struct LabelGroup {
    // Points to rows of two strings each, not to single strings. The parentheses matter: without
    // them the member would be an array of two pointers, and the row-by-row stepping would be
    // lost. rows[i] moves on by a whole English and Japanese pair, and the second index picks the
    // language, so for kSexes rows[2][0] is "Neutral" and rows[2][1] is "中性". In a LabelGroup that
    // was given no table this pointer is null, and the count of 0 beside it keeps it from being
    // read.
    const char* const (*rows)[2];
    // Counts rows, not strings: the title screen table has 22 strings but a count of 11, and its
    // last valid row index is 10. The pointer above carries no length, so this number is the sole
    // bound that the copying loop has. A count larger than the real table would make the loop read
    // past its end, which is why the value comes from the array type in group() and is not typed
    // by hand.
    std::size_t count;
};

// Makes a LabelGroup from a table and lets the compiler work out the row count. The table is taken
// by reference to an array, so its length stays part of the type and N is deduced from it; passed
// as a plain pointer, the length would be gone. Adding a row to a table therefore updates its
// count with no other edit. A table whose rows do not have exactly two columns does not match the
// parameter, so the mistake shows up when compiling and not as shifted texts at run time.
template <std::size_t N>
constexpr LabelGroup group(const char* const (&rows)[N][2]) {
    // The array turns into a pointer to its first row here, and N fills the count, in the order in
    // which LabelGroup declares its members. For kSeasons this yields the "Spring" row and 4. No
    // text is copied, so the result is valid just as long as the array passed in; the tables above
    // meet that because they live at namespace scope, but a table local to a function would leave
    // a dangling pointer once that function returned.
    return {rows, N};
}

// Position in this list is the group number, so the order must match the numbers in the comments
// above the tables: kTitleScreen is 0 and kCloudButtons is 16. Moving or removing a table shifts
// the groups after it, with no compile error when two are swapped. Listing more tables than
// kLabelGroups fails to compile, but listing fewer does not: the slots left over hold a null
// pointer and a count of 0 and come out as empty groups. A new table therefore needs its place
// here and a matching kLabelGroups.
const LabelGroup kGroups[kLabelGroups] = {
    group(kTitleScreen),  group(kPrologue),  group(kCommonWords), group(kValueCaptions),
    group(kSexes),        group(kPlaces),    group(kPub),         group(kRecruitNames),
    group(kLibraryBooks), group(kItemKinds), group(kSeasons),     group(kCastleReport),
    group(kGrowthStats),  group(kSmith),     group(kWeaponStore), group(kSideScreen),
    group(kCloudButtons),
};

// Index of the English text within a row. It has to agree with the order in which the rows are
// written, where English comes first. The compiler cannot check this, since both columns have the
// same type: exchanging the two constants, or the two texts of a row, still compiles and shows the
// wrong language.
constexpr int kEnglish = 0;
// Index of the Japanese text, the second and last string of a row. A third language would need a
// wider row in the tables, in LabelGroup and in the parameter of group(), as the 2 is written out
// in each of them; a further constant alone would index past the end of the row. Every row must
// also spell out both texts: a row with just one still compiles, but leaves a null pointer in this
// column, which would then be handed to emplace_back.
constexpr int kJapanese = 1;

// Builds the complete set of label groups for one language by reading the same column from each
// row of each table. The column must be 0 or 1; it is not checked, and another value would read
// outside the row. The number of groups and of entries comes from the tables and not from the
// column, so both languages get the same shape. With column 1, group 4 becomes "男性", "女性", "中性";
// with column 0 it becomes "Male", "Female", "Neutral", at the same entry numbers 0 to 2.
TextGroups buildLanguage(int column) {
    // All groups are created at once, still without entries, because the loop below reaches them
    // by index and does not append any. Starting from an empty TextGroups would make groups[g]
    // refer to something that does not exist. Setting the size here also means that a group keeps
    // its number even if its table has no rows: it stays in place as an empty group and does not
    // pull the later ones forward.
    TextGroups groups(kLabelGroups);
    // The same g selects the source table and the target group, which is what carries the order of
    // kGroups over into the result. Both sides have kLabelGroups elements, so g stays in range for
    // each of them, from 0 to kLabelGroups - 1. If the two sizes were ever to come from different
    // constants, one of the two accesses in the body could run past its end.
    for (int g = 0; g < kLabelGroups; ++g) {
        // Refers to the descriptor in place. Its row count is needed twice below, once for
        // reserving and once as the loop bound, and taking both from the same descriptor keeps
        // them in step with the rows being read.
        const LabelGroup& source = kGroups[g];
        // The final number of entries is known before copying, so room for it is set aside in one
        // go; group 2 asks for 195 places and does not have to grow while it is filled. This must
        // stay a reserve and not become a resize: reserve leaves the group empty, so the first
        // text appended becomes entry 0. After a resize to 195, the group would begin with 195
        // blank entries and the first real text would land at 195.
        groups[g].reserve(source.count);
        // Appends in row order, so row i becomes entry i. No row may be skipped here, not even one
        // whose text repeats an earlier one, because that would renumber the rest of the group.
        // Group 2 shows why equal texts must stay apart: entries 11 and 18 are both "Return" in
        // English but "もどる" and "もどす" in Japanese. Texts go in as written, with no trimming or
        // splitting: "Ver " keeps its last space, line breaks stay, and the ";" alternatives of
        // group 6, entry 8 remain one single entry.
        for (std::size_t i = 0; i < source.count; ++i) groups[g].emplace_back(source.rows[i][column]);
    }
    // Hands the finished set to the caller by value. It is a local object, so returning it needs
    // no deep copy of the texts, and nothing in this code keeps a reference to it. Two calls give
    // two separate sets, and changing one affects neither the other nor the constant tables.
    return groups;
}

}  // namespace

// Builds the Japanese label set, groups 0 to kLabelGroups - 1, from the second column. The work is
// done anew on each call, as nothing is cached here, so a caller that needs the labels often
// should hold on to the result. Some rows carry the same Latin text in both columns, such as
// "Delete Save1" in group 0, entry 8, so finding English words in this set does not mean that the
// wrong column was read. The tables it reads are constants set up before any code runs, so the
// call depends on no earlier setup step here.
TextGroups buildLabelsJ() { return buildLanguage(kJapanese); }
// Builds the English counterpart from the first column, with the same groups and entry numbers as
// the Japanese set, so a pair of numbers can be used on either one. Code should refer to a label
// by those numbers and not by its text, since texts are not unique and do not repeat in the same
// places in both languages: in group 2, entries 6 and 30 are both "日" in Japanese, but "/" and
// "days" in English. A new label is therefore best added at the end of its table, where it moves
// no existing entry.
TextGroups buildLabelsE() { return buildLanguage(kEnglish); }

}  // namespace tables::text
