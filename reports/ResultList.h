#pragma once
// The lines of a result dialog's list: one per result the loaded analyses
// hold for the dialog's quantity, each with the choice it stands for.
#include <string>
#include <vector>

#include "ResultDialogs.h"

struct TResultListLine {
    std::string Text;
    TResultDlgChoice Choice;
};

std::vector<TResultListLine> ResultListLines(const TResultDlg& dialog);
// The line of the choice: the same result, else the first of its analysis,
// else 0; -1 for an empty list.
int FindResultLine(const std::vector<TResultListLine>& lines, const TResultDlgChoice& choice);
// The lines of a seismic-criteria list: one per seismic action.
std::vector<std::string> SeismicActionLines();
// The lines of a mode list: number and frequency of each mode.
std::vector<std::string> ModeLines(std::size_t count);
