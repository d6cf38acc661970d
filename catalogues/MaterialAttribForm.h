#pragma once
// "Свойства материала": one steel or polymer grade with its property table
// by temperature in the columns of the norm, its class, the polymer curve
// coefficients and safety factors. Opened on a grade of the project (OK
// hands back a new grade by MakeMat) or on a record of a norm's material
// database, which the browser writes back through SaveToDatabase or
// SaveNewToDatabase.
#include <QDialog>
#include <string>
#include <vector>

#include "DetailSortDlg.h"
#include "MaterialAttribDlg.h"
#include "MaterialProperties.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QWidget;
class TFloatEdit;
class TMat;
class TMyTable;

class TMaterialAttribDlg : public QDialog {
public:
    // A grade of the project, or none for a new one of the pipeline's norm.
    TMaterialAttribDlg(QWidget* owner, TMat* material, int pipelineNorm);
    // A record of the norm's database, editable or only shown.
    TMaterialAttribDlg(QWidget* owner, int normCode, const TMaterialPick& record, bool editable);
    // A new record of the norm's database with its record number.
    TMaterialAttribDlg(QWidget* owner, int normCode, int recordNo);
    ~TMaterialAttribDlg() override;

    // OK (1) or Cancel (2).
    int ShowModal() { return exec() == 1 ? 1 : 2; }
    void SetDatabaseEditMode(bool on);
    void SetReadOnly(bool on);
    bool IsReadOnly() const { return m_ReadOnly; }
    void SetupColumns(int normCode, bool polymer);
    bool LoadFromDatabase(const TMaterialPick& record);
    void UpdatePolymerControls();
    void cbTypeChange(int index);
    bool Validate();
    void OkBtnClick();
    void SortRows(int column);
    void AddRowClick();
    void DublicateClick();
    void DeleteClick();
    void MoveUpClick();
    void MoveDownClick();
    void FromDBClick();
    // link keeps the record number of a project grade (the link box).
    bool PickFromDatabase(bool link = false);
    void LinkDBDblClick();
    bool ExportToFile(const std::string& path);
    bool ImportFromFile(const std::string& path);
    TMat* MakeMat() const;
    bool SaveNewToDatabase(TMaterialPick& record);
    bool SaveToDatabase(TMaterialPick& record);
    bool WritePropertyTable(const std::string& path) const;
    TMaterialRows GetRows() const;
    int GetClass() const;
    int GetNormCode() const { return m_NormCode; }
    int GetRecordNo() const { return m_Record.RecordNo; }
    bool IsDatabaseEditMode() const { return m_DatabaseEdit; }

    TMyTable* Table;
    QLineEdit* EditName;
    QComboBox* cbType;
    QLineEdit* EditType;
    QLineEdit* EditGost;
    QLineEdit* EditComm;
    QLineEdit* EditNmat;
    QCheckBox* cbLinkDB;
    QWidget* PanelPolimer;
    QGroupBox* gbKriv1;
    QGroupBox* gbKriv2;
    // K1 to K4, then A1 B1 G1 J1, then A2 B2 G2 J2.
    TFloatEdit* EditK[4];
    TFloatEdit* EditBranch1[4];
    TFloatEdit* EditBranch2[4];
    QWidget* EditPanel;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;
    QPushButton* FromFileBtn;
    QPushButton* ToFileBtn;
    QPushButton* FromDBBtn;
    QPushButton* SortBtn;
    QAction* AddAction;
    QAction* DeleteAction;
    QAction* DublicateAction;
    QAction* MoveUpAction;
    QAction* MoveDownAction;
    QAction* ToFileAction;
    QAction* FromDBAction;
    QAction* FromFileAction;
    QAction* SortAction;

private:
    void Build();
    void FillClasses(int normCode);
    void LoadMaterial(const TMat& material);
    void SetRows(const TMaterialRows& rows);
    void InsertRow(const std::vector<std::string>& cells, int at);
    void Unlink();
    void UpdateActions();
    const TCatalogueField* Layout() const;
    TKoeffRecord Coefficients() const;
    void ToFileClick();
    void FromFileClick();

    int m_NormCode;
    TMat* m_Material = nullptr;
    TMaterialPick m_Record;
    bool m_DatabaseEdit = false;
    bool m_ReadOnly = false;
    bool m_Polymer = false;
    int m_Class = 0;
};

// The runner of the project's material requests.
int RunMaterialAttribDialog(TMat*& made);
