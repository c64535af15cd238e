#include "tables/text/TextTables.h"

namespace tables::text {

// Filled from the two remark files beside this one.
void fillAreaRemarks(TextGroups& japanese, TextGroups& english);
void fillStepRemarks(TextGroups& japanese, TextGroups& english);

void fillRemarkGroups(TextGroups& japanese, TextGroups& english) {
    fillAreaRemarks(japanese, english);
    fillStepRemarks(japanese, english);
}

}  // namespace tables::text
