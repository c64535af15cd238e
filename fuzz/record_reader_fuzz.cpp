// Character records from outside through the record reader alone. Whatever the
// text, the reader answers without a fault and names its reason for a refusal;
// a record it takes writes back as a text that reads as the same record, and
// fills a fighter's sheet whose values derive as they do after a load.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "battle/Character.h"
#include "core/CharacterSave.h"
#include "core/DataSave.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string why;
    std::optional<CharacterSave> record = readCharacterRecord(text, &why);
    if (!record) {
        if (why.empty()) std::abort();
        return 0;
    }
    const std::string written = record->toJson();
    const std::optional<CharacterSave> again = readCharacterRecord(written, &why);
    if (!again || again->toJson() != written) std::abort();

    CharacterSave scratch;
    Character sheet;
    scratch.setCharaData(sheet, *record);
    sheet.setStatus();
    return 0;
}
