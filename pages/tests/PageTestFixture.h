/*
 * Gives page tests a document with a run, elements placed on it and a real page whose rows are
 * driven by key strokes and list picks. Place attaches and selects two elements, Dock merges them
 * into one and loads a page from it, and Type or Pick then edits a row, after which a test
 * compares the elements, the undo count and the recorded messages. Elements must be placed and
 * changed before Dock, since the merge happens there.
 */
#pragma once
// Pages docked over elements placed on a run of the document: typing into a
// row, picking from a row's list, and the balloons and boxes they show.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "AttributeBox.h"
#include "ControlDialogs.h"
#include "DocumentFixture.h"
#include "EditEx.h"
#include "Item.h"
#include "PrpPage.h"
#include "UnitTables.h"

// Records messages instead of showing them, so no test waits for a user; a message box is answered
// with OK at once.
class TBalloonDialogs : public TControlDialogs {
public:
    int MessageBox(QWidget*, const char* text, const char*, int) override
    {
        Boxes.emplace_back(text);
        return idOk;
    }
    void ShowTrayBalloon(const char* text, const char* title, int) override
    {
        Balloons.emplace_back(text);
        // A null title is kept as an empty string, because a std::string cannot be built from
        // null.
        Titles.emplace_back(title ? title : "");
    }
    bool ExecuteColorDialog(QWidget*, uint32_t&) override { return false; }
    void Beep() override {}
    std::vector<std::string> Boxes, Balloons, Titles;
};

inline constexpr int LinearStiffnessGroup = 11;

class PageTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        InitPipelineUnitGroups();
        SetControlDialogs(&dialogs);
        Run = AddRun(1, 1, 2, 3);
    }
    void TearDown() override
    {
        // The page goes first, while the document and the dialogs it may use still exist.
        Owned.reset();
        PipelineUnitGroups[LinearStiffnessGroup].SetCurrent(0);
        document.CurrentVariant = 0;
        SetControlDialogs(nullptr);
        DocumentTest::TearDown();
    }
    // Two supports of the kind on sections 1 and 2, both selected.
    template <class T> std::vector<T*> Place()
    {
        std::vector<T*> placed;
        for (int i = 1; i <= 2; ++i) {
            auto* support = new T();
            Run->GetSection(i)->Elements.Append(support);
            support->AttachToSection(Run->GetSection(i));
            support->SetVariantCount(document.LoadVariants.GetCount());
            document.SelectElement(support);
            placed.push_back(support);
        }
        return placed;
    }
    // The page docked over the merged supports, shown.
    template <class Page, class T> Page* Dock(const std::vector<T*>& supports)
    {
        // This merged element ends with the call while the page lives on, so a page must not keep
        // its address.
        T merged;
        merged.AssignGiven(supports[0]);
        for (T* other : supports)
            merged.MarkDifferences(other);
        auto* page = new Page();
        // Destroys the page docked before, so pointers to it or its rows end here.
        Owned.reset(page);
        page->InitRows();
        page->LoadFromElement(&merged);
        EXPECT_TRUE(page->Refresh());
        page->resize(400, 600);
        page->show();
        return page;
    }
    void Type(TPrpPage* page, CItem* item, const char* text)
    {
        TAttributeBox* box = page->AttributeBox;
        // A row inside a collapsed header has no line to select, so the header is opened first.
        if (CHeader* parent = item->GetParent(); parent && !parent->IsExpanded())
            box->ToggleExpand(box->LineOfItem(parent));
        box->SelectLine(box->LineOfItem(item));
        box->OpenEditor();
        TEditEx* edit = box->GetEdit();
        // A failed ASSERT leaves this helper only; the calling test runs on.
        ASSERT_TRUE(edit != nullptr && edit->isVisible()) << item->GetName();
        edit->clear();
        QTest::keyClicks(edit, QString::fromUtf8(text));
        QTest::keyClick(edit, Qt::Key_Return);
    }
    void Pick(TPrpPage* page, CItem* item, int entry)
    {
        TAttributeBox* box = page->AttributeBox;
        box->SelectLine(box->LineOfItem(item));
        box->OpenEditor();
        // The list is opened through the row's button; entries count from 0.
        box->ButtonClick();
        ASSERT_NE(nullptr, box->GetPickList());
        ASSERT_LT(entry, box->GetPickList()->count());
        box->GetPickList()->setCurrentRow(entry);
        box->PickListClick(entry);
    }
    int Steps() { return document.GetUndoList().GetCount(); }

    TBalloonDialogs dialogs;
    TSuperElement* Run = nullptr;
    std::unique_ptr<TPrpPage> Owned;
};

