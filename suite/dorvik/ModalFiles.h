#pragma once
// The modal run's settings from the data file and its result files beside
// it: ".hfr" (masses), ".frm" (frequencies and modes), ".prtf" (protocol).
#include <string>
#include <vector>

#include "FrameModes.h"

class TPipeline;
class TModalModel;

// cForm, MinFre, MaxFre, Shift (in the unit of EdIzmFreq), TolerFre and
// cFormIter; without cForm or a range the modes of the command line
// (commandLineModes, 0 none). Throws ETesvikModel when nothing says how
// many modes.
TModeRequest ModeRequestOf(const TPipeline& pipeline, int commandLineModes);

// Written under temporary names and renamed when all are complete; false
// (the previous set left as it was) on a write error. At most N - 1 modes fit.
bool WriteModalFiles(const std::string& base, const TModalModel& model, const TFrameModes& modes);

// The modes a modal run left, as the other dynamic solvers take them.
struct TModalSet {
    std::vector<float> Mass;                // per dynamic DOF
    std::vector<double> Frequencies;        // Hz
    std::vector<std::vector<float>> Shapes; // per mode, per dynamic DOF
};
// Reads ".hfr" and ".frm" at base; throws EModalFailure naming the file
// when one is missing, short or inconsistent, before allocating for it.
TModalSet ReadModalFiles(const std::string& base);
