/*
 * Loads the remarks for map areas into one text group, number 14, of the Japanese and the English
 * text tables. A constant table holds both wordings of a remark on one row, and fillAreaRemarks
 * walks it once from top to bottom, appending one column to each language. Both lists grow by one
 * entry per row, so a remark has the same index in either language, and that index is simply the
 * row's position. Strings are stored whole, with their ";" separators still in them, so picking an
 * alternative is left to the code that reads the group. No state is kept between calls.
 */
#include <cstddef>

#include "tables/text/TextTables.h"

namespace tables::text {
namespace {

// Area remarks, each row {English, Japanese}. Spots show the first ";"
// alternative on the first visit and one of the others later; a person's line
// starts with the speaker's name and a line break in every alternative. The
// fairy's own lines carry no name: the screens put hers in front.
const char* const kAreaRemarks[][2] = {
    {"Fairy\n", "フェアリー\n"},  // 0
    {"This is the training ground.\nLet's learn the basic moves here first!",
     "ここは訓練場だよ。\nまずは基本の動きをおぼえよう！"},  // 1
    {"Let's cross this grassland and find our next destination.\nEvery long road starts with a single step!",
     "この草原をこえて、次の目的地を探そう。\nどんなに長い旅も、一歩からだよ！"},  // 2
    {"Kingdom Soldier Earth\nMonsters are on the rise. Goblins to the south, kobolds in the northern "
     "forest,\norcs to the east... The village in the south is in danger!",
     "王国兵士アース\n魔物が増えている。南にはゴブリン、北の森にはコボルト、東にはオークだ。\n南の村が危ない"
     "ぞ！"},  // 3
    {"Which way now? I'm worried about the village in the south.;"
     "Goblins breed so fast... We shouldn't leave them for long.;"
     "The kobolds of the northern forest are quick and strong. Be careful!;"
     "Orcs to the east? They say they're huge and tough.",
     "どっちに行こうか？南の村が心配だね。;"
     "ゴブリンはすぐ増えちゃうから、ほうっておけないね。;"
     "北の森のコボルトは素早くて強いんだって。気をつけてね！;"
     "東のオークって、大きくて力持ちらしいよ。"},  // 4
    {"Goblins are the enemies of humans and fairies alike, and they breed fast.\nLet's wipe them out!",
     "ゴブリンは人間とフェアリーの敵。しかもすぐに増えるんだ。\n全部やっつけちゃおう！"},  // 5
    {"Village chief\nThank you for driving off the goblins!\nFrom today you are an honorary villager of "
     "ours.;"
     "Village chief\nWelcome, welcome. There's nothing here, I'm afraid.;"
     "Village chief\nThe countryside is nice once in a while, isn't it?",
     "村長\nゴブリンを退治してくれてありがとう！\n今日からあなたはこの村の名誉村民じゃ。;"
     "村長\nようこそ、ようこそ。ここには何もありませんがのう。;"
     "村長\nたまには田舎もいいもんじゃろう？"},  // 6
    {"I'm so glad the goblins are gone!;"
     "This village really has nothing, huh...",
     "ゴブリンがいなくなって本当によかったね！;"
     "この村、ほんとに何もないね・・・。"},  // 7
    {"Beyond this hill lies the fairy forest.\nLong ago dragons hunted here, so only grass grows now.\nLet's "
     "take a rest on the way.",
     "この丘の向こうはフェアリーの森だよ。\n昔はドラゴンの狩場だったから、草しか生えてないんだって。\n途中で"
     "休んでいこうね。"},  // 8
    {"Kobolds live in the northern forest.\nThey're strong enemies!",
     "北の森にはコボルトが住んでいるよ。\n手ごわい相手だよ！"},  // 9
    {"At last, the northern mountain.\nThey say hermits train up here.",
     "いよいよ北の山だね。\n仙人が修行しているって噂だよ。"},  // 10
    {"Warrior\nYou climbed all the way up here. Then I shall teach you the secret of my training!;"
     "Warrior\nThe fist is a fighter's finest weapon. Never forget it.",
     "武闘家\nよくぞここまで登ってきた。わしの修行の極意を授けよう！;"
     "武闘家\n拳こそ武闘家の最高の武器。忘れるでないぞ。"},  // 11
    {"Well done, Master! That was quite a climb.;"
     "Training is hard, isn't it?;"
     "Look, look! I trained too! Hyah!;"
     "My wings ache from all that training...",
     "マスター、よくがんばったね！;"
     "修行ってきびしいね・・・。;"
     "見て見て！わたしも修行したんだよ！えいっ！"},  // 12
    {"This is the fairy forest.\nSomewhere in here is the entrance to the fairy world.",
     "ここはフェアリーの森。\nどこかにフェアリーの世界への入り口があるんだよ。"},  // 13
    {
        "Kingdom Scout Blast\nThe bridge over the eastern river is down.\nThere may be something on Moss "
        "Island to the south that helps you cross.",
        "王国偵察兵ブラスト\n東の川にかかる橋が落ちている。\n南のモス島に、川を渡る手がかりがあるかもしれん"
        "。"},                                                                                 // 14
    {"The elder tree is in a deep sleep...", "長老の木は深い眠りについているみたい・・・。"},  // 15
    {"There's a hunters' village ahead.\nThe hunting grounds around here must be good.",
     "この先に狩人の村があるよ。\nこのあたりはいい狩場なんだね。"},  // 16
    {"Hunter\nI'll send one of our village's veteran hunters to your guild.;"
     "Hunter\nIn the woods, staying alive matters as much as the hunt.;"
     "Hunter\nThey say dark elves live in this forest, behind a hidden entrance.;"
     "Hunter\nA monster no one has ever seen haunts the lake.",
     "狩長\n村のベテラン狩人をギルドに送っておこう。;"
     "狩長\n森では狩りと同じくらい、生き延びることが大事だ。;"
     "狩長\nこの森にはダークエルフが住むという。隠された入り口の奥にな。;"
     "狩長\n湖に見たこともない魔物が出るんだ。"},  // 17
    {"The hunters have lived alongside the elves for ages.\nThere were even half-elves once.",
     "狩人たちはずっとエルフと一緒に暮らしてきたんだって。\n昔はハーフエルフもいたらしいよ。"},  // 18
    {"The deep, dark night forest...\nStay close so we don't get lost!",
     "深くて暗い夜の森・・・。\n迷子にならないようにね！"},  // 19
    {"This cave leads to Moss Island.\nThere are rumours of ruins over there.",
     "この洞窟はモス島につながってるよ。\n遺跡があるって噂だよ。"},                   // 20
    {"The river is far too wide to cross.", "川幅が広すぎて、渡ることができない。"},  // 21
    {"I could fly across on my own...\nIf only we had a winged horse.",
     "わたしだけなら飛んでいけるけど・・・。\n天馬でもいればなあ。"},  // 22
    {"An ancient tower, built to watch over the far sea.",
     "遠くの海を見張るために建てられた、古代の塔だよ。"},  // 23
    {"Thief head\nTch... Fine, I'll send one of my veteran thieves to your guild.\nAnd my men fixed the "
     "bridge over the river. Happy now?;"
     "Thief head\nThey say an ancient sword sleeps in the tower of the eastern desert.;"
     "Thief head\nDuskhelm? I never stole that thing!;"
     "Thief head\nThere's a hidden cave somewhere on this island. Find it yourself.;"
     "Thief head\nNext time we settle it at the top of the tower. I want a rematch!",
     "盗賊頭\nちっ・・・しかたねえ。腕ききの盗賊をギルドに送ってやる。\nそれと川の橋は子分どもに直させておい"
     "たぜ。;"
     "盗賊頭\n東の砂漠の塔には、古代の剣が眠っているらしいぜ。;"
     "盗賊頭\nダスクヘルム？あれを盗んだのはオレじゃねえ！;"
     "盗賊頭\nこの島のどこかに隠された洞窟がある。自分で探すんだな。;"
     "盗賊頭\n次は塔のてっぺんで勝負だ。覚えてやがれ！"},  // 24
    {"A thieves' hideout!\nThere must be treasure somewhere.",
     "盗賊の隠れ家だ！\nきっとどこかにお宝があるよ。"},                                      // 25
    {"There is a bridge that the thieves repaired.", "盗賊たちが直した橋がかかっている。"},  // 26
    {"Let's move on!", "先に進もう！"},                                                      // 27
    {"The desert of death... Scorching, and full of terrible monsters.\nLet's get well prepared.",
     "死の砂漠・・・焼けつく暑さで、恐ろしい魔物もいっぱいだよ。\nしっかり準備していこうね。"},  // 28
    {"Kingdom Tenma Soldier Theta\nKeep heading east to cross the desert.\nThe ancient ruins to the north "
     "and south are dangerous.",
     "王国天馬兵シータ\n砂漠を越えるなら、東へ進み続けるといい。\n北と南の古代遺跡は危険よ。"},  // 29
    {"A winged-horse rider!\nDo you think she'd give us a ride?",
     "天馬に乗った兵士さんだ！\n乗せてくれないかなあ？"},  // 30
    {"A very strong fire spirit lives here.\nStay away if your fire resistance is low!",
     "とても強い炎の精霊がいるよ。\n炎に弱いなら近づかないほうがいいよ！"},  // 31
    {"Chief of the Tribe\nYou broke the seal of fire. To you we lend the ancient power of our tribe.;"
     "Chief of the Tribe\nOur tribe lives together with the spirits.",
     "部族長\n炎の封印を破りし者よ。我が部族の古の力を貸そう。;"
     "部族長\n我らの部族は精霊とともに生きている。"},                                  // 32
    {"People live even out here...", "こんなところにも人が住んでいるんだね・・・。"},  // 33
    {"What huge ruins!\nShall we explore them?", "大きな遺跡だね！\n探検してみる？"},  // 34
    {"Stone board\nTo the one who overcame hardship, the rune of fire is granted.;"
     "Stone board\n. . . . . .",
     "石板\n苦難を乗り越えし者に、炎のルーンを授ける。;"
     "石板\n・・・・・・"},  // 35
    {"A mysterious ancient tablet...\nWe got the rune of fire! Let's take it to the blacksmith.",
     "不思議な古代の石板・・・。\n炎のルーンを手にいれたよ！鍛冶屋さんに持っていこう。"},  // 36
    {"It's too hot by day, so we'll travel by night.\nIt takes several days, so be prepared.",
     "昼は暑すぎるから、夜に進むよ。\n何日もかかるから準備してね。"},  // 37
    {"Kingdom Dragoon Knigt Douglas\nI did not know this country existed.\nDuskhelm flew even further east, "
     "but a dragon cannot cross the sea.",
     "王国竜騎兵ダグラス\nこんな国があったとは知らなかった。\nダスクヘルムはさらに東へ飛んでいったが、竜では"
     "海を越えられん。"},  // 38
    {"A knight of our kingdom came all this way on a dragon!",
     "王国の騎士さんが、竜に乗ってこんなところまで来てたんだ！"},  // 39
    {"King Bamyan\nGo further east, you say? Ha! I like the strong.\nBeat our kingdom's champion in the "
     "arena and I'll lend you a ship!",
     "バミャン王\nさらに東へ行きたいだと？ワシは強い者が好きだ。\n闘技場で我が国の王者に勝てば、船を貸してや"
     "ろう！"},  // 40
    {"This king is a wild one...\nBut I kind of like him!",
     "この王様、豪快だね・・・。\nでも、ちょっと好きかも！"},  // 41
    {"King Bamyan\nHa ha ha! You are a true champion!\nThe ship is yours to use.",
     "バミャン王\nがっはっは！おぬしこそ真の王者だ！\n船は好きに使うがいい。"},  // 42
    {"Now we can go east by sea!", "これで海から東へ行けるね！"},                // 43
    {"What an enormous building!\nI can hear cheering from inside.",
     "すごく大きな建物！\n中から歓声が聞こえるよ。"},  // 44
    {"Captain\nThis is the newest ship of the kingdom of Bamyan.\nIf you want to use her, ask the king.",
     "船長\nこいつはバミャン王国の最新の船だ。\n使いたけりゃ王様に頼むんだな。"},            // 45
    {"The only way on is to borrow a ship...", "先に進むには船を借りるしかないね・・・。"},  // 46
    {"Captain\nThe king told me all about it. Let's set sail!",
     "船長\n話は王様から聞いている。さあ、出航だ！"},                                         // 47
    {"This is what adventure is all about!\nLet's go!", "これぞ冒険だね！\nさあ、行こう！"},  // 48
    {"Innkeeper\nWelcome, travellers. Rest well tonight.",
     "宿屋の主人\nようこそ旅の方。今夜はゆっくり休んでいってください。"},         // 49
    {"Let's eat well and get some rest.", "しっかり食べて、ゆっくり休もうね。"},  // 50
    {"Master\nIn this country, play is serious business. So I sent a master of play to your guild.;"
     "Master\nHave fun tonight!;"
     "Master\nThis is a young kingdom. Its strong soldiers came here from the far south.",
     "マスター\nこの国では遊びも真剣勝負さ。だから遊びの達人をギルドに送っておいたよ。;"
     "マスター\n今夜は楽しんでいってくれ！;"
     "マスター\nこの国はまだ若いんだ。強い兵士たちは遠い南からやって来たのさ。"},  // 51
    {"Everyone here looks so happy!", "みんな楽しそうだね！"},                     // 52
    {"商人\nWe've just exported a new iron armour to Morvane. Go and have a look!",
     "商人\n新しい鉄の鎧をモルヴァーンに輸出したところだよ。見に行ってごらん！"},                 // 53
    {"Good iron is mined in this country.", "この国ではいい鉄がとれるんだって。"},                // 54
    {"The calm sea stretches out toward the open ocean.", "穏やかな海が、外洋へと続いている。"},  // 55
    {"I wonder what's waiting beyond this...\n\nThe adventure ends here for now.\nThank you so much for "
     "playing! Please wait for the next update.\n- Gloamworks",
     "この先には何が待っているんだろう・・・。\n\n冒険はひとまずここまでです。\n遊んでくださって本当にありが"
     "とうございます！アップデートをお待ちください。\n- Gloamworks"},  // 56
    {"A cave we found while sailing...\nIt smells of treasure!",
     "航海の途中で見つけた洞窟・・・。\nお宝のにおいがするよ！"},  // 57
    {"Black shadows in the sky!\nLet's drive them off and protect our voyage.",
     "空に黒い影がいっぱい！\n追い払って航海を守ろう。"},  // 58
    {"Kingdom Wizard Ellen\nA transfer door in the castle threw me all the way out here.\nDuskhelm isn't "
     "here, I'm afraid.",
     "王国魔術師エレン\nお城の転送扉に飛ばされて、こんなところまで来てしまったの。\nダスクヘルムはここにはな"
     "いわ。"},  // 59
    {"Meeting someone from Morvane out here!\nLet's share our water and food.",
     "こんなところでモルヴァーンの人に会えるなんて！\nお水と食べ物を分けてあげよう。"},  // 60
    {"No wind at all, and sea monsters all around!\nLet's drive them off.",
     "風がまったくないし、まわりは海の魔物だらけ！\n追い払おう。"},                    // 61
    {"A large continent can be seen in the distance.", "遠くに大きな大陸が見える。"},  // 62
    {"Eerie lights in the night sea... Monsters!\nLet's drive them off.",
     "夜の海にあやしい光・・・魔物だ！\n追い払おう。"},  // 63
    {"A suspicious ship is following us.\nLet's investigate. Maybe there's treasure!",
     "あやしい船がついてくるよ。\n調べてみよう。お宝があるかも！"},                    // 64
    {"Several islands can be seen in the distance.", "遠くにいくつかの島が見える。"},  // 65
    {"Island fisherman\nHere, take something from my last catch.;"
     "Island fisherman\nThere are lots of sea monsters, but I just eat them.;"
     "Island fisherman\nI saw a strange light fly off to the east.",
     "島の漁師\nほれ、この前の獲物の中からひとつ持っていきな。;"
     "島の漁師\n海の魔物は多いが、わしは食っちまうのさ。;"
     "島の漁師\n東のほうへ不思議な光が飛んでいくのを見たぞ。"},  // 66
    {"We got a rune, just like that!;"
     "Fresh fish straight from the village!;"
     "There are shark bones everywhere...",
     "思いがけずルーンを手にいれたよ！;"
     "村でとれたての魚だよ！;"
     "サメの骨がそこらじゅうにあるね・・・。"},  // 67
    {"", ""},                                    // 68
    {"", ""},                                    // 69
    {"We've landed on the new continent.\nStay alert!",
     "新しい大陸に上陸したよ。\n気を引きしめていこう！"},  // 70
    {"Kingdom engineer Flugel\nThis is a balloon on a test flight.\nThere are many shadows to the south.",
     "王国技師フリューゲル\nこれは試験飛行中の気球だ。\n南のほうに影がたくさん見えるぞ。"},  // 71
    {"Morvane's technology is amazing...\nBut a balloon only goes where the wind takes it.",
     "モルヴァーンの技術ってすごいね・・・。\nでも気球は風まかせなんだって。"},  // 72
    {"The people of this grassland won't even talk to us.\nWe'll have to break through!",
     "この草原の人たちは話を聞いてくれないよ。\n突破するしかないね！"},  // 73
    {"Sheep man\nWe will help you humans find what you seek.;"
     "Sheep man\nWe sheep people want peace, though some beastmen are rough.;"
     "Sheep man\nSometimes I wish I could go back to being a beast.;"
     "Sheep man\nIt gets noisy around here when the king of beasts comes.",
     "羊男\n人間よ、探しているものを見つける手助けをしよう。;"
     "羊男\n羊人は平和を望んでいる。乱暴な獣人もいるけれどね。;"
     "羊男\nときどき獣に戻りたくなるんだ。;"
     "羊男\n獣の王が来ると、このあたりは騒がしくなるよ。"},                                   // 74
    {"The sheep people live as if in a dream.", "羊人たちは夢の中みたいに暮らしているね。"},  // 75
    {"A small plot at the edge of town, but it's your very own land, Master!\nShall we take a walk?",
     "町はずれの小さな土地だけど、マスターの領地だよ！\nお散歩しよっか。"},  // 76
    {"The warriors of this island guard it and won't listen to us.\nWe'll have to break through!",
     "この島の戦士たちは話を聞いてくれないよ。\n突破するしかないね！"},  // 77
    {"Samurai Master\nThe serpent of Mount Amrita devours our villagers. Slay it and I shall lend you my "
     "strength.;"
     "Samurai Master\nTry the peaches of this land. They are quite good.;"
     "Samurai Master\nA samurai strikes from afar with his trained spirit.",
     "サムライマスター\nアムリタ山の大蛇が村人を食らっておる。討ってくれれば我が力を貸そう。;"
     "サムライマスター\nこの地の桃を食べてみるがよい。なかなかの味だぞ。;"
     "サムライマスター\n侍は鍛えた気で遠くの敵を斬るのだ。"},  // 78
    {"A sleepy village, but the chief is terrifying...;"
     "A sleepy village, but the chief is terrifying...;"
     "They say the chief was once a great samurai general.",
     "のんびりした村だけど、村長さんがこわいね・・・。;"
     "のんびりした村だけど、村長さんがこわいね・・・。;"
     "村長さんは昔、侍の大将だったんだって。"},  // 79
    {"An evil power dwells in this mountain.\nLet's press on!",
     "この山には邪悪な力があるよ。\n先へ進もう！"},  // 80
    {"Satocho\nBeware of those who left this village for the plain.;"
     "Satocho\nBeware of those who left this village for the plain.;"
     "Satocho\nIn this village, watch your back.",
     "里長\n村を出て野に下った者たちには気をつけるがよい。;"
     "里長\n村を出て野に下った者たちには気をつけるがよい。;"
     "里長\nこの里では、背後に気をつけることだ。"},  // 81
    {"A sleepy village, but the chief looks murderous...;"
     "A sleepy village, but the chief looks murderous...;"
     "They say the two village chiefs were rivals once.",
     "のんびりした里だけど、里長さんの殺気がすごいね・・・。;"
     "のんびりした里だけど、里長さんの殺気がすごいね・・・。;"
     "二つの里の長は、昔ライバルだったんだって。"},  // 82
    {"A beautiful golden field...\nbut it's full of killing intent.",
     "きれいな黄金色の野原・・・。\nでも殺気に満ちているよ。"},  // 83
    {"Kingdom covert guy\nThe sea to the east falls into an abyss.\nThere is no way on from here.",
     "王国隠密ガイ\n東の海は奈落へと落ちている。\nここから先へは進めぬ。"},  // 84
    {"The end of the east...\nDuskhelm flew still further east.",
     "東の果て・・・。\nダスクヘルムはさらに東へ飛んでいったんだね。"},  // 85
    {"A wilderness of terrible monsters.\nAdventurers all head for the wilderness!",
     "恐ろしい魔物がいる荒野だよ。\n冒険者はみんな荒野を目指すんだ！"},  // 86
    {"王国呪術師ホーリン\nThere is no trace of Duskhelm here. But I sense a terrible power to the south.;"
     "王国呪術師ホーリン\nThere is no trace of Duskhelm here. But I sense a terrible power to the south.;"
     "王国呪術師ホーリン\nBlub... blub blub...",
     "王国呪術師ホーリン\nそこにダスクヘルムの気配はない。だが南に恐ろしい力を感じる。;"
     "王国呪術師ホーリン\nそこにダスクヘルムの気配はない。だが南に恐ろしい力を感じる。;"
     "王国呪術師ホーリン\nごぼ・・・ごぼぼ・・・"},  // 87
    {"A face on the water! It's the royal sorcerer's spell.;"
     "A face on the water! It's the royal sorcerer's spell.;"
     "The lake is almost clear blue. Can we drink it?",
     "水面に顔が！王国の呪術師さんの術だね。;"
     "水面に顔が！王国の呪術師さんの術だね。;"
     "湖がすきとおるような青・・・。飲めるのかな？"},                                    // 88
    {"A small grassland where the grass moves...", "草が動いている小さな草原・・・。"},  // 89
    {"A sword? I have no idea, I'm afraid.;"
     "East of here, past a steep pass, lies a town of middle-sized folk.;"
     "Never go near the southern swamp.;"
     "Now then, eat something good before you go.",
     "剣？さっぱりわからんのう。;"
     "ここから東、険しい峠の先に中くらいの人たちの町があるぞ。;"
     "南の沼には決して近づいてはならんぞ。;"
     "さあさあ、おいしいものでも食べていきなされ。"},  // 90
    {"People even smaller than me!;"
     "Their food is just one bite!;"
     "What's in that southern swamp, I wonder?",
     "わたしより小さな人たちがいるよ！;"
     "ここのご飯、ひと口で終わっちゃう！;"
     "南の沼には何があるんだろう？"},  // 91
    {"A signpost says: the side path is too dangerous at your present level.\nLet's turn back for now.",
     "立て札に「今のレベルでは脇道は危険すぎる」って書いてあるよ。\nいったん引き返そう。"},  // 92
    {"A steep mountain road climbs far up.", "険しい山道が、はるか上へと続いている。"},      // 93
    {"I wonder what's waiting beyond this...\n\nThe adventure ends here for now.\nThank you so much for "
     "playing! Please wait for the next update.\n- Gloamworks",
     "この先には何が待っているんだろう・・・。\n\n冒険はひとまずここまでです。\n遊んでくださって本当にありが"
     "とうございます！アップデートをお待ちください。\n- Gloamworks"},  // 94
    {"Stone board\nTo the slayer of dragons, a new power is granted.;"
     "Stone board\n. . . . . .",
     "石板\n竜を倒せし者に、新たな力を授ける。;"
     "石板\n・・・・・・"},  // 95
    {"A mysterious tablet...\nWe got a rune with a dragon's power!",
     "不思議な石板・・・。\n竜の力を持つルーンを手にいれたよ！"},  // 96
    {"Snow as far as the eye can see...\nand something white is moving.",
     "見渡すかぎりの雪・・・。\n白い何かが動いているよ。"},  // 97
    {"Mayor Dwarf\nMithril goods are our speciality, but no ore can be mined right now.;"
     "Mayor Dwarf\nThere's nothing here but the hot springs.;"
     "Mayor Dwarf\nI was born in the far south, you know.",
     "ドワーフ村長\nミスリル製品がこの村の名物じゃが、今は鉱石がとれんのじゃ。;"
     "ドワーフ村長\nここには温泉くらいしかないぞ。;"
     "ドワーフ村長\nわしは遠い南の生まれでな。"},  // 98
    {"Dwarves, living in this cold!;"
     "Their crafts are so fine!;"
     "Hot springs! I want to go in!",
     "こんな寒いところにドワーフさんたちが！;"
     "細工がとってもきれいだね！;"
     "温泉だ！入りたいなあ！"},                                      // 99
    {"Even the trees are frozen...", "木まで凍っているよ・・・。"},  // 100
    {"The ice spirit is growing stronger.\nA signboard warns: the way ahead is too dangerous at your present "
     "level.",
     "氷の精霊の力が強くなっているよ。\n看板に「今のレベルでこの先は危険すぎる」って書いてあるよ。"},  // 101
    {"Stone board\nTo the slayer of dragons, a new power is granted.;"
     "Stone board\n. . . . . .",
     "石板\n竜を倒せし者に、新たな力を授ける。;"
     "石板\n・・・・・・"},  // 102
    {"There's no snow around this tablet...\nWe got a rune with a dragon's power!",
     "この石板のまわりだけ雪がないね・・・。\n竜の力を持つルーンを手にいれたよ！"},  // 103
    {"An endless wall... It's so high!", "どこまでも続く壁・・・。すごく高いね！"},  // 104
    {"Ancient civilizations\nWe shall lend you our help against the giants.;"
     "Ancient civilizations\nWe have held off the giants since ancient times.;"
     "Ancient civilizations\nRelics lie in the excavation to the east.;"
     "Ancient civilizations\nAn old text says that heroes are fond of dates.",
     "古代文明人\n巨人と戦うため、我らの力を貸そう。;"
     "古代文明人\n我らはもう子を授かることができないのだ。;"
     "古代文明人\n我らは古代より巨人を食い止めてきた。;"
     "古代文明人\n東の発掘場には遺物が眠っている。;"
     "古代文明人\n古い文献によれば、勇者はナツメヤシを好むそうだ。"},  // 105
    {"An advanced city, but there's hardly anyone here...;"
     "They even had ships that crossed the stars!",
     "進んだ街なのに、人がほとんどいないね・・・。;"
     "星を渡る船まであったんだって！"},                                              // 106
    {"So many huge, ancient trees!", "大きな古い木がたくさんあるね！"},              // 107
    {"The land rises up like a wall...", "大地が壁みたいにそびえているよ・・・。"},  // 108
    {"Only this region is desert...\nI feel a strong power.",
     "このあたりだけ砂漠なんだね・・・。\n強い力を感じるよ。"},  // 109
    {"Kingdom Jäger Yzak\nI followed you this far, but I can go no further.",
     "王国猟兵イザーク\nここまで後を追ってきたが、これ以上は進めない。"},  // 110
    {"The end of the south... Where could Duskhelm be?\nLet's fly on together!",
     "南の果て・・・。ダスクヘルムはどこにあるんだろう？\n一緒にもっと飛んでいこうね！"},  // 111
    {"Stone board\nTo the one who chose the challenge, the magic amulet is granted.;"
     "Stone board\n. . . . . .",
     "石板\n挑戦を選びし者に、魔法のお守りを授ける。;"
     "石板\n・・・・・・"},  // 112
    {"An old tablet... I can barely read it.\nWe got the magic amulet! Let's take it to the blacksmith.",
     "古い石碑・・・。かろうじて読めるね。\n魔法のお守りを手にいれたよ！鍛冶屋さんに持っていこう。"},  // 113
    {"The slime training ground rules!\nTraining slimes are bred here. Defeat each slime within 10 "
     "seconds.\nA stronger one comes after each win. Go for a record!",
     "スライム訓練場のルール！\nここでは訓練用のスライムを育てているよ。1匹を10秒以内に倒してね。\n倒すたびに"
     "もっと強いのが出てくるよ。記録をめざそう！"},            // 114
    {"You don't have enough money!", "お金が足りませんよ！"},  // 115
    {"Forest of Lost\nNo matter how deep you go, you end up back where you started.\nA spell of straying "
     "lies on this forest.",
     "迷いの森\nどれだけ奥へ進んでも、元の場所に戻ってしまう。\nこの森には迷いの術がかけられている。"},  // 116
    {"Forest of Lost\nA light is leading you into the depths of the forest.",
     "迷いの森\n光が森の奥へと導いている。"},  // 117
    {"A strong magic is blocking the way.\nI think we need a level of about 100.",
     "強い魔法が道をふさいでいるよ。\nレベル100くらいは必要みたい。"},  // 118
    {"Past the lost forest is an ordinary forest...\nbut there's a huge magic power deeper in.",
     "迷いの森を抜けたら普通の森・・・。\nでも奥にものすごい魔力を感じるよ。"},  // 119
    {"The barrier is gone!\nIt's all thanks to your strength, Master!",
     "結界が消えたよ！\nマスターが強くなったおかげだね！"},  // 120
    {"The sea is shining...\nI feel an overwhelming presence.",
     "海が光っている・・・。\nものすごい気配を感じるよ。"},  // 121
    {"Seaman O Taka\nYou've come a long way. Take this gift with you.;"
     "Seaman O Taka\nThe giant shark has eaten many of the sea folk.;"
     "Seaman O Taka\nThe white whale is my old enemy, and my old friend.;"
     "Seaman O Taka\nA whole day goes by just riding the waves.",
     "海人オ・タカ\n遠くからよく来たな。この贈り物を持っていけ。;"
     "海人オ・タカ\n大ザメに、たくさんの海の民が食われてきた。;"
     "海人オ・タカ\n白鯨は古くからの敵であり、友でもある。;"
     "海人オ・タカ\nここでは時間がゆっくり流れるのさ。;"
     "海人オ・タカ\n波に乗っているだけで一日が終わっちまう。;"
     "海人オ・タカ\nうちの犬は賢いんだぜ。"},  // 122
    {"We received a rune!;"
     "What a wonderful view!;"
     "This sea man is so nice.;"
     "How about a nap on the beach?",
     "ルーンをもらったよ！;"
     "すてきな景色だね！;"
     "この海の人、いい人だね。;"
     "浜辺でお昼寝しよっか？"},  // 123
    {"Master\nKeep our village's existence a secret, and we will help you.;"
     "Master\nThe village to the north never changes.;"
     "Master\nI am cooking a secret pill. Do not peek.;"
     "Master\nA legendary ninja lives on the plain. If you meet him, flee.",
     "里長\nこの里のことを秘密にしてくれるなら、力を貸そう。;"
     "里長\n北の里は相変わらずだ。;"
     "里長\n秘伝の丸薬を練っておる。のぞくでないぞ。;"
     "里長\n野には伝説の忍者が住んでおる。出会ったら逃げることだ。"},  // 124
    {"Ninjas on our side! That's reassuring.;"
     "They live with nature, but they have to be strong to survive.;"
     "I want to learn ninja arts too!",
     "忍者が味方なんて心強いね！;"
     "自然とともに暮らしているけど、強くないと生きていけないんだね。;"
     "わたしも忍術をおぼえたいなあ！"},  // 125
    {"Dragonflies everywhere...\nand killing intent all around.",
     "トンボがいっぱい・・・。\nそれに殺気があちこちから。"},  // 126
    {"This is the heavenly world that shows itself when many souls gather.",
     "たくさんの魂が集まったときに現れる、天上の世界だよ。"},  // 127
    {"Valhalla! We can earn a lot here.\nBut there's something besides rare slimes...",
     "ヴァルハラだ！ここならたくさん稼げるよ。\nでもレアなスライム以外にも何かいるみたい・・・。"},  // 128
    {"Valhalla! We can earn a lot here.\nBut something frightening is here...",
     "ヴァルハラだ！ここならたくさん稼げるよ。\nでも何か恐ろしいものがいるみたい・・・。"},  // 129
    {"Ancient people excavating.\nWe've found new ruins. Take whatever you find.",
     "発掘している古代人\n新しい遺跡が見つかった。見つけたものは持っていくといい。"},  // 130
    {"An ancient flying machine that can cross the sea!\nLet's take it back to Morvane!;"
     "I wonder what other ancient wonders are out there.;"
     "I hope we find more ancient treasures!",
     "海を越えられる古代の飛行機械だ！\nモルヴァーンに持って帰ろう！;"
     "ほかにどんな古代の不思議があるんだろう。;"
     "もっと古代のお宝が見つかるといいな！"},  // 131
    {"The wall's magic stopped our flying machine!\nA strong power... Get ready!",
     "壁の魔力で飛空挺が止められちゃった！\n強い力・・・準備はいい？"},                                 // 132
    {"Another barrier...\nThis is going to be hard going.", "また結界・・・。\nこれは大変そうだね。"},  // 133
    {"Magic King Wapar\nAs your reward, take this rune with a demon god's power.;"
     "Magic King Wapar\nThis kingdom was founded by a legendary wizard.;"
     "Magic King Wapar\nMy crystal says that what you seek lies further east.",
     "魔法王ワパール\n褒美として、魔神の力を宿すルーンを授けよう。;"
     "魔法王ワパール\nこの王国は伝説の魔法使いが建てた国だ。;"
     "魔法王ワパール\n我が水晶によれば、探しものはさらに東にある。"},  // 134
    {"Magic is so advanced here!;"
     "But there's nothing else here...;"
     "The local magic hot pot is delicious!",
     "ここは魔法が進んでいるね！;"
     "でも、それ以外は何もないね・・・。;"
     "名物の魔法鍋、おいしい！"},  // 135
    {"Information board tinged with magic power\nThe way is not open yet.",
     "魔力を帯びた案内板\nこの先の道はまだ開かれていない。"},  // 136
    {"Duskhelm flew still further east...\nI hope we get there soon!",
     "ダスクヘルムはさらに東へ飛んでいったんだね・・・。\n早くたどり着けるといいな！"},  // 137
};

}  // namespace

// Rebuilds group 14 in both containers from the constant table, replacing what the group held
// before. The two arguments must be different objects: if one object were passed twice, both
// references below would name the same list, which would end up with 276 entries, English at even
// and Japanese at odd positions. The parameters have the same type, so the compiler accepts them
// in the wrong order and the languages would then be swapped without an error. Japanese comes
// first here although English comes first in each table row.
void fillAreaRemarks(TextGroups& japanese, TextGroups& english) {
    // One constant serves both languages, so the two lists cannot drift into different groups.
    // Nothing below checks the size or enlarges the containers, so index 14 has to be valid in
    // both before the call. The number also matters to the other filler: fillStepRemarks empties
    // groups from 40 upwards, so with 14 here the two functions can run in either order without
    // erasing each other's text. Moving this group to 40 or above would make the order of the
    // calls matter, and code that reads area remarks by group number would have to change too.
    constexpr int kAreaGroup = 14;
    // The reference is essential, because a plain copy of the vector would be filled and then
    // thrown away at the end of the function, leaving the caller's group unchanged. It refers to
    // an element inside the outer container, so that container must not be resized while the
    // reference is in use. Only the inner list grows in this function, which leaves the reference
    // valid through the whole loop.
    std::vector<std::string>& ja = japanese[kAreaGroup];
    // Taken from the second container with the same group number, so that entry n of one list is
    // the translation of entry n of the other. For example, entry 27 is "Let's move on!" here and
    // its Japanese wording in the list above. A reader can therefore keep one remark number and
    // change only the container when the language changes.
    std::vector<std::string>& en = english[kAreaGroup];
    // Emptying the list first makes the call repeatable. The table has 138 rows, numbered 0 to
    // 137, so the list holds 138 entries after every complete run. Without this step a second run
    // would append another 138, and a list that already held something would push every remark
    // away from its row number: with a single leftover string, row 1 would land at index 2 and
    // index 0 would no longer hold the fairy's name.
    ja.clear();
    // Both lists have to be emptied before the loop, since clearing only one would leave the
    // languages offset from each other. Clearing destroys the old strings, so references,
    // iterators or character pointers taken from this group earlier are no longer usable and must
    // be fetched again after the call. The new text is not prepared on the side first: if an
    // allocation throws during the loop, the group keeps only the rows copied so far, and a later
    // complete run starts again from empty lists.
    en.clear();
    // The order of the rows is the numbering, so the loop must visit each one and skip none. Rows
    // 68 and 69 are empty in both languages but still take their places: leaving them out would
    // move the landing on the new continent from index 70 to 68, and shift everything after it by
    // two. New remarks therefore belong at the end, and an unwanted one should be blanked instead
    // of removed. The loop takes its length from the array, so there is no separate count to
    // update when a row is added.
    for (const auto& row : kAreaRemarks) {
        // Column 0 is the English text, copied into a std::string with its line breaks and
        // separators untouched. Since ";" divides alternatives, a remark cannot use it as ordinary
        // punctuation. Repeating an alternative has an effect: row 79 holds the same sentence
        // twice and then a third one, so the first visit shows that sentence and a later visit can
        // still show it again, or the remark about the samurai general. With the repeat removed,
        // later visits would have only the third text left. An empty cell becomes an empty string,
        // not a missing entry.
        en.emplace_back(row[0]);
        // Column 1 goes to the Japanese list in the same pass, which keeps both lists equally long
        // after each row. Both cells must be real strings, because building a std::string from a
        // null pointer is undefined behaviour. Adjacent literals are joined by the compiler, so a
        // comma forgotten between the two languages still compiles: {"Let's move on!" "先に進もう！"}
        // gives one long English cell and a null second cell, which would be read here. When
        // editing a long remark split over several literals, check that exactly one comma
        // separates the languages.
        ja.emplace_back(row[1]);
    }
}

}  // namespace tables::text
