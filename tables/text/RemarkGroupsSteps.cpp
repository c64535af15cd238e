/*
 * Fills the text groups from 40 upwards, in both languages, with the short remarks spoken along
 * the stages. The table is one flat list in which each row names its group, while the entry number
 * is not written anywhere and follows from the order of the rows. fillStepRemarks works in two
 * passes: it first empties the groups, then deals each row out to the end of its group in both
 * containers. The groups must already exist, up to number 82, because the function only fills them
 * and does not create them.
 */
#include <cstddef>

#include "tables/text/TextTables.h"

namespace tables::text {
namespace {

// The fairy's remarks along the stages, one group per area (group 40 holds the
// general ones drawn when a stage names no entry). Rows are in entry order
// within their group; an entry that no stage shows stays empty.
struct StepRemark {
    // Index of the destination group, the same for both languages. The table uses 40 to 82, and
    // the value is not checked when it is used, so a new number needs a matching group in both
    // containers. It must also stay at 40 or above: a lower group is not emptied by the first pass
    // and would gain duplicates on each run.
    int group;
    // Must not be null, because a std::string is built from it. For an entry without text write
    // "", which gives an empty string that still holds its place.
    const char* english;
    // Has the same type as the English pointer before it, so swapped texts in a row would compile
    // and show up in the wrong language. Leaving this value out of a row also compiles, but makes
    // it null, which cannot be turned into a string.
    const char* japanese;
};

// An entry's number is the count of earlier rows with the same group. In group 62 the three empty
// rows take 1, 2 and 3, so "There are more of them!" is entry 4 and the shaking ground is entry 5;
// without the empty rows they would become 1 and 2. Adding a row in the middle of a group shifts
// the later ones in the same way, so add at the group's end. Whole groups may change places in the
// table, since only the order inside a group counts.
const StepRemark kStepRemarks[] = {
    // General remarks.
    {40, "Let's do our best!", "がんばろうね！"},
    {40, "Let's be careful.", "気をつけて進もうね。"},
    {40, "Monsters are near...", "魔物が近くにいるよ・・・。"},
    {40, "Let's keep going!", "どんどん進もう！"},

    // The training ground: the tutorial.
    {41, "Touch the right half of the screen to walk right,\nand the left half to walk left.",
     "画面の右半分をタッチすると右へ、\n左半分をタッチすると左へ歩くよ。"},
    {41,
     "If the party isn't fully visible above the message window,\nchange the battle camera position at the "
     "magic circle in town.",
     "メッセージ窓の上にパーティーが全部見えないときは、\n町の魔法陣で戦闘カメラ位置を変えてね。"},
    {41, "With \"Auto\" the party moves on without you holding the screen.",
     "「自動」にすると、画面を押さなくても進んでいくよ。"},
    {41, "\"Near\" moves toward the nearest enemy,\nand \"Boss\" toward the boss.",
     "「近敵」は一番近い敵へ、\n「ボス」はボスへ向かって進むよ。"},
    {41, "The all-attack switch makes everyone attack with their weapons.",
     "全員攻撃のスイッチで、みんなが武器で攻撃するよ。"},
    {41, "The all-magic switch makes everyone who can cast do so.",
     "全員魔法のスイッチで、使える人はみんな魔法を唱えるよ。"},
    {41, "Each member's weapon and spell switches turn that attack on or off.",
     "メンバーごとの武器と魔法のスイッチで、その攻撃をON/OFFできるよ。"},
    {41, "Press a member's weapon or spell mark\nto change equipment during battle.",
     "メンバーの武器や魔法のマークを押すと、\n戦闘中でも装備を変えられるよ。"},
    {41, "The SP button fires each job's special skill.\nIt can be used once per outing!",
     "SPボタンで職業ごとの必殺技を出せるよ。\n一回の冒険で一度だけ使えるからね！"},
    {41, "This is the last training!\nDefeat the boss slime and we can go home.",
     "これが最後の訓練だよ！\nボススライムを倒したら帰れるよ。"},
    {41, "Turn the attack on and let's go!", "攻撃をONにして進もう！"},

    // Morvane grassland.
    {42, "Not many monsters around here yet.", "このあたりはまだ魔物が少ないね。"},
    {42, "The slimes here get caught for the training ground.",
     "ここのスライムは訓練場用に捕まえられているんだって。"},
    {42, "We're nearly through!", "もうすぐ抜けられるよ！"},

    // Goblin cave.
    {43, "The goblins get stronger the deeper we go.", "奥に行くほどゴブリンが強くなるよ。"},
    {43, "It's dark and smelly in here...", "暗くてくさいよ・・・。"},
    {43, "So many goblins!", "ゴブリンがいっぱい！"},
    {43, "Let's clear them all out!", "全部片づけちゃおう！"},

    // Northern forest.
    {44, "Do you hear that howling?", "遠吠えが聞こえるね・・・。"},
    {44, "Kobolds are strong and fast!", "コボルトは強くて素早いよ！"},
    {44, "The mountain is close now.", "山はもうすぐだよ。"},
    {44, "This pack has a leader!", "この群れにはリーダーがいるよ！"},

    // Northern mountain (also the first stage of each Valhalla level).
    {45, "Let's start climbing!", "さあ、登りはじめよう！"},
    {45, "We've cleared the first part.", "最初の坂はこえたね。"},
    {45, "We're halfway there!", "半分まで来たよ！"},
    {45, "I can see the summit!", "頂上が見えてきた！"},
    {45, "We made it to the summit!", "頂上に着いたよ！"},

    // Dogma hill.
    {46, "Blue sky and a nice breeze!", "青い空に気持ちいい風！"},
    {46, "They say a great town stood here once.", "昔ここには大きな町があったんだって。"},
    {46, "Orc soldiers!", "オークの兵士だ！"},
    {46, "Let's find the orc commander!", "オークの隊長を探そう！"},

    // Fairy forest.
    {47, "The fairy forest is so quiet...", "フェアリーの森は静かだね・・・。"},
    {47, "Lots of insects around here.", "虫がたくさんいるね。"},
    {47, "The tree spirits are acting strangely.", "木の精霊たちの様子がおかしいよ。"},
    {47, "The old trees stand at the centre of the forest.", "森の真ん中には古い木があるんだよ。"},

    // Lake of the forest.
    {48, "I used to bathe in this lake!", "この湖で昔よく水浴びしたんだ！"},
    {48, "Fish men!", "魚人だ！"},
    {48, "The hunters' village is close.", "狩人の村はもうすぐだよ。"},

    // Night forest.
    {49, "The night forest...", "夜の森・・・。"},
    {49, "I feel a chilling magic.", "ぞっとする魔力を感じるよ。"},
    {49, "So many undead!", "アンデッドがいっぱい！"},
    {49, "Something is driving them...", "何かがアンデッドを動かしているよ・・・。"},
    {49, "A great power lies ahead!", "この先に大きな力があるよ！"},

    // Underground cave.
    {50, "An ancient cave...", "古代の洞窟だね・・・。"},
    {50, "It's full of slimes!", "スライムだらけだよ！"},
    {50, "Someone is here...", "誰かいるみたい・・・。"},
    {50, "Slimes again!", "またスライム！"},

    // Tower of watch.
    {51, "Let's climb the tower!", "塔を登ろう！"},
    {51, "These are ancient ruins.", "古代の遺跡だね。"},
    {51, "This is a thieves' den!", "ここは盗賊のねぐらだよ！"},
    {51, "How many thieves are there?", "盗賊って何人いるの？"},
    {51, "This floor is full of magic.", "この階は魔力でいっぱいだよ。"},
    {51, "The top! And the thief boss!", "てっぺんだ！盗賊の親分もいるよ！"},

    // Death desert.
    {52, "No water spirits here...", "水の精霊がいないね・・・。"},
    {52, "An oasis!", "オアシスだ！"},
    {52, "Monsters, even in this heat!", "こんなに暑いのに魔物がいるよ！"},
    {52, "Ruins buried under the sand.", "砂の下に遺跡が埋まっているよ。"},
    {52, "Let me rest on your shoulder...", "肩で休ませてね・・・。"},
    {52, "The oasis is near!", "オアシスはもうすぐだよ！"},

    // Tower of flames.
    {53, "Treasure no one has touched!", "誰も手をつけていないお宝だ！"},
    {53, "The fire here is so strong!", "ここの炎はすごく強いよ！"},
    {53, "Let's try ice against them.", "氷で攻めてみよう。"},
    {53, "Why was this tower built?", "どうしてこんな塔があるんだろう？"},
    {53, "A fire demon is sealed up here.", "ここには炎の魔人が封印されているよ。"},
    {53, "Something dreadful is coming!\nTurn back now if you're not ready!",
     "何か恐ろしいものが来る！\n準備ができていないなら今すぐ戻って！"},

    // Ancient ruins Corcos.
    {54, "A name is carved at the gate.", "門に名前が刻まれているよ。"},
    {54, "What a great ruin!", "すごい遺跡だね！"},
    {54, "Ancient ghosts!", "古代の亡霊だ！"},
    {54, "The dead of old... This is a tomb.", "昔の死者たち・・・ここはお墓なんだね。"},
    {54, "We reached the top!", "最上階に着いたよ！"},

    // Basta great desert.
    {55, "The moon over the night desert is beautiful.", "夜の砂漠の月はきれいだね。"},
    {55, "Night beasts!", "夜の獣だ！"},
    {55, "Let's rest after this.", "これが終わったら休もうね。"},
    {55, "The same view again and again...", "ずっと同じ景色・・・。"},
    {55, "There's treasure hidden around here!", "このあたりにお宝が隠されているよ！"},
    {55, "Sand worms eat scorpions, you know.", "サンドワームはサソリを食べるんだよ。"},
    {55, "I can see green at the end of the desert!", "砂漠の終わりに緑が見えるよ！"},

    // The arena.
    {56, "The group fights begin! First match!", "団体戦のはじまりだよ！まずは一回戦！"},
    {56, "Second match! Keep it up!", "二回戦！この調子！"},
    {56, "Third match! The crowd is going wild!", "三回戦！観客が大盛り上がりだよ！"},
    {56, "The semifinal!", "準決勝だよ！"},
    {56, "This is the final!", "いよいよ決勝戦！"},

    // Cove cave.
    {57, "Water is welling up from the depths.", "奥から水がわき出しているよ。"},
    {57, "No one has been here for a long time.", "長い間、誰も来ていないみたい。"},
    {57, "Was this dug by a giant, or a dwarf?", "巨人が掘ったのかな？それともドワーフ？"},
    {57, "Strange monsters!", "変わった魔物だね！"},
    {57, "A great lake at the end of the cave!", "洞窟の奥に大きな湖があるよ！"},

    // West Arido sea.
    {58, "Monsters are gathering on the ship!", "船に魔物が集まってくるよ！"},
    {58, "Here comes their boss!", "親玉のお出ましだよ！"},

    // Southern Arido atoll.
    {59, "The ship is stuck!", "船が動けなくなっちゃった！"},
    {59, "What a lovely place...", "すてきなところだね・・・。"},
    {59, "Black shadows in the water!", "水の中に黒い影が！"},
    {59, "The water is rising up ahead!", "前のほうで水が盛り上がっているよ！"},

    // East Arido sea.
    {60, "The sea is getting rough!", "海が荒れてきたよ！"},
    {60, "The kraken!", "クラーケンだ！"},

    // Sea animal beach.
    {61, "A lovely beach... full of monsters!", "きれいな浜辺・・・なのに魔物だらけ！"},
    {61, "", ""},
    {61, "The end of the beach!", "浜辺の終わりだよ！"},

    // Beastman's land.
    {62, "The beastmen won't talk to us!", "獣人たちは話を聞いてくれないよ！"},
    {62, "", ""},
    {62, "", ""},
    {62, "", ""},
    {62, "There are more of them! A boss is leading them.", "もっといっぱい来た！ボスが率いているよ。"},
    {62, "The ground is shaking!", "地面が揺れているよ！"},

    // The territory, then the slime training.
    {63, "You can watch the monsters you've captured here.", "ここでは捕まえた魔物を見ていられるよ。"},
    {63, "Nobody is here...", "誰もいないね・・・。"},
    {63, "Defeat as many slimes as you can!\nEach one you defeat adds time.",
     "スライムをたくさん倒してね！\n倒すたびに時間が増えるよ。"},

    // Sakimori country.
    {64, "This land has a culture all its own.", "ここは独自の文化があるんだね。"},
    {64, "", ""},
    {64, "", ""},
    {64, "", ""},
    {64, "These warriors strike from afar!", "遠くから斬ってくる戦士たちだよ！"},

    // Mount Amrita.
    {65, "There's lava inside this cave.", "洞窟の中に溶岩があるよ。"},
    {65, "", ""},
    {65, "", ""},
    {65, "I hear so many serpents hissing...", "ヘビの音がたくさん聞こえる・・・。"},

    // Amatsugahara.
    {66, "Sharp killing intent... Watch your back!", "鋭い殺気・・・背後に気をつけて！"},
    {66, "", ""},
    {66, "", ""},
    {66, "This is a dangerous place.", "ここは危ない場所だよ。"},

    // Ghost ship.
    {67, "A ship in the fog...", "霧の中に船が・・・。"},
    {67, "It's a wreck the kraken sank.", "クラーケンに沈められた船の残骸だよ。"},
    {67, "Its crew have become ghosts!", "船員たちが幽霊になってる！"},
    {67, "The fog is getting thicker...", "霧が濃くなってきたよ・・・。"},

    // Guyan wilderness.
    {68, "What a rough land...", "荒れた土地だね・・・。"},
    {68, "", ""},
    {68, "", ""},
    {68, "", ""},
    {68, "My fairy sense is warning me!", "フェアリーの勘が危ないって言ってる！"},

    // Isazeria meadow.
    {69, "Something unseen is here...", "見えない何かがいるよ・・・。"},
    {69, "The little people!", "小人さんたちだ！"},
    {69, "", ""},
    {69, "", ""},
    {69, "They're whispering... Let's pass through.", "ひそひそ話してる・・・通りすぎよう。"},

    // Abyss green swamp.
    {70, "Impossible! Let's turn back!", "無理だよ！引き返そう！"},
    {70, "", ""},
    {70, "Too frightening...", "こわすぎるよ・・・。"},

    // Riga snowfield.
    {71, "A silver world!", "銀色の世界だね！"},
    {71, "", ""},
    {71, "", ""},
    {71, "Monsters are spoiling the view.", "魔物のせいで景色が台なしだよ。"},

    // Rime lake.
    {72, "Snow falling at night...", "夜の雪・・・。"},
    {72, "", ""},
    {72, "", ""},
    {72, "The ice spirit!", "氷の精霊だ！"},

    // Heavens ridge.
    {73, "This cold isn't natural.", "この寒さは普通じゃないよ。"},
    {73, "", ""},
    {73, "", ""},
    {73, "Too frightening...", "こわすぎるよ・・・。"},

    // The great wall.
    {74, "An endless wall...", "果てしなく続く壁・・・。"},
    {74, "Machine guards!", "機械の番兵だ！"},
    {74, "A small gate!", "小さな門があるよ！"},

    // Giant forest.
    {75, "There's noise in the forest.", "森がざわざわしているよ。"},
    {75, "The wall keeps the giants out.", "壁が巨人を防いでいるんだね。"},
    {75, "One-eyed giants!", "一つ目の巨人だ！"},
    {75, "Their chief!", "巨人の親玉だよ！"},

    // Giant's seat.
    {76, "This land is shaped like a chair.", "椅子みたいな形の土地だね。"},
    {76, "There's nothing but giants here!", "巨人しかいないよ！"},
    {76, "A figure reaching up to the sky!", "空まで届く人影が！"},

    // The excavation.
    {77, "An excavation site, with magic weapons!", "発掘現場だ。魔法の武器があるよ！"},
    {77, "The ancients dig up their relics here.", "古代人たちがここで遺物を掘り出しているんだね。"},
    {77, "This relic is still working!", "この遺物、まだ動いているよ！"},

    // Dark elf's forest.
    {78, "Dark elf script on the gate...", "門にダークエルフの文字が・・・。"},
    {78, "They shun outsiders.", "よそ者をきらっているみたい。"},
    {78, "Let's go on.", "先へ進もう。"},
    {78, "They're angry!", "怒ってるよ！"},

    // Away sea.
    {79, "Shallows out in the open sea!", "外海なのに浅瀬があるよ！"},
    {79, "Sharks!", "サメだ！"},
    {79, "A strong kind of shark!", "強い種類のサメだよ！"},
    {79, "A huge fin!", "巨大なヒレが！"},

    // Akitsu steppe.
    {80, "Dragonflies...", "トンボがいっぱい・・・。"},
    {80, "", ""},
    {80, "", ""},
    {80, "The ninjas' killing intent!", "忍者たちの殺気だ！"},

    // Magic barrier Melki.
    {81, "An endless wall of magic...", "どこまでも続く魔法の壁・・・。"},
    {81, "Wind spirits turn our arrows aside!", "風の精霊が矢をそらしちゃう！"},
    {81, "Wizards are guarding it!", "魔法使いたちが守っているよ！"},

    // Magic barrier Valta.
    {82, "Layer after layer of walls...", "何重にも壁があるよ・・・。"},
    {82, "Does their magic resistance grow every time they're hit?",
     "攻撃を受けるたびに魔法に強くなってる？"},
    {82, "A tremendous power!\nTurn back if you're not sure!", "ものすごい力！\n自信がないなら引き返して！"},
};

}  // namespace

// Rebuilds the stage remarks in both containers, which must be separate objects with at least 83
// groups each, so that index 82 is valid. A repeated call gives the same result, because the old
// entries are removed before the new ones are added. An exception during the second pass leaves
// the groups emptied or partly filled.
void fillStepRemarks(TextGroups& japanese, TextGroups& english) {
    // Runs to the end of the shorter container, not just to the last group in the table. With 90
    // groups in both, 40 to 89 are emptied and 83 to 89 stay empty, so any code that fills groups
    // above 82 must run after this function. Groups 0 to 39, including the area remarks in 14, are
    // left alone. The size test protects only this pass; the next one indexes without it.
    for (std::size_t group = 40; group < japanese.size() && group < english.size(); ++group) {
        // Removes the strings but keeps the group itself, so group numbers do not move. References
        // to the old strings end here.
        japanese[group].clear();
        // Emptied together with its Japanese partner, so both start the second pass at length zero
        // and entry numbers agree between the languages.
        english[group].clear();
    }
    // A separate pass is needed because a group's rows arrive one at a time. Clearing a group on
    // meeting one of its rows would erase the rows already added, leaving only the last. Table
    // order is kept, so the tutorial in group 41 gets entries 0 to 10, from touching the screen to
    // turning the attack on.
    for (const StepRemark& remark : kStepRemarks) {
        // The row's own group number picks the list, and appending gives the entry the next free
        // index. The cast turns the signed number into the unsigned index type used by the first
        // pass; a negative group would become a huge index, not an error.
        japanese[static_cast<std::size_t>(remark.group)].emplace_back(remark.japanese);
        // Appending here for every row, even one with empty text, keeps the two languages in step.
        // In group 61 the empty second row becomes entry 1 in both, so "The end of the beach!" is
        // entry 2 in either language.
        english[static_cast<std::size_t>(remark.group)].emplace_back(remark.english);
    }
}

}  // namespace tables::text
