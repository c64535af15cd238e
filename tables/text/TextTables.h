#pragma once

#include <string>
#include <vector>

// The raw text tables behind DataName: groups of entries, one vector per
// language. Built once on first use.
namespace tables::text {

using TextGroups = std::vector<std::vector<std::string>>;

inline constexpr int kLabelGroups = 17;
inline constexpr int kCommentGroups = 83;

// The label table, all 17 groups.
TextGroups buildLabelsJ();
TextGroups buildLabelsE();

// Dialogue of the story, screens, adventure, settings, pub and cloud:
// fills groups 0..13 and 15..39 of the 83-group dialogue tables.
void fillDialogueGroups(TextGroups& japanese, TextGroups& english);

// Area remarks (group 14) and the stages' step remarks (groups 40..82).
void fillRemarkGroups(TextGroups& japanese, TextGroups& english);

// The dialogue table, all 83 groups, assembled from the two fills above.
TextGroups buildCommentsJ();
TextGroups buildCommentsE();

}  // namespace tables::text
