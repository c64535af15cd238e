/*
 * Turns a job-restriction string into the text the player sees; for language 0 "MgLi" becomes
 * "魔司", while other languages get the codes unchanged.
 */
#include "tables/rules/DataJob.h"

#include "tables/text/DataName.h"

std::string DataJob::changeJobCodeIn(int language_id, std::string_view jobs_code) {
    if (jobs_code == "ALL") return std::string(DataName::getLabel(language_id, 2, 46));
    std::string shown(jobs_code);
    if (language_id != 0) return shown;
    for (const auto& row : job_data) {
        const std::string_view code = row[6];
        const std::string_view abbreviation = row[7];
        // Resumes behind the inserted abbreviation. The abbreviations contain no Latin letters, so
        // a replacement can't form a new code.
        for (std::size_t at = shown.find(code); at != std::string::npos; at = shown.find(code, at + abbreviation.size())) {
            shown.replace(at, code.size(), abbreviation);
        }
    }
    return shown;
}
