// The FE document's commands over its fitting: the kind changes, the
// deletion and the parameter dialog with what follows an accepted change.
#include <memory>

#include "ElementLibrary.h"
#include "FittingFile.h"
#include "GridDoc.h"
#include "GridDocPorts.h"
#include "GridModel.h"
#include "OrvElement.h"
#include "OrvJoint.h"
#include "TextError.h"

namespace {
const char NoModelText[] = "Не удалось сгенерировать модель с заданными параметрами!";
const char ChangeKindText[] = "Вы уверены, что хотите изменить тип элемента?";
const char DeleteText[] = "Вы уверены, что хотите удалить элемент?";
const char KeepModelsText[] = "Сохранить сгенерированную расчётную модель?";
constexpr int BalloonWarningFlags = 2;
constexpr std::uint32_t YesNoQuestion = 0x24;
constexpr int AnswerYes = 6;
constexpr std::int32_t AllResults = 63;
constexpr std::int32_t HintColours = 0x8000;
constexpr std::int32_t HintModelsRebuilt = 0x9001;
constexpr std::int32_t HintFittingDeleted = 0x1000;

bool Ask(TGridDoc& document, const char* text)
{
    return document.Shell != nullptr && document.Shell->ShowAppMessage(text, nullptr, YesNoQuestion) == AnswerYes;
}

bool NeedsFullModel(std::int32_t kind)
{
    return kind == AnalysisPlastic || kind == AnalysisAutofrettage || kind == AnalysisLimitLoad;
}

} // namespace

bool TFittingModelFile::IsFittingKind(int kind, std::int32_t jointType) const
{
    const TOrvElement* fitting = Document.Fitting;
    if (fitting == nullptr || fitting->GetKind() != kind)
        return false;
    if (kind != FittingJoint)
        return true;
    const std::int32_t type = static_cast<const TOrvJoint*>(fitting)->JointType;
    return jointType == 0 ? type == 0 : type != 0;
}

void TFittingModelFile::ChangeFittingKind(int kind, std::int32_t jointType)
{
    TOrvElement* old = Document.Fitting;
    if (old != nullptr && (IsFittingKind(kind, jointType) || !Ask(Document, ChangeKindText)))
        return;
    std::unique_ptr<TOrvElement> fresh(TOrvElement::CreateByKind(kind));
    if (fresh == nullptr)
        return;
    fresh->Document = &Document;
    if (kind == FittingJoint)
        static_cast<TOrvJoint*>(fresh.get())->JointType = jointType;
    if (old != nullptr)
        fresh->CalcOptions.Assign(old->CalcOptions);
    if (NeedsFullModel(fresh->CalcOptions.kind))
        fresh->ModelForm = 2;
    // The old fitting waits aside, its models still the document's.
    std::unique_ptr<TOrvElement> kept = std::move(Owned);
    Owned = std::move(fresh);
    Document.Fitting = Owned.get();
    if (EditFittingParams(true, false)) {
        if (kept != nullptr && kept.get() == old) {
            // Its models went with the new kind's rebuild; what is left of
            // them in the document's list is dropped there.
            for (CGridModel* model : kept->GetModels())
                for (int i = 0; i < Document.GetModelCount(); ++i)
                    if (Document.GetModel(i) == model) {
                        Document.DeleteModel(i);
                        break;
                    }
            kept->DetachModels();
        }
        return;
    }
    Owned->DetachModels();
    Owned = std::move(kept);
    Document.Fitting = old;
}

bool TFittingModelFile::EditFittingParams(bool isNew, bool forAnalysis)
{
    TOrvElement* fitting = Document.Fitting;
    if (fitting == nullptr || fitting->GetKind() < 1 || fitting->GetKind() > 6)
        return false;
    std::int32_t mask = Document.GetResultFlags();
    bool changed = false;
    if (!fitting->EditParams(ElementLibraryPrimary.Execute, mask, forAnalysis, isNew, &changed))
        return false;
    if (!isNew && !changed && fitting->ForceRebuild == 0 && !Document.GetModels().empty()) {
        if (fitting->SyncMaterialColors()) {
            if (Document.Shell != nullptr)
                Document.Shell->UpdateAllViews(HintColours, nullptr);
            Document.SetModified(true);
        }
        // The results still answer to the data: the run that follows sets
        // them aside and replaces them only when it ends, so that a run the
        // user stops leaves them as they were.
        return true;
    }
    if (mask != 0)
        Document.DeleteResults(AllResults);
    Document.CalcOptions.Assign(fitting->CalcOptions);
    Document.SetModified(true);
    // The fitting's models leave the document's list before the rebuild
    // deletes them; the new ones join it.
    if (!isNew)
        for (CGridModel* model : fitting->GetModels())
            Document.TakeOutModel(model);
    // A builder refuses parameters that give no sound mesh by a text naming
    // the value; the user sees it in place of the plain failure.
    bool built = false;
    std::string refused;
    try {
        built = fitting->RebuildModels();
    } catch (const CTextError& error) {
        refused = error.Text();
    }
    if (!built)
        fitting->ClearModels();
    for (CGridModel* model : fitting->GetModels())
        Document.AddModel(model);
    Document.PrepareModels();
    Document.SetActiveModel(Document.GetFirstModel());
    if (Document.Shell != nullptr) {
        Document.Shell->UpdateDocumentScenes();
        Document.Shell->UpdateAllViews(HintModelsRebuilt, nullptr);
    }
    if (!built && Balloon)
        Balloon(refused.empty() ? NoModelText : refused.c_str(), BalloonWarningFlags);
    // A run needs a model to run on.
    return built || !forAnalysis;
}

void TFittingModelFile::DeleteFitting()
{
    if (Document.Fitting == nullptr || !Ask(Document, DeleteText))
        return;
    Document.DeleteResults(AllResults);
    Document.SetModified(true);
    Release();
    if (Document.Fitting != nullptr) {
        // A fitting the document holds but this file does not own.
        Document.Fitting->DetachModels();
        Document.Fitting = nullptr;
    }
    const int mode = EditionMode ? EditionMode() : 0;
    if (mode == 2) {
        if (!Ask(Document, KeepModelsText))
            while (Document.GetModelCount() > 0)
                Document.DeleteModel(0);
    } else {
        Document.DeleteContents();
    }
    if (Document.Shell != nullptr) {
        Document.Shell->UpdateDocumentScenes();
        Document.Shell->UpdateAllViews(HintFittingDeleted, nullptr);
    }
}
