/*
 * Supplies the texts that belong to screens rather than to the town or the plot, and registers
 * them in both languages through fillSystemGroups. Index i carries the same message in the
 * Japanese and the English array, with one Japanese entry at the end of group 19 that has no
 * partner. Some groups open with a speaker's name in entry 0, while others start straight with a
 * message, so the meaning of index 0 depends on the group.
 */
#include "tables/text/DialogueGroupsParts.h"

// System messages: the voice and the messages of the cloud screen, the fairy
// on the settings and data reset screens, and the developer menu's texts.
namespace tables::text::dialogue {
namespace {

// Group 9: the voice of the cloud world.
constexpr const char* kCloudVoiceJ[] = {
    "？？？？\n",
    "ここは別の世界とつながる雲の世界。ここではランキング登録を利用することができる。\n"
    "【ご利用にあたって】\n"
    "・各機能の利用にはインターネット接続が必要です。\n"
    "・ユーザー名には個人情報や不快な言葉を使わないでください。\n"
    "・クラウド機能は予告なく終了することがあります。",
};
// Entry 1 is a single string built from five literals. Line breaks in the source add nothing to
// it, so each piece but the last carries its own \n, and without it the notes would run together
// on one line.
constexpr const char* kCloudVoiceE[] = {
    "???\n",
    "This is the cloud world, linked to another world. Here you can use ranking registration.\n"
    "[Notes]\n"
    "・These functions need an internet connection.\n"
    "・Do not use personal information or offensive words in your user name.\n"
    "・The cloud functions may end without notice.",
};

// Group 19: the fairy on the settings and data reset screens, and the
// save-text import messages. Entry 12 exists in Japanese only.
constexpr const char* kSettingsFairyJ[] = {
    "フェアリー\n",
    "この魔法陣は世界の法則を変えるもののようです,それにしても、こんな単純な魔法陣を誰が作ったんでしょうね？",
    "本当にタイトルに戻りますか？\nもし戻るならもう一回同じボタンを押してください！",
    "音楽の設定を変更しました！",
    "ここはなんだかとても嫌な感じがします・・・。\n早くおうちに帰りたいです。",
    "え・・・本当に初期化しますか？もし初期化したらこの世界は消えてしまいます・・・。\nもしその覚悟があるなら、もう一回ボタンを押してください。",
    "本当に初期化するんですね？後悔しませんね？\nもしその覚悟があるなら、もう一回ボタンを押してください。",
    "わかりました。これが最後の挨拶です。\nさようなら、マスター！\nまた別の世界線で合いましょうね！\nもう一回ボタンを押したら初期化します！",
    "戦闘カメラの設定を変更しました！",
    "設定を変更しました！",
    "システムデータをロードしました！",
    "システムデータが正しい形式ではありません！",
    "データのバージョンが正しくありません！",
};
// Entries 5, 6 and 7 are the steps of the data reset and build on each other: each asks for
// another press, and only the last says that the next press erases. Changing their order would
// break that warning. Leaving the title screen question, entry 2, asks for just one repeat. This
// array has 12 entries against 13 in Japanese, which keeps the indexes aligned only because the
// unpaired entry is the last one.
constexpr const char* kSettingsFairyE[] = {
    "Fairy\n",
    "This magic circle seems to change the very laws of the world. But who could have made such a simple circle?",
    "Are you sure you want to go back to the title?\nIf you go back, press the same button again!",
    "I changed my music settings!",
    "This place feels really unpleasant...\nI want to go home.",
    "Eh ... do you really want to initialize? If you do, this world will disappear ...\nIf you're prepared, press the button again.",
    "Do you really want to initialize? You don't regret it?\nIf you're prepared, press the button again.",
    "Okay. This is the last greeting.\nGoodbye, Master!\nLet's meet on another world line!\nPress the button again to initialize!",
    "I changed the settings of the battle camera!",
    "I changed the settings!",
    "Loaded system data!",
    "System data is not in the correct format!",
};

// Group 24: the cloud screen's messages, shown as fairy remarks.
constexpr const char* kCloudMessageJ[] = {
    "ランキングに登録する名前を指定してください。",
    "名前を入力してください。",
    "その名前は既に利用されています！",
    "ユーザーデータを登録しました。",
    "ランキングデータを登録しました。",
    "サーバーに接続できません！",
    "パスワードは5文字以上入力してください。",
    "ランキングデータを取得しました。",
    "ランキング",
    ",や空白を入れないでください。",
    "全て入力してください。",
    "データ取得中・・・",
    "データの形式が正しくありません！",
    "データを上書きしていいですか？",
    "指定された情報が正しくありません！",
    "データを上書きしました！\nまたクラウドロードを利用するには再度クラウドセーブが必要です。",
    "キャンセルしました！",
    "本当にデータを上書きしていいですか？",
    "クラウドセーブ画面です。\nクラウドセーブするにはパスワードを設定してください。\nクラウドロード時に必要になるので設定したID,クラウド名、パスワードを記録しててください。",
    "クラウドロード画面です。\nクラウドロードするにはクラウドセーブした時のID、クラウド名、パスワードを設定してください。",
    "クラウドセーブするには先にランキング登録してください。",
    "ランキング登録画面です。",
    "古いバージョンではこのデータをロードできません。",
    "登録に失敗しました。画面を閉じてから再度実行してください。",
};
// There is no speaker's name here, so entry 0 is a message. In entry 9 the comma after "put" is
// the forbidden character itself, not punctuation, and tidying it away would remove the point of
// the message. Overwriting has two questions, 13 first and the stronger 17 after it, with 15 and
// 16 for the outcome. The minimum of 5 characters in entry 6 is only wording and has to agree with
// the check that leads to it.
constexpr const char* kCloudMessageE[] = {
    "Please specify the name to be registered in the ranking.",
    "Enter your name.",
    "The name is already in use!",
    "User data has been registered.",
    "Ranking data has been registered.",
    "Unable to connect to server!",
    "Enter at least 5 characters for the password.",
    "Ranking data has been acquired.",
    "Ranking",
    "Please do not put, in the password.",
    "Please enter all.",
    "Data acquisition ...",
    "The data format is incorrect!",
    "Can I overwrite the data?",
    "The specified information is incorrect!",
    "The data has been overwritten!\nPlease save the cloud again to use the cloud load.",
    "Cancelled!",
    "Are you sure you want to overwrite the data?",
    "This is the cloud save screen.\nPlease set a password to save.\nPlease record the set ID, cloud name, and password as they will be required when loading.",
    "This is the cloud loading screen.\nPlease set the saved ID, cloud name and password to load.",
    "Please register the ranking first to save in the cloud.",
    "Ranking registration screen.",
    "Older versions cannot load this data.",
    "Failed to save. Please close the screen and try again.",
};

// Group 28: texts of the developer menu, which the game itself never opens.
constexpr const char* kDeveloperMenuJ[] = {
    "開発用メニュー",
    "データ確認",
    "サウンド確認",
    "エフェクト確認",
    "ステージ確認",
    "全データ解放",
    "戻る",
    "この画面は開発用です。",
};
// Entry 0 is the menu's title and entry 7 its notice. The labels lie between them, five choices in
// 1 to 5 and the way back in 6, so a new choice placed before "Back" moves both 6 and 7.
constexpr const char* kDeveloperMenuE[] = {
    "Developer menu",
    "Check data",
    "Check sounds",
    "Check effects",
    "Check stages",
    "Unlock all data",
    "Back",
    "This screen is for development only.",
};

}  // namespace

// Group numbers are written out because they are not consecutive: 9 lies between the town's groups
// 8 and 10. Moving an array within the file changes nothing, but changing a number here moves the
// whole group away from the code that asks for it.
void fillSystemGroups(TextGroups& japanese, TextGroups& english) {
    putGroup(japanese, english, 9, kCloudVoiceJ, kCloudVoiceE);
    putGroup(japanese, english, 19, kSettingsFairyJ, kSettingsFairyE);
    putGroup(japanese, english, 24, kCloudMessageJ, kCloudMessageE);
    putGroup(japanese, english, 28, kDeveloperMenuJ, kDeveloperMenuE);
}

}  // namespace tables::text::dialogue
