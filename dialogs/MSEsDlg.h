#pragma once
// "Учет матричных суперэлементов" and "Формирование матричных
// суперэлементов": the two lists of matrix superelements edited on copies
// that OK puts into the model in one step. One form serves both; the output
// list has a file name in place of the scale factors, angles and matrices.
#include <QDialog>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class TFloatEdit;
class TIntEdit;
class TMSE;
class TPipelineDoc;

class TMSEsDlg : public QDialog {
public:
    TMSEsDlg(TPipelineDoc& document, bool output, QWidget* owner = nullptr);
    ~TMSEsDlg() override;

    void ShowSuperElement(TMSE* mse);
    bool StoreSuperElement(TMSE* mse);
    void cbSEsClick();
    void cbSEsClickCheck(int row);
    void NewBtnClick();
    void DelBtnClick();
    void InFileBtnClick();
    void OutFileBtnClick();
    void InfoBtnClick();
    void ClearBtnClick();
    void DelMatrixBtnClick();
    void OkBtnClick();

    // The file dialogs, replaceable by tests: the chosen path (and, when
    // reading, the filter from 1), false when cancelled.
    std::function<bool(std::string& path, int& filter)> OpenFile;
    std::function<bool(std::string& path)> SaveFile;

    const bool Output;
    int HelpContext;
    QListWidget* cbSEs = nullptr;
    QLineEdit* EditName = nullptr;
    QPlainTextEdit* MemoNode = nullptr;
    TFloatEdit* EditKC = nullptr;
    TFloatEdit* EditKM = nullptr;
    TFloatEdit* EditKL = nullptr;
    TFloatEdit* EditAX = nullptr;
    TFloatEdit* EditAY = nullptr;
    TFloatEdit* EditAZ = nullptr;
    TIntEdit* EditNFR = nullptr;
    QComboBox* cbStage = nullptr;
    QLineEdit* EditFileName = nullptr;
    QPushButton* FileNameBtn = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* NewBtn = nullptr;
    QPushButton* DelBtn = nullptr;
    QPushButton* InFileBtn = nullptr;
    QPushButton* OutFileBtn = nullptr;
    QPushButton* InfoBtn = nullptr;
    QPushButton* ClearBtn = nullptr;
    QPushButton* DelMatrixBtn = nullptr;
    // The text window of "Просмотр", closed with the dialog.
    QWidget* ViewWindow = nullptr;

    std::vector<std::unique_ptr<TMSE>> Copies;
    TMSE* Current = nullptr;

private:
    void AppendItem(const TMSE& mse);
    void Renumber();
    void FollowCurrent();
    int IndexOf(const TMSE* mse) const;
    TPipelineDoc& m_Document;
    bool m_Filling = false;
};

// The list of the superelements the calculation forms from the results: at
// most one is flagged, and each names its data file.
class TOutMSEsDlg : public TMSEsDlg {
public:
    explicit TOutMSEsDlg(TPipelineDoc& document, QWidget* owner = nullptr) : TMSEsDlg(document, true, owner) {}
};
