#pragma once
// Five small modal forms that commands create, fill, show and read: one value,
// a name, a text to read, a multi-line list to choose from and a check list.
#include <QDialog>
#include <QString>
#include <functional>
#include <string>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class TFloatEdit;
class TMlnListBox;

// One real value; there is no Cancel button, closing the window cancels.
class TFloatValueDlg : public QDialog {
public:
    explicit TFloatValueDlg(QWidget* parent = nullptr);
    // Closes with OK when the value passes the edit's check.
    void OKBtnClick();

    TFloatEdit* Edit;
    QPushButton* OKBtn;
};

// "Название": a name, trimmed; empty only when allowed.
class TNameDlg : public QDialog {
public:
    explicit TNameDlg(QWidget* parent = nullptr);
    std::string GetName() const;
    // The text goes in wholly selected.
    void SetName(const std::string& text);
    void SetAllowEmpty(bool value) { AllowEmpty = value; }
    void SetMaxLength(int length);
    void OKBtnClick();

    QLineEdit* Edit;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

private:
    bool AllowEmpty = false;
};

// A text to read, with one button.
class TInfoDlg : public QDialog {
public:
    explicit TInfoDlg(QWidget* parent = nullptr);
    QPlainTextEdit* Memo;
    QPushButton* OkBtn;
};

// Shows the text in a TInfoDlg captioned with the caption (the application
// title when null); answers its result.
int ShowInfoDialog(const char* text, const char* caption);

// "Список": lines to choose one (or several) from; Ctrl+S writes them to a
// text file.
class TListDlg : public QDialog {
public:
    explicit TListDlg(QWidget* parent = nullptr);
    // OK when a line is selected, Cancel when none is; the button and a
    // double click in the list both come here.
    virtual void OkBtnClick();
    // Single selection: line max(index, 0) selected and scrolled to the top;
    // multiple: line index marked when it exists.
    void SelectItem(int index);
    int GetItemIndex() const;
    // The dialog sized to its list, or to its minimum height with the list hidden.
    void FitToList(bool fitWidth, bool fitHeight);
    // Every line as 8-bit text with a line break, in list order; false with a
    // warning when the file cannot be created.
    bool SaveLines(const QString& path) const;

    TMlnListBox* ListBox;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;
    // The save dialog: the chosen file, empty when cancelled.
    std::function<QString()> ChooseSaveFile;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // The lines the caller filled in show whole.
    void showEvent(QShowEvent* event) override;
};

// "Сортамент": items to check; OK needs at least one checked.
class TCheckListDlg : public QDialog {
public:
    explicit TCheckListDlg(QWidget* parent = nullptr);
    void OkBtnClick();
    void SelectAllBtnClick() { SetAllChecked(true); }
    void UnselectAllBtnClick() { SetAllChecked(false); }

    QListWidget* CheckListBox1;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;
    QPushButton* SelectAllBtn;
    QPushButton* UnselectAllBtn;
    QMenu* PopupMenu1;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void SetAllChecked(bool checked);
};
