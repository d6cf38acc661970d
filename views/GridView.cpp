// The FE view: its life, its document and show, the notices, the display
// kind with its legends, the face colours and the caption.
#include "GridView.h"

#include <algorithm>
#include <cfloat>
#include <cstdio>

#include "BaseFE.h"
#include "ByteBuffer.h"
#include "Colors.h"
#include "ComponentSelection.h"
#include "Document.h"
#include "ElementAttachList.h"
#include "ElementLibraryCall.h"
#include "ElementLoads.h"
#include "FEMaterial.h"
#include "FEViewOptions.h"
#include "GLEntriesFill.h"
#include "GLPrimitives.h"
#include "GridDisplayKinds.h"
#include "GridDoc.h"
#include "GridModel.h"
#include "GridScene.h"
#include "NormTable.h"
#include "OrvElement.h"
#include "PipelineBodies.h"
#include "ProgramSettings.h"
#include "SceneItem.h"
#include "ShowFE.h"
#include "ShowSE.h"
#include "SuperElementRef.h"
#include "UnitGroup.h"
#include "UnitTables.h"
#include "ViewGL.h"

// Keeps the FE view in step with its document: FShow holds the elements on show, FOptions says how
// to show them, and the display kind decides the legend and the face colours. SetDisplayKind
// builds the legend first and then has the scene recolour, which calls back into GetFaceColor and
// reads that legend. Document changes arrive through SetDocument, RebuildScene and
// OnDocumentUpdate, which either rebuild the show or only resync it. Variant and face indices
// count from 0 in the view but from 1 in the element lookups, hence the many + 1. These names are
// indexed by the Winkler face key less 1.
const char* const WinklerFaceNames[6] = {"Нижняя грань",     "Верхняя грань",    "Торцевая грань 1",
                                         "Торцевая грань 2", "Торцевая грань 3", "Торцевая грань 4"};

namespace {

// The element library draws through the entry table; the view layer fills
// it with its own GL once.
void InstallGLEntries()
{
    static const bool installed = [] {
        FillGLEntries();
        return true;
    }();
    (void)installed;
}

const CVector3D NoFaceColor(-1.0f, -1.0f, -1.0f);

// Text beyond 255 bytes is cut. The arguments go straight to snprintf, so their types must match
// the format.
std::string Format(const char* format, auto... values)
{
    char text[256];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

// A code outside the norm table has no document name.
const char* NonNull(const char* text)
{
    return text != nullptr ? text : "";
}

// The year and release the stamp names.
constexpr int StampYear = 2025;
constexpr int StampRelease = 202505;

} // namespace

// Falls back to 1024 when the screen size cannot be had, so sizes derived from it do not collapse
// to zero.
int DeviceVerticalResolution()
{
    int width = 0, height = 0;
    return GetTriadScreenSize(width, height) ? height : 1024;
}

TGridView::TGridView(TViewHost* host) : TGModelView(host)
{
    // Done before anything can draw through the element library; later views find the table
    // already filled.
    InstallGLEntries();
    FDocument = ProgramDocument ? ProgramDocument() : nullptr;
    // Starts on the last step: three step numbers give index 2. Without steps the field keeps its
    // initial value.
    if (FDocument != nullptr && !FDocument->StepNumbers.empty())
        FLoadStep = int32_t(FDocument->StepNumbers.size()) - 1;
    FQuickDrawMode = g_FEViewOptions.QuickDrawType;
}

TGridView::~TGridView()
{
    FShow.Clear();
}

TGridScene* TGridView::DocumentScene() const
{
    return FDocument != nullptr ? &FDocument->GridScene : nullptr;
}

bool TGridView::HasFitting() const
{
    return FDocument != nullptr && FDocument->Fitting != nullptr;
}

// The base takes the whole document, then its FE part, if there is one, becomes the grid document.
// Without a part the view is left with a null FDocument, which the methods here test for.
void TGridView::SetDocument(TDocument* document)
{
    TGModelView::SetDocument(document);
    SetGridDocument(GridPartOf && document != nullptr ? GridPartOf(document) : nullptr);
}

// The old show is emptied before the new document is attached, so no shown element of the former
// document stays behind.
void TGridView::SetGridDocument(TGridDoc* document)
{
    FeatureEdges.clear();
    FDocument = document;
    FShow.Clear();
    FShow.Attach(FDocument);
    FShow.UpdateAll();
    if (TGridScene* scene = DocumentScene())
        scene->UpdateIndices(this);
}

// With a fitting, its results fill the show; otherwise the show is made anew from the document.
// Either way the earlier show objects are not to be relied on afterwards, unlike with
// SyncShowWithElements.
void TGridView::RebuildShow()
{
    FeatureEdges.clear();
    if (HasFitting()) {
        FDocument->Fitting->ShowResults(FShow);
    } else {
        FShow.Clear();
        FShow.Attach(FDocument);
    }
    FShow.UpdateAll();
}

// Keeps the existing show objects and takes over only the state of their elements, so results held
// in them survive.
void TGridView::SyncShowWithElements()
{
    FeatureEdges.clear();
    FShow.SyncShownFromElements();
    FShow.UpdateAll();
    if (TGridScene* scene = DocumentScene())
        scene->UpdateIndices(this);
}

void TGridView::RefreshShow()
{
    SyncShowWithElements();
    Redraw();
}

// Tells whether the show still matches the document one to one: same models in the same order,
// same node counts and the same element at each index. RebuildScene relies on it to decide whether
// results may stay. A fitting always answers false.
bool TGridView::ShowHoldsTheDocumentsElements() const
{
    if (FDocument == nullptr || HasFitting())
        return false;
    const std::vector<CShowSE*>& list = FShow.GetList();
    const std::vector<CGridModel*>& models = FDocument->GetModels();
    if (list.size() != models.size())
        return false;
    for (std::size_t m = 0; m < models.size(); ++m) {
        const CShowSE& shown = *list[m];
        const CGridModel* model = models[m];
        if (shown.model != model || shown.GetElementCount() != model->elements.GetCount())
            return false;
        int nodes = 0;
        // Empty node slots are not counted, while the nodes of super-element references are. Two
        // real nodes, one empty slot and a reference with four nodes make 6.
        for (const CGridNode* node : model->nodes)
            nodes += node != nullptr ? 1 : 0;
        for (const CSuperElementRef* ref : model->superElementRefs)
            nodes += static_cast<int>(ref->nodes.size());
        if (nodes != shown.nodeCount)
            return false;
        for (int e = 0; e < model->elements.GetCount(); ++e) {
            const CShowFE* show = shown.GetElement(e);
            // Only the pointers are compared; the element is not read through the show, which may
            // still name one the document has dropped. An empty slot matches an empty slot.
            if ((show != nullptr ? show->element : nullptr) != model->elements.GetAt(e))
                return false;
        }
    }
    return true;
}

// Refreshes the show after a model change with as little disturbance as possible: results stay if
// the elements are the same, and the camera stays if the model still fits its former box. The
// inner steps do not ask for a redraw themselves; one follows at the end.
void TGridView::RebuildScene()
{
    ComputeModelBounds();
    float before[6];
    std::copy(FBounds, FBounds + 6, before);
    const int kind = FOptions.DisplayKind;
    // Must be asked before the show is touched, as a rebuild would make it match.
    const bool kept = ShowHoldsTheDocumentsElements();
    if (kept) {
        // A selection or a moved node: the results shown stay with their
        // elements. Drawn once, at the end.
        SyncShowWithElements();
    } else {
        RebuildShow();
        if (TGridScene* scene = DocumentScene())
            scene->UpdateIndices(this);
    }
    if (!IsResultKind(kind)) {
        SetDisplayKind(kind, false);
    } else if (kept) {
        UpdateLegend();
    } else {
        // Results read for other elements say nothing of these.
        FOptions.ShowLoads = 0;
        SetDisplayKind(3, false);
    }
    ComputeModelBounds();
    // A minimum above the maximum marks an empty box, so the first real model is always fitted.
    // After that only growth counts: X going from 0..10 to 0..12 refits, while shrinking to 2..8
    // leaves the camera alone.
    bool left = before[0] > before[1];
    for (int axis = 0; axis < 3; ++axis)
        left = left || FBounds[2 * axis] < before[2 * axis] || FBounds[2 * axis + 1] > before[2 * axis + 1];
    if (left)
        FitAll();
    UpdateResultCaption();
    Redraw();
}

// The bits are tested independently, so one hint can ask for several steps. The show is rebuilt
// first, because the legend and the fit that may follow depend on what is shown.
void TGridView::OnDocumentUpdate(int hint, int)
{
    if (!TDocument::IsModelHint(hint))
        return;
    if ((hint & 0x1000) != 0) {
        RebuildShow();
        // The caption names the element kinds of the model now shown.
        UpdateResultCaption();
    }
    if ((hint & 0x8000) != 0) {
        FOptions.ShowLoads = 0;
        SetDisplayKind(3, true);
        UpdateResultCaption();
    }
    if ((hint & 0x0001) != 0)
        FitAll();
}

// Sets the kind directly instead of through SetDisplayKind, so no legend is built and no faces are
// recoloured; the scale is hidden, not emptied. The show stays empty until a document is attached
// or the show is rebuilt.
void TGridView::ResetDisplay()
{
    FOptions.DisplayKind = 2;
    ColorBands.Shown = 0;
    ColorScale.SetShown(false);
    TGModelView::ResetDisplay();
    FeatureEdges.clear();
    FShow.Clear();
    UpdateResultCaption();
}

void TGridView::CopyViewFrom(const TOpenGLView& other)
{
    TGModelView::CopyViewFrom(other);
    // A view of another type has only the base state to give, so the copy ends there.
    const auto* grid = dynamic_cast<const TGridView*>(&other);
    if (grid == nullptr)
        return;
    FOptions = grid->FOptions;
    FLoadFactors = grid->FLoadFactors;
    SetDisplayKind(FOptions.DisplayKind, false);
    FeatureEdges.clear();
    FShow.CopyFrom(grid->FShow);
    DeformScale = grid->DeformScale;
}

void TGridView::ShowMaterials()
{
    SetAnimating(false);
    FOptions.ShowLoads = 0;
    SetDisplayKind(3, true);
}

// The symbol scale is worked out on switching on, for the current load variant. The method does
// not redraw; that is left to the caller.
void TGridView::SetShowLoads(bool flag)
{
    FOptions.ShowLoads = flag ? 1 : 0;
    if (flag)
        LoadSymbolScale = FShow.ComputeLoadScale(FLoadVariant);
}

// Without a fitting there is nothing to weigh, so the answer is true and callers may go on.
bool TGridView::HasLoadFactors()
{
    if (!HasFitting())
        return true;
    // One switch per unit-load component, not per loading variant.
    return AnyComponentSelected(FLoadFactors.Switches, FDocument->Fitting->GetResultPartCount());
}

// Passes the factors through the element library and takes back its answer. False means the
// library returned 0, and the factors are then unchanged. Without a fitting, or for calculation
// kinds 5 to 7, it succeeds without a call.
bool TGridView::EditFittingLoadFactors(uint8_t flag)
{
    if (!HasFitting())
        return true;
    const int32_t kind = FDocument->CalcOptions.kind;
    if (kind >= 5 && kind <= 7)
        return true;
    // The write order is the layout the library call receives: the kind, the factors, the flag and
    // a zero byte. It cannot be changed on this side alone.
    CByteBuffer buffer(46);
    buffer.Write(int32_t(FDocument->Fitting->GetKind()));
    for (float factor : FLoadFactors.Switches)
        buffer.Write(factor);
    buffer.Write(flag);
    buffer.Write(uint8_t(0));
    if (CallElementLibrary(ElementLibraryPacked, 19, buffer.GetData()) == 0)
        return false;
    buffer.Rewind();
    for (float& factor : FLoadFactors.Switches)
        buffer.Read(factor);
    // Factors that weigh no unit case stand too: their result is zero.
    return true;
}

bool TGridView::ReloadFittingResult()
{
    if (!HasFitting())
        return true;
    if (!EditFittingLoadFactors(0))
        return false;
    UpdateResultCaption();
    DisplayChanged();
    Redraw();
    return true;
}

// Keeps the rule that pick number n sits at index n - 1: with 10 entries already in the table the
// first element gets 11 and lands at index 10. The table holds pointers into the show, so it must
// be refilled after the show is rebuilt.
void TGridView::RegisterPickObjects()
{
    int32_t next = int32_t(PickTable.size()) + 1;
    std::vector<CStdObject*> added;
    for (CShowSE* each : FShow.GetList())
        for (CShowFE* show : each->elements)
            if (show != nullptr) {
                show->SetPickNumber(next++);
                added.push_back(show);
            }
    PickTable.insert(PickTable.end(), added.begin(), added.end());
}

// Hides an item by its kind and the matching option; an item of none of the three kinds stays
// shown. Only surfaces are ever lit, and only in shading mode 2; a hidden item keeps its lighting
// flag.
bool TGridView::FilterSceneItem(TSceneItem* item)
{
    bool hidden = false;
    if (item->IsSurface())
        hidden = FOptions.ShadingMode == 0;
    else if (item->IsPoints())
        hidden = FOptions.ShowNodes == 0;
    else if (item->IsLines())
        hidden = FOptions.EdgeMode == 0;
    item->SetShown(!hidden);
    if (!hidden)
        item->SetLit(item->IsSurface() && FOptions.ShadingMode == 2);
    return !hidden;
}

void TGridView::UpdateResultCaption()
{
    if (EditionMode == 1 && HasFitting())
        TitleLine = Format("ОРВИЯ-ВЕЛТОР'%d (%d). %s.", StampYear, StampRelease,
                           NonNull(GetNormDocumentName(FDocument->Fitting->NormCode)));
    else if (EditionMode == 1)
        TitleLine = Format("ОРВИЯ-ВЕЛТОР'%d (%d).", StampYear, StampRelease);
    else
        TitleLine = Format("ВЕЛТОР'%d (%d).", StampYear, StampRelease);
    BuildResultCaption(CaptionLines);
}

// The kind is stored even without a document, but legend, caption and colours then stay as they
// are. Kinds outside 3 to 7 leave the legend empty here.
void TGridView::SetDisplayKind(int kind, bool redraw)
{
    FOptions.DisplayKind = kind;
    if (FDocument == nullptr)
        return;
    ColorScale.Clear();
    ColorBands.Shown = 0;
    ColorScale.SetShown(false);
    if (kind >= 3 && kind <= 7)
        BuildLegend(kind);
    UpdateResultCaption();
    // Has to follow BuildLegend: the scene asks GetFaceColor for each face, and that looks the
    // colour up in the scale just built.
    if (TGridScene* scene = DocumentScene())
        scene->UpdateColors(this);
    if (redraw)
        Redraw();
}

void TGridView::BuildLegend(int kind)
{
    // With two or more models the same material number can occur in several, so the label then
    // names the super-element too.
    const bool several = FDocument->GetModelCount() >= 2 && EditionMode != 1;
    // Visits only elements that are present and shown, so the legend lists what can be seen. The
    // super-element number is the position in the show list from 1, counted even when none of its
    // elements is shown.
    const auto forShown = [&](auto f) {
        int superElement = 0;
        for (const CShowSE* each : FShow.GetList()) {
        const CShowSE& shown = *each;
            ++superElement;
            for (const CShowFE* show : shown.elements)
                if (show != nullptr && show->IsShown() && show->element != nullptr)
                    f(*show->element, superElement);
        }
    };
    switch (kind) {
    case 3:
        FLegendUnit = nullptr;
        LegendTitle = "Материалы";
        forShown([&](const CBaseFE& element, int superElement) {
            const CMaterial* material = element.GetMaterial();
            if (material == nullptr) {
                ColorScale.AddValue(0.0f, "Материал не найден", 0);
                return;
            }
            const int number = material->GetPosition();
            const std::string text = several ? Format("%d (СЭ №%d)", number, superElement) : Format("%d", number);
            // The key is the material's position, while GetFaceColor looks up the element's
            // materialNumber. The two must agree for a face to take its legend colour.
            ColorScale.AddValue(float(number), text.c_str(), uint32_t(material->colour));
        });
        ColorScale.Commit(false);
        ColorScale.SetShown(true);
        break;
    case 4:
        FLegendUnit = nullptr;
        LoadSymbolScale = FShow.ComputeLoadScale(FLoadVariant);
        break;
    case 5:
        FLegendUnit = GetModelUnitGroup(4);
        LegendTitle = FLegendUnit != nullptr && FLegendUnit->GetName() != nullptr ? FLegendUnit->GetName() : "";
        forShown([&](const CBaseFE& element, int) {
            // Faces count from 1 here. A face without a pressure adds no entry and is painted in
            // the default colour.
            for (int face = 1; face <= element.GetFaceCount(); ++face)
                if (const CFacePressure* p = element.FindFacePressure(FLoadVariant + 1, face))
                    ColorScale.AddValue(p->value, Format("%G", double(p->value)).c_str(), 0);
        });
        ColorScale.Commit(true);
        ColorScale.SetShown(true);
        break;
    case 6:
        FLegendUnit = GetModelUnitGroup(8);
        LegendTitle = FLegendUnit != nullptr && FLegendUnit->GetName() != nullptr ? FLegendUnit->GetName() : "";
        {
            // The range starts inverted, so low <= high holds only once a solid has given its
            // values.
            float low = FLT_MAX, high = -FLT_MAX;
            for (CShowSE* se : FShow.GetList())
                for (CShowFE* show : se->elements) {
                    if (show == nullptr || !show->IsShown() || show->element == nullptr)
                        continue;
                    const CBaseFE& element = *show->element;
                    if (element.IsSolid()) {
                        // Solids show their nodes' temperatures as display-node values.
                        show->ComputeNodeValuesFromNodal(FLoadVariant + 1);
                        float a = 0, b = 0;
                        show->NodeValueRange(a, b);
                        low = std::min(low, a);
                        high = std::max(high, b);
                    } else if (const float* t = element.FindTemperature(FLoadVariant + 1)) {
                        for (int k = 0; k < 2; ++k)
                            ColorScale.AddValue(t[k], Format("%G", double(t[k])).c_str(), 0);
                    }
                }
            ColorScale.Commit(true);
            // Values from elements that are not solids win: if the scale has entries, it is shown
            // and the solids' range goes unused. Colour bands appear only when solids alone
            // supplied temperatures.
            if (ColorScale.EntryCount() > 0) {
                ColorScale.SetShown(true);
            } else if (low <= high) {
                ValueMin = low;
                ValueMax = high;
                ColorBands.Build(low, high, UserBandCount);
                ColorBands.Shown = 1;
            }
        }
        break;
    case 7:
        FLegendUnit = nullptr;
        LegendTitle = "Основание Винклера";
        // Key 0 stands for a face without a foundation; GetFaceColor looks up the same 0 for such
        // faces.
        ColorScale.AddValue(0.0f, "Нет", 0xAAAAAA);
        forShown([&](const CBaseFE& element, int) {
            if (element.winklerList == nullptr)
                return;
            // Only faces that carry a foundation on some shown element get an entry. Key 3 takes
            // the name and the colour at index 2.
            for (int key = 1; key <= 6; ++key)
                if (element.FindWinklerFace(key) != nullptr)
                    ColorScale.AddValue(float(key), WinklerFaceNames[key - 1],
                                        uint32_t(g_FEViewOptions.faceColours[key - 1]));
        });
        ColorScale.Commit(false);
        ColorScale.SetShown(true);
        break;
    default:
        break;
    }
}

// Called by the scene for each face, counted from 0. The answer depends on the legend of the
// current kind, so it is right only after SetDisplayKind has run. NoFaceColor tells the caller
// that the face has no colour of its own.
CVector3D TGridView::GetFaceColor(const CStdObject* object, int face) const
{
    const auto* element = dynamic_cast<const CBaseFE*>(object);
    if (element == nullptr)
        return NoFaceColor;
    switch (FOptions.DisplayKind) {
    case 2:
        return ::ColorToVector(0xFFFF00);
    case 3:
        return ColorScale.ColorVectorOf(float(element->materialNumber));
    case 5: {
        const CFacePressure* p = element->FindFacePressure(FLoadVariant + 1, face + 1);
        return p != nullptr ? ColorScale.ColorVectorOf(p->value) : DefaultColor();
    }
    case 6: {
        // Shells hold two temperatures, one for face 0 and one for face 1; further faces get the
        // default colour. Solids get no face colour because their temperatures are shown as node
        // values.
        const float* t = element->IsShell() ? element->FindTemperature(FLoadVariant + 1) : nullptr;
        if (t == nullptr)
            return NoFaceColor;
        return face == 0 ? ColorScale.ColorVectorOf(t[0]) : face == 1 ? ColorScale.ColorVectorOf(t[1]) : DefaultColor();
    }
    case 7:
        // Face 2 with a foundation looks up 3, the key BuildLegend gave it; without one it looks
        // up 0.
        return ColorScale.ColorVectorOf(element->FindWinklerFace(face + 1) != nullptr ? float(face + 1) : 0.0f);
    default:
        // Covers the kinds without a rule above, such as 4. The colour table is read for faces 0
        // to 5 only.
        if (FOptions.FaceColors != 0 && face >= 0 && face < 6)
            return ::ColorToVector(uint32_t(g_FEViewOptions.faceColours[face]));
        return NoFaceColor;
    }
}

void TGridView::SetGLColor(std::int32_t packed) const
{
    ::SetGLColor(uint32_t(packed));
}

CVector3D TGridView::ColorToVector(std::int32_t packed) const
{
    // The leading :: picks the free function; without it the method would call itself.
    return ::ColorToVector(uint32_t(packed));
}

// Looks in the legend's scale of separate values, while ColorOf below reads the bands built over a
// continuous range.
CVector3D TGridView::ColorVectorOf(float value) const
{
    return ColorScale.ColorVectorOf(value);
}

CVector3D TGridView::DefaultColor() const
{
    return ::ColorToVector(ColorScale.DefaultColor);
}

CVector3D TGridView::ColorOf(float value) const
{
    return ColorBands.ColorVectorOf(value);
}
