#include "tables/text/TextTables.h"

namespace tables::text {

void fillRemarkGroups(TextGroups&, TextGroups&) {}

}  // namespace tables::text
