// Copy and paste of a pipeline fragment through the system clipboard.
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>

#include "ActionBinding.h"
#include "InsDlg.h"
#include "ModalDialogs.h"
#include "PipelineDoc.h"
#include "PipelineFragment.h"
#include "PipelineView.h"
#include "ShellServices.h"
#include "TextError.h"

namespace {

// Our stand-in for the registered "Kestrune Project" format.
const QString FragmentMimeType = QStringLiteral("application/x-kestrune-project");

// Null when the application object is not a QGuiApplication, since the clipboard exists only with
// one.
QClipboard* Clipboard()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr ? QGuiApplication::clipboard()
                                                                                   : nullptr;
}

// Looks at the format only; the content is not examined.
bool ClipboardHoldsFragment()
{
    const QClipboard* clipboard = Clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    return data != nullptr && data->hasFormat(FragmentMimeType);
}

} // namespace

// The block is built completely before the clipboard is touched, so a refused or failed build
// leaves the earlier clipboard contents in place.
void TPipelineView::CopyFragment()
{
    TPipelineDoc* document = PipelineDocument();
    QClipboard* clipboard = Clipboard();
    if (document == nullptr || clipboard == nullptr)
        return;
    std::vector<char> block;
    try {
        if (!BuildDocumentFragment(*document, block))
            return;
    } catch (const CTextError& error) {
        GetShellServices().ShowAppMessage(error.what(), nullptr, MB_OK | MB_ICONERROR);
        return;
    }
    auto* data = new QMimeData();
    // QByteArray copies the block, so the vector may go out of scope while the clipboard still
    // offers the data.
    data->setData(FragmentMimeType, QByteArray(block.data(), static_cast<qsizetype>(block.size())));
    // The clipboard takes ownership of the data object; it must not be deleted here.
    clipboard->setMimeData(data);
}

void TPipelineView::PasteFragment()
{
    TPipelineDoc* document = PipelineDocument();
    if (document == nullptr || !ClipboardHoldsFragment())
        return;
    TFragmentPlacement placement;
    // The place is found before the dialog opens, so the user is not asked for settings when there
    // is nowhere to insert.
    if (!FindFragmentInsertion(*document, placement.InsertionPoint, placement.InsertionNode))
        return;
    TInsDlgData dialog;
    if (GetModalDialogs().RunInsDlg(dialog) != ModalResultOk)
        return;
    placement.Merge = dialog.cbUnion;
    // An empty document has nothing to join to, so the fragment is always placed apart there.
    placement.Break = dialog.cbBreak || document->GetRuns().IsEmpty();
    // The offset counts only for a separate placement: an insertion point of (1, 0, 0) with an
    // offset of (2, 0, 0) becomes (3, 0, 0). Otherwise the dialog's offset is ignored.
    if (placement.Break)
        placement.InsertionPoint += CVector3D(dialog.EditDX, dialog.EditDY, dialog.EditDZ);
    placement.Transform = dialog.rbTransform;
    // Only the fields of the chosen transform are copied; for other choices the placement keeps
    // its initial angles and normal.
    if (dialog.rbTransform == 1) {
        placement.Angles[0] = dialog.EditRX;
        placement.Angles[1] = dialog.EditRY;
        placement.Angles[2] = dialog.EditRZ;
    } else if (dialog.rbTransform == 2) {
        placement.Normal[0] = dialog.EditNX;
        placement.Normal[1] = dialog.EditNY;
        placement.Normal[2] = dialog.EditNZ;
    }
    // The dialog may have run an event loop: read what the clipboard holds now.
    const QMimeData* data = ClipboardHoldsFragment() ? Clipboard()->mimeData() : nullptr;
    // The format may have gone from the clipboard since the check at the start; nothing is then
    // pasted.
    if (data == nullptr)
        return;
    const QByteArray block = data->data(FragmentMimeType);
    PasteDocumentFragment(*document, block.constData(), static_cast<std::size_t>(block.size()), placement);
}

// Copying needs a pipeline document with at least one selected run.
void TPipelineView::CopyFragmentUpdate(TActionBinding& binding)
{
    const TPipelineDoc* document = PipelineDocument();
    binding.SetEnabled(document != nullptr && !document->GetSelectedRuns().IsEmpty());
}

void TPipelineView::PasteFragmentUpdate(TActionBinding& binding)
{
    binding.SetEnabled(ClipboardHoldsFragment());
}
