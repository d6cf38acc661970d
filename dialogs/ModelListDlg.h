#pragma once
// A list of one kind of the model's data: entries added by hand or from the
// database, edited in place and deleted. Every change asks about the results
// first and marks the document modified; none is recorded for undo.
#include <QDialog>
#include <functional>
#include <string>

class QAction;
class QKeyEvent;
class QListWidget;
class QMenu;
class QPushButton;
class TPipelineDoc;

class TModelListDlg : public QDialog {
public:
    QListWidget* ListBox1 = nullptr;
    QPushButton* NewBtn = nullptr;
    QPushButton* EditBtn = nullptr;
    QPushButton* DelBtn = nullptr;
    QPushButton* FileBtn = nullptr;
    QPushButton* OkBtn = nullptr;
    QAction* EditAction = nullptr;
    QAction* DelAction = nullptr;

    void NewBtnClick();
    void EditActionExecute();
    void DelActionExecute();
    void UpdateActions();

protected:
    TModelListDlg(TPipelineDoc& document, const char* title, const char* closeCaption, QWidget* owner);

    virtual int EntryCount() const = 0;
    virtual std::string EntryLine(int index) const = 0;
    // Runs the editor on entry k: the step that stores the edit, or none when
    // it was cancelled or changed nothing.
    virtual std::function<void()> PrepareEdit(int k) = 0;
    // False refuses the deletion (and says why).
    virtual bool MayDelete(int /*k*/) { return true; }
    virtual void DeleteEntry(int k) = 0;
    virtual void AfterEdit() {}
    virtual void AfterDelete() {}
    // "OK"/"Закрыть" and Esc.
    virtual void Close();

    // A new entry: prepare (false stops), the results question when ask, then
    // append, which answers the new (or an equal listed) entry's index, -1 for none.
    void AddEntry(const std::function<bool()>& prepare, bool ask, const std::function<int()>& append);
    // A new entry made by its own editor: append answers its index (-1 when
    // the editor was cancelled, nothing asked then), after which the results
    // question comes; a refusal hands the index to withdraw.
    void AddEditedEntry(const std::function<int()>& append, const std::function<void(int)>& withdraw);
    // Refills the lines and selects the given one, none when out of range.
    void Refill(int selected);
    void keyPressEvent(QKeyEvent* event) override;

    QMenu* NewMenu = nullptr;
    TPipelineDoc& Document;

private:
    void MarkChanged();
};
