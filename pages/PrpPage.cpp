/*
 * Connects one attribute box to a property page and carries each accepted row on to the pipeline
 * document. The constructor wires the box's callbacks to virtual handlers; rows are added later by
 * InitRows, because a virtual FillRows called during construction would not reach the derived
 * page. An edit travels from the box through Guarded to the handler, then usually into
 * EditExitPattern, which changes the bound field, and ApplyCopy, which picks the segment or the
 * element call. When the page is embedded, a mode kept in the box itself, that path ends at the
 * working copy.
 */
#include "PrpPage.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QLabel>
#include <QVBoxLayout>
#include <cstring>
#include <exception>
#include <vector>

#include "AttributeBox.h"
#include "EditEx.h"
#include "ControlDialogs.h"
#include "DocumentGlobals.h"
#include "Item.h"
#include "PipelineDoc.h"
#include "ProgramSettings.h"
#include "QtText.h"

// Null when there is no current document or when it is of another class, so callers have to test
// the answer; ApplyCopy counts null as a refusal.
TPipelineDoc* GetPageDocument()
{
    return dynamic_cast<TPipelineDoc*>(CurrentDocument);
}

TPrpPage::TPrpPage(QWidget* owner, const char* caption, int helpContext)
    : QWidget(owner), Caption(caption ? caption : ""), HelpContext(helpContext)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setWindowTitle(ToQString(Caption));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Title = new QLabel(ToQString(Caption), this);
    Title->setObjectName(QStringLiteral("Title"));
    QFont bold = Title->font();
    bold.setBold(true);
    Title->setFont(bold);
    Title->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    layout->addWidget(Title);
    AttributeBox = new TAttributeBox(this);
    AttributeBox->setObjectName(QStringLiteral("AttributeBox"));
    layout->addWidget(AttributeBox, 1);

    // The controls font of the settings ("\CtrlFont").
    const LOGFONTA& stored = CtrlFont.Data;
    // With an empty face name the box keeps the font it already has.
    if (stored.lfFaceName[0] != '\0') {
        TLogFont font;
        font.Height = stored.lfHeight;
        font.Weight = stored.lfWeight;
        font.Italic = stored.lfItalic != 0;
        font.Underline = stored.lfUnderline != 0;
        font.StrikeOut = stored.lfStrikeOut != 0;
        // A face name that fills the whole array has no closing zero, so the length is bounded by
        // the array size.
        font.FaceName.assign(stored.lfFaceName, strnlen(stored.lfFaceName, sizeof stored.lfFaceName));
        AttributeBox->SetFontFromLogFont(font);
    }

    // The comma expression makes the body answer true whenever the handler returns, so false from
    // Guarded means only that something was thrown. A throw then refuses the edit through accept,
    // while handled stays false.
    AttributeBox->OnEditExit = [this](CItem* item, const char* text, bool& accept) {
        bool handled = false;
        if (!Guarded([&] { return handled = AttributeBoxEditExit(item, text, accept), true; }))
            accept = false;
        return handled;
    };
    // There is no accept to clear here, so a throw is passed on as not handled.
    AttributeBox->OnBtnClick = [this](CItem* item) {
        bool handled = false;
        Guarded([&] { return handled = AttributeBoxBtnClick(item), true; });
        return handled;
    };
    AttributeBox->OnCreateList = [this](CItem* item, TPickList* list) {
        bool handled = false;
        Guarded([&] { return handled = AttributeBoxCreateList(item, list), true; });
        return handled;
    };
    AttributeBox->OnPickListClick = [this](CItem* item, TPickList* list, bool& accept) {
        bool handled = false;
        if (!Guarded([&] { return handled = AttributeBoxPickListClick(item, list, accept), true; }))
            accept = false;
        return handled;
    };
}

TPrpPage::~TPrpPage() = default;

void TPrpPage::SetCaption(const std::string& caption)
{
    Caption = caption;
    setWindowTitle(ToQString(caption));
}

// False stands both for the body's own false and for a caught exception. Callers that must tell
// them apart return true from the body and carry the real result out in a captured variable.
bool TPrpPage::Guarded(const std::function<bool()>& body)
{
    try {
        return body();
    } catch (const std::exception& error) {
        ShowAppMessage(error.what(), nullptr, mbOk | mbIconError);
    }
    return false;
}

bool TPrpPage::InitRows()
{
    if (AttributeBox->parentWidget() != this)
        AttributeBox->setParent(this);
    SetRowsState(0);
    bool result = false;
    // If FillRows throws, the assignment never happens and result stays false.
    Guarded([&] { return result = FillRows(), true; });
    return result;
}

void TPrpPage::SetEmbedded(bool flag)
{
    Title->setVisible(!flag);
    AttributeBox->SetDialogMode(flag);
}

bool TPrpPage::IsEmbedded() const
{
    return AttributeBox->GetDialogMode();
}

bool TPrpPage::Validate()
{
    // A row left empty over values that differ among the selected elements
    // keeps them not given: the box's dialog-mode check would refuse it.
    std::vector<CItem*> kept;
    auto keep = [&](CItem* item) {
        const char* text = item->GetText();
        // Rows that were read-only before are not collected, so the loop after ApplyValues cannot
        // unlock them by mistake.
        if (item->IsUndefined() && (text == nullptr || *text == '\0') && !item->GetReadOnly()) {
            item->SetReadOnly(true);
            kept.push_back(item);
        }
    };
    for (int i = 0; i < AttributeBox->GetHeaderCount(); ++i) {
        CHeader* header = AttributeBox->GetHeader(i);
        // A header can edit a value of its own, so it is tested like the rows below it.
        keep(header);
        header->ForEach(keep);
    }
    const bool valid = AttributeBox->ApplyValues();
    for (CItem* item : kept)
        item->SetReadOnly(false);
    return valid;
}

void TPrpPage::SetRowsState(int state)
{
    AttributeBox->SetAllUndefined(state != 0);
}

bool TPrpPage::Refresh()
{
    return Guarded([this] {
        Update();
        return true;
    });
}

void TPrpPage::FormClose()
{
    AttributeBox->HideEditors();
}

void TPrpPage::FormHide()
{
    // The box closes its in-place editors and hint when it is hidden.
    AttributeBox->HideEditors();
}

void TPrpPage::hideEvent(QHideEvent* event)
{
    FormHide();
    QWidget::hideEvent(event);
}

void TPrpPage::closeEvent(QCloseEvent* event)
{
    FormClose();
    QWidget::closeEvent(event);
}

bool TPrpPage::AttributeBoxEditExit(CItem* item, const char* text, bool& accept)
{
    (void)item, (void)text, (void)accept;
    return false;
}

bool TPrpPage::AttributeBoxBtnClick(CItem* item)
{
    (void)item;
    return false;
}

bool TPrpPage::AttributeBoxCreateList(CItem* item, TPickList* list)
{
    (void)item, (void)list;
    return false;
}

bool TPrpPage::AttributeBoxPickListClick(CItem* item, TPickList* list, bool& accept)
{
    (void)item, (void)list, (void)accept;
    return false;
}

bool TPrpPage::ApplyCopy(TElement* copy, int resultMask, bool segment, bool quiet)
{
    // Answered before the document is looked up, so an embedded page works with no pipeline
    // document at all.
    if (IsEmbedded())
        return true;
    TPipelineDoc* document = GetPageDocument();
    const bool applied = document != nullptr && (segment ? document->ApplySegmentProperties(copy, resultMask)
                                                         : document->ApplyElementProperties(copy, resultMask));
    if (!applied && segment && !quiet)
        ShowTrayBalloon(PageApplyRefused, Caption.c_str(), 2);
    return applied;
}

void TPrpPage::EditExitPattern(CItem* item, const char* text, bool& accept, TElement* copy, bool segment)
{
    // The bound word as it was, for a refused apply.
    void* bound = item->GetData();
    // Only real and integer rows are saved and restored, as one four-byte word; for other item
    // types the bound data is left alone after a throw.
    const bool word = bound != nullptr && (item->GetType() == itReal || item->GetType() == itInteger);
    unsigned char before[4] = {};
    if (word)
        std::memcpy(before, bound, sizeof before);
    std::string message;
    if (!item->CheckText(text, bound, &message)) {
        // A refusal that comes without a message ends the edit silently and leaves accept as the
        // caller set it.
        if (!message.empty()) {
            ShowTrayBalloon(message.c_str(), Caption.c_str(), 2);
            accept = false;
        }
        return;
    }
    if (IsEmbedded())
        return;
    bool applied = false;
    try {
        // The copy already holds the new value here, because the document is given the whole copy.
        // If a row goes from 100 to 120 and the apply throws, the saved bytes bring 100 back; the
        // rethrow lets Guarded show the text and clear accept.
        applied = ApplyCopy(copy, item->Code, segment);
    } catch (...) {
        if (word)
            std::memcpy(bound, before, sizeof before);
        throw;
    }
    // A refusing document has shown the selection's values in the copy again.
    if (!applied)
        accept = false;
}
