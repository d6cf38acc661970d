#pragma once
// The element sheet: the properties of the current selection without a
// dialog. Its list names one page per element kind in the selection with
// the number of selected elements of that kind; the chosen page fills the
// rest. Edits on the pages reach the model at once. The toolbar turns the
// current segment into another kind.
#include <QWidget>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QToolBar;
class TActionBinding;
class TPipelineDoc;
class TPrpPage;

class TElementSheet : public QWidget {
public:
    explicit TElementSheet(QWidget* owner);
    // The list nodes go; the pages are left to their owner, the sheet.
    ~TElementSheet() override;

    // Rebuilds the page list from the selection; point elements too when
    // the flag is set (the sheet docked on the input panel itself).
    void BuildPages(bool pointElements);
    // Shows the page of that row name, listed or hidden; false when none.
    bool ShowPageByName(const std::string& name);
    // The listed page (with the flag also a hidden one) whose caption cut
    // at its last blank is the name; null when none.
    TPrpPage* FindPage(const std::string& name, bool withHidden) const;
    void AddPage(TPrpPage* page);
    void HidePage(TPrpPage* page);
    // None shows the first listed page.
    void ShowPage(TPrpPage* page);
    void RefreshPageNames();
    void PagesListChange();

    // The flag of the last BuildPages.
    bool WithPointElements() const { return PointElements; }
    TPrpPage* GetCurrentPage() const { return CurrentPage; }
    const std::vector<TPrpPage*>& GetShownPages() const { return Shown; }
    const std::vector<TPrpPage*>& GetHiddenPages() const { return Hidden; }

    // The kind actions of the toolbar: 0 pipe, 1 reducer, 2 expansion joint,
    // 3 valve, 4 non-circular section, 5 rigid element.
    void KindActionExecute(int action);
    void KindActionUpdate(int action, TActionBinding& binding);
    void PipeActionExecute() { KindActionExecute(0); }
    void PipeActionUpdate(TActionBinding& binding) { KindActionUpdate(0, binding); }
    void ReducerActionExecute() { KindActionExecute(1); }
    void ReducerActionUpdate(TActionBinding& binding) { KindActionUpdate(1, binding); }
    void CompenseActionExecute() { KindActionExecute(2); }
    void CompenseActionUpdate(TActionBinding& binding) { KindActionUpdate(2, binding); }
    void ArmatureActionExecute() { KindActionExecute(3); }
    void ArmatureActionUpdate(TActionBinding& binding) { KindActionUpdate(3, binding); }
    void NkolcActionExecute() { KindActionExecute(4); }
    void NkolcActionUpdate(TActionBinding& binding) { KindActionUpdate(4, binding); }
    void RigidActionExecute() { KindActionExecute(5); }
    void RigidActionUpdate(TActionBinding& binding) { KindActionUpdate(5, binding); }
    // Every kind action's state from its update operation.
    void UpdateActions();

    QToolBar* tbSegment = nullptr;
    QComboBox* PagesList = nullptr;
    QAction* KindActions[6] = {};

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The sheet's document: the current pipeline document.
    TPipelineDoc* Document() const;
    void BuildPageList(bool pointElements);
    void PlaceCurrentPage();

    bool PointElements = false;
    std::vector<TPrpPage*> Shown;
    std::vector<TPrpPage*> Hidden;
    TPrpPage* CurrentPage = nullptr;
};

// The one element sheet, made on first use in the pipe edition.
extern TElementSheet* ElementSheet;
