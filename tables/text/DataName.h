#pragma once

#include <string>

#include "tables/text/TextTables.h"

// Every user-interface label and line of dialogue, in Japanese (language 0)
// and English (language 1), plus the fixed symbols the screens join them with.
// Static members only; the tables are built once, on first use, and never
// change afterwards.
class DataName {
public:
    static inline const std::string KAIGYOU = "\n";
    static inline const std::string KUGIRI = ":";
    static inline const std::string HATENA3 = "???";
    static inline const std::string HATENA6 = "??????";
    static inline const std::string SPACE1 = " ";
    static inline const std::string Yajirushi_R = "→";
    static inline const std::string Yajirushi_L = "←";
    static inline const std::string TOUGOU_R = ">";
    static inline const std::string TOUGOU_L = "<";
    static inline const std::string CRITICAL = "Critical!";
    static inline const std::string GUARD = "Guard!";
    static inline const std::string MISS = "Miss!";
    static inline const std::string BARRIER = "Barrier!";
    static constexpr char SP_VALUE = ';';
    static inline const std::string ON = "ON";
    static inline const std::string OFF = "OFF";
    static inline const std::string SLASH = "/";
    static inline const std::string BAI = "X";

    // English reads the English entry whenever it exists, even when it is
    // empty, and the Japanese one only where the English group is too short.
    // Any language other than 1 reads Japanese. A group or entry outside the
    // Japanese table gives the empty text.
    static const std::string& getLabel(int language_id, int data_id, int data_no);
    static const std::string& getComment(int language_id, int data_id, int data_no);

    // As above, then one of the entry's ";"-separated alternatives, drawn
    // from the game's random source.
    static std::string getRandomLabel(int language_id, int data_id, int data_no);
    static std::string getRandomComment(int language_id, int data_id, int data_no);

    // Entries of the group in that language only (no Japanese fallback);
    // 0 for a group the language lacks and for a language other than 0 or 1.
    static int getLabelNum(int language_id, int data_id);
    static int getCommentNum(int language_id, int data_id);

    static const tables::text::TextGroups& LabelJ();
    static const tables::text::TextGroups& LabelE();
    static const tables::text::TextGroups& CommentJ();
    static const tables::text::TextGroups& CommentE();
};

namespace tables::text {

// The lookup rules DataName applies to its label and dialogue tables, over any
// pair of Japanese and English tables.
const std::string& pickEntry(const TextGroups& japanese, const TextGroups& english, int language_id,
                             int data_id, int data_no);
int countEntries(const TextGroups& japanese, const TextGroups& english, int language_id, int data_id);

}  // namespace tables::text
