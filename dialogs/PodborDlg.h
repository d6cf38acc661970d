#pragma once
// "Расчёт по выбору основных размеров": the method of the choice of main
// sizes, where its results go and, for the choice from the databases, the
// entries of the four label catalogues that may be used.
#include <QDialog>
#include <string>
#include <vector>

#include "DetailSelectionSettings.h"
#include "MlnListBox.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TFloatEdit;
class TPipelineDoc;
class TPodborDlg;

// A list of the dialog: drags go between the two lists and within the
// chosen one.
class TPodborList : public TMlnListBox {
public:
    TPodborList(TPodborDlg& dialog, bool target, QWidget* parent);
    // The line a drop at the point lands at; the count below the last line.
    int DropPosition(const QPoint& point) const;
    int FramedLine = -1; // the line framed while dragging

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    TPodborDlg& Dialog;
    bool Target;
};

class TPodborDlg : public QDialog {
public:
    explicit TPodborDlg(TPipelineDoc& document, QWidget* owner = nullptr);

    // The current catalogue's entries read anew: the chosen ones (by key) on
    // the right in catalogue order, the others on the left.
    void FillFromCatalogue();
    void ClearLists();
    // The source line moves to the target at the position (-1: the end).
    void MoveToTarget(int sourceLine, int position = -1);
    void MoveToSource(int targetLine);
    // The chosen entries become the document's list of the current catalogue.
    void StoreChosen();
    void AddBtnClick();
    void AddAllBtnClick();
    void DeleteBtnClick();
    void DelAllBtnClick();
    void cbDBListChange();
    void rbPodborTypeClick();
    void OKBtnClick();
    // A drop on a list at a point of its viewport; source is the list dragged from.
    void DropOnTarget(QWidget* source, const QPoint& point);
    void DropOnSource(QWidget* source);

    int GetCurrentCatalogue() const { return Catalogue; }
    const std::vector<TPodborEntry>& SourceEntries() const { return Source; }
    const std::vector<TPodborEntry>& TargetEntries() const { return Target; }

    QTabWidget* PageControl1 = nullptr;
    QWidget* OptSheet = nullptr;
    QWidget* DbSheet = nullptr;
    QComboBox* cbNormBox = nullptr;
    QRadioButton* rbPodborType[2] = {};
    QCheckBox* cbGenerateReport = nullptr;
    QCheckBox* cbResultInSource = nullptr;
    QCheckBox* cbFragment = nullptr;
    QGroupBox* gbEps = nullptr;
    TFloatEdit* EditEpsTee = nullptr;
    TFloatEdit* EditEpsElb = nullptr;
    QComboBox* cbDBList = nullptr;
    TPodborList* lbSource = nullptr;
    TPodborList* lbTarget = nullptr;
    QPushButton* AddBtn = nullptr;
    QPushButton* AddAllBtn = nullptr;
    QPushButton* DeleteBtn = nullptr;
    QPushButton* DelAllBtn = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    int HelpContext = 101960;

private:
    void ShowLines();
    void UpdateButtons();
    static QString LineText(const TPodborEntry& entry);

    TPipelineDoc& Document;
    int Catalogue = 0;
    std::vector<TPodborEntry> Source; // the lines' own copies
    std::vector<TPodborEntry> Target;
};

// The dialog over the document's settings; true after "Расчёт" stored them.
bool ExecutePodborDlg(TPipelineDoc& document, QWidget* owner);
