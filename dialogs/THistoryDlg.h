#pragma once
// "Температурная история" edits one history in a grid of three columns (the
// grid is the working copy until OK); "Температурные истории" lists the
// model's histories, creates, edits and deletes them and copies those of
// another project. Changes are not recorded for undo.
#include <QDialog>
#include <string>

class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QAction;
class QPushButton;
class QTableWidget;
class TIntEdit;
class TPipelineDoc;
class TTHistory;

class TTHistoryDlg : public QDialog {
public:
    // document: the model asked about results and marked modified (none in
    // a test of the grid alone).
    TTHistoryDlg(TTHistory& history, bool isNew, TPipelineDoc* document, QWidget* owner = nullptr);

    QLabel* Label1 = nullptr;
    TIntEdit* EditSrok = nullptr;
    QLabel* Label2 = nullptr;
    // Data rows from 0; the header is the grid's own.
    QTableWidget* StringGrid1 = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* AddBtn = nullptr;
    QPushButton* DelBtn = nullptr;

    void OKBtnClick();
    void CancelBtnClick();
    void AddBtnClick();
    void DelBtnClick();
    void FillDefaultRows();
    bool IsChanged() const;

    // The texts of the third column for the history's kind.
    const char* const* TypeTexts() const;
    int TypeCount() const;

private:
    void AppendRow(float value, std::int32_t number, std::int32_t type);
    float CellValue(int row) const;
    std::int32_t CellNumber(int row) const;
    std::int32_t CellType(int row) const;
    // The polymer refusals; the first message or empty.
    std::string PolymerRefusal() const;
    TTHistory& History;
    bool IsNew;
    TPipelineDoc* Document;
};

// The value as the grid shows it: a decimal number, shortest exact form.
std::string HistoryCellText(float value);

class TTHistoryesDlg : public QDialog {
public:
    explicit TTHistoryesDlg(TPipelineDoc& document, QWidget* owner = nullptr);

    QListWidget* ListBox1 = nullptr;
    QPushButton* AddBtn = nullptr;
    QPushButton* DelBtn = nullptr;
    QPushButton* EditBtn = nullptr;
    QPushButton* FileBtn = nullptr;
    QPushButton* OkBtn = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* SteelItem = nullptr;
    QAction* PlastikItem = nullptr;

    void AddBtnClick();
    void SteelItemClick() { AddHistory(0); }
    void PlastikItemClick() { AddHistory(1); }
    // kind 0 steel, 1 polymer.
    void AddHistory(int kind);
    void EditBtnClick();
    void DelBtnClick();
    void FileBtnClick();

private:
    void AddLine(const TTHistory& history);
    TPipelineDoc& Document;
};

// "Температурная история №%d", with " (полимер)" for a polymer history.
std::string THistoryLine(int number, const TTHistory& history);

// The history list of the document, modal; answers OK when it closes.
int RunTHistoriesListDlg(TPipelineDoc& document, QWidget* owner);
