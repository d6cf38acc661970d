#pragma once
// The about box: the program's description, its release and patch numbers
// and one line per design norm it supports.
#include <QDialog>
#include <string>
#include <vector>

#include "ProgramVersion.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The built-in numbers, the same the update check compares.
inline constexpr int kProgramRelease = ProgramRelease;
inline constexpr int kProgramPatch = ProgramPatch;

// "Релиз: 202505 (20251003)".
std::string ReleaseLine();
// "%s (%s)" of branch and document for every row of the norm table, in its order.
std::vector<std::string> NormLines();

class TAboutBox : public QDialog {
public:
    explicit TAboutBox(QWidget* owner = nullptr);
    QLabel* Image1;
    QLabel* Label2;
    QPlainTextEdit* Memo1;
    QLabel* VersionLabel;
    QPushButton* OK;
};
