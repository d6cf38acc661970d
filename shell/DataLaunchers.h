#pragma once
// The launchers of the pipeline's data dialogs, opened from the document's
// commands, the property pages and other dialogs: each adds what its dialog
// produced to the pipeline's list and refreshes the windows. And the two
// runs of sibling programs that answer their caller directly: the vessel
// nozzle stiffness program and a hidden run of the modal solver.
#include <cstdint>
#include <string>

// The list index last chosen with OK in "Материалы".
extern std::int32_t LastChosenMaterial;
// The row last chosen in the non-circular section table, stored as row + 1.
extern std::int32_t LastChosenSectionRow;
// kfx, kfy, kfz, kmx, kmy, kmz of the last stiffness run.
extern float VesselStiffness[6];
// The folder of the sibling programs with its separator; empty: the
// program's own folder.
extern std::string SiblingProgramFolder;

int OpenMaterialsDialog();
// The database when the pipeline has no material yet, else the list.
int ChooseMaterial();
// A grade of the norm's steel database appended; -1 when cancelled.
int AddMaterialFromDatabase();
int AddMaterialFromDialog();
// A new record edited in its dialog and appended on OK; deleted and -1 otherwise.
int AddSoil();
int AddVibrationAction();
// kind 11 pressure, 21 force modulus, 23 force projections.
int AddDynamicAction(int kind);
// Nothing for an index that names no action.
void EditVibrationAction(int index);
void EditDynamicAction(int index);
void OpenRolledSteelCatalogue();
int OpenSectionCatalogue();
void OpenLoadVariantsDialog();
void OpenLoadCombinationsDialog();
void OpenGroundsDialog();
void OpenTemperatureHistoriesDialog();

// Runs "Pellick" with the output file "Pellick.outp" of the Temp folder and
// the input file when given, under the busy cursor. True when it ended with
// a non-zero code and its output held the six values, then multiplied by
// 1000 into stiffness; stiffness is untouched otherwise. The output file is
// removed in every case.
bool RunVesselStiffness(float stiffness[6], const char* inputPath);
// Runs the cross-section program "Narvel" on the result file "NarvelOut.txt"
// of the Temp folder under the busy cursor and waits for it. After a normal
// end with a non-zero code the lines "F = ", "Ix = ", "Iy = ", "Ik = ",
// "Kx = " and "Ky = " go into values, read[i] telling which came; true when
// any did. A file left by an earlier run is removed before the start, the
// file after reading; a program that does not start changes nothing.
bool RunNarvel(float values[6], bool read[6]);
// True when modal results are loaded, after a hidden run of "Dorvik" over
// the project's data file when they were not. A data file that cannot be
// written or a program that does not start is shown in an error balloon; a
// failed run leaves no modal result files.
bool EnsureModalResults();
