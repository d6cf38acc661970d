#pragma once
// "Параметр для визуализации": the quantity the pipeline view displays,
// chosen from a tree of the pipeline window's display list.
#include <QDialog>
#include <cstdint>
#include <span>

class QPushButton;
class QStandardItemModel;
class QTreeView;
class TPipeline;

class TShowTypeDlg : public QDialog {
public:
    // The ids of the display list in order; those without a record, outside
    // the pipeline's norm or not editable are left out.
    TShowTypeDlg(int currentId, const TPipeline* pipeline, std::span<const std::uint32_t> ids,
                 QWidget* owner = nullptr);
    // The id of the selected node; 0 when none (or a caption) is selected.
    int GetSelectedId() const;
    void VSTNodeDblClick(const QModelIndex& index);

    QTreeView* VST = nullptr;
    QStandardItemModel* Model = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    int HelpContext = 100820;

    static constexpr int IdRole = Qt::UserRole + 1;

private:
    void VSTFocusChanging(const QModelIndex& current, const QModelIndex& previous);
    bool m_Refusing = false;
};
