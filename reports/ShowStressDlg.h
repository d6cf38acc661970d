#pragma once
// The choice of a stress stage to show: one line per stage of a stress
// stage table, opened at the current code.
#include <QDialog>
#include <cstdint>
#include <vector>

class QComboBox;
struct TStageRecord;

class TShowStressDlg : public QDialog {
public:
    TShowStressDlg(std::int32_t code, const TStageRecord* table, QWidget* parent = nullptr);
    // The code of the chosen line; the opening code when the table is empty.
    std::int32_t GetCode() const;

    QComboBox* StageBox;

private:
    std::vector<std::int32_t> Codes;
    std::int32_t Opening;
};
