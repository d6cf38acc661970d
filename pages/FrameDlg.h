#pragma once
// The modal OK/Cancel host of one property page: the page edits its working
// copy only, and the caller applies it after OK.
#include <QDialog>

class QPushButton;
class QWidget;
class TPrpPage;

class TFrameDlg : public QDialog {
public:
    explicit TFrameDlg(QWidget* owner = nullptr);
    // Destroys the page first.
    ~TFrameDlg() override;

    // The dialog owns the page from here on and takes its caption and help
    // context; the page goes into dialog mode.
    void SetPage(TPrpPage* page);
    TPrpPage* GetPage() const { return Page; }
    int GetHelpContext() const { return HelpContext; }
    // Places the page at the top left, sizes the dialog 10 wider and 80
    // higher than the page, centres it on the screen, runs the modal loop:
    // 1 OK, 2 cancel.
    int ShowModal();

    // OK: the page's Validate decides; a failing row stays selected.
    void OkBtnClick();
    void FormClose();
    // Esc and the close box: modal result 2.
    void reject() override;

    QWidget* Panel1 = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The size a page nobody sized takes: its rows, within the screen.
    QSize FittingPageSize() const;
    void PlaceControls();
    TPrpPage* Page = nullptr;
    int HelpContext = 0;
};

class TElement;
// The modal path of an editing command over a template: the page embedded,
// filled and loaded from the template, shown in a frame dialog; on OK the
// page is written into the template. The dialog and the page are destroyed
// in every case. True on OK.
bool RunPageDialog(TPrpPage* page, TElement& templ, QWidget* owner = nullptr);
