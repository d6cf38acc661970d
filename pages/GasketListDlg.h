#pragma once
// The windows of the gasket list and of a gasket's executions: a double
// click on a gasket lists its executions, a double click on an execution
// takes its values and closes both with OK.
class QWidget;
class TFlLabelForm;

// Runs the list modally over an opened form; true after an execution was taken.
bool RunGasketListDlg(TFlLabelForm& form, QWidget* owner = nullptr);
