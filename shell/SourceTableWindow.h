#pragma once
// The table of the input data: a row for every detail of every run, with its
// place, kind, size, material and the loads of the first load variant, in
// the units the program shows.
#include <QDialog>
#include <string>
#include <vector>

class QTableWidget;
class TPipeline;

// The captions of the columns, with their current units (CP1251).
std::vector<std::string> SourceTableHeader();
// The rows, in the order of the runs and of their details (CP1251); a value
// that is not given, or that the kind has not, is empty.
std::vector<std::vector<std::string>> SourceTableRows(const TPipeline& pipeline);

class TSourceTableDlg : public QDialog {
public:
    TSourceTableDlg(const TPipeline& pipeline, QWidget* owner);
    QTableWidget* Grid;
};
