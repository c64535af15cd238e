#include "tables/text/TextTables.h"

namespace tables::text {
namespace {

struct CommentTables {
    TextGroups japanese = TextGroups(kCommentGroups);
    TextGroups english = TextGroups(kCommentGroups);
    CommentTables() {
        fillDialogueGroups(japanese, english);
        fillRemarkGroups(japanese, english);
    }
};

const CommentTables& commentTables() {
    static const CommentTables tables;
    return tables;
}

}  // namespace

TextGroups buildCommentsJ() { return commentTables().japanese; }
TextGroups buildCommentsE() { return commentTables().english; }

}  // namespace tables::text
