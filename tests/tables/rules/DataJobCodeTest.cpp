#include "tables/rules/DataJob.h"

#include <gtest/gtest.h>

namespace {

// Stands in for the system settings: only the language is read.
struct Settings {
    int language_id = 0;
};

TEST(DataJobCodeTest, RestrictionsShowInTheirDisplayForm) {
    struct CodeCase {
        int language_id;
        const char* jobs_code;
        const char* shown;
    };
    const CodeCase cases[] = {
        {0, "ALL", "全職業"},   {0, "PrLi", "神司"},       {0, "MgLi", "魔司"}, {0, "AdFtArOn", "冒戦装軌"},
        {0, "En", "En"},        {0, "-", "-"},             {0, "Sg", "Sg"},     {0, "", ""},
        {0, "NnNn", "忍忍"},    {1, "MgLi", "MgLi"},       {1, "ALL", "ALL Jobs"},
        // Only language 0 abbreviates; the label still follows the label rules.
        {2, "MgLi", "MgLi"},    {2, "ALL", "全職業"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DataJob::changeJobCode(Settings{c.language_id}, c.jobs_code), c.shown)
            << c.language_id << " " << c.jobs_code;
    }
}

}  // namespace
