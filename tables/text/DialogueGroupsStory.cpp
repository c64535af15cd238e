/*
 * Pairs the Japanese and English wording of the story's speakers and hands both to putGroup under
 * a fixed group number. Each speaker has two arrays in which the same index means the same
 * message, so an entry is added, moved or dropped in both together. The arrays don't hold their
 * group number: the putGroup call is what ties them to it. They are private to this file, and
 * fillStoryGroups is the way their text gets out. Inside an entry, a semicolon parts one complete
 * line from the next.
 */
#include "tables/text/DialogueGroupsParts.h"

// The story lines: the summoner, the king, the fairy in town and at the gate,
// her rallying lines and her holiday greetings.
namespace tables::text::dialogue {
namespace {

// Group 0: the summoner of the prologue. Entry 3 + hero + "&" + fairy + entry 4
// is the send-off, so entry 4 reads on from the fairy's name.
constexpr const char* kSummonerJ[] = {
    "ローブをきた老人\n",
    "おお、よくぞ召喚に応えてくれた、異界の者よ。\nここはモルヴァーン王国。この国はいま、新たな冒険者を求めておる。\nさて、そなたの名を聞かせてはくれぬか？",
    "よい名じゃ。\nひとりでは心細かろう、旅の供に妖精をつけてやろう。\nこの妖精にも名をつけてやってくれ。",
    "ふむふむ、",
    "か。うむ、よい組み合わせじゃな。\nさあ、王のもとへ行くがよい。そなたらの冒険に幸多からんことを！",
    "おお、戻ってきたか。冒険の続きを楽しむがよい。;待っておったぞ。モルヴァーンはそなたの帰りを待ちわびておった。",
};
// Entries 3 and 4 are fragments whose edges matter: the blank that ends "Hmmmm " and the full stop
// that opens entry 4 belong to the joined sentence. With a hero Ann and a fairy Pip the pieces
// give "Hmmmm Ann&Pip. Yes, you two make a fine team." Trimming the blank would run the hero's
// name into the murmur. Entry 5 holds two welcomes for a returning player, parted by a semicolon.
constexpr const char* kSummonerE[] = {
    "Old man in a robe\n",
    "Oh, you have answered the summons, traveller from another world.\nThis is the Kingdom of Morvane, and this land is in need of new adventurers.\nNow then, will you tell me your name?",
    "A fine name.\nYou would be lonely on your own, so I shall give you a fairy to travel with.\nPlease give this fairy a name as well.",
    "Hmmmm ",
    ". Yes, you two make a fine team.\nNow go to the king. May good fortune follow your adventure!",
    "Oh, you have returned. Enjoy the rest of your adventure.;I have been waiting for you. Morvane has longed for your return.",
};

// Group 1: the fairy in town, by story progress; entry 4 is her chatter.
constexpr const char* kTownFairyJ[] = {
    "フェアリー\n",
    "はじめまして！\n今日からあなたがわたしのマスターですね！\nできることを精一杯がんばりますので、これからよろしくお願いします！\n酒場に行って仲間を探しましょう！",
    "はじめまして！\n今日からあなたがわたしのマスターですね！\nできることを精一杯がんばりますので、これからよろしくお願いします！\n酒場に行って仲間を探しましょう！",
    "いよいよ冒険のはじまりですね！\nまずは訓練場で腕試しをしてみましょう！",
    "来たれ嵐！\n呼べ稲妻！\nサンダー！！\n・・・魔法の練習です。;"
    "拾ったアイテムはわたしの収納魔法でしまってあるので安心してくださいね！;"
    "帰還魔法があるから、どんなに遠くへ行ってもすぐ町に帰れますよ！;"
    "収納魔法の中って、実はけっこう散らかってるんです・・・内緒ですよ？;"
    "おなかがすきました・・・パン屋さんの焼きたてパン、食べたいなあ。;"
    "この町のはちみつ菓子、妖精の間でも評判なんですよ！;"
    "妖精の国では、みんな花のしずくを飲んで暮らしているんです。;"
    "妖精の国はとても遠いところにあるんです。いつかマスターにも見せてあげたいな。;"
    "昨日、夢の中でダスクヘルムを見ました！東の空で光っていたような・・・。;"
    "ダスクヘルムって、どんな剣なんでしょうね。きっとすごくきれいなんだろうなあ。;"
    "王様って、ずっと昔からお姿が変わらないんですって。不思議ですよね・・・。;"
    "王様は何百年も生きてるってうわさですよ！本当なのかなあ？;"
    "春はお花がいっぱいで、飛んでいるだけで楽しくなっちゃいます！;"
    "夏の日差しは羽が乾いちゃうので苦手です・・・。;"
    "秋は木の実がおいしい季節ですね！冒険のついでに拾っていきましょう！;"
    "冬は寒くて羽がかじかんじゃいます・・・マスターのポケットに入ってもいいですか？;"
    "マスター、スライム狩りに行きませんか？プルプルしてて楽しいですよ！;"
    "虫取りに行きましょうよ！大きなカブトムシを見つけたいです！;"
    "スライムってひんやりしてて、暑い日にはちょっと気持ちいいんですよ。;"
    "装備はこまめに見直してくださいね。いい武器は冒険の味方です！;"
    "疲れたら宿屋で休みましょう。無理は禁物ですよ！;"
    "ギルドで転職すると、新しい力が手に入るかもしれませんね！;"
    "マスターと一緒だと、毎日がわくわくします！;"
    "さあ、今日はどこへ冒険に行きましょうか？",
};
// The long run of literals at the end is one entry, not many: adjacent literals join into a single
// string, and the semicolons inside it part the remarks. A comma after one of the pieces would
// split the chatter and push the rest to index 5 and beyond. The number of remarks differs, 24 in
// Japanese and 16 here, so a remark's position in one language says nothing about the other.
// Entries 1 and 2 hold the same greeting, and a change to it has to be made in both.
constexpr const char* kTownFairyE[] = {
    "Fairy\n",
    "Nice to meet you!\nYou are my master from today!\nI will do my best to do what I can, so I look forward to working with you in the future!\nLet's go to the bar to find companion!",
    "Nice to meet you!\nYou are my master from today!\nI will do my best to do what I can, so I look forward to working with you in the future!\nLet's go to the bar to find companion!",
    "Now, let's start the adventure!\nFirst, let's test our skills at the training ground!",
    "Comeon storm!\nCall Lightning!\nThunder !!\n... Magical practice.;"
    "Everything we pick up is kept safe in my storage magic, so don't worry!;"
    "With my travel magic we can get back to town in no time, however far we go!;"
    "I'm hungry... I'd love some fresh bread from the bakery.;"
    "In the fairy world, everyone lives on drops of nectar from the flowers.;"
    "Last night I dreamed of Duskhelm! It was shining somewhere in the eastern sky...;"
    "They say the king hasn't aged a day in hundreds of years. Isn't that strange?;"
    "In spring the town is full of flowers. Just flying around makes me happy!;"
    "Summer sun dries out my wings... I'm not a fan.;"
    "Autumn is the season for nuts! Let's gather some on our way!;"
    "It's so cold in winter... Can I ride in your pocket, Master?;"
    "Master, shall we go slime hunting? They're so wobbly and fun!;"
    "Let's go catching bugs! I want to find a big beetle!;"
    "Check your gear often. A good weapon is an adventurer's best friend!;"
    "If you're tired, let's rest at the inn. Don't push yourself!;"
    "Where shall we go on an adventure today?",
};

// Group 2: the king. Entries 5..11 show how close a monster parade is.
constexpr const char* kKingJ[] = {
    "モルヴァーン王\n",
    "よくぞ参った、召喚されし者よ。\nこの王国を守護してきた剣「ダスクヘルム」が、ある日突然東の空へと飛び去ってしまったのじゃ。\nそなたには東へ向かい、ダスクヘルムを探し出して持ち帰ってほしい。\nここに100Gある。これを元手に酒場で仲間を集めるがよい。",
    "冒険者よ、よく来た！\n戦果を報告すれば、新たな翼を授けようぞ。;"
    "冒険者よ、よく来た！\n戦果を報告して翼が上がれば、それだけ手当も増えるのじゃ。;"
    "冒険者よ、よく来た！\nそなたの冒険の話を聞かせてくれぬか。;"
    "冒険者よ、よく来た！\nダスクヘルムを一刻も早く見つけ出すのじゃ。;"
    "冒険者よ、よく来た！\nそなたならきっとやり遂げられる。期待しておるぞ。",
    "見事な働きじゃ！そなたの功績をたたえ、新たな翼を授けよう！",
    "そなたはすでに、わしが授けられる最高の位にある。これからも励むがよい。",
    "気配がない",
    "少し音がする",
    "遠くで音がする",
    "近くで音がする",
    "おお、これは出るぞ！",
    "いつ出てもおかしくない！",
    "そこかしこで地響きが！",
};
// Entry 2 joins five audience lines into one string, and each repeats the "Adventurer, welcome!"
// opening because it has to stand alone. Entries 5 to 11 form a scale of seven steps, from "No
// sign at all" up to the rumbling earth, so their order carries meaning and a new step in the
// middle would shift the later ones. The 100 G in entry 1 is plain text in both languages and
// doesn't follow a change of the amount by itself.
constexpr const char* kKingE[] = {
    "King Morvane\n",
    "Welcome, summoned one.\nThe sword that has guarded this kingdom, \"Duskhelm\", suddenly flew away to the east one day.\nI ask you to head east, find Duskhelm and bring it back.\nHere is 100 G. Use it to gather companions at the pub.",
    "Adventurer, welcome!\nReport the results of your battles, and I shall grant you new wings.;"
    "Adventurer, welcome!\nReport your results in battle: the higher your wings, the greater your allowance.;"
    "Adventurer, welcome!\nTell me of your adventures.;"
    "Adventurer, welcome!\nFind Duskhelm as quickly as you can.;"
    "Adventurer, welcome!\nI know you can do it. I am counting on you.",
    "Splendid work! In honour of your deeds, I grant you new wings!",
    "You already hold the highest rank I can grant. Keep up the good work.",
    "No sign at all",
    "Slight noise",
    "It makes a sound in the distance",
    "Sometimes there is a sound nearby!",
    "I feel a sign!",
    "Come out anytime!",
    "There is a sound of the earth!",
};

// Group 11: the fairy at the gate; entry 1 matches the town's entry 1/3.
constexpr const char* kGateFairyJ[] = {
    "フェアリー\n",
    "いよいよ冒険のはじまりですね！\nまずは訓練場で腕試しをしてみましょう！",
    "町外れって、なんだかさびしいですね・・・。;"
    "町の外ですね。\n風が吹いています。;"
    "町外れには、まだ土地がたくさん余っていますね・・・。",
};
// Entry 1 is a separate copy of the wording in the town fairy's entry 3, so an edit to one has to
// be repeated in the other to keep them alike. Entry 2 holds three remarks in one string.
constexpr const char* kGateFairyE[] = {
    "Fairy\n",
    "Now, let's start the adventure!\nFirst, let's test our skills at the training ground!",
    "The outskirts of town are kind of lonely...;"
    "It's out of town.\nWind is blowing.;"
    "There is a lot of land left on the outskirts of town ...",
};

// Group 12: the fairy's rallying lines for setting off into a battle.
constexpr const char* kRallyJ[] = {
    "さあ、行きましょう！",
    "張り切っていきましょう！",
    "気をつけて進みましょうね！",
    "みんな、がんばりましょう！",
    "冒険の始まりです！",
};
// Unlike the groups of named speakers, this one has no name in entry 0: index 0 is already a
// rallying line. A name put in front would turn up among the five lines and move each of them by
// one.
constexpr const char* kRallyE[] = {
    "Come on, let's go!",
    "Let's give it our all!",
    "Let's move carefully!",
    "Good luck, everyone!",
    "Our adventure begins!",
};

// Group 30: holiday greetings, entry m - 1 on the first of month m and
// entry 12 on the last day of the year.
constexpr const char* kHolidayJ[] = {
    "明けましておめでとうございます！今年も一年がんばりましょう！",
    "だんだん寒くなってきましたね。お風呂に入って温まりましょう！",
    "寒い時はお鍋ですよね！スライム鍋にしましょう！",
    "暖かくなってきましたね！おいしい虫たちがたくさん出てきますよ！",
    "そうだ！ピクニックに行きましょう！",
    "星がきれいですね！いつかあの星に行ってみたいです！",
    "今年ももう半分が過ぎましたね。早いものですね。",
    "暑いです！やっぱり夏の夜は冷やしスライムに限りますね！",
    "まだまだ暑いです！氷の魔法で涼しくしましょう！",
    "ご飯がおいしくて止まりません！この季節は木の実もおいしいですね！",
    "食べすぎて高く飛べません！ご飯は一日三食にしなきゃ・・・。",
    "今年ももう終わりですね！みんなで忘年会をしましょう！",
    "いよいよ今年も大みそかですね！来年もよろしくお願いします！",
};
// The position is the date, so the entries can't be sorted or thinned out. The first of August is
// month 8 and reads entry 8 - 1 = 7, the chilled slime line. December has two entries, 11 for its
// first day and 12 for its last, which is why there are 13 entries for 12 months.
constexpr const char* kHolidayE[] = {
    "A Happy New Year! Let's do our best this year!",
    "It's getting colder and colder. Let's take a bath and warm up!",
    "It's a hot pot when it's cold! Let's do a slime hot pot!",
    "It's getting warmer! A lot of delicious insects are coming out!",
    "Yes! Let's go on a picnic!",
    "The stars are beautiful! I want to go to that star someday!",
    "Half has passed this year too. It's early, isn't it?",
    "Hot death! After all summer nights are limited to chilled slime!",
    "It's still hot death! Let's cool it with ice magic!",
    "The rice is delicious and I can't stop! The nuts are also delicious this season!",
    "I eat too much and can't fly high! I have to eat three meals a day ...",
    "This year is over! Let's have a year-end party together!",
    "Finally this year is New Year's Eve! Thank you for coming next year!",
};

}  // namespace

// Both parameters are filled in the same pass, Japanese first in the targets and in the arrays.
// Where two arrays have the same length their types are identical, so swapping them would still
// build and would put each text in the wrong language. The literals live as long as the program,
// so pointers to them stay valid after this returns.
void fillStoryGroups(TextGroups& japanese, TextGroups& english) {
    putGroup(japanese, english, 0, kSummonerJ, kSummonerE);
    putGroup(japanese, english, 1, kTownFairyJ, kTownFairyE);
    putGroup(japanese, english, 2, kKingJ, kKingE);
    // The numbers jump from 2 to 11 because groups 3 to 10 are filled by fillTownGroups and
    // fillSystemGroups. A new group needs a number that none of the three functions uses.
    putGroup(japanese, english, 11, kGateFairyJ, kGateFairyE);
    putGroup(japanese, english, 12, kRallyJ, kRallyE);
    putGroup(japanese, english, 30, kHolidayJ, kHolidayE);
}

}  // namespace tables::text::dialogue
