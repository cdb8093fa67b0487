#pragma once

#include <string>
#include <vector>

namespace Torvane::Data {

/// One thing wrong with a configuration document.
struct DocumentFault {
    std::string file;     // relative to the resource root ("UnitDefaultConfigs/Knight1.xml"), or a folder
    std::string field;    // element path ("/UnitConfig/Stats/Stat[2]/StatType"); empty for the whole file
    std::string message;

    /// "file: field: message" (the field left out when empty).
    std::string ToString() const;
};

/// What CheckDocuments found and what it looked at.
struct DocumentCheckResult {
    std::vector<DocumentFault> faults;
    std::vector<std::string> summary;  // one line per document kind checked

    bool Ok() const { return faults.empty(); }
};

/// Reads every configuration document under the resource root, each on its own so that every
/// broken file is reported, then builds the three game configurations through the provider.
/// Checks what the documents alone can show: every file parses; every unit type and every spell
/// type has exactly one default document; overrides name types that have a default and are not
/// overridden twice in one folder; level ids are unique and number the levels 1..N as the "PVE"
/// scenes are; levels have waves and waves send units; amounts are above 0; building names are
/// BuildingType names; no stat appears twice in one unit document. Faults go into the result,
/// not the log.
DocumentCheckResult CheckDocuments();

}  // namespace Torvane::Data
