#pragma once

#include <functional>
#include <string>

#include "tables/common/TextRow.h"

// The 31-cell row shared by weapons and magic.
using AttackRecord = tables::TextRow;

// What the magic set rule needs to know of a character.
struct MagicSetter {
    int job_id = 0;
    // The character's level in a job; 0 for a job it never held.
    std::function<int(int)> job_level;
    // The character's proficiency in the magic being checked.
    float proficiency = 0.0f;
    // Whether the summoner job is opened in the slot.
    bool summoner_opened = false;
    // Whether the slot has defeated an enemy at least once.
    std::function<bool(int)> enemy_defeated;
};

// The 47 magics (spells, summons, breaths and the jobs' star skills) and
// their 11 classes. A magic's number is its row; magic 0 is "no magic".
class DataMagic {
public:
    // Cells: class number, number again, name, job codes, description, default effect.
    static const char* const magic_class_data[11][6];
    static const char* const magic_class_data_E[11][6];
    // The magic rows in the weapon row layout (incantation in cell 29, note in 30).
    static const char* const magic_data[47][31];
    // Cells: magic number, sprite, English name, English incantation.
    static const char* const magic_data_E[47][4];

    // The magic `magic_no`; English name and incantation for language 1.
    static AttackRecord getMagicData(int language_id, int magic_no);
    // The class `magic_class_no`; English name for language 1.
    static AttackRecord getMagicClassData(int language_id, int magic_class_no);
    // The magic's job restriction: its own when it has one, else its class's.
    // No text for a magic number outside the table.
    static std::string getMagicJob(int magic_id);
    // The first status id the magic carries (6 marks healing); 0 for an unknown magic.
    static int getMagicStatusClassFromMagic(int magic_no);
    // Whether some magic is learned exactly at `level` of job `job_id`.
    static bool checkMagicGet(int job_id, int level);

    // Whether a character may set magic `magic_no`: enough level in the
    // learning job; a restriction that admits its job (or proficiency 25 for a
    // magic outside the job's star skills); a Librarian only up to learning
    // level 10 and its own level; a summon only once its enemy was defeated
    // with the summoner job opened. Unknown magics are refused.
    static bool canSetMagic(int magic_no, const MagicSetter& setter);
};
