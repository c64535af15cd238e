/*
 * Holds what the keepers of the town's facilities say, in Japanese and English, and registers it
 * through fillTownGroups. Each group starts with the speaker's name, ending in a line break so
 * that a message joined to it begins on the next line. The messages after it are picked by index,
 * with one slot per situation such as a greeting, a question, a refusal or a success. The two
 * languages therefore keep the same order even where their wording differs. Some entries are only
 * parts of a sentence, and their blanks and punctuation are fitted to what is joined to them.
 */
#include "tables/text/DialogueGroupsParts.h"

// The people of the town's facilities: pub master, innkeeper, librarian,
// weapon shop owner, smith, high priest, playhouse owner, guild receptionist
// and the master of the rebirth dojo.
namespace tables::text::dialogue {
namespace {

// Group 3: the pub master; entry 2 repeats the second line of entry 1.
constexpr const char* kPubMasterJ[] = {
    "マスター\n",
    "いらっしゃい。ここは冒険者の集まる酒場だ。情報を集めたり、仲間を探したりするといい。;"
    "この酒場は代々受け継がれてきた店でね、気のいいおやじたちが集まってくるのさ。",
    "この酒場は代々受け継がれてきた店でね、気のいいおやじたちが集まってくるのさ。",
};
// Entry 1 contains two lines parted by a semicolon, while entry 2 offers the second of them alone.
// The text is written out twice in each language, so a change to that line takes four edits to
// stay consistent.
constexpr const char* kPubMasterE[] = {
    "Master\n",
    "Welcome. This is a pub where adventurers gather. Gather information and find companions here.;"
    "This pub has been passed down through the generations, and kind old men gather here.",
    "This pub has been passed down through the generations, and kind old men gather here.",
};

// Group 4: the innkeeper. Entries 5 and 6 follow a member's name and 2/49.
constexpr const char* kInnJ[] = {
    "宿屋の女将\n",
    "こんにちは！ここは冒険者の宿だよ。\n疲れたら帰ってきてゆっくり休むんだよ。",
    "お帰りなさい！\n今日も一日大変だったろうね！\nさあ、ゆっくりと休んでいきな。",
    "おはよう！！\n今日も一日元気で頑張るんだよ！;"
    "おはよう！今日もいい天気だよ！;"
    "おはよう！朝ごはんはしっかり食べていきな！;"
    "おはよう！顔を洗ってシャキッとしな！;"
    "おはよう！すっかり元気になったみたいだね！;"
    "おはよう！今日も気をつけて行っておいで！;"
    "おはよう！ゆうべはずいぶんいびきをかいてたねえ。;"
    "おはよう！また疲れたら帰っておいで！",
    "お金が足りないねえ・・・・馬小屋ならただにしておくよ！",
    "誕生日おめでとう！",
    "職業レベルアップしたよ！",
    "魔法も覚えたようだよ！",
    "まあ、魔法で回復するんだね！それもいいだろうよ・・・。",
    "おやおや魔法で回復できないようだね！じゃあ、泊まっていくといいよ！",
    "ドドドドドドドドドドド！！",
};
// Entry 3 is one string with eight morning greetings, the same number as in Japanese. Entry 6
// begins with a comma because it carries on a sentence that starts with the member's name, so it
// isn't fit to be shown alone. Entries 8 and 9 are a pair for recovery by magic, one for when it
// works and one for when it doesn't.
constexpr const char* kInnE[] = {
    "The Innkeeper\n",
    "Hello! Here'm inn of adventurers. Once tired\n'm rest slowly came back.",
    "Welcome back!\nIt must have been a tough day today!\nNow, let's take a rest.",
    "Good morning !!\nI'll do my best today as well !;"
    "Good morning! It's a fine day again!;"
    "Good morning! Eat a good breakfast before you go!;"
    "Good morning! Wash your face and wake yourself up!;"
    "Good morning! You look full of energy!;"
    "Good morning! Take care out there today!;"
    "Good morning! You were snoring quite a lot last night.;"
    "Good morning! Come back whenever you're tired!",
    "I don't have enough money ... I'll leave it for free in the stable!",
    "Happy Birthday!",
    ", your Job level up!",
    "You seem to have learned magic!",
    "Well, you'll recover with magic! That's fine ...",
    "Oh, it looks like you can't recover with magic! Then you should stay!",
    "DoDoDoDoDoDoDoDo!!",
};

// Group 5: the librarian; entry 4 is the legend on the library's panel.
constexpr const char* kLibrarianJ[] = {
    "図書館司書\n",
    "ここは王立魔道図書館です。今日は何をお探しですか？",
    "ここは王立魔道図書館です。今日は何をお探しですか？",
    "この図書館の本は、魔法の力でひとりでに新しく書き換えられるのですよ。",
    "むかしむかし、願いをかなえる剣を手にしたひとりの若者がいました。\n"
    "若者はその剣の力で王となり、この地にモルヴァーン王国を築きました。\n"
    "それからというもの、邪悪な魔物たちはモルヴァーンから去っていったといいます。",
};
// Entries 1 and 2 are the same greeting in two slots, and dropping one would move the remark about
// the books and the legend down by one. The legend is three literals joined into one string, with
// line breaks and no semicolons, so it stays one text rather than three alternatives.
constexpr const char* kLibrarianE[] = {
    "Librarian\n",
    "This is the Royal Mage Library. What are you looking for today?",
    "This is the Royal Mage Library. What are you looking for today?",
    "The books in this library rewrite themselves by magic, you know.",
    "Long, long ago, a young man took up a sword that granted wishes.\n"
    "With its power he became king and founded the Kingdom of Morvane in this land.\n"
    "From that day on, it is said, the evil monsters left Morvane.",
};

// Group 6: the weapon shop owner; one of entries 1..3 is drawn.
constexpr const char* kWeaponShopJ[] = {
    "武器屋の主人\n",
    "へい、いらっしゃい！\n何を買うかね？",
    "へい、いらっしゃい！\n何を買うかね？",
    "へい、いらっしゃい！\n何を買うかね？",
};
// The three equal entries keep every index of the draw filled. If they were cut down to one, a
// draw of 2 or 3 would point past the end of the group. They can be given different wording
// without touching the draw.
constexpr const char* kWeaponShopE[] = {
    "Weapon shop owner\n",
    "Hey, welcome!\nWhat are you buying?",
    "Hey, welcome!\nWhat are you buying?",
    "Hey, welcome!\nWhat are you buying?",
};

// Group 7: the dwarf smith.
constexpr const char* kSmithJ[] = {
    "ドワーフの職人\n",
    "なんのようじゃ？",
    "いくつ換金するんじゃ？",
    "よし、また持ってこい。",
    "やめるんじゃな。",
    "クリスタルを持ってないようじゃ！",
    "ふむ、まだお主はルーンを手にしていないようじゃな・・・。\n手に入れた後にまたくるがいい。",
    "クリスタルを持っていれば、「魔法のアミュレット」に新たなルーンを刻んでやろう。\n刻めば刻むほどルーンは効果を発揮するぞ。",
    "ホーホーホー！！武具を強化するんじゃな！\n鍛冶の神サー・アレクに同じ武具を捧げて強化錬成してやろう！",
    "いくつ交換するんじゃ？",
    "よし、また持ってこい。",
    "やめるんじゃな。",
    "コインを持ってないようじゃ！",
    "それ以上、クリスタルをもてんぞ！",
};
// Two exchanges share one pattern: entries 2 to 5 and 9 to 12 each run through the question of how
// many, the acceptance, the breaking off and the lack of what is to be handed over. The first run
// is about crystals and the second about coins. Entries 3 and 10 have the same text, as do 4 and
// 11, but they remain separate slots so that each exchange keeps its own indexes. Entry 13 is the
// extra refusal when no more crystals can be carried.
constexpr const char* kSmithE[] = {
    "Dwarven Craftsman\n",
    "What is it like?",
    "How many cash do you have?",
    "OK, bring it again.",
    "Don't stop.",
    "You don't seem to have a crystal!",
    "Hmm, it looks like you haven't got a Rune carving vessel yet ...\nYou should come back after you get it.",
    "If you have a crystal, let's carve a new Rune into the 'magic amulet'.\nThe more you carve, the more effective the Runes will be. ",
    "Hohoho !! Don't strengthen your armor!\nLet's dedicate the same armor to the blacksmith god Sir Alex and train it!",
    "How many will you exchange?",
    "OK, bring it again.",
    "Don't stop.",
    "You don't seem to have coins!",
    "No more crystals!",
};

// Group 8: the high priest. The Valhalla panel joins 17 + price + 18, and
// 19 + fill rate + "%".
constexpr const char* kPriestJ[] = {
    "高位司祭\n",
    "よく参られた！汝に神のご祝福を！\n何の御用かな？\n\n神に供物を捧げると、奇跡がそなたの過去の全滅数を減らせるだろう！\n\nまたコインを寄進すると魂を集めてヴァルハラに送ってやろう！",
    "復活ですな・・・・。\nおお、至高の神よ！今一度、たましいの門を開き、魂と肉体の道をつなげたまえ！",
    "復活ですな・・・・。\nおお、至高の神よ！なんとお金が足りていません！この者に金運を与えたまえ！",
    "復活ですな・・・・。\nおお、至高の神よ！なんとこの者は生きております。\nこのうつけ者に天罰テキメン！",
    "誰を復活させるのかね？",
    "誰の呼び名をかえるのかね？",
    "どのような名にかえるのかね？",
    "よし、命名神に祈りを捧げ、汝に新たな名を授けよう！",
    "名無しは許されんぞ！",
    "・・・名前が変わっておらんようじゃが？",
    "神に祈りを捧げた！！",
    "捧げる供物を購入できなかったので、神に祈りを捧げた！！",
    "神に100G分の供物を捧げた！！\n祈りが届き、全滅回数が減少した！",
    "既にヴァルハラは現れているようだぞ！！",
    "魂を集めるのにはコインが必要じゃ！！",
    "神にコインを捧げた！！\n祈りが届き、多くの魂がヴァルハラに送られた！",
    "ヴァルハラを呼び寄せるには、",
    "コインを寄進するのだ。さすればさまよう魂たちでヴァルハラを呼びよてやろう！",
    "ヴァルハラ魂充填率：",
};
// Entries 2 to 4 are the three outcomes of a resurrection: done, not enough money, and a member
// who is still alive. Entries 6 to 10 belong to renaming, with 9 refusing an empty name and 10 an
// unchanged one. The blanks at the edges of 17, 18 and 19 are needed because numbers are joined
// there: a price of 50 gives "donate 50 coins." and a fill rate of 72 gives "Valhalla soul filling
// rate 72%". The Japanese pieces need no blanks.
constexpr const char* kPriestE[] = {
    "High Priest\n",
    "Well visited! Bless you God!\nWhat do you want?",
    "It's a resurrection ...\nOh, Supreme God! Open the gate of the soul once again and connect the way of the soul and the body!",
    "It's a resurrection ...\nOh, Supreme God! I don't have enough money! Give this person good luck!",
    "It's a resurrection ...\nOh, the Supreme God! This person is alive.\nHe is a punishment for this god!",
    "Who will be resurrected?",
    "Who will change the name?",
    "What kind of name do you want to change?",
    "Okay, pray to the naming god and give you a new name!",
    "No name is allowed!",
    "... Isn't the name changed?",
    "You prayed to God !!",
    "You couldn't buy the offerings, so I prayed to God !!",
    "You offered 100G of offerings to God !!\nPrayers have arrived and the number of annihilations has decreased!",
    "Valhalla seems to have already appeared !!",
    "You need coins to collect souls !!",
    "I gave coins to God !!\nA prayer arrived and many souls were sent to Valhalla!",
    "To summon Valhalla,donate ",
    " coins. Let's call Valhalla with the wandering souls!",
    "Valhalla soul filling rate ",
};

// Group 10: the owner of the playhouse.
constexpr const char* kPlayhouseJ[] = {
    "館のあるじ\n",
    "よくきたワね！\nここでは骨抜きなるぐらい遊ぶことができるワよ！\nウフフフ・・・どんな遊びかはあなた次第ヨ！\nただレベルが下がるから遊びすぎには注意してね！",
    "さあて、誰が遊んでいくの？",
    "あら、お金がたりないわね！\n稼いだらまた来てちょうだいね！",
    "あら、お客さん！死んじゃってちゃ遊べないわよ！\nちゃんと生き返ったらまたきてね！",
    "さあ、パーっと遊びましょう！！\n・・・・\n・・・・\n・・・・",
    "お客さん・・・それ以上遊んでどうするの？\nそろそろお仕事した方がいいワよ！",
    "ふう、楽しかった？\nまたあそびましょ！",
    "さあて、誰が全てをかけて遊んでいくの？LV1に戻るから覚悟して遊ぶのよ。",
};
// Entries 2 and 8 both ask who will play, but for different stakes: 8 warns that the member goes
// back to LV1, so the two must not be swapped. Entries 3, 4 and 6 are the refusals, for too little
// money, for a dead member and for one who can't play any further. Entries 5 and 7 frame the play
// itself.
constexpr const char* kPlayhouseE[] = {
    "The owner\n",
    "Wow, it's good!\nYou can play as much as you can water here!\nUfufufu ... It's up to you what kind of play!\nJust be careful not to play too much! ",
    "Who will play now?",
    "Oh, You don't have enough money!\nPlease come again if you earn!",
    "Oh, customer! You can't play if you're dead!\nPlease come back when you come back to life!",
    "Let's play with it !!\n・ ・ ・ ・\n・ ・ ・\n・ ・ ・ ・",
    "Customers ... What do you do with playing anymore?\nIt's time to work!",
    "Huh, was it fun?\nLet's play again!",
    "Now, who will play with everything? You will return to LV1 so You will play with preparedness.",
};

// Group 22: the guild receptionist.
constexpr const char* kGuildJ[] = {
    "ギルド受付\n",
    "いらっしゃいませ！\n冒険者ギルドでは職業の変更が可能となっております。\n各ギルドへの投資も受け付けております。\n"
    "ギルドのレベルが上がると、その職業の最大レベルも上がったりしますよ！\nまたエリアへ投資するとさらに強力な敵が出現しますよ！",
    "どの職業に変更されますか？",
    "わかりました！ギルドに申請しておきますね！\nちなみに転職すると装備が全て外れますので、ご注意くださいませ！",
    "・・・",
    "どなたが職業を変更しますか？",
};
// The index order isn't grouped by topic: the question about the job is entry 2, while the
// question about the member is entry 5. Entry 3 promises that a job change takes off all
// equipment, so this text has to change along with that rule. Entry 1 is two literals joined into
// one greeting.
constexpr const char* kGuildE[] = {
    "Guild reception\n",
    "Welcome!\nYou can change jobs in the Adventurer's Guild.\nWe also accept investments in each guild.\n"
    "As the guild level goes up, the maximum level of that job also increases. It will go up! ",
    "Which job will you change to?",
    "Okay! I'll apply to the guild!\nBy the way, if you change jobs, all the equipment will be removed, so please be careful!",
    "···",
    "Who will change job?",
};

// Group 31: the master of the rebirth dojo. Entry 12 has no English line,
// so English shows the Japanese one. Entry 9 ends a member's list line.
constexpr const char* kDojoJ[] = {
    "道場主\n",
    "冒険者よ、よく来た！\nこの道場で修行を積めば、転生することができる。\nただし、転生の修行にはそれ相応のレベルと修行料が必要じゃぞ。",
    "さあて、誰が転生の修行を行うのだ？",
    "むむ、転生には先立つものが必要じゃ！\n稼いだらまた来るがいい！",
    "おっと！死んでいるとは何事じゃ！\nちゃんと生き返らせてから来るのだ！",
    "さあ、修行じゃ！\nオラオラオラ！\nアタタタ！\nアチョー！・・・",
    "お主は修行するにはまだレベルが足りんな\nもっと鍛えてから来るが良い！",
    "ふう、修行はこれでしまいじゃ。\n生まれ変わった気持ちでまた鍛え直すがいい！",
    "修行するにはレベルが足りない！",
    "が必要",
    "転生すると・・・\n・レベル1に戻ります\n・転生回数が増えます\n・主人公の転生回数により、刻める最大ルーン数が増えます\n・最大転生レベルが高いほど取得経験値が増えます\n・転生するレベルにより能力を引継ぎます((レベル/100)%)",
    "お主が修行を行うんだな！転生する覚悟はいいか？",
    "おおお、主は転生を極めておる・・・それ以上は転生できぬぞ！",
};
// Entries 2 to 7 follow the same plan as the playhouse: who, no money, dead, the act itself, a
// refusal and the farewell. Entry 6 is the spoken refusal for a low level, and 8 is the short form
// of it. The gap at entry 12 works only because it lies at the end, since leaving out an earlier
// entry would shift those after it. The Japanese entry 10 states the inherited share as
// (level/100)%, so level 300 means 3%.
constexpr const char* kDojoE[] = {
    "Dojo master\n",
    "Adventurer, I'm here!\nYou can reincarnate by training at this dojo.\nBy the way, reincarnation training requires levels  and a reasonable cost.",
    "Who will practice reincarnation?",
    "Mmm, you need something before reincarnation!\nIf you earn money, you should come again!",
    "Oops! What does it mean to be dead!\nCome back to life!",
    "Now, let's practice!\nOra Ora Ora!\nAtatata!\nAchou!...",
    "The Lord is still at a low level to practice.\nIt's better to train more before coming!",
    "Hmm, this is the end of my training.\nYou should retrain with the feeling of being reborn!",
    "Not enough levels to practice!",
    "Need",
    "When reincarnated ...\n・Return to Level 1\n・The number of incarnations will increase\n・The maximum number of runes that can be engraved increases depending on the number of reincarnations of the main character. \n・The higher the reincarnation level, the more experience points you will get.\n・The ability will be taken over depending on the reincarnation level",
    "Your training is done! Are you ready to reincarnate?",
};

}  // namespace

// These nine calls are the only link between the speakers and their numbers. A speaker added above
// without a call here would never reach either language's groups.
void fillTownGroups(TextGroups& japanese, TextGroups& english) {
    putGroup(japanese, english, 3, kPubMasterJ, kPubMasterE);
    putGroup(japanese, english, 4, kInnJ, kInnE);
    putGroup(japanese, english, 5, kLibrarianJ, kLibrarianE);
    putGroup(japanese, english, 6, kWeaponShopJ, kWeaponShopE);
    putGroup(japanese, english, 7, kSmithJ, kSmithE);
    // The priest's number is followed by 10, not 9, because group 9 is the cloud voice registered
    // by fillSystemGroups.
    putGroup(japanese, english, 8, kPriestJ, kPriestE);
    putGroup(japanese, english, 10, kPlayhouseJ, kPlayhouseE);
    putGroup(japanese, english, 22, kGuildJ, kGuildE);
    // The arrays differ in length here, 13 Japanese entries against 12 English ones, so the two
    // can't be walked with one shared count.
    putGroup(japanese, english, 31, kDojoJ, kDojoE);
}

}  // namespace tables::text::dialogue
