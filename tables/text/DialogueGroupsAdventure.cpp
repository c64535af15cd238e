#include "tables/text/DialogueGroupsParts.h"

// Out on an adventure: the battle log, the gatekeeper of the dead, the fairy
// at the camp, on the result screen, in battle and on the world maps, the
// cries of the fallen and the help text of automatic laps.
namespace tables::text::dialogue {
namespace {

// Group 13: battle log fragments, joined with names and numbers as they stand.
constexpr const char* kBattleLogJ[] = {
    "があらわれた！！",
    "BOSS",
    "を倒した！",
    "はレベルがあがった！",
    "はたおれた。",
    "右から",
    "左から",
    "キミは冒険を開始した。",
    "宝箱を手に入れた。",
    "はレベルがさがった！",
    "を捕獲した！",
    "？？",
    "のバックアタック！",
    "モンスターパレードだ！",
    "の攻撃で",
    "は逃げ出した！",
    "は若返った！",
    "は歳をとった！",
    "冒険者たちに祝福あれ！！！",
};
constexpr const char* kBattleLogE[] = {
    " has appeared!",
    "BOSS",
    " has defeated!",
    " has gone up level!",
    " has fallen.",
    "From right ",
    "From left ",
    "You have started an adventure.",
    "You got a treasure chest.",
    "'s level has dropped!",
    " captured!",
    "??",
    " back attack!",
    "Monster Parade!",
    "'s attack! ",
    " has run away!",
    " has rejuvenated!",
    " is old!",
    "Bless the adventurers!!",
};

// Group 15: the gatekeeper of the dead on the defeat screen.
constexpr const char* kGatekeeperJ[] = {
    "地獄の門番\n",
    "まだあちらに行くのは早いようだな・・・。\nもう一度、その魂を元の世界に戻そう。",
    "また来たのか。何度死ねば気が済むのだ。\nまだ早いと言っているだろう。さっさと元の世界へ帰れ。",
};
constexpr const char* kGatekeeperE[] = {
    "Hel's gatekeeper\n",
    "It seems like it's too early to go over there ...\nLet's return that soul to the original world again.",
    "You again? How many times must you die?\nI told you it is too early. Go back to the world at once.",
};

// Group 16: the fairy at the camp. Entry 6 replaces entry 1 now and then on
// the far maps.
constexpr const char* kCampFairyJ[] = {
    "フェアリー\n",
    "見張りはわたしにまかせてください・・・ふわぁ・・・むにゃむにゃ・・・。;"
    "ちゃんと見張ってますよ！・・・寝てませんってば！;"
    "うとうと・・・はっ！寝てません、寝てませんよ！;"
    "この焚き火には回復の魔法がかかっているんです。あったかいですね。;"
    "魔法の焚き火にあたると、傷がみるみる治っていきますよ！;"
    "焚き火の火を見ていると、なんだか落ち着きますね。;"
    "今日はたくさん飛んだので、羽がくたくたです・・・。;"
    "ずっと飛んでいると疲れちゃいます。少しマスターの肩で休ませてください。;"
    "道で拾ったキノコを焼いてみました！・・・たぶん食べられますよ？;"
    "さっき捕まえた川魚、塩焼きにしましょう！;"
    "途中で見つけた木の実でスープを作りました！召し上がれ！;"
    "拾った薬草でお茶をいれました。ちょっと苦いけど体にいいんですよ。;"
    "焚き火でマシュマロを焼くと、とろとろでおいしいんです！;"
    "星がきれいですね。明日もがんばりましょう！;"
    "次のステージも気を引き締めていきましょうね！;"
    "みんなの装備、今のうちに確認しておいてくださいね。;"
    "おなかいっぱい食べて、しっかり休みましょう！;"
    "夜は魔物が出やすいので、結界の外には出ないでくださいね。;"
    "マスター、今日の戦いぶり、かっこよかったですよ！",
    "さあ、よく休めましたか？\nようし、そろそろ出発しましょう！",
    "ステージをクリアすると安全な結界の中でキャンプができますよ！\n焚き火で体を暖めて回復しましょう！\nちなみに「自動出発」をONにすると回復後に自動的に出発しますよ！",
    "今日はゆっくり休みましょう。\nちなみに、焚き火を起こすのが得意な職業もあるんですよ！",
    "次の戦いに備えて、しっかり休んでおきましょう！",
    "遠い国で覚えた、スパイスたっぷりのカレーを作ってみました！;"
    "砂漠の国の平たいパンを焼いてみました。香ばしいですよ！;"
    "南の島のフルーツを使ったデザートです！甘くておいしい！;"
    "北の国のシチューです。体の芯から温まりますよ。;"
    "海で獲れた魚介でスープを作りました！;"
    "東の国のお米料理に挑戦してみました！;"
    "乾いた大陸の干し肉、かめばかむほど味が出ますね。;"
    "香草で包んで蒸し焼きにしたお肉です！いい香りでしょう？;"
    "雪国の木の実を練りこんだお菓子です。どうぞ！;"
    "異国の串焼き料理です。焚き火で焼くと最高ですね！;"
    "旅先で教わったお茶をいれました。不思議な味がしますよ。",
};
constexpr const char* kCampFairyE[] = {
    "Fairy\n",
    "Leave the watch to me... *yawn*... zzz...;"
    "I'm keeping watch! ...I'm not asleep, I promise!;"
    "This bonfire is enchanted with healing magic. It's so warm.;"
    "Sitting by the magic bonfire makes wounds heal in no time!;"
    "I've flown so much today, my wings are worn out...;"
    "Flying all day is tiring. Can I rest on your shoulder for a bit, Master?;"
    "I grilled some mushrooms I found on the road! ...They're probably edible?;"
    "Let's salt-grill the river fish we caught earlier!;"
    "I made soup with the nuts we found along the way! Enjoy!;"
    "The stars are beautiful. Let's do our best tomorrow too!;"
    "Let's stay sharp for the next stage!;"
    "Eat your fill and get some good rest!;"
    "Monsters come out at night, so please stay inside the barrier.",
    "Now, did you have a good rest?\nLet's start now!",
    "If you clear the stage, you can camp in a safe barrier!\nLet's warm your body with a bonfire and recover!\nBy the way, if you turn on 'Automatic departure', you will automatically start after recovery! ",
    "Let's take a good rest today.\nBy the way, some jobs are good at making a bonfire!",
    "Let's get plenty of rest for the next fight!",
    "I made a curry full of spices, just like they do in the far lands!;"
    "I baked flatbread the way they do in the desert kingdom. Smell that!;"
    "A dessert made with fruit from the southern islands! Sweet and tasty!;"
    "A stew from the northern lands. It warms you to the core.;"
    "I made soup with seafood from the open sea!;"
    "I tried my hand at a rice dish from the eastern lands!;"
    "Meat wrapped in herbs and roasted in the embers! Doesn't it smell good?;"
    "Skewers from a foreign land. They're best grilled over a bonfire!",
};

// Group 17: the fairy on the result screen. Entries 5 and 6 frame the gold a
// thief brings in.
constexpr const char* kResultFairyJ[] = {
    "フェアリー\n",
    "おつかれさまでした！\n今回の冒険も大成功です！\nさあ、帰還魔法で帰りましょう！;"
    "おつかれさまでした！\n無事にエリアをクリアしましたね！\nさあ、帰還魔法で帰りましょう！;"
    "おつかれさまでした！\nお宝もたくさん見つかりましたね！\nさあ、帰還魔法で帰りましょう！",
    "おつかれさまでした！\nこれで訓練は終わりです！\n準備はいいですか？\n町の外へ出発しましょう！",
    "おつかれさまでした！\n今日はここで帰りましょう！",
    "おつかれさまでした！\n訓練の途中ですが、今日は帰りましょう！\nまた頑張りましょう！",
    "盗賊は",
    "G手に入れた。",
    "うーん、負けを認めてまた出直しましょう・・・。",
    "やった！！闘技場を勝ち抜きましたね！",
    "やった！！記録更新です！次も頑張りましょう！",
    "うーん！記録は更新できませんでしたけど、次がんばりましょ！",
};
constexpr const char* kResultFairyE[] = {
    "Fairy\n",
    "Thank you for your hard work!\nThis adventure was a great success too!\nNow, let's go home with the magic of returning!;"
    "Thank you for your hard work!\nWe cleared the area safely!\nNow, let's go home with the magic of returning!;"
    "Thank you for your hard work!\nWe found lots of treasure, didn't we!\nNow, let's go home with the magic of returning!",
    "Thank you for your hard work!\nThis is the end of the training!\nAre you ready?\nLet's go out of town!",
    "Thank you for your hard work!\nLet's go home here today!",
    "Thank you for your hard work!\nTraining is in progress, but let's go home today!\nLet's do our best again!",
    "Thief",
    "G got it.",
    "Uh, let's admit the loss and start again ...",
    "We did it !! You won the arena!",
    "You did it !! Record breaking! Let's do your best next time!",
    "Hmm! You couldn't update the record, but you'll do my best next time!",
};

// Group 18: the fairy's battle remarks in the stage's left balloon.
constexpr const char* kBattleFairyJ[] = {
    "フェアリー\n",
    "さん、レベルアップおめでとうございます！",
    "うわああああ・・・・",
    "やりましたね！！",
    "武器を手に入れましたよ！",
    "防具を手に入れましたよ！",
    "アクセサリを手に入れましたよ！",
    "魔法を手に入れましたよ！",
    "やりました！\nボスをやっつけました！",
    "ボスがあらわれました！\nさあ、やっつけてください！",
    "よし、やっとキャンプ地につきました！さあ、次へ進みましょう！",
    "レベルダウンしましたよ！何やってんですか！また弱くなちゃった。",
    "ムムム・・・！これは！？いつもと違う気配がします！気をつけてください！",
    "ひとり旅は気楽だけど、ちょっとさびしいですね。;"
    "マスターとふたりきりの冒険ですね！;"
    "ひとりでも、わたしがついてますから大丈夫です！;"
    "仲間がいないと、いつもより慎重に進まないとですね。;"
    "ひとりで戦うと、たくさん経験が積めるんですよ！",
    "なんと！ルーンを手に入れましたよ！すごい！",
    "わわわわ！敵の大軍が襲ってきます！",
};
constexpr const char* kBattleFairyE[] = {
    "Fairy\n",
    ", Congratulations on leveling up!",
    "Wow ah ah ...",
    "You did it !!",
    "I got a weapon!",
    "I got the armor!",
    "I got an accessory!",
    "I got the magic!",
    "I did it!\nI beat the boss!",
    "The boss has appeared!\nCome on, defeat it!",
    "Okay, we finally arrived at the campsite! Let's move on!",
    "You've leveled down! What are you doing! It's getting weaker again.",
    "Mummu ...! This is !? It looks different than usual! Please be careful!",
    "Travelling alone is easy-going, but a little lonely.;"
    "It's just the two of us on this adventure, Master!;"
    "Even on your own, I'm right here with you!;"
    "Without companions, we'll have to go more carefully than usual.;"
    "Fighting alone earns you lots of experience!",
    "What! I got a Rune! Amazing!",
    "Wow! A large army of enemies will attack!",
};

// Group 23: the fairy on the world maps, one entry per map; entry 8 follows
// the name of an area where a monster parade gathers.
constexpr const char* kMapFairyJ[] = {
    "フェアリー\n",
    "いよいよ冒険の始まりです！わくわくしますね！;"
    "まずは近くのエリアから攻略していきましょう！;"
    "東へ向かって、ダスクヘルムを探しましょう！",
    "ここは妖精の森です。なんだかなつかしい香りがします！;"
    "森の奥には妖精の仲間たちが住んでいるんですよ。;"
    "木漏れ日がきれいですね。でも魔物には気をつけて！;"
    "この森の花のしずくは、とっても甘いんです！",
    "小さな島ですね。あの塔には何があるんでしょう？;"
    "島の真ん中に高い塔が建っています。登ってみましょう！",
    "見渡すかぎりの砂漠です・・・。昔はここに王国があったそうですよ。;"
    "砂に埋もれた遺跡がありますね。滅びた王国の跡でしょうか。;"
    "暑くて羽がからからです・・・お水をください・・・。",
    "大きな王国ですね！スパイスのいい香りがします！;"
    "このあたりの料理は香辛料がきいていておいしいそうですよ！",
    "見渡すかぎりの大海原です！;"
    "潮風が気持ちいいですね！でも羽がべたべたになっちゃいます。;"
    "海の上では休む場所がないので、わたしはマスターの肩に乗りますね。",
    "乾いた大地がどこまでも続いています・・・。;"
    "とっても大きな大陸ですね！端から端まで何日かかるんでしょう？;"
    "雨がほとんど降らない土地みたいです。水は大切にしましょうね。",
    "の方角からか地響きが鳴り響いています！\nモンスターたちが集結しているようです！",
    "大きな島に着きました！どんな冒険が待っているんでしょう！",
    "広大な土地ですね！どこから探索しましょうか？;"
    "果てしなく続く大地です。迷子にならないようにしましょうね！",
    "山を越えたら、急に寒くなってきました・・・。;"
    "ぶるぶる・・・羽が凍っちゃいそうです！;"
    "この寒さ、温かいスープが恋しくなりますね。",
    "ここは南の大陸の東海岸です。海の向こうには何があるんでしょう？",
    "飛空挺で東の大陸にやってきました！;"
    "ここが伝説に聞く魔族の大陸・・・。なんだか空気が重いです。;"
    "ダスクヘルムはこの大陸のどこかにあるかもしれません！",
    "さあ、冒険です！\nどんどんいきましょう！",
    "さあ、冒険です！\nどんどんいきましょう！",
    "さあ、冒険です！\nどんどんいきましょう！",
    "モルヴァーンの上空に巨大な雲が出現しました！",
};
constexpr const char* kMapFairyE[] = {
    "Fairy\n",
    "Our adventure is finally beginning! How exciting!;"
    "Let's start with the areas close by!;"
    "Let's head east and look for Duskhelm!",
    "This is the Fairy Forest. It smells like home!;"
    "My fairy friends live deep in this forest.;"
    "The sunlight through the leaves is lovely. But watch out for monsters!;"
    "The nectar of the flowers in this forest is so sweet!",
    "What a small island. I wonder what's in that tower?;"
    "There's a tall tower in the middle of the island. Let's climb it!",
    "Desert as far as the eye can see... They say a kingdom once stood here.;"
    "There are ruins buried in the sand. Could they be what's left of the fallen kingdom?;"
    "It's so hot my wings are parched... Water, please...",
    "What a big kingdom! I can smell wonderful spices!;"
    "They say the food around here is full of tasty spices!",
    "Nothing but open sea as far as the eye can see!;"
    "The sea breeze feels great! But it makes my wings all sticky.;"
    "There's nowhere to rest over the sea, so I'll ride on your shoulder, Master.",
    "The dry land goes on forever...;"
    "What a huge continent! How many days would it take to cross it?;"
    "It hardly ever rains here. Let's be careful with our water.",
    ", the sound of the earth is ringing!\nIt seems that monsters are gathering!",
    "We've reached a large island! I wonder what adventures await us!",
    "What a vast land! Where shall we start exploring?;"
    "This land seems endless. Let's be careful not to get lost!",
    "It suddenly got cold once we crossed the mountains...;"
    "Brrr... My wings are about to freeze!",
    "Let's set off! Adventure is waiting for us!",
    "We've flown to the eastern continent by airship!;"
    "So this is the legendary continent of demons... The air feels heavy.;"
    "Duskhelm might be somewhere on this continent!",
    "さあ、冒険です！\nどんどんいきましょう！",
    "さあ、冒険です！\nどんどんいきましょう！",
    "さあ、冒険です！\nどんどんいきましょう！",
    "A huge cloud has appeared over Morvane!",
};

// Group 26: cries of a fallen member, drawn from the whole group; entry 0 is
// the fairy's 18/2.
constexpr const char* kFallenCryJ[] = {
    "うわああああ・・・・",
    "ぐはっ・・・！",
    "む、無念・・・。",
    "あとは・・・たのんだ・・・。",
    "こ、こんなはずでは・・・。",
    "いたたたた・・・。",
    "ぎゃあああ！",
    "もう・・・だめだ・・・。",
    "う、うそだろ・・・！？",
    "みんな・・・すまない・・・。",
    "ちくしょう・・・！",
    "目の前が・・・暗く・・・。",
    "ぐっ・・・油断した・・・。",
    "ひええええ！",
    "ま、まだ・・・やれる・・・のに・・・。",
    "さようなら・・・。",
    "えっ！？",
    "お、覚えてろよ・・・。",
    "ばたんきゅー・・・。",
};
constexpr const char* kFallenCryE[] = {
    "Wow ah ah ...",
    "Guhh...!",
    "N-no... not like this...",
    "I leave the rest... to you...",
    "Th-this can't be...",
    "Ow ow ow...",
    "Gyaaah!",
    "I can't... go on...",
    "Y-you're kidding...!?",
    "Sorry... everyone...",
    "Curses...!",
    "Everything's... going dark...",
    "Ugh... I let my guard down...",
    "Eeeek!",
    "I-I can still... fight...",
    "Farewell...",
    "Huh!?",
    "Y-you'll pay for this...",
    "Down I go...",
};

// Group 27: the help text of automatic laps on the entry screen.
constexpr const char* kAutoLapJ[] = {
    "自動周回の効果(周回時、コイン2枚消費)：\n・クリア時、同じステージを自動周回\n・クリア時広告非表示",
};
constexpr const char* kAutoLapE[] = {
    "Effect of automatic lap (2 coin is consumed during lap): \n・ When clearing, the same stage is automatically lapped \n・ No ads when cleared",
};

}  // namespace

void fillAdventureGroups(TextGroups& japanese, TextGroups& english) {
    putGroup(japanese, english, 13, kBattleLogJ, kBattleLogE);
    putGroup(japanese, english, 15, kGatekeeperJ, kGatekeeperE);
    putGroup(japanese, english, 16, kCampFairyJ, kCampFairyE);
    putGroup(japanese, english, 17, kResultFairyJ, kResultFairyE);
    putGroup(japanese, english, 18, kBattleFairyJ, kBattleFairyE);
    putGroup(japanese, english, 23, kMapFairyJ, kMapFairyE);
    putGroup(japanese, english, 26, kFallenCryJ, kFallenCryE);
    putGroup(japanese, english, 27, kAutoLapJ, kAutoLapE);
}

}  // namespace tables::text::dialogue
