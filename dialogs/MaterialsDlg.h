#pragma once
// "Материалы": the model's materials in list order, added by hand or from
// the database, edited in place and deleted when no segment uses them (the
// segments' material numbers follow). Changes are not recorded for undo.
#include <QDialog>
#include <cstdint>

class QAction;
class QKeyEvent;
class QListWidget;
class QMenu;
class QPushButton;
class TPipelineDoc;

// The two ways to a new material that the shell provides: each appends a
// material and answers its index (or an equal one's), -1 for none.
inline int (*NewMaterialSource)() = nullptr;
inline int (*DatabaseMaterialSource)() = nullptr;

class TMaterialsDlg : public QDialog {
public:
    // lastChosen: the line selected at opening, and at OK the selected one.
    TMaterialsDlg(TPipelineDoc& document, std::int32_t& lastChosen, QWidget* owner = nullptr);

    QListWidget* ListBox1 = nullptr;
    QPushButton* NewBtn = nullptr;
    QPushButton* EditBtn = nullptr;
    QPushButton* DelBtn = nullptr;
    QPushButton* FileBtn = nullptr;
    QPushButton* OkBtn = nullptr;
    QAction* EditAction = nullptr;
    QAction* DelAction = nullptr;
    QMenu* PopupMenuPipeline = nullptr;
    QAction* NewMaterialItem = nullptr;
    QAction* NewMaterialDBItem = nullptr;

    void NewMaterialItemClick();
    void NewMaterialDBItemClick();
    void EditActionExecute();
    void DelActionExecute();
    void OkBtnClick();
    void UpdateActions();

protected:
    // Esc acts as OK; the close box (reject) leaves the remembered line.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Recaption();
    TPipelineDoc& Document;
    std::int32_t& LastChosen;
};

// The remembered line for a list of count lines: the first for -1, the last
// past the end, -1 only for an empty list.
std::int32_t ClampMaterialLine(std::int32_t line, std::int32_t count);
