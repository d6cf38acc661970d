#pragma once
// "Характеристика деталей": one detail table of a catalogue entry in the
// grid, for picking a row into the template element of the entry's class
// or for editing the table and writing it back.
#include <QDialog>
#include <memory>
#include <string>

#include "CatalogueTransfer.h"
#include "DetailSortDlg.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TMyTable;

class TDetailAttribDlg : public QDialog {
public:
    // variantCount sizes the templates' load-variant records; normCode is
    // the pipeline's, for the tee type.
    TDetailAttribDlg(QWidget* owner, int kind, int type, int variantCount = 1, int normCode = 0);
    ~TDetailAttribDlg() override;

    bool LoadTable(const std::string& path, bool clearFirst);
    void SetFileName(const std::string& path);
    const std::string& GetFileName() const { return m_Path; }
    void SetEditMode(bool editing);
    void SetReadOnly(bool readOnly);
    bool IsReadOnly() const { return m_ReadOnly; }
    void SetHeader(const TDetailHeader& header);
    void GetHeader(TDetailHeader& header) const;
    void SetSearchKey(float k1, float k2, float k3, float k4);
    bool SaveTable(const std::string& path);
    // OK (1) or Cancel (2).
    int ShowModal() { return exec() == 1 ? 1 : 2; }

    void OkBtnClick();
    void AddRowClick();
    void DublicateClick();
    void DeleteClick();
    void MoveUpClick();
    void MoveDownClick();
    // The text file commands on a chosen file.
    bool ExportToFile(const std::string& path);
    bool ImportFromFile(const std::string& path);
    void FromDBClick();
    void cbTypeChange(int index);

    int GetKind() const { return m_Kind; }
    int GetType() const { return m_Type; }
    // The templates OK filled in picking mode; the browser takes them over.
    std::unique_ptr<TDetailTemplates> TakeTemplates() { return std::move(m_Templates); }

    TMyTable* Table;
    QWidget* Panel1;
    QLineEdit* EditGost;
    QLineEdit* EditName;
    QComboBox* cbType;
    QLineEdit* EditType;
    QLabel* lbType;
    QWidget* BtnPanel;
    QWidget* EditPanel;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;
    QAction* FromFileAction;
    QAction* ToFileAction;
    QAction* FromDBAction;
    QAction* AddAction;
    QAction* DeleteAction;
    QAction* DublicateAction;
    QAction* MoveUpAction;
    QAction* MoveDownAction;

private:
    void SetColumns();
    void ShowTypeControls(bool combo);
    void UpdateActions();
    bool HasTypeCombo() const;
    std::vector<std::string> RowCells(int row) const;
    void AppendRow(const std::vector<std::string>& cells, int at);
    bool ReadCurrentRow();

    int m_Kind;
    int m_Type;
    int m_NormCode;
    std::string m_Path;
    bool m_Editing = false;
    bool m_ReadOnly = false;
    int m_LensCount = 0;
    TSearchKey m_Key;
    std::unique_ptr<TDetailTemplates> m_Templates;
    TDetailHeader m_Header;
};
