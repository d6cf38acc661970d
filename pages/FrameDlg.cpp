/*
 * Hosts a property page in a modal window with OK and Cancel buttons. RunPageDialog drives the
 * sequence: it prepares and loads the page, hands it over with SetPage, runs ShowModal and writes
 * the values back only after OK. The dialog owns the page from SetPage on and deletes it in its
 * destructor, so callers must not use the page once the dialog is gone.
 */
#include "FrameDlg.h"

#include <algorithm>

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QPushButton>

#include "AttributeBox.h"
#include "Item.h"
#include "PrpPage.h"
#include "QtText.h"

namespace {
constexpr int PanelHeight = 30;
constexpr int DesignWidth = 338;
// Passed to done and returned by exec. Cancel is 2 here, not Qt's usual 0 for a rejected dialog,
// which is why reject is overridden.
constexpr int ModalOk = 1;
constexpr int ModalCancel = 2;
} // namespace

TFrameDlg::TFrameDlg(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FrameDlg"));
    setWindowFlags(Qt::Tool | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    setFont(font);
    resize(DesignWidth, 331);
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    OkBtn = new QPushButton(ToQString("OK"), Panel1);
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    // In a QDialog push buttons are auto-default unless told otherwise, and Enter in an editor
    // could then press one.
    OkBtn->setAutoDefault(false);
    CancelBtn = new QPushButton(ToQString("Отмена"), Panel1);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setAutoDefault(false);
    connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(ModalCancel); });
    PlaceControls();
}

TFrameDlg::~TFrameDlg()
{
    // Covers a page that was never shown and so has no Qt parent yet. Deleting a child widget also
    // removes it from its parent, so Qt does not delete it again.
    delete Page;
    Page = nullptr;
}

void TFrameDlg::PlaceControls()
{
    Panel1->setGeometry(0, height() - PanelHeight, width(), PanelHeight);
    OkBtn->setGeometry(10, 6, 73, 20);
    // Keeps the button at a fixed distance from the right edge: its left side is at 251 when the
    // width is 338, and at 351 when it is 438.
    CancelBtn->setGeometry(width() - 338 + 251, 6, 73, 20);
}

void TFrameDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    PlaceControls();
}

void TFrameDlg::SetPage(TPrpPage* page)
{
    Page = page;
    if (page == nullptr)
        return;
    setWindowTitle(ToQString(page->GetCaption()));
    page->SetEmbedded(true);
    HelpContext = page->GetHelpContext();
}

int TFrameDlg::ShowModal()
{
    if (Page != nullptr) {
        Page->setParent(this, Qt::Widget);
        Page->move(0, 0);
        // A page nobody sized takes the size of its rows, so that the dialog
        // is neither a small grid in a large window nor larger than the screen.
        if (!Page->testAttribute(Qt::WA_Resized))
            Page->resize(FittingPageSize());
        // The extra 10 and 80 leave room for the margins and the button panel; FittingPageSize
        // subtracts the same amounts from the screen area.
        resize(Page->width() + 10, Page->height() + 80);
        Page->setVisible(true);
    }
    // Centred on the screen, where the form sits.
    const QWidget* owner = parentWidget();
    if (const QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    return exec();
}

QSize TFrameDlg::FittingPageSize() const
{
    const QWidget* owner = parentWidget();
    const QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
    const TAttributeBox* box = Page->AttributeBox;
    const int lines = box->count();
    const int row = lines > 0 ? std::max(box->sizeHintForRow(0), box->GetRowHeight()) : box->GetRowHeight();
    // At least four rows are reserved, so an empty or very short page still gets a usable grid.
    const int rows = std::max(lines, 4) * row + 2 * box->frameWidth() + 4;
    const int title = !Page->Title->isHidden() ? Page->Title->sizeHint().height() : 0;
    // The names column is 0.6 of the grid: wide enough for the longest name.
    QFont bold = box->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    int name = 0;
    for (int i = 0; i < lines; ++i)
        if (const CItem* item = box->ItemOfLine(i))
            name = std::max(name, metrics.horizontalAdvance(ToQString(item->GetName())));
    // The factor 5/3 is the inverse of the 0.6 share: a longest name of 300 pixels gives (300 +
    // 24) * 5 / 3 = 540. Short names fall back to 328, the design width less the margin.
    const int width = std::max(DesignWidth - 10, (name + 24) * 5 / 3);
    // The frame's border and title bar come on top of the dialog's size.
    return {std::min(width, area.width() - 10 - 16), std::min(rows + title, area.height() - 80 - 40)};
}

void TFrameDlg::OkBtnClick()
{
    // A page that fails Validate keeps the dialog open; without a page OK simply closes it.
    if (Page == nullptr || Page->Validate())
        done(ModalOk);
}

void TFrameDlg::FormClose()
{
    if (Page != nullptr)
        Page->FormClose();
}

void TFrameDlg::keyPressEvent(QKeyEvent* event)
{
    // There is no default button: Enter that no editor of the page took
    // does nothing, only a focused button takes it as its own press
    // ("Отмена" cancels).
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (auto* button = qobject_cast<QPushButton*>(focusWidget()))
            button->click();
        // Returning here keeps Enter away from QDialog's own default-button handling.
        return;
    }
    QDialog::keyPressEvent(event);
}

// QDialog calls this for Escape, so that key ends with the same code as the Cancel button.
void TFrameDlg::reject()
{
    done(ModalCancel);
}

void TFrameDlg::closeEvent(QCloseEvent* event)
{
    FormClose();
    QDialog::closeEvent(event);
}

// The page must be allocated with new, since it is deleted when this function returns, whatever
// the result. On cancel templ is not written to.
bool RunPageDialog(TPrpPage* page, TElement& templ, QWidget* owner)
{
    TFrameDlg dialog(owner);
    // Set before InitRows so that the page is already embedded while its rows are built and
    // loaded.
    page->SetEmbedded(true);
    page->InitRows();
    page->SetRowsState(0);
    page->LoadFromElement(&templ);
    page->Refresh();
    dialog.SetPage(page);
    if (dialog.ShowModal() != ModalOk)
        return false;
    // Runs while the local dialog still exists, because its destructor deletes the page.
    page->ApplyToElement(&templ);
    return true;
}
