#include "tables/text/DialogueGroupsParts.h"

namespace tables::text {
namespace dialogue {

void putGroup(TextGroups& japanese, TextGroups& english, int group, Entries ja, Entries en) {
    japanese[group].assign(ja.begin(), ja.end());
    english[group].assign(en.begin(), en.end());
}

}  // namespace dialogue

void fillDialogueGroups(TextGroups& japanese, TextGroups& english) {
    if (japanese.size() < kCommentGroups) japanese.resize(kCommentGroups);
    if (english.size() < kCommentGroups) english.resize(kCommentGroups);

    dialogue::fillStoryGroups(japanese, english);
    dialogue::fillTownGroups(japanese, english);
    dialogue::fillAdventureGroups(japanese, english);
    dialogue::fillPubGroups(japanese, english);
    dialogue::fillSystemGroups(japanese, english);

    // Group 25 and groups 32..39 keep their numbers but hold nothing.
    for (const int group : {25, 32, 33, 34, 35, 36, 37, 38, 39}) {
        japanese[group].clear();
        english[group].clear();
    }
}

}  // namespace tables::text
