#pragma once
// "Параметр для визуализации" of the section window: the stress stages of
// the static results and the temperature and pressure stresses through the
// wall, as a tree whose group nodes cannot be chosen.
#include <QDialog>
#include <cstdint>
#include <vector>

class QStandardItem;
class QStandardItemModel;
class QTreeView;
struct TStageRecord;

class TShowStressDlg : public QDialog {
public:
    // The stages given by code, named from the stress stage table of norm 7.
    TShowStressDlg(std::int32_t code, const std::vector<std::int32_t>& stages, QWidget* parent = nullptr);
    // Every row of a stage table.
    TShowStressDlg(std::int32_t code, const TStageRecord* table, QWidget* parent = nullptr);
    void AddParameter(QStandardItem* group, const char* text, std::int32_t code);
    // The code of the selected leaf, 0 when none is selected.
    std::int32_t GetParameter() const;
    std::int32_t GetCode() const { return GetParameter(); }

    QTreeView* VST;
    QStandardItemModel* Model;

private:
    QStandardItem* AddGroup(const char* text);
    void Build(const std::vector<std::pair<const char*, std::int32_t>>& stages);

    std::int32_t Current;
};
