#include "tables/text/TextTables.h"

namespace tables::text {

void fillDialogueGroups(TextGroups&, TextGroups&) {}

}  // namespace tables::text
