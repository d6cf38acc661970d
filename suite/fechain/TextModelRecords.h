#pragma once
// The records of the text model file that tie DOFs or rest elements on a
// foundation, for Zarmont: constraint equations ("CE" lines, taken into the
// model's equation list) and Winkler faces ("W" lines, into the elements'
// face lists). The model's own reader passes both over; it keeps the
// element node links ("POEL"), which the element matrices check. Equations
// whose nodes the model lacks are refused by their number.
#include <string>

class CGridModel;

// The model must be linked. On failure `error` names the line or the
// element and the model's equations may be incomplete.
bool ReadTextModelRecords(const std::string& path, CGridModel& model, std::string& error);
