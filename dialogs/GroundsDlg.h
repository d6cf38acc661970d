#pragma once
// "Свойства грунта" edits one soil of the pipeline's list; "Грунты" lists
// the soils and adds, edits and deletes them (the soil elements' numbers
// follow a deletion) and copies those of another project. Changes are not recorded for undo.
#include <QDialog>

#include "DataDialogs.h"
#include "GroundProps.h"

class QGroupBox;
class QLineEdit;
class QListWidget;
class TMlnComboBox;
class TPipelineDoc;

class TGrnPropDlg : public TDataDlgBase {
public:
    // Edits its own copy; the record changes only at a successful OK.
    TGrnPropDlg(TGroundProps& record, TPipelineDoc* document, QWidget* owner = nullptr);

    QLineEdit* EditName = nullptr;
    TMlnComboBox* cbType = nullptr;
    TFloatEdit* EditE = nullptr;
    TFloatEdit* EditNu = nullptr;
    TFloatEdit* EditEps = nullptr;
    TFloatEdit* EditPhi = nullptr;
    TFloatEdit* EditRho = nullptr;
    TFloatEdit* EditS = nullptr;
    TFloatEdit* EditR = nullptr;
    TFloatEdit* EditC = nullptr;
    QGroupBox* ThetaGroup = nullptr;
    TFloatEdit* EditTheta[3] = {};
    QPushButton* DBBtn = nullptr;

    void DBBtnClick();
    // The checks and the copy of OK; false keeps the dialog open.
    bool ReadControls();
    const TGroundProps& GetCopy() const { return Copy; }

protected:
    bool Accept() override;

private:
    void ShowRecord(const TGroundProps& record);
    TGroundProps& Record;
    TGroundProps Copy;
    TPipelineDoc* Document;
};

class TGroundsDlg : public QDialog {
public:
    explicit TGroundsDlg(TPipelineDoc& document, QWidget* owner = nullptr);

    QListWidget* ListBox1 = nullptr;
    QPushButton* NewBtn = nullptr;
    QPushButton* EditBtn = nullptr;
    QPushButton* DelBtn = nullptr;
    QPushButton* FileBtn = nullptr;
    QPushButton* OkBtn = nullptr;

    void NewBtnClick();
    void EditBtnClick();
    void DelBtnClick();
    void FileBtnClick();

private:
    void Recaption();
    TPipelineDoc& Document;
};

// "%2d. %s", or "%2d. Без названия" for a soil without a name.
std::string GroundLine(int number, const TGroundProps& soil);

// The soil list of the document, modal; answers OK when it closes.
int RunGroundsListDlg(TPipelineDoc& document, QWidget* owner);
