#include "tables/text/StoreTexts.h"

namespace StoreTexts {
namespace {

bool english(int language_id) { return language_id == 1; }

std::string damagedLead(int language_id, const std::string& folder, const std::string& file_name,
                        const std::string& kept_name) {
    if (english(language_id)) {
        return "The save file " + file_name + " was damaged.\nIt was kept, untouched, as " + kept_name +
               "\nin " + folder + "\n";
    }
    return "セーブファイル " + file_name + " が壊れていました。\n壊れたファイルは手を加えずに\n" + kept_name +
           " として\n" + folder + " に残してあります。\n";
}

}  // namespace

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
    return lead + backup_time + " のバックアップから再開します。";
}

std::string damagedStartedNew(int language_id, const std::string& folder, const std::string& file_name,
                              const std::string& kept_name) {
    const std::string lead = damagedLead(language_id, folder, file_name, kept_name);
    if (english(language_id)) return lead + "There was no usable backup,\nso the game starts with a new save file.";
    return lead + "使えるバックアップがないため、\n新しいセーブファイルで始めます。";
}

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

}  // namespace StoreTexts
