/*
 * Picks or assembles the wording a player reads when saving or loading goes wrong, plus the short
 * questions and labels around it. Each function takes the language as an argument and asks one
 * shared test which of two wordings to use, so no current language is stored here and calls can
 * come in any order. Fixed wordings are handed out as references to strings built once; wordings
 * that carry a folder, file, time or slot are joined afresh and returned by value. Line breaks are
 * written by hand into both languages, and the public texts end without one.
 */
#include "tables/text/StoreTexts.h"

namespace StoreTexts {
namespace {

// The one place that decides the language: an unexpected id such as 7 or -1 falls through to
// Japanese instead of failing.
bool english(int language_id) { return language_id == 1; }

// Shared opening of the two damaged-file notices. It ends with a line break in both languages, so
// callers append their own sentence directly. All three names are plain strings, so swapping two
// of them still compiles and only shows in the text.
std::string damagedLead(int language_id, const std::string& folder, const std::string& file_name,
                        const std::string& kept_name) {
    if (english(language_id)) {
        return "The save file " + file_name + " was damaged.\nIt was kept, untouched, as " + kept_name +
               "\nin " + folder + "\n";
    }
    return "セーブファイル " + file_name + " が壊れていました。\n壊れたファイルは手を加えずに\n" + kept_name +
           " として\n" + folder + " に残してあります。\n";
}

// "The saves cannot be reached now", why, where, and what to do; the files are untouched.
std::string unreachableText(int language_id, const std::string& folder, const char* why_en,
                            const char* why_ja, const char* remedy_en, const char* remedy_ja) {
    if (english(language_id)) {
        // The explicit std::string is needed because the literal and why_en are both char
        // pointers, which cannot be added together.
        return std::string("The saves cannot be reached now:\n") + why_en + "\n" + folder +
               "\nNothing you do will be saved this time;\nthe save files were left as they are.\n" +
               remedy_en;
    }
    return std::string("いまはセーブデータを使えません。\n") + why_ja + "\n" + folder +
           "\nこのままでは何もセーブされません。\nセーブファイルはそのまま残してあります。\n" + remedy_ja;
}

}  // namespace

// Both languages are built on the first call, whichever is asked for, and live until the program
// ends. A caller that keeps the reference keeps that language, so ask again after a language
// change.
const std::string& saveFailed(int language_id) {
    static const std::string japanese =
        "セーブできませんでした。何も記録されていません。\nもう一度ためしてください。";
    static const std::string english_text = "The save failed, so nothing was stored.\nPlease try again.";
    return english(language_id) ? english_text : japanese;
}

const std::string& resetQuestion(int language_id) {
    static const std::string japanese = "このセーブの冒険をすべて消して、\n最初からやり直しますか？";
    static const std::string english_text =
        "Erase everything in this save\nand start again from the beginning?";
    return english(language_id) ? english_text : japanese;
}

const std::string& closeHint(int language_id) {
    static const std::string japanese = "(タップしてとじる)";
    static const std::string english_text = "(Tap to close)";
    return english(language_id) ? english_text : japanese;
}

std::string damagedUsedBackup(int language_id, const std::string& folder, const std::string& file_name,
                              const std::string& kept_name, const std::string& backup_time) {
    const std::string lead = damagedLead(language_id, folder, file_name, kept_name);
    if (english(language_id)) return lead + "The game goes on from the backup\nof " + backup_time + ".";
    // The time is inserted exactly as passed, and Japanese word order puts it before the sentence
    // rather than at its end.
    return lead + backup_time + " のバックアップから再開します。";
}

std::string damagedStartedNew(int language_id, const std::string& folder, const std::string& file_name,
                              const std::string& kept_name) {
    const std::string lead = damagedLead(language_id, folder, file_name, kept_name);
    if (english(language_id))
        return lead + "There was no usable backup,\nso the game starts with a new save file.";
    return lead + "使えるバックアップがないため、\n新しいセーブファイルで始めます。";
}

// Worded apart from unreachableText because its remedy is about permissions and the folder's
// location, and it makes no statement about existing save files.
std::string folderUnwritable(int language_id, const std::string& folder) {
    if (english(language_id)) {
        return "The save folder cannot be written:\n" + folder +
               "\nNothing you do will be saved this time.\n"
               "Make the folder writable, or set XDG_DATA_HOME\n"
               "to an absolute path, and start the game again.";
    }
    return "セーブフォルダに書き込めません:\n" + folder +
           "\nこのままでは何もセーブされません。\n"
           "フォルダを書き込めるようにするか、XDG_DATA_HOME に\n"
           "絶対パスを設定してから、もう一度起動してください。";
}

std::string diskFull(int language_id, const std::string& folder) {
    // The four literals go reason English, reason Japanese, remedy English, remedy Japanese. The
    // Japanese reason ends in a colon because the folder is printed on the next line.
    return unreachableText(
        language_id, folder, "the disk they are on is full.",
        "セーブのあるディスクがいっぱいです:", "Free some space, and start the game again.",
        "空きを作ってから、もう一度起動してください。");
}

std::string saveInUse(int language_id, const std::string& folder) {
    return unreachableText(
        language_id, folder, "another copy of the game is using them.",
        "ほかに起動しているゲームが使っています:", "Close the other copy, and start the game again.",
        "もう一方のゲームを終了してから、\nもう一度起動してください。");
}

std::string diskError(int language_id, const std::string& folder) {
    return unreachableText(language_id, folder, "the disk reports an error.",
                           "ディスクがエラーを返しています:", "Check the disk, and start the game again.",
                           "ディスクを確かめてから、もう一度起動してください。");
}

std::string slotName(int language_id, int slot) {
    // Slots count from 0 but are shown from 1, behind a fixed zero: slot 0 gives "01" and slot 8
    // gives "09".
    const std::string number = "0" + std::to_string(slot + 1);
    // The parentheses matter: + binds tighter than ?:, so without them the number would join only
    // the Japanese name.
    return (english(language_id) ? "Save" : "セーブ") + number;
}

std::string slotTakenBack(int language_id, int slot, const std::string& backup_time) {
    const std::string name = slotName(language_id, slot);
    if (english(language_id)) {
        return name +
               " could not be read.\nWhat could not be read was kept, untouched,\nin the save file, and " +
               name + " goes on\nfrom the backup of " + backup_time + ".";
    }
    return name +
           " が読めませんでした。\n読めなかったデータは手を加えずに\nセーブファイルの中に残してあります。\n" +
           backup_time + " のバックアップから再開します。";
}

// The two presses promised here must match the title screen's handling and slotDeleteQuestion,
// which is the wording between them.
std::string slotUnreadable(int language_id, int slot) {
    const std::string name = slotName(language_id, slot);
    if (english(language_id)) {
        return name +
               " could not be read, and no backup\nholds a copy that can. It was left as it is,\n"
               "and nothing will be saved over it.\nTo start it over, press it twice:\n"
               "the second press deletes it.";
    }
    return name +
           " が読めませんでした。\n読めるバックアップもありません。\nそのまま残し、上書きはしません。\n"
           "最初からやり直すには、このセーブを\n2回押してください(2回目で消去します)。";
}

std::string slotDeleteQuestion(int language_id, int slot) {
    const std::string name = slotName(language_id, slot);
    if (english(language_id)) {
        return name + " cannot be read.\nPress it once more to delete it\nand start a new adventure in it.";
    }
    return name + " は読めません。\nもう一度押すと、このセーブを消去して\n新しい冒険を始めます。";
}

const std::string& slotDamagedMark(int language_id) {
    static const std::string japanese = "(破損)";
    static const std::string english_text = "(damaged)";
    return english(language_id) ? english_text : japanese;
}

}  // namespace StoreTexts
