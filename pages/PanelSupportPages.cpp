// The support and node pages docked in the input panel: one page per class
// for the program, made on first use, hidden and shown again, and edited in
// docked mode so that every accepted row is one step of the document.
#include <algorithm>
#include <vector>

#include <QAction>
#include <QGroupBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "AmortPage.h"
#include "AttributeBox.h"
#include "Cap.h"
#include "CapPage.h"
#include "CommonOporPage.h"
#include "DamperPage.h"
#include "LinksOporPage.h"
#include "Node.h"
#include "PanelVvoda.h"
#include "PipelineDoc.h"
#include "PodveskPage.h"
#include "PrpPage.h"
#include "QtText.h"
#include "RigidSupportPages.h"
#include "Section.h"
#include "SpringPages.h"
#include "Support.h"
#include "Troinik.h"
#include "TroinikPage.h"
#include "Vessel.h"
#include "VesselPage.h"
#include "WrappingBar.h"

namespace {
// Maps a support's kind code to a new page of its class. A code without a page gives null, which
// ShowSupportPage takes as "show nothing". A new kind needs a case here before its page can dock.
TPrpPage* CreateKindPage(int kind, QWidget* owner)
{
    switch (kind) {
    case 202: return new TMertvOporPage(owner);
    case 203: return new TNepodvOporPage(owner);
    case 204: return new TSlideOporPage(owner);
    case 205: return new TNaprOporPage(owner);
    case 206: return new TCommonOporPage(owner);
    case 207: return new TPrugPage(owner);
    case 208: return new TPodveskPage(owner);
    case 209: return new TAmortPage(owner);
    case 220: return new TUpOporPage(owner);
    case 221: return new TLinksOporPage(owner);
    case 225: return new TDamperPage(owner);
    default: return nullptr;
    }
}

// Object name of a button, then the action it is bound to. A pair of nulls makes no button but a
// break in the bar. Here eleven buttons precede the break, so it falls before index 11, the delete
// button.
const char* const SupportButtons[][2] = {
    {"InsMertvOporBtn", "InsMertvOporAction"},   {"InsNepodvOporBtn", "InsNepodvOporAction"},
    {"InsSlideOporBtn", "InsSlideOporAction"},   {"InsNaprOporBtn", "InsNaprOporAction"},
    {"InsPodveskBtn", "InsPodveskAction"},       {"InsPrugBtn", "InsPrugAction"},
    {"InsUpOporBtn", "InsUpOporAction"},         {"InsCommonOporBtn", "InsCommonOporAction"},
    {"InsLinksOporBtn", "InsLinksOporAction"},   {"InsAmortBtn", "InsAmortAction"},
    {"InsDamperBtn", "InsDamperAction"},         {nullptr, nullptr},
    {"DelSupportBtn", "DelSupportAction"},
};
const char* const NodeButtons[][2] = {
    {"InsVrezkBtn", "InsVrezkAction"}, {"InsTrnBtn", "InsTrnAction"}, {"InsTrnOldBtn", "InsTrnOldAction"},
    {nullptr, nullptr},                {"InsVesselBtn", "InsVesselAction"}, {nullptr, nullptr},
    {"InsCapBtn", "InsCapAction"},     {nullptr, nullptr},             {"ClearInNodeBtn", "ClearInNodeAction"},
};
// A docked page shows every line of its box: the panel scrolls, the box
// does not.
void ShowAllLines(TPrpPage& page)
{
    // The minimum height is the rows plus the frame above and below: 10 rows of 20 pixels with a 1
    // pixel frame give 10 * 20 + 2 * 1 = 202. It depends on the current row count, so it must be
    // set again whenever loading changes the rows.
    TAttributeBox* box = page.AttributeBox;
    box->setMinimumHeight(box->count() * box->GetRowHeight() + 2 * box->frameWidth());
}
} // namespace

void TPanelVvoda::BuildPageToolbars()
{
    // Builds both bars from their tables. With captions no layout is made here, and TWrappingBar
    // gets the buttons to arrange; without captions a plain row of icons is enough. A null row
    // therefore means the captioned bar in the code below.
    const auto build = [this](QWidget* bar, const char* const (*buttons)[2], int count, bool captions) {
        QHBoxLayout* row = nullptr;
        if (!captions) {
            row = new QHBoxLayout(bar);
            row->setContentsMargins(0, 0, 0, 0);
            row->setSpacing(1);
        }
        std::vector<QToolButton*> made;
        QFrame* separator = nullptr;
        int breakBefore = -1;
        for (int i = 0; i < count; ++i) {
            if (buttons[i][0] == nullptr) {
                if (row != nullptr) {
                    row->addSpacing(6);
                } else {
                    // Deleting stands apart from the kinds to insert.
                    separator = new QFrame(bar);
                    separator->setObjectName(QStringLiteral("Sep1"));
                    separator->setFrameShape(QFrame::HLine);
                    separator->setFrameShadow(QFrame::Sunken);
                    // The count of buttons made so far is the index of the next one, so the break
                    // refers to buttons and not to table entries.
                    breakBefore = static_cast<int>(made.size());
                }
                continue;
            }
            auto* button = new QToolButton(bar);
            button->setObjectName(QString::fromLatin1(buttons[i][0]));
            button->setToolButtonStyle(captions ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
            button->setAutoRaise(true);
            if (row != nullptr)
                row->addWidget(button);
            made.push_back(button);
            // The name is kept as a bare pointer, which is fine for string literals as in the
            // tables: they live as long as the program.
            PageButtons.emplace_back(button, buttons[i][1]);
        }
        if (row != nullptr)
            row->addStretch(1);
        else
            new TWrappingBar(bar, made, separator, breakBefore);
    };
    build(tbOpors, SupportButtons, static_cast<int>(std::size(SupportButtons)), true);
    build(tbNode, NodeButtons, static_cast<int>(std::size(NodeButtons)), false);
}

void TPanelVvoda::BindPageActions(const std::function<QAction*(const char* name)>& find)
{
    // Works on the list filled by BuildPageToolbars, which the constructor calls, so it can run at
    // any time afterwards. A button with a default action takes its icon, text and enabled state
    // from that action.
    for (const auto& [button, name] : PageButtons)
        if (QAction* action = find(name))
            button->setDefaultAction(action);
}

// A negative position appends the page. Support and node pages alike enter SupportPages, the list
// FreeSupportPages deletes from; the caller must also record the page in KindPages or NodePages,
// or it will not be found again and a second one would be made.
void TPanelVvoda::DockPage(TPrpPage* page, QWidget* parent, int at)
{
    page->InitRows();
    page->setParent(parent);
    if (auto* layout = qobject_cast<QVBoxLayout*>(parent->layout()))
        layout->insertWidget(at < 0 ? layout->count() : at, page, 1);
    SupportPages.push_back(page);
}

TPrpPage* TPanelVvoda::GetDockedSupportPage(int kind) const
{
    for (const auto& [code, page] : KindPages)
        if (code == kind)
            return page;
    return nullptr;
}

// Tests the page's own hidden flag and not its visibility on screen, so the page is still reported
// while another tab is in front. ShowSupportPage leaves at most one page unhidden, so the first
// match is the answer.
TPrpPage* TPanelVvoda::GetShownSupportPage() const
{
    for (const auto& entry : KindPages)
        if (!entry.second->isHidden())
            return entry.second;
    return nullptr;
}

// Tee and cut-in (codes 1 and 2) share one page in slot 0; 3 maps to slot 1 and 4 to slot 2.
// ShowNodePage uses the same mapping, and the two must stay alike.
TPrpPage* TPanelVvoda::GetDockedNodePage(int code) const
{
    const int slot = code == 1 || code == 2 ? 0 : code == 3 ? 1 : code == 4 ? 2 : -1;
    return slot >= 0 ? NodePages[slot] : nullptr;
}

// Hides every kind page first, so an early return for no support or an unknown kind leaves none on
// view.
void TPanelVvoda::ShowSupportPage(const TSupport* support)
{
    for (const auto& entry : KindPages)
        entry.second->hide();
    if (support == nullptr)
        return;
    const int kind = support->GetKindCode();
    TPrpPage* page = GetDockedSupportPage(kind);
    if (page == nullptr) {
        page = CreateKindPage(kind, this);
        if (page == nullptr)
            return;
        DockPage(page, gbOpors, -1);
        KindPages.emplace_back(kind, page);
    }
    // The page takes an element it can edit, hence the cast. Loading comes before the height is
    // measured and the page shown, so the box is sized for this support's rows.
    page->LoadFromElement(const_cast<TSupport*>(support));
    page->Refresh();
    ShowAllLines(*page);
    page->show();
}

void TPanelVvoda::ShowNodePage(int code)
{
    for (TPrpPage* page : NodePages)
        if (page != nullptr)
            page->hide();
    const int slot = code == 1 || code == 2 ? 0 : code == 3 ? 1 : code == 4 ? 2 : -1;
    if (slot < 0)
        return;
    if (NodePages[slot] == nullptr) {
        // The casts give the three branches one common type, which the conditional operator needs.
        TPrpPage* page = slot == 0   ? static_cast<TPrpPage*>(new TTroinikPage(this))
                         : slot == 1 ? static_cast<TPrpPage*>(new TVesselPage(this))
                                     : static_cast<TPrpPage*>(new TCapPage(this));
        // Below the node toolbar, above the stretch.
        DockPage(page, tbsNode, 1);
        NodePages[slot] = page;
    }
    TPrpPage* page = NodePages[slot];
    if (slot == 0) {
        // The shared page is retitled on each call, since it may last have served the other code.
        page->Title->setText(ToQString(code == 1 ? "Тройник" : "Врезка трубы в трубу"));
        static_cast<TTroinikPage*>(page)->UpdateRowVisibility();
    }
    ShowAllLines(*page);
    page->show();
}

// Shows pages for what the current section holds. On a node at most one page appears, chosen in
// the order tee, vessel, cap, whatever the order of the elements in the node.
void TPanelVvoda::UpdateDockedPages()
{
    TPipelineDoc* document = GetPageDocument();
    TSection* section = document != nullptr ? document->GetCurrentSection() : nullptr;
    // The node stays null without a document, without a section or when the section is not at a
    // node.
    const TNode* node = section != nullptr && section->IsAtNode() ? section->FindNode() : nullptr;
    ShowSupportPage(document != nullptr ? document->FindSectionSupport(section) : nullptr);
    // Code 0 matches no slot and hides all node pages, so a page from the previous selection
    // cannot linger on the returns below.
    ShowNodePage(0);
    if (node == nullptr)
        return;
    for (TElement* element : node->Elements)
        if (auto* tee = dynamic_cast<TTroinik*>(element)) {
            ShowNodePage(tee->Form == TeeFormInsert ? 2 : 1);
            NodePages[0]->LoadFromElement(tee);
            NodePages[0]->Refresh();
            // ShowNodePage measured the box before the tee was loaded; the rows may differ now, so
            // it is measured again.
            ShowAllLines(*NodePages[0]);
            // Update() runs UpdateGeometry before this method, so the disabling here comes after
            // whatever state that set.
            if (tee->Form == TeeFormDetail)
                SetGeometryEnabled(false);
            return;
        }
    for (TElement* element : node->Elements)
        if (auto* vessel = dynamic_cast<TVessel*>(element)) {
            ShowNodePage(3);
            NodePages[1]->LoadFromElement(vessel);
            NodePages[1]->Refresh();
            ShowAllLines(*NodePages[1]);
            return;
        }
    for (TElement* element : node->Elements)
        if (dynamic_cast<TCap*>(element) != nullptr) {
            ShowNodePage(4);
            return;
        }
}
