/*
 * Starts programs by id through two tables: a run-time map of callables that RegisterProgramEntry
 * fills, and a fixed list that supplies procedure names and user titles. CallProgramEntry tries
 * the map first and turns to the fixed list only to word its message, so being listed there does
 * not make a program callable.
 */
#include "core/program_entries.h"

#include <map>

#include "core/message_context.h"
#include "core/message_display.h"

namespace zodada {

namespace {

// Built on first use, so a registration made during another file's static initialization still
// finds a constructed map.
std::map<std::string, ProgramEntry>& Entries() {
  static std::map<std::string, ProgramEntry> entries;
  return entries;
}

struct KnownEntry {
  const char* programId;
  const char* name;
  const char* title;  // what the user calls it, for the not-built message
};

constexpr KnownEntry kKnown[] = {
    {"RELR", "RelationshipReportMain", "Relationship reports"},
    {"GRPR", "GroupReportMain", "Family group reports"},
    {"REGR", "RegisterReportMain", "The family register"},
    {"RPIX", "ReportIndexMain", "The report index"},
    {"LIST", "ListProgramMain", "Lists and summaries"},
    {"ACHT", "AncestorChartMain", "Ancestor charts"},
    {"VBOX", "VerticalBoxChartMain", "Vertical box charts"},
    {"HBOX", "HorizontalBoxChartMain", "Horizontal box charts"},
    {"GDCM", "GedcomExchangeMain", "GEDCOM export and import"},
    {"MLMG", "MailMergeMain", "Mail-merge export"},
    {"TTFL", "TinyTafelExportMain", "Tiny Tafel export"},
    {"VLDT", "FileValidationMain", "Family file validation"},
    {"FILE", "FileTableReportMain", "The file table report"},
    {"PRTC", "PrinterSetupReportMain", "The printer setup report"},
    {"ADRC", "ConvertAddressFileToLong", "The long address conversion"},
};

const KnownEntry* Find(const std::string& programId) {
  for (const KnownEntry& k : kKnown)
    if (programId == k.programId) return &k;
  return nullptr;
}

}  // namespace

// A second registration under the same id replaces the first.
void RegisterProgramEntry(const std::string& programId, ProgramEntry entry) {
  Entries()[programId] = std::move(entry);
}

bool ProgramEntryBuilt(const std::string& programId) { return Entries().count(programId) > 0; }

void CallProgramEntry(const std::string& programId, const std::string& word) {
  auto it = Entries().find(programId);
  if (it != Entries().end()) {
    // The stored callable runs in place, so an entry must not re-register its own id or reset the
    // table while running.
    it->second(word);
    return;
  }
  const KnownEntry* known = Find(programId);
  // With neither registered, "RELR" shows as "Relationship reports", while an unlisted "ABCD"
  // shows as itself.
  SetMessageVariable(known ? known->title : programId);
  ShowMessage("XXXXM099");
}

std::string ProgramEntryName(const std::string& programId) {
  const KnownEntry* known = Find(programId);
  return known ? known->name : std::string();
}

void ResetProgramEntries() { Entries().clear(); }

}  // namespace zodada
