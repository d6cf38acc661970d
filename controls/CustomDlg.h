#pragma once
// The customisation dialog of the toolbars (modeless, one at a time): show
// and hide toolbars, make, rename and delete the user's own, and drag
// commands from the catalogue onto toolbars or buttons off them. The name
// dialog asks for a user toolbar's caption.
#include <QDialog>
#include <QListWidget>
#include <functional>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QMainWindow;
class QPushButton;
class QTabWidget;
class TActionList;
class TToolbar98;

class TPanelNameDlg : public QDialog {
public:
    explicit TPanelNameDlg(QWidget* owner);
    // Refuses a blank name and a caption some toolbar already has.
    void OkBtnClick();
    QLabel* Label1;
    QLineEdit* EditName;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;
};

// The command list: a drag of its current item carries the action.
class TActionsListBox : public QListWidget {
public:
    explicit TActionsListBox(QWidget* parent);

protected:
    void startDrag(Qt::DropActions actions) override;
};

class TCustomizeDlg : public QDialog {
public:
    // Owned by the main window; every toolbar of the list starts customising.
    explicit TCustomizeDlg(QMainWindow* owner);
    ~TCustomizeDlg() override;

    void FillCommands(const std::vector<TActionList*>& lists);
    void AddCommands(TActionList* list);
    void ShowDialog();
    void RefreshPanelChecks();

    void ActionsListBoxClick();
    void CategoryListBoxClick();
    void PanelListBoxClick();
    void PanelListBoxClickCheck(QListWidgetItem* item);
    void AddBtnClick();
    void EditBtnClick();
    void DelBtnClick();
    void CloseBtnClick();
    // A toolbar's control dropped on the dialog is deleted.
    void DropToolbarControl(QWidget* control);

    // The command lists' item height: the larger of the font's height + 8 and
    // the largest image height + 4.
    int CommandItemHeight() const;
    int LargestImageHeight() const { return m_ImageHeight; }

    // Runs the name dialog; true on OK. Tests answer in its place.
    static std::function<bool(TPanelNameDlg&)> ExecuteNameDialog;

    QTabWidget* PageCtrl;
    QListWidget* PanelListBox;
    QPushButton* AddBtn;
    QPushButton* EditBtn;
    QPushButton* DelBtn;
    QListWidget* CategoryListBox;
    TActionsListBox* ActionsListBox;
    QLabel* HintLbl;
    QPushButton* CloseBtn;

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void ShowCommands(const std::vector<QAction*>& actions);
    TToolbar98* ToolbarOf(const QListWidgetItem* item) const;

    QMainWindow* m_Owner;
    // The categories in the order of their first command, "Все команды" first.
    std::vector<std::pair<std::string, std::vector<QAction*>>> m_Categories;
    std::vector<TToolbar98*> m_Panels;
    bool m_Filling = false;
    int m_ImageHeight = 0;
};
