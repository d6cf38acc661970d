#pragma once
// "Фрагментация / Выбор": hides, shows or selects the model's elements by
// the values of their parameters. The criteria live in the selection set of
// element templates; the window keeps nothing of its own.
#include <QWidget>

#include "FragmentWindow.h"

class QButtonGroup;
class QComboBox;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStandardItem;
class QStandardItemModel;
class QTreeView;
class TElement;
class TPipelineDoc;
struct TQuantityInfo;

class TFragmentForm : public QWidget, public TFragmentWnd {
public:
    explicit TFragmentForm(QWidget* owner = nullptr);
    ~TFragmentForm() override;

    // Sync: set, the structure changed and the tree is built anew with
    // every criterion cleared; clear, values or the load variant changed
    // and the criteria are kept.
    void Refresh(bool refill) override;
    void Refill();
    void SetMode(int mode);
    void ApplyBtnClick();
    void ClearBtnClick();
    void lbValueClick();
    // The distinct values of the node's parameter.
    void FillValues(QStandardItem* node);
    int GetOperation() const;

    QTreeView* VST = nullptr;
    QStandardItemModel* Model = nullptr;
    QListWidget* lbValue = nullptr;
    QRadioButton* Operations[9] = {};
    QButtonGroup* rbArrayOperation = nullptr;
    QComboBox* cbMode = nullptr;
    QPushButton* ApplyBtn = nullptr;
    QPushButton* ClearBtn = nullptr;
    int HelpContext = 100970;

    // Node roles: the parameter, the template, the check style.
    enum : int { RecordRole = Qt::UserRole + 1, TemplateRole, StyleRole };
    enum TStyle : int { StyleNone, StyleCheck, StyleTri, StyleRadio };

private:
    void BuildTree();
    void SetKindNodeStyle(QStandardItem* node, bool checkBoxesAllowed);
    void VSTChecked(QStandardItem* item);
    void VSTChange();
    void UpdateValueColumn(QStandardItem* item);
    void SetSubtreeEnabled(QStandardItem* item, bool enabled);
    static const TQuantityInfo* Record(const QStandardItem* item);
    static TElement* Template(const QStandardItem* item);
    TPipelineDoc* Document() const;

    int m_Variant = 0;
    bool m_Busy = false;
};
