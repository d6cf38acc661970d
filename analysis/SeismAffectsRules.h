#pragma once
// The toolkit-free side of the list of seismic actions: which selected
// actions the seismic analysis uses and the deletion of the others, when an
// envelope can be built, and the actions taken from the seismic database.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class TPipeline;
class TSeismAffect;

// Of the 1-based action numbers, how many the seismic analysis uses.
int CountSeismActionsInUse(const TPipeline& pipeline, const std::vector<int>& numbers);
// The balloon of used actions (singular for one) and the question before
// the others go (singular for exactly one left).
const char* SeismInUseText(int used);
const char* SeismDeleteQuestion(int unused);
// Deletes, from the highest number down, the numbered actions that the
// analysis does not use; the records of use are renumbered. Answers how many
// went.
int DeleteUnusedSeismActions(TPipeline& pipeline, std::vector<int> numbers);
// At least two numbered actions, all spectra of one and the same kind.
bool CanBuildSeismEnvelope(const TPipeline& pipeline, const std::vector<int>& numbers);

// --- the seismic database ---
// Catalogue kinds: 23 spectra, 24 accelerograms.
inline constexpr int SeismDbSpectra = 23;
inline constexpr int SeismDbAccelerograms = 24;
// "SEISM\SPECTR" or "SEISM\ACS", as the catalogues name them; null for
// another kind.
const char* SeismDbFolder(int kind);
// The frequency unit of a spectrum's unit text: rad/s for "рад/с" in any
// case, Hz for anything else.
std::int32_t SeismFrequencyUnitOfText(const std::string& text);
// 1, 100 or 981 for "см/с^2", "м/с^2" and "доли \"g\"" in any case; 100 for
// anything else.
std::int32_t SeismAccelerationUnitOfText(const std::string& text);
// "Ошибка при открытии базы данных " and the row's file name.
std::string SeismDbOpenErrorText(const std::string& file);

// The chosen catalogue row (texts by column name) made into a new action of
// kind 11 (spectra) or 21 in action: the description and units of the row,
// and a point of fields 1 to 4 of every record of the row's data table in
// the catalogue's folder. The row's file name must name a file in that
// folder itself; a name with a path, or a table that cannot be opened, gives
// false with error set and leaves action as it was.
bool ReadSeismDbAction(int kind, const std::map<std::string, std::string>& row, TSeismAffect& action,
                       std::string& error);
