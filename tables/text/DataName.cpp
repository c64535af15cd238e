#include "tables/text/DataName.h"

#include <cstddef>

#include "engine/Random.h"
#include "tables/common/Cells.h"

namespace tables::text {
namespace {

bool holds(const TextGroups& groups, int data_id) {
    return data_id >= 0 && static_cast<std::size_t>(data_id) < groups.size();
}

bool holds(const TextGroups& groups, int data_id, int data_no) {
    return holds(groups, data_id) && data_no >= 0 &&
           static_cast<std::size_t>(data_no) < groups[static_cast<std::size_t>(data_id)].size();
}

const std::string& entry(const TextGroups& groups, int data_id, int data_no) {
    return groups[static_cast<std::size_t>(data_id)][static_cast<std::size_t>(data_no)];
}

}  // namespace

const std::string& pickEntry(const TextGroups& japanese, const TextGroups& english, int language_id,
                             int data_id, int data_no) {
    static const std::string empty;
    if (!holds(japanese, data_id, data_no)) return empty;
    if (language_id == 1 && holds(english, data_id, data_no)) return entry(english, data_id, data_no);
    return entry(japanese, data_id, data_no);
}

int countEntries(const TextGroups& japanese, const TextGroups& english, int language_id, int data_id) {
    const TextGroups* groups = nullptr;
    if (language_id == 0) groups = &japanese;
    if (language_id == 1) groups = &english;
    if (groups == nullptr || !holds(*groups, data_id)) return 0;
    return static_cast<int>((*groups)[static_cast<std::size_t>(data_id)].size());
}

}  // namespace tables::text

namespace {

using tables::text::TextGroups;

struct TextTable {
    TextGroups japanese;
    TextGroups english;
};

const TextTable& labels() {
    static const TextTable table{tables::text::buildLabelsJ(), tables::text::buildLabelsE()};
    return table;
}

const TextTable& comments() {
    static const TextTable table{tables::text::buildCommentsJ(), tables::text::buildCommentsE()};
    return table;
}

}  // namespace

const std::string& DataName::getLabel(int language_id, int data_id, int data_no) {
    return tables::text::pickEntry(labels().japanese, labels().english, language_id, data_id, data_no);
}

const std::string& DataName::getComment(int language_id, int data_id, int data_no) {
    return tables::text::pickEntry(comments().japanese, comments().english, language_id, data_id, data_no);
}

std::string DataName::getRandomLabel(int language_id, int data_id, int data_no) {
    return tables::pickAlternative(getLabel(language_id, data_id, data_no), engine::Random::game());
}

std::string DataName::getRandomComment(int language_id, int data_id, int data_no) {
    return tables::pickAlternative(getComment(language_id, data_id, data_no), engine::Random::game());
}

int DataName::getLabelNum(int language_id, int data_id) {
    return tables::text::countEntries(labels().japanese, labels().english, language_id, data_id);
}

int DataName::getCommentNum(int language_id, int data_id) {
    return tables::text::countEntries(comments().japanese, comments().english, language_id, data_id);
}

const TextGroups& DataName::LabelJ() { return labels().japanese; }
const TextGroups& DataName::LabelE() { return labels().english; }
const TextGroups& DataName::CommentJ() { return comments().japanese; }
const TextGroups& DataName::CommentE() { return comments().english; }
