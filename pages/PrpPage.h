#pragma once
// The base of every property page: a borderless form filling its parent,
// with the title and the attribute box whose rows are bound to the page's
// working copies. The same page serves the OK/Cancel host (dialog mode: the
// rows change only the copies) and the element sheet and input panel, where
// an accepted row goes to the model at once through the pipeline document.
//
// The row words: CItem::Id is the row id the handlers switch on,
// CItem::Code the result mask of the row and CItem::Group its block tag.
//
// Nothing thrown crosses the toolkit: every entry point that the box or a
// host calls shows a thrown text with ShowAppMessage and leaves the page as
// it was.
#include <QWidget>
#include <functional>
#include <string>

class CItem;
class QLabel;
class TAttributeBox;
class TElement;
class TPickList;
class TPipelineDoc;

class TPrpPage : public QWidget {
public:
    // The caption (CP1251) is the page's name; it goes into Title too.
    explicit TPrpPage(QWidget* owner = nullptr, const char* caption = "", int helpContext = 0);
    ~TPrpPage() override;

    const std::string& GetCaption() const { return Caption; }
    // The form's text; Title keeps the name the page was made with.
    void SetCaption(const std::string& caption);
    int GetHelpContext() const { return HelpContext; }

    // Makes the page the box's parent, clears the row marks and fills the rows.
    bool InitRows();
    // Adds the page's groups and rows; overrides answer CreateEditors' result.
    virtual bool FillRows() { return true; }
    // Dialog mode: the title hidden and the box in dialog mode.
    virtual void SetEmbedded(bool flag);
    virtual bool IsEmbedded() const;
    // At OK: every row checked and, when all pass, written into the copies.
    virtual bool Validate();
    virtual void SetRowsState(int state);
    // An element of the page's classes into its working copy; others ignored.
    virtual void LoadFromElement(TElement* element) { (void)element; }
    // The working copy into an element of the page's class; others ignored.
    virtual void ApplyToElement(TElement* element) { (void)element; }
    // The rows again from the working copies.
    virtual void Update() {}

    // Update for the hosts: a thrown text is shown, false then.
    bool Refresh();
    // The close and hide events of the form.
    void FormClose();
    void FormHide();

    QLabel* Title = nullptr;
    TAttributeBox* AttributeBox = nullptr;

protected:
    // The page's handlers of the box's events (Part of the page pattern):
    // the base handles nothing.
    virtual bool AttributeBoxEditExit(CItem* item, const char* text, bool& accept);
    virtual bool AttributeBoxBtnClick(CItem* item);
    virtual bool AttributeBoxCreateList(CItem* item, TPickList* list);
    virtual bool AttributeBoxPickListClick(CItem* item, TPickList* list, bool& accept);

    // The edit exit of a plain row bound to a working copy: the text
    // checked into the bound field (a refusal in a warning balloon titled
    // with the caption); outside dialog mode the copy applied through the
    // document with the row's result mask. Segment pages apply with
    // ApplySegmentProperties and report a refusal, point-element pages with
    // ApplyElementProperties and refuse silently. A thrown text leaves the
    // bound field as it was.
    void EditExitPattern(CItem* item, const char* text, bool& accept, TElement* copy, bool segment);
    // The copy applied outside dialog mode, as EditExitPattern does after
    // a change by a button or a list; true in dialog mode. A quiet apply
    // (a pick-list choice) refuses without the balloon.
    bool ApplyCopy(TElement* copy, int resultMask, bool segment, bool quiet = false);

    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Runs an entry point; a thrown text is shown and the answer is false.
    bool Guarded(const std::function<bool()>& body);

    std::string Caption;
    int HelpContext = 0;
};

// The pipeline document the pages apply to: the current document.
TPipelineDoc* GetPageDocument();
// The refusal the segment pages show when the document applies nothing.
inline constexpr const char* PageApplyRefused = "Не получилось изменить параметры!";
