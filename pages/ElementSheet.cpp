/*
 * Turns the current selection into a combo box of property pages, one per element kind, and shows
 * the chosen page below it. Each build makes fresh tables of template elements, merges the
 * selected elements into them row by row, then has a page load every row whose count is above
 * zero. Pages are made once and reused: they move between the Shown and Hidden lists, and
 * positions in Shown must match the items of PagesList, because the two are translated by index.
 * Code that changes the combo box blocks its signals, so that PagesListChange answers the user's
 * choice and not the sheet's own updates. The toolbar part replaces the current segment with a new
 * one of another kind and takes its button states from the document.
 */
#include "ElementSheet.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

#include "ActionBinding.h"
#include "ControlDialogs.h"
#include "Amort.h"
#include "Armature.h"
#include "Cap.h"
#include "CommonOpor.h"
#include "Compense.h"
#include "Damper.h"
#include "Elbow.h"
#include "Flanc.h"
#include "Ground.h"
#include "ElbowPage.h"
#include "ArmaturePage.h"
#include "CapPage.h"
#include "CompensePage.h"
#include "AmortPage.h"
#include "CommonOporPage.h"
#include "PointLoadPages.h"
#include "RigidSupportPages.h"
#include "DamperPage.h"
#include "FlangePage.h"
#include "KindPages.h"
#include "PodveskPage.h"
#include "SpringPages.h"
#include "LinksOporPage.h"
#include "LinksOpor.h"
#include "Mass.h"
#include "MertvOpor.h"
#include "NaprOpor.h"
#include "NepodvOpor.h"
#include "Nkolc.h"
#include "Pipe.h"
#include "PipelineDoc.h"
#include "Podvesk.h"
#include "Power.h"
#include "PrpPage.h"
#include "NkolcPage.h"
#include "ReducerPage.h"
#include "RigidPages.h"
#include "Prug.h"
#include "QtText.h"
#include "Reducer.h"
#include "Rigid.h"
#include "RigidRing.h"
#include "SlideOpor.h"
#include "Troinik.h"
#include "TroinikPage.h"
#include "UpOpor.h"
#include "Vessel.h"
#include "VesselPage.h"

TElementSheet* ElementSheet = nullptr;

namespace {
// The presence value of a soil or ring that some of the merged segments have and others lack.
constexpr std::int32_t NotGivenInt = 0x7FFFFFFF;

using TPageFactory = std::function<TPrpPage*(QWidget*)>;
using TTemplateFactory = std::function<TElement*()>;

// One row of the kind tables: the count, the templates and the page maker.
struct TKindRow {
    const char* Name;
    // The element that collects the merged values of the row. The rows are local to BuildPageList,
    // so a pointer to it is valid only until that call returns, while the page it is loaded into
    // lives on.
    std::unique_ptr<TElement> Template;
    // Soil and Ring are null in the point rows, so they may be dereferenced for segment rows only.
    std::unique_ptr<TGround> Soil;
    std::unique_ptr<TRigidRing> Ring;
    // Called only when FindPage knows no page of this name yet; later builds reuse the page.
    TPageFactory Factory;
    // How many selected elements were merged into the row. Zero also means that the next one is
    // the first and is copied, not compared.
    int Count = 0;
};

// The page gets the sheet as its Qt parent, which deletes it, so the raw pointers in Shown and
// Hidden own nothing.
template <class Page>
TPageFactory MakePage()
{
    return [](QWidget* owner) -> TPrpPage* { return new Page(owner); };
}

template <class Element>
std::unique_ptr<TElement> Fresh()
{
    return std::make_unique<Element>();
}

// The table of the segment rows, fresh templates each time.
std::vector<TKindRow> SegmentRows()
{
    // The row positions are fixed: SegmentRowOf returns 1 to 9, BuildPageList treats 0, 1, 8 and 9
    // specially, and the roles below are set by index. A new row in the middle would shift all of
    // these.
    std::vector<TKindRow> rows;
    auto add = [&](const char* name, std::unique_ptr<TElement> templ, TPageFactory factory) {
        TKindRow row{name, std::move(templ), std::make_unique<TGround>(), std::make_unique<TRigidRing>(),
                     std::move(factory)};
        rows.push_back(std::move(row));
    };
    add("Общие", Fresh<TSegment>(), MakePage<TSEPage>());
    add("Труба", Fresh<TPipe>(), MakePage<TPipePage>());
    add("Отвод", Fresh<TElbow>(), MakePage<TElbowPage>());
    add("Переход", Fresh<TReducer>(), MakePage<TReducerPage>());
    add("Арматура", Fresh<TArmature>(), MakePage<TArmaturePage>());
    add("Компенсатор", Fresh<TCompense>(), MakePage<TCompensePage>());
    add("Некольцевое сечение", Fresh<TNkolc>(), MakePage<TNkolcPage>());
    add("Жёсткий элемент", Fresh<TRigid>(), MakePage<TRigidPage>());
    add("Тройник (1/2 магистрали)", Fresh<TPipe>(), MakePage<TPipePage>());
    add("Тройник (штуцер)", Fresh<TPipe>(), MakePage<TPipePage>());
    // Both tee rows hold plain pipes, so the role is what tells their templates apart. The cast is
    // unchecked and relies on rows 8 and 9 being made with TPipe above.
    static_cast<TPipe*>(rows[8].Template.get())->TeeDetailRole = 1;
    static_cast<TPipe*>(rows[9].Template.get())->TeeDetailRole = 2;
    return rows;
}

// The position of the tee rows matters: twelve supports and caps and one flange take 0 to 12, so
// the loop over the forms fills 13, 14 and 15, the numbers that PointRowOf returns.
std::vector<TKindRow> PointRows()
{
    std::vector<TKindRow> rows;
    auto add = [&](const char* name, std::unique_ptr<TElement> templ, TPageFactory factory) {
        rows.push_back(TKindRow{name, std::move(templ), nullptr, nullptr, std::move(factory)});
    };
    add("Пружинная подвеска", Fresh<TPrug>(), MakePage<TPrugPage>());
    add("Пружинная опора", Fresh<TUpOpor>(), MakePage<TUpOporPage>());
    add("Жёсткая подвеска", Fresh<TPodvesk>(), MakePage<TPodveskPage>());
    add("Амортизатор", Fresh<TAmort>(), MakePage<TAmortPage>());
    add("Демпфер", Fresh<TDamper>(), MakePage<TDamperPage>());
    add("Мёртвая опора", Fresh<TMertvOpor>(), MakePage<TMertvOporPage>());
    add("Неподвижная опора", Fresh<TNepodvOpor>(), MakePage<TNepodvOporPage>());
    add("Скользящая опора", Fresh<TSlideOpor>(), MakePage<TSlideOporPage>());
    add("Направляющая опора", Fresh<TNaprOpor>(), MakePage<TNaprOporPage>());
    add("Опора общего вида", Fresh<TCommonOpor>(), MakePage<TCommonOporPage>());
    add("Нестандартная опора", Fresh<TLinksOpor>(), MakePage<TLinksOporPage>());
    add("Днище / крышка", Fresh<TCap>(), MakePage<TCapPage>());
    add("Фланец", Fresh<TFlanc>(), MakePage<TFlangePage>());
    for (std::int32_t form : {TeeFormTee, TeeFormInsert, TeeFormDetail}) {
        auto tee = std::make_unique<TTroinik>();
        tee->Form = form;
        add(form == TeeFormTee ? "Тройник" : form == TeeFormInsert ? "Врезка" : "Тройник (деталь)", std::move(tee),
            MakePage<TTroinikPage>());
    }
    add("Штуцер оборудования", Fresh<TVessel>(), MakePage<TVesselPage>());
    add("Сосредоточенная нагрузка", Fresh<TPower>(), MakePage<TPowerPage>());
    add("Сосредоточенная масса", Fresh<TMass>(), MakePage<TMassPage>());
    return rows;
}

// The first element of a row is copied into its template, the others merged.
void Merge(TElement& templ, const TElement& element, bool first, bool segmentPart)
{
    // With segmentPart the call by qualified name runs the TSegment version itself, without
    // virtual dispatch, in addition to the element's own. The cast is unchecked, so segmentPart
    // may be true only when the template is a TSegment; soils and rings pass false.
    if (first) {
        templ.AssignGiven(&element);
        if (segmentPart)
            static_cast<TSegment&>(templ).TSegment::AssignGiven(&element);
    } else {
        templ.MarkDifferences(&element);
        if (segmentPart)
            static_cast<TSegment&>(templ).TSegment::MarkDifferences(&element);
    }
}

// A segment without a soil (or ring): the presence becomes 0 for the row's
// first segment, not given when the others had one.
void MergeAbsent(std::int32_t& presence, bool first)
{
    // For example, a segment with a soil followed by one without turns a nonzero presence into
    // NotGivenInt, while two segments without leave 0. Once it is NotGivenInt, further segments
    // without a soil keep it so.
    if (first)
        presence = 0;
    else if (presence != 0)
        presence = NotGivenInt;
}

// The flag first refers to the row's segment, not to the first soil or ring found. If segment one
// has no soil and segment two has, presence is set to 0 and the soil of segment two is then
// compared, not copied.
template <class Attached>
void MergeAttached(Attached& templ, std::int32_t& presence, const Attached* own, bool first)
{
    if (own != nullptr)
        Merge(templ, *own, first, false);
    else
        MergeAbsent(presence, first);
}

// Takes first once, before the count grows, so that the segment, its soil and its ring are all
// copied or all compared in the same step.
void MergeSegment(TKindRow& row, TSegment& segment, bool withRing)
{
    const bool first = row.Count == 0;
    Merge(*row.Template, segment, first, true);
    MergeAttached(*row.Soil, row.Soil->GrnExist, segment.FindGround(), first);
    if (withRing)
        MergeAttached(*row.Ring, row.Ring->Exist, segment.FindRigidRing(), first);
    ++row.Count;
}

// The first of rows 1 to 7 with the segment's kind; tee-detail pipes go to 8 or 9.
int SegmentRowOf(const std::vector<TKindRow>& rows, const TSegment& segment)
{
    // Tee-detail pipes must be sorted out before the search by kind code, which would not look at
    // rows 8 and 9 and could only put them among the ordinary kinds.
    if (const auto* pipe = dynamic_cast<const TPipe*>(&segment)) {
        bool branch = false;
        if (pipe->IsAtType2Tee(&branch))
            return branch ? 9 : 8;
    }
    const int kind = segment.GetKindCode();
    for (int i = 1; i <= 7; ++i)
        if (rows[static_cast<std::size_t>(i)].Template->GetKindCode() == kind)
            return i;
    // A segment of no listed kind still counts in row 0, since BuildPageList merges it there
    // regardless of this result.
    return -1;
}

// Tees are told apart by their form first, because three rows hold the same class and a search by
// kind code would stop at the first of them. A form that is neither insert nor detail goes to row
// 13.
int PointRowOf(const std::vector<TKindRow>& rows, const TElement& element)
{
    if (const auto* tee = dynamic_cast<const TTroinik*>(&element))
        return tee->Form == TeeFormInsert ? 14 : tee->Form == TeeFormDetail ? 15 : 13;
    const int kind = element.GetKindCode();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].Template->GetKindCode() == kind)
            return static_cast<int>(i);
    return -1;
}

// The kind codes and the classes of the toolbar's actions.
struct TKindAction {
    const char* Caption;
    int Kind;
    // Returns a raw pointer from new; KindActionExecute passes it straight to ReplaceSegment and
    // keeps no copy.
    TSegment* (*Create)();
};
template <class Segment>
TSegment* CreateSegment()
{
    return new Segment();
}
// The order is shared with KindActionNames, KindActions and the numbers 0 to 5 in the named
// methods of the header, so the entries can only be moved together. Each number must equal what
// GetKindCode returns for the class beside it, as both the check mark and the same-kind test
// compare them.
const TKindAction KindActionTable[6] = {
    {"Труба", 101, CreateSegment<TPipe>},       {"Переход", 106, CreateSegment<TReducer>},
    {"Компенсатор", 103, CreateSegment<TCompense>}, {"Арматура", 104, CreateSegment<TArmature>},
    {"Некольцевое сечение", 105, CreateSegment<TNkolc>}, {"Жёсткий элемент", 107, CreateSegment<TRigid>},
};
const char* const KindActionNames[6] = {"PipeAction",     "ReducerAction", "CompenseAction",
                                        "ArmatureAction", "NkolcAction",   "RigidAction"};
} // namespace

TElementSheet::TElementSheet(QWidget* owner) : QWidget(owner)
{
    setObjectName(QStringLiteral("ElementSheet"));
    QFont font(QStringLiteral("Segoe UI"));
    font.setPixelSize(15);
    setFont(font);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(2);
    tbSegment = new QToolBar(this);
    tbSegment->setObjectName(QStringLiteral("tbSegment"));
    tbSegment->setFixedHeight(30);
    for (int i = 0; i < 6; ++i) {
        auto* action = new QAction(ToQString(KindActionTable[i].Caption), this);
        action->setObjectName(QString::fromLatin1(KindActionNames[i]));
        action->setToolTip(ToQString(KindActionTable[i].Caption));
        action->setCheckable(true);
        // Qt has already toggled the checkable action when this runs. A click on the kind the
        // segment already has would leave its button unchecked, and a refused change would leave
        // the wrong one checked; UpdateActions sets them back from the document.
        connect(action, &QAction::triggered, this, [this, i] {
            KindActionExecute(i);
            UpdateActions();
        });
        KindActions[i] = action;
        tbSegment->addAction(action);
    }
    layout->addWidget(tbSegment);
    PagesList = new QComboBox(this);
    PagesList->setObjectName(QStringLiteral("PagesList"));
    PagesList->setMaxVisibleItems(100);
    connect(PagesList, &QComboBox::currentIndexChanged, this, [this] { PagesListChange(); });
    layout->addWidget(PagesList);
    // The page is not in the layout. The stretch keeps the toolbar and the list at the top, and
    // PlaceCurrentPage puts the page into the space below.
    layout->addStretch(1);
}

TElementSheet::~TElementSheet()
{
    // The global is cleared only if it still points to this sheet, so destroying another instance
    // does not lose it.
    if (ElementSheet == this)
        ElementSheet = nullptr;
}

TPipelineDoc* TElementSheet::Document() const
{
    return GetPageDocument();
}

void TElementSheet::BuildPages(bool pointElements)
{
    // A model that cannot be merged (a record a template lacks) is shown,
    // not let through the toolkit's handlers.
    try {
        // Merging is finished before the first page is touched, so an exception from it leaves the
        // pages and the list items of the previous build in place.
        BuildPageList(pointElements);
    } catch (const std::exception& error) {
        ShowAppMessage(error.what(), nullptr, mbOk | mbIconError);
    }
}

void TElementSheet::BuildPageList(bool pointElements)
{
    PointElements = pointElements;
    TPipelineDoc* document = Document();
    std::vector<TKindRow> segments = SegmentRows();
    std::vector<TKindRow> points = pointElements ? PointRows() : std::vector<TKindRow>{};

    const bool anySegment = document != nullptr && document->GetSelectedSegments().GetCount() > 0;
    const bool anyPoint = document != nullptr && pointElements && document->GetSelectedElementCount() > 0;
    PagesList->setEnabled(anySegment || anyPoint);
    tbSegment->setVisible(!pointElements);

    // Remembered so that the page the user was on stays open if its kind is still selected after
    // the rebuild.
    TPrpPage* const current = CurrentPage;
    if (document != nullptr) {
        // Each segment is merged twice, into the common row 0 and into the row of its kind. Rings
        // are merged for row 1 only, the same row whose ring is loaded into a page below.
        for (TSegment* segment : document->GetSelectedSegments()) {
            const int row = SegmentRowOf(segments, *segment);
            MergeSegment(segments[0], *segment, false);
            if (row >= 0)
                MergeSegment(segments[static_cast<std::size_t>(row)], *segment, row == 1);
        }
        if (pointElements) {
            const std::vector<TElement*> selected(document->GetSelectedElements().begin(),
                                                  document->GetSelectedElements().end());
            for (TElement* element : selected) {
                const int row = PointRowOf(points, *element);
                if (row < 0)
                    continue;
                TKindRow& target = points[static_cast<std::size_t>(row)];
                Merge(*target.Template, *element, target.Count == 0, false);
                ++target.Count;
            }
        }
    }
    // Row 0 counts every selected segment, so a kind row with the same count means that all of
    // them are of that kind. Three pipes give 3 and 3; two pipes and a reducer give 2 and 1
    // against 3.
    const int total = segments[0].Count;
    bool oneKind = false;
    for (int i : {1, 9, 8, 2, 3, 4, 5, 6, 7})
        oneKind = oneKind || segments[static_cast<std::size_t>(i)].Count == total;

    // Brings one row's page in line with its count: makes, lists and loads it, or hides it when
    // nothing of the kind is selected. A hidden page keeps its caption, so FindPage finds it again
    // and no second page is made.
    auto place = [&](TKindRow& row, int index, bool segmentRow) {
        TPrpPage* page = FindPage(row.Name, true);
        if (row.Count > 0) {
            if (page == nullptr) {
                page = row.Factory(this);
                page->setObjectName(ToQString(row.Name));
                page->hide();
                page->InitRows();
                page->Title->hide();
                AddPage(page);
            } else if (std::find(Shown.begin(), Shown.end(), page) == Shown.end()) {
                AddPage(page);
            }
            // The segmentRow test is needed because point rows have indices 8 and 9 too. The flag
            // is set before loading, on a page of the same class as the ordinary pipe page.
            if (segmentRow && (index == 8 || index == 9))
                if (auto* pipePage = dynamic_cast<TBasePipePage*>(page))
                    pipePage->TeeFlag = 1;
            std::string caption;
            caption.append(row.Name).append(" (").append(std::to_string(row.Count)).append(")");
            page->SetCaption(caption);
            // AddPage listed the page under the caption it had before, so the list texts are
            // renewed once the count is in the caption.
            RefreshPageNames();
            page->LoadFromElement(row.Template.get());
            if (segmentRow) {
                page->LoadFromElement(row.Soil.get());
                if (index == 1)
                    page->LoadFromElement(row.Ring.get());
            }
            page->Refresh();
        } else if (page != nullptr) {
            // Moves on to the first listed page before this one is hidden. If this page is itself
            // the first, ShowPage does nothing and HidePage clears CurrentPage.
            if (page == CurrentPage)
                ShowPage(nullptr);
            if (std::find(Shown.begin(), Shown.end(), page) != Shown.end())
                HidePage(page);
        }
    };
    // Segment rows go first, so on a new sheet the common page heads the list. New and returning
    // pages are appended, while pages that stay listed keep their place, so the later order can
    // differ from the tables.
    for (std::size_t i = 0; i < segments.size(); ++i)
        place(segments[i], static_cast<int>(i), true);
    for (std::size_t i = 0; i < points.size(); ++i)
        place(points[i], static_cast<int>(i), false);

    // The old page stays if it was not hidden above. Otherwise, when one kind covers all segments,
    // the second listed page is preferred to the first: on a new sheet with three pipes this opens
    // the pipe page, not the common one.
    TPrpPage* show = nullptr;
    if (current != nullptr && current == CurrentPage) {
        show = current;
    } else if (!Shown.empty()) {
        show = Shown.front();
        if (oneKind && FindPage("Общие", true) != nullptr)
            show = Shown.size() > 1 ? Shown[1] : Shown.front();
    }
    if (show != nullptr)
        ShowPage(show);
    UpdateActions();
}

// Cutting at the last blank removes the count and keeps blanks and brackets within the name:
// "Тройник (деталь) (2)" gives "Тройник (деталь)", while "Тройник (2)" gives "Тройник". A caption
// of several words without a count would lose its last word and not match, so the count must stay
// in it.
TPrpPage* TElementSheet::FindPage(const std::string& name, bool withHidden) const
{
    auto matches = [&](const TPrpPage* page) {
        const std::string& caption = page->GetCaption();
        const std::size_t blank = caption.rfind(' ');
        return (blank == std::string::npos ? caption : caption.substr(0, blank)) == name;
    };
    for (TPrpPage* page : Shown)
        if (matches(page))
            return page;
    if (withHidden)
        for (TPrpPage* page : Hidden)
            if (matches(page))
                return page;
    return nullptr;
}

bool TElementSheet::ShowPageByName(const std::string& name)
{
    TPrpPage* page = FindPage(name, true);
    if (page == nullptr)
        return false;
    ShowPage(page);
    return true;
}

void TElementSheet::AddPage(TPrpPage* page)
{
    // Adding the first item to an empty combo box makes it current, which would otherwise call
    // PagesListChange while Shown and the list are still being brought into step.
    const QSignalBlocker block(PagesList);
    const auto found = std::find(Shown.begin(), Shown.end(), page);
    if (found != Shown.end()) {
        PagesList->setItemText(static_cast<int>(found - Shown.begin()), ToQString(page->GetCaption()));
        return;
    }
    if (Shown.empty())
        PagesList->clear();
    Hidden.erase(std::remove(Hidden.begin(), Hidden.end(), page), Hidden.end());
    Shown.push_back(page);
    PagesList->addItem(ToQString(page->GetCaption()));
}

void TElementSheet::HidePage(TPrpPage* page)
{
    const auto found = std::find(Shown.begin(), Shown.end(), page);
    if (found == Shown.end())
        return;
    // The item and the entry in Shown are removed at the same index with signals blocked; between
    // the two steps PagesListChange would translate an index into the wrong page.
    const QSignalBlocker block(PagesList);
    PagesList->removeItem(static_cast<int>(found - Shown.begin()));
    Shown.erase(found);
    page->hide();
    Hidden.push_back(page);
    if (page == CurrentPage || Shown.empty())
        CurrentPage = nullptr;
}

// A page that is not in Shown, null included, is replaced by the first listed one, so the index
// given to the list is always valid. With nothing listed the call has no effect.
void TElementSheet::ShowPage(TPrpPage* page)
{
    if (Shown.empty() || (page != nullptr && page == CurrentPage))
        return;
    const auto found = std::find(Shown.begin(), Shown.end(), page);
    if (found == Shown.end())
        page = Shown.front();
    // Tested again because the replacement may be the page already on view.
    if (page == CurrentPage)
        return;
    {
        const QSignalBlocker block(PagesList);
        PagesList->setCurrentIndex(static_cast<int>(std::find(Shown.begin(), Shown.end(), page) - Shown.begin()));
    }
    if (CurrentPage != nullptr)
        CurrentPage->hide();
    // PlaceCurrentPage works on CurrentPage, so it is set first. The page is shown last, as
    // setParent hides a widget and the geometry should be in place before it appears.
    CurrentPage = page;
    PlaceCurrentPage();
    page->show();
}

void TElementSheet::PlaceCurrentPage()
{
    if (CurrentPage == nullptr)
        return;
    if (CurrentPage->parentWidget() != this)
        CurrentPage->setParent(this);
    // With a client area of 300 by 600 at the origin and the list ending at 60, the page starts at
    // (2, 66) and is 296 wide and 531 high. The lower bound of 0 keeps a very small sheet from
    // giving negative sizes.
    const QRect client = contentsRect();
    const int top = PagesList->geometry().bottom() + 6;
    CurrentPage->setGeometry(client.left() + 2, top, std::max(0, client.width() - 4),
                             std::max(0, client.bottom() - top - 2));
}

void TElementSheet::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The layout does not manage the page, so it has to be resized by hand here.
    PlaceCurrentPage();
}

void TElementSheet::RefreshPageNames()
{
    const QSignalBlocker block(PagesList);
    const int selected = PagesList->currentIndex();
    for (std::size_t i = 0; i < Shown.size() && static_cast<int>(i) < PagesList->count(); ++i)
        PagesList->setItemText(static_cast<int>(i), ToQString(Shown[i]->GetCaption()));
    PagesList->setCurrentIndex(selected);
}

void TElementSheet::PagesListChange()
{
    const int index = PagesList->currentIndex();
    // An empty list reports index -1, which gives null and leaves the current page alone.
    TPrpPage* page = index >= 0 && index < static_cast<int>(Shown.size()) ? Shown[static_cast<std::size_t>(index)]
                                                                          : nullptr;
    if (page != CurrentPage && page != nullptr)
        ShowPage(page);
}

void TElementSheet::KindActionUpdate(int action, TActionBinding& binding)
{
    const TPipelineDoc* document = Document();
    const TSegment* segment = document != nullptr ? document->GetCurrentSegment() : nullptr;
    const bool single = document != nullptr && document->GetSelectedSegments().GetCount() <= 1;
    const auto* pipe = dynamic_cast<const TPipe*>(segment);
    const bool teePipe = pipe != nullptr && pipe->TeeDetailRole != 0;
    // At most one segment may be selected, and elbows cannot be converted. A pipe with a tee role
    // leaves just action 0 enabled, so its button can show the check mark while the other five are
    // disabled.
    binding.SetEnabled(single && segment != nullptr && dynamic_cast<const TElbow*>(segment) == nullptr &&
                       (action == 0 || !teePipe));
    binding.SetChecked(single && segment != nullptr && segment->GetKindCode() == KindActionTable[action].Kind ? 1
                                                                                                             : 0);
}

void TElementSheet::KindActionExecute(int action)
{
    TPipelineDoc* document = Document();
    TSegment* segment = document != nullptr ? document->GetCurrentSegment() : nullptr;
    // Without this test, choosing the kind the segment already has would discard the results and
    // replace it with a blank one.
    if (segment == nullptr || segment->GetKindCode() == KindActionTable[action].Kind)
        return;
    // Asked before Create is called, so a refusal leaves the model unchanged and no new segment
    // without an owner.
    if (!document->DiscardResults(63, true))
        return;
    document->ReplaceSegment(KindActionTable[action].Create());
}

void TElementSheet::UpdateActions()
{
    for (int i = 0; i < 6; ++i) {
        // A new binding for each action keeps one action's state from carrying over to the next.
        // Setting the check mark from code emits no triggered signal, so KindActionExecute is not
        // called again.
        TActionBinding binding;
        KindActionUpdate(i, binding);
        KindActions[i]->setEnabled(binding.GetEnabled());
        KindActions[i]->setChecked(binding.GetChecked() != 0);
    }
}
