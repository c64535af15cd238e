#pragma once

#include <span>

#include "tables/text/TextTables.h"

// The dialogue groups 0..13 and 15..39 are kept in a few data files by
// theme; each file puts its groups into both languages' tables.
namespace tables::text::dialogue {

using Entries = std::span<const char* const>;

// Replaces group `group` of both tables with the given entries. An English
// list may be shorter: the lookup falls back to Japanese past its end.
void putGroup(TextGroups& japanese, TextGroups& english, int group, Entries ja, Entries en);

void fillStoryGroups(TextGroups& japanese, TextGroups& english);      // 0, 1, 2, 11, 12, 30
void fillTownGroups(TextGroups& japanese, TextGroups& english);       // 3..8, 10, 22, 31
void fillAdventureGroups(TextGroups& japanese, TextGroups& english);  // 13, 15..18, 23, 26, 27
void fillPubGroups(TextGroups& japanese, TextGroups& english);        // 20, 21, 29
void fillSystemGroups(TextGroups& japanese, TextGroups& english);     // 9, 19, 24, 28

}  // namespace tables::text::dialogue
