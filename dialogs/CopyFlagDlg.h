#pragma once
// "Копирование свойств": which values of the source element the property
// copy carries, kept in the copy set of element templates.
#include <QDialog>

class QPushButton;
class QStandardItemModel;
class QTreeView;
class TElement;
class TPipeline;

class TCopyFlagDlg : public QDialog {
public:
    TCopyFlagDlg(TElement* source, TPipeline& pipeline, QWidget* owner = nullptr);
    void OkBtnClick();

    QTreeView* VST = nullptr;
    QStandardItemModel* Model = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    int HelpContext = 101420;

private:
    void Fill();
    TElement* m_Source;
    TPipeline& m_Pipeline;
};
