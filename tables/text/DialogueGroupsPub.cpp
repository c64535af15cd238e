#include "tables/text/DialogueGroupsParts.h"

// The pub's three patrons. Their English groups are shorter: some Japanese
// lines were never carried over, so later English lines sit lower.
namespace tables::text::dialogue {
namespace {

// Group 20: the man who drinks milk. English has no line for Japanese tip 19.
constexpr const char* kMilkManJ[] = {
    "ミルクを飲む男\n",
    "おや、駆け出しの冒険者かね？\nよければわしの知っていることを教えてやろう。",
    "知っているかね？\nパーティは戦士、魔法使い、僧侶をバランスよく組むのがいいぞ。",
    "知っているかね？\n職業はギルドで変更できるのじゃ。",
    "知っているかね？\n冒険に出る前に、武器屋で武器や防具を買っておくといい。",
    "知っているかね？\n同じ職業のまま敵を倒していくと職業の経験がたまり、宿屋で眠ると職業レベルが上がるのじゃ。",
    "知っているかね？\n帰還の魔法はレベル1で覚えるぞ。それに魔法使いや僧侶はレベル1から魔法を覚えるのじゃ。",
    "知っているかね？\n魔法は装備と同じようにステータス画面で装備するのじゃ。戦闘中は魔法のアイコンで使うぞ。",
    "知っているかね？\nSPボタンを押すと、その職業の必殺技が冒険ごとに一度だけ使えるぞ。職業レベルが高いほど長く続くのじゃ。",
    "知っているかね？\nパーティが全滅すると、手に入れた宝は失われてしまうぞ。",
    "知っているかね？\nひとりで冒険すると、たくさん経験値がもらえるのじゃ。",
    "知っているかね？\n戦闘のコマンドには、一番近い敵やボスに向かって進むものがあるぞ。",
    "知っているかね？\nパーティにいる職業によってパーティスキルが働くのじゃ。同じ職業の仲間が多いほど強くなるぞ。",
    "知っているかね？\n同じ武器や魔法を使い続けると、その待ち時間が短くなっていくのじゃ。",
    "知っているかね？\n魔法の熟練度が上がると、ほかの職業でもその魔法が使えるようになるのじゃ。",
    "知っているかね？\n武器の熟練度が上がると、ほかの職業でもその武器を装備できるようになるぞ。",
    "知っているかね？\n前に立つ仲間ほど、敵にねらわれやすいのじゃ。",
    "知っているかね？\n氷の状態になると、防御力が半分になってしまうぞ。",
    "知っているかね？\n武器を強化すると、同じ種類の武器すべてが強くなるのじゃ。売ってしまってもその効果は残るぞ。",
    "知っているかね？\n武器を強化すると、攻撃が必ず当たる効果もつくのじゃ。",
    "知っているかね？\n死んだ者は闇に引き寄せられるというぞ。",
    "知っているかね？\n魔物をたくさん倒すと、ヴァルハラが呼び寄せられ、珍しい魔物が現れるのじゃ。",
    "知っているかね？\n神殿で供物を捧げると、全滅した回数を減らしてもらえるぞ。",
    "知っているかね？\n職業によっては、独自のスキルを覚えるものもあるのじゃ。",
    "知っているかね？\nスキルは魔法と同じように選ぶのじゃ。スキルの名前の前には「★」がついておるぞ。",
    "この酒場のミルクは絶品じゃ。どこから仕入れているのか、マスターは決して教えてくれんがな。",
};
constexpr const char* kMilkManE[] = {
    "The man who drinks milk\n",
    "Oh, a fledgling adventurer, are you?\nIf you like, I'll tell you what I know.",
    "Do you know?\nA party is best balanced with a fighter, a magician and a priest.",
    "Do you know?\nYou can change jobs at the guild.",
    "Do you know?\nBuy weapons and armour at the weapon store before you set out.",
    "Do you know?\nDefeating enemies in the same job builds up job experience, and your job level rises when you sleep at the inn.",
    "Do you know?\nThe return spell is learned at level 1. Magicians and priests also learn spells from level 1.",
    "Do you know?\nSpells are equipped from the status screen, just like equipment. In battle, use them from the spell icons.",
    "Do you know?\nThe SP button fires your job's special skill once per outing. The higher your job level, the longer it lasts.",
    "Do you know?\nIf your party is wiped out, the treasure you collected is lost.",
    "Do you know?\nAdventuring alone earns you a lot of experience.",
    "Do you know?\nSome battle commands move you toward the nearest enemy or toward the boss.",
    "Do you know?\nThe jobs in your party give party skills. The more members you have, the stronger they get.",
    "Do you know?\nUsing the same weapon or spell again and again shortens its wait time.",
    "Do you know?\nOnce you master a spell, other jobs can use it too.",
    "Do you know?\nOnce you master a weapon, other jobs can equip it too.",
    "Do you know?\nThe members at the front are targeted more often.",
    "Do you know?\nWhen frozen, your defence is halved.",
    "Do you know?\nEnhancing a weapon strengthens every weapon of its kind, and the effect stays even after you sell it.",
    "Do you know?\nThey say the dead are drawn toward darkness.",
    "Do you know?\nDefeat many monsters and Valhalla is summoned, bringing rare monsters with it.",
    "Do you know?\nOfferings at the temple lower your annihilation count.",
    "Do you know?\nSome jobs learn skills of their very own.",
    "Do you know?\nSkills are chosen just like spells. Their names carry a \"★\" in front.",
    "The milk at this pub is excellent. The master never tells anyone where he gets it, though.",
};

// Group 21: the man wearing a hat. English has no lines for Japanese
// rumours 10, 16, 17 and 18.
constexpr const char* kHatManJ[] = {
    "帽子をかぶる男\n",
    "ここのエールはうまいぜ。一杯どうだい？",
    "ダスクヘルムってのは、初代の王様が持っていた聖剣らしいぜ。",
    "ダスクヘルムは東の空へ飛んでいったって話だ。",
    "どこかに魔王がいるんじゃないかってうわさだぜ。",
    "砂漠の東には大きな町があるらしいぜ。",
    "戦えば戦うほどレベルが下がる、遊び人って職業があるらしいぜ。",
    "王国暦は1000年たつと、また1年から数えなおすんだとさ。",
    "ごくまれに、モンスターパレードが起こる日があるらしいぜ。",
    "モンスターパレードには、伝説の英雄たちが現れることもあるってさ。",
    "守りのルーンを刻めば、その英雄たちは寄ってこないらしいぜ。",
    "町には遊ぶとレベルが下がっちまう館があるらしいぜ。",
    "はるか東の海には、幽霊船が出るってうわさだ。",
    "若返ることができる宝があるらしいぜ。",
    "どこかにドラゴンが住んでいるらしいぜ。",
    "土地に投資すると、もっと強い魔物が出るようになるらしいぜ。",
    "スライムの訓練場には、スライムマスターがいるらしいぜ。",
    "森の奥にはエルフが住んでいるってうわさだ。",
    "古代人の飛空挺がどこかに眠っているらしいぜ。",
    "訓練場のスライム、実はけっこううまいらしいぜ。",
};
constexpr const char* kHatManE[] = {
    "A man wearing a hat\n",
    "The ale here is good. Fancy a pint?",
    "They say Duskhelm was the holy sword of the first king.",
    "Word is that Duskhelm flew off to the east.",
    "There's a rumour that a demon king exists somewhere.",
    "I hear there's a big town east of the desert.",
    "I hear there's a job called the playboy whose level drops the more he fights.",
    "They say the kingdom's calendar starts over from year 1 after 1000 years.",
    "On rare days, they say, a monster parade breaks out.",
    "Sometimes legendary heroes show up in a monster parade, I hear.",
    "There's a playhouse in town where playing drops your level, they say.",
    "Rumour has it a ghost ship sails the far eastern sea.",
    "I hear there's a treasure that makes you younger.",
    "They say dragons live somewhere out there.",
    "Invest in the land, and stronger monsters start showing up, they say.",
    "I hear the slimes at the training ground actually taste pretty good.",
};

// Group 29: the man of the cloud world. English has no line for Japanese
// entry 4.
constexpr const char* kCloudManJ[] = {
    "雲の世界の男\n",
    "わしは雲の世界から来た者じゃ。\nいくつか役に立つことを教えてやろう。",
    "冒険に出る前に、図書館に寄ってみるといいぞ。",
    "職業レベルは大切じゃ。転職しても、その効果は残るからのう。",
    "道場で転生すると、前の能力が少しだけ引き継がれるのじゃ。高いレベルで転生するほど多く引き継げるぞ。",
    "ボスは雑魚よりも良い宝を落とすものじゃ。",
};
constexpr const char* kCloudManE[] = {
    "Man in the cloud world\n",
    "I come from the world of clouds.\nLet me share a few hints with you.",
    "Drop by the library before you go adventuring.",
    "Job levels matter. Their effect stays even after you change jobs.",
    "Bosses drop better treasure than small fry.",
};

}  // namespace

void fillPubGroups(TextGroups& japanese, TextGroups& english) {
    putGroup(japanese, english, 20, kMilkManJ, kMilkManE);
    putGroup(japanese, english, 21, kHatManJ, kHatManE);
    putGroup(japanese, english, 29, kCloudManJ, kCloudManE);
}

}  // namespace tables::text::dialogue
