#pragma once
// "БД по деталям": the label table of a catalogue in the grid, one row per
// entry. Mode 0 picks a row of an entry's table by the element's sizes
// (matching entries bright, the others shaded), mode 1 picks an entry,
// mode 2 views the catalogue and edits its tables.
#include <QDialog>
#include <QLabel>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CatalogueTransfer.h"
#include "DbfTable.h"
#include "DetailSortDlg.h"
#include "GroundProps.h"

class QPushButton;
class QAction;
class QMenu;
class TMyTable;
class TDetailAttribDlg;

// The window colour of a widget as a 0x00BBGGRR word.
std::uint32_t CatalogueWindowColor(const QWidget& widget);

class TDetailSortDlg : public QDialog {
public:
    TDetailSortDlg(QWidget* owner, int kind, int mode, int variantCount = 1, int normCode = 0);
    ~TDetailSortDlg() override;

    void SetSearchKey(float k1, float k2, float k3, float k4);
    void AddFilterType(int code);
    int SelectedRow = -1;

    // Loads the label table and shows the window; Cancel (2) without showing
    // it when the table cannot be read.
    int ShowModal();
    bool LoadCatalogue();
    void FillTable();
    bool AcceptSelection();
    void OkBtnClick();
    void AttribClick();
    void FilterClick();
    bool PickDetail();
    void TakeMaterial();
    void TakeSoil();
    bool MatchesSearchKey(int row) const;
    bool ApplyToElement(TElement* element) const;

    std::string GetTypeName(int code) const;
    int GetTypeCode(const std::string& name) const;
    std::string GetCurrentText(const std::string& caption) const;
    std::string GetCurrentDetailPath() const;
    int GetCurrentTypeCode() const;
    int GetCurrentRecordNo() const;
    // The 1-based record of the label table a grid row shows; 0 for none.
    int GetRecordNo(int row) const;
    // The current row's texts by caption.
    TDetailSortRow GetCurrentRow() const;
    const std::string& GetLabelPath() const { return m_LabelPath; }
    const std::vector<int>& GetFilter() const { return m_Filter; }

    // Editing mode: the entries of the catalogue and their files.
    void EditMaterialRow();
    void EditDetailRow();
    void AddClick();
    bool AddMaterialRow();
    bool AddDetailRow(int type);
    bool DeleteRow();
    bool SaveSealTable();
    int NextUserFileNumber(const std::string& prefix);
    // Whether the current row may be deleted: its file's number lies above 500.
    bool CanDeleteCurrent() const;
    CDbfTable& GetLabelTable() { return m_Label; }
    // In editing mode the only way out is "Закрыть", so Esc and the
    // window's close run it: the seal cells are written there.
    void reject() override;

    TDetailHeader Header;
    TMaterialPick Material;
    TGroundProps Soil;

    // Shown over an empty material database: why no grade is listed and
    // how one is added.
    QLabel* EmptyNote;
    TMyTable* Table;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;
    QPushButton* AttribBtn;
    QPushButton* FilterBtn;
    QAction* AttribAction;
    QAction* FilterAction;
    QAction* AddAction;
    QAction* DeleteAction;
    QPushButton* NewBtn;
    QPushButton* DeleteBtn;
    QMenu* PopupMenu1;

private:
    std::string TextAt(int row, const std::string& caption) const;
    void RefreshHeaderFromRow();
    void UpdateActions();
    // Writes the text into the cell of the column with the caption and the
    // field into the record's field of the same index.
    void SetRowText(int row, const std::string& caption, const std::string& cell, const std::string& field);
    void WriteDetailHeader(int row, const TDetailHeader& header);
    void WriteMaterial(int row, const TMaterialPick& pick);
    int AppendEntry();
    bool SaveLabel();

    int m_Kind;
    int m_Mode;
    int m_VariantCount;
    int m_NormCode;
    CDbfTable m_Label;
    std::string m_LabelPath;
    TSearchKey m_Key;
    std::vector<int> m_Filter;
    std::vector<int> m_Records; // the record of each grid row
    std::unique_ptr<TDetailTemplates> m_Templates;
};

// The runner of the requests of the property pages and the launchers.
int RunDetailSortDialog(TDetailSortRequest& request);
// The pipeline document's pipe choice: the pipe catalogue in mode 0 by the
// pipe's sizes; true when a row was applied to the pipe.
bool PickPipeFromCatalogue(TPipe& pipe);
// The main window's catalogue commands.
void BrowseCatalogue(int kind, int mode, int helpContext);
void EditCatalogueTable(int kind, int mode, int helpContext, const std::string& table);
// Installs the windows behind the catalogue entries of the program.
void InstallCatalogueWindows();
