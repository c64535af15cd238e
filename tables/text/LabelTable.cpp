#include "tables/text/TextTables.h"

namespace tables::text {

TextGroups buildLabelsJ() { return TextGroups(kLabelGroups); }
TextGroups buildLabelsE() { return TextGroups(kLabelGroups); }

}  // namespace tables::text
