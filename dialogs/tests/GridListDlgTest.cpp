// The FE document's list dialog: numbering by slots, empty section slots,
// the current object set by OK and by Esc, and new or edited materials and
// sections through a recording stand-in of the element library.
#include "GridListDlg.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "Cp1251Assert.h"
#include "ElementLibrary.h"
#include "FEMaterial.h"
#include "GridDoc.h"
#include "GridEditRecords.h"
#include "GridModel.h"
#include "GridSection.h"
#include "QtText.h"

namespace {

// What the library received; an accepting editor writes 7.5 into the first
// word, so the test sees whether the edit landed.
struct TLibraryCall {
    // Tells which record is filled: 6 the material, 7 the section. The other one stays as it was
    // initialised.
    int Code;
    TFEMaterialEditRecord Material;
    TFESectionEditRecord Section;
};
// Kept outside the fixture because RecordingExecute is a free function with no object to hold its
// state. SetUp resets both variables.
std::vector<TLibraryCall> Calls;
// Zero makes the library refuse the edit; any other value accepts it.
int LibraryAnswer = 1;

// Stands in for the library's entry point. It copies the incoming record first and then changes
// the caller's buffer in place, so a test can check separately what the dialog sent and what it
// did with the answer.
int32_t RecordingExecute(int32_t code, void* data, int32_t, int32_t)
{
    TLibraryCall call{code, {}, {}};
    // The code alone decides the cast of data, so it must match the record type the dialog passes
    // with that code.
    if (code == 6)
        call.Material = *static_cast<TFEMaterialEditRecord*>(data);
    if (code == 7)
        call.Section = *static_cast<TFESectionEditRecord*>(data);
    // Stored before the buffer is changed, so Calls holds the values as sent, without the 7.5 or
    // -1. Refused calls are recorded as well.
    Calls.push_back(call);
    if (LibraryAnswer != 0) {
        if (code == 6)
            static_cast<TFEMaterialEditRecord*>(data)->Words[0] = 7.5f;
        if (code == 7)
            static_cast<TFESectionEditRecord*>(data)->Data[0] = 7.5f;
    } else if (code == 6) {
        static_cast<TFEMaterialEditRecord*>(data)->Words[0] = -1.0f; // a cancelled edit must not land
    }
    return LibraryAnswer;
}

class GridListDlgTest : public testing::Test {
protected:
    void SetUp() override
    {
        Calls.clear();
        LibraryAnswer = 1;
        model = document.AddModel();
        // Differs from the model's position in the document, which is 1, so the tests can tell
        // which of the two a text shows.
        model->number = 3;
        document.SetActiveModel(model);
    }
    // The entry point is global; resetting it lets the next test start without a library.
    void TearDown() override { ElementLibraryPrimary.Execute = nullptr; }
    // Returns the list's texts from top to bottom, so a vector index equals a list row.
    static std::vector<std::string> Lines(const TGridListDlg& dialog)
    {
        std::vector<std::string> lines;
        for (int i = 0; i < dialog.ListBox1->count(); ++i)
            lines.push_back(FromQString(dialog.ListBox1->item(i)->text()));
        return lines;
    }
    TGridDoc document;
    CGridModel* model = nullptr;
};

} // namespace

TEST_F(GridListDlgTest, ItemsAreNumberedBySlotAndOkOrEscMakesTheChoiceCurrent)
{
    // SetAt counts slots from 0, while the getters and the texts count from 1. Slots 1 and 3
    // therefore appear as №2 and №4, and the empty slots 0 and 2 get no line.
    model->materials.SetAt(1, CreateMaterialByCode(1));
    model->materials.SetAt(3, CreateMaterialByCode(2));
    model->SetCurrentMaterial(2);
    {
        // The second argument picks the list: 0 superelements, 1 element types, 2 materials, 3
        // sections, 4 load variants.
        TGridListDlg dialog(document, 2);
        EXPECT_TEXT_EQ("Материалы для СЭ №3", FromQString(dialog.windowTitle()).c_str());
        const std::vector<std::string> lines = Lines(dialog);
        ASSERT_EQ(2u, lines.size());
        EXPECT_TEXT_EQ("Материал №2 изотропный", lines[0].c_str());
        EXPECT_TEXT_EQ("Материал №4 ортотропный", lines[1].c_str());
        EXPECT_EQ(0, dialog.ListBox1->currentRow()) << "the current material";
        // Row 1 stands for material 4, not 2: with empty slots left out, a row cannot be turned
        // into a number by adding one.
        dialog.ListBox1->setCurrentRow(1);
        dialog.OkBtn->click();
        EXPECT_EQ(model->GetMaterial(4), model->GetCurrentMaterial());
    }
    // Sections with an empty first slot; Esc closes as OK does.
    model->sections.SetAt(1, new CGridSection(2));
    model->SetCurrentSection(2);
    TGridListDlg sections(document, 3);
    sections.show();
    const std::vector<std::string> lines = Lines(sections);
    // Unlike materials, an empty section slot does get a line, so here the row and the slot agree.
    ASSERT_EQ(2u, lines.size());
    EXPECT_TEXT_EQ("Сечение №1 ( --пусто-- )", lines[0].c_str());
    EXPECT_TEXT_EQ("Сечение №2 ( кольцевое )", lines[1].c_str());
    // The chosen line is the empty slot, so closing replaces current section 2 with none.
    sections.ListBox1->setCurrentRow(0);
    QTest::keyClick(&sections, Qt::Key_Escape);
    EXPECT_EQ(QDialog::Accepted, sections.result());
    EXPECT_EQ(nullptr, model->GetCurrentSection());
    // "Удалить" changes nothing.
    TGridListDlg again(document, 3);
    again.DelBtn->click();
    EXPECT_EQ(2u, Lines(again).size());
    EXPECT_NE(nullptr, model->GetSection(2));
}

TEST_F(GridListDlgTest, SuperelementsAndTheOtherModes)
{
    CGridModel* second = document.AddModel();
    second->SetTitle("Тройник");
    model->elementTypes.SetAt(0, new CElementType(181));
    model->loadVariants.SetAt(1, new CGridLoadVariant());
    TGridListDlg superelements(document, 0);
    EXPECT_TRUE(superelements.EditBtn->isHidden());
    // Superelements are numbered by position: the first shows №1 although its number is 3. It has
    // no title, so no brackets follow. The expected texts pass through the same conversions as the
    // list's own.
    EXPECT_EQ((std::vector<std::string>{FromQString(ToQString("Суперэлемент №1")),
                                        FromQString(ToQString("Суперэлемент №2 (Тройник)"))}),
              Lines(superelements));
    superelements.ListBox1->setCurrentRow(1);
    superelements.OkBtn->click();
    EXPECT_EQ(second, document.GetActiveModel());
    // Accepting the list above made the second model active. The dialogs below work on the active
    // model, so the first one is put back.
    document.SetActiveModel(model);

    TGridListDlg types(document, 1);
    EXPECT_TEXT_EQ("Типы элементов для СЭ №3", FromQString(types.windowTitle()).c_str());
    ASSERT_EQ(1, types.ListBox1->count());
    EXPECT_TEXT_EQ("Тип элементов №1 ( 181 )", FromQString(types.ListBox1->item(0)->text()).c_str());
    TGridListDlg variants(document, 4);
    // Only slot 1 is filled, so the single line carries №2. ASSERT stops the test before item(0)
    // could return null.
    ASSERT_EQ(1, variants.ListBox1->count());
    EXPECT_TEXT_EQ("Вариант нагрузки №2", FromQString(variants.ListBox1->item(0)->text()).c_str());
    variants.ListBox1->setCurrentRow(0);
    variants.OkBtn->click();
    EXPECT_EQ(model->GetLoadVariant(2), model->GetCurrentLoadVariant());
}

TEST_F(GridListDlgTest, NewAndEditedEntriesGoThroughTheLibraryWhenItIsLoaded)
{
    // Without the library: defaults at once, and editing does nothing.
    TGridListDlg plain(document, 2);
    // Code 5 goes into an empty list, so the new material lands in the first slot as number 1.
    plain.MateralItemClick(5);
    ASSERT_NE(nullptr, model->GetMaterial(1));
    EXPECT_EQ(5, model->GetMaterial(1)->GetTypeCode());
    EXPECT_TRUE(document.IsModified());
    EXPECT_TEXT_EQ("Материал №1 жидкой среды", FromQString(plain.ListBox1->item(0)->text()).c_str());
    // Adding the material set the flag; it is cleared so that the next check sees the edit alone.
    document.SetModified(false);
    plain.EditActionExecute();
    EXPECT_FALSE(document.IsModified());

    ElementLibraryPrimary.Execute = RecordingExecute;
    TGridListDlg materials(document, 2);
    materials.MateralItemClick(1);
    ASSERT_EQ(1u, Calls.size());
    EXPECT_EQ(6, Calls[0].Code);
    EXPECT_EQ(kEditMaterialIso, Calls[0].Material.Class);
    EXPECT_EQ(0, Calls[0].Material.Number) << "not yet added";
    ASSERT_NE(nullptr, model->GetMaterial(2)) << "the accepted material is added";
    // The 7.5 written to the record's first word comes back as property E, which shows that the
    // accepted record is copied into the new material.
    EXPECT_EQ(7.5f, static_cast<CMaterialIso*>(model->GetMaterial(2))->properties[CMaterialIso::E]);
    EXPECT_EQ(model->GetMaterial(2), model->GetCurrentMaterial());
    EXPECT_EQ(1, materials.ListBox1->currentRow());
    LibraryAnswer = 0;
    // The refused material would have been number 3; neither the model nor the list may grow.
    materials.MateralItemClick(2);
    EXPECT_EQ(nullptr, model->GetMaterial(3)) << "refused: not added";
    EXPECT_EQ(2, materials.ListBox1->count());
    document.SetModified(false);
    // Row 0 is the material of code 5 made without the library, so its first property still has
    // the default 0.
    materials.ListBox1->setCurrentRow(0);
    materials.EditActionExecute();
    EXPECT_FALSE(document.IsModified()) << "the editor refused";
    EXPECT_EQ(0.0f, static_cast<CMaterialFluid*>(model->GetMaterial(1))->properties[0]) << "nothing landed";
    LibraryAnswer = 1;
    // The same row is edited again, now accepted, so the answer is the only difference between the
    // two outcomes.
    materials.EditActionExecute();
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(kEditMaterialFluid, Calls.back().Material.Class);
    EXPECT_EQ(1, Calls.back().Material.Number) << "the slot's number";
    EXPECT_EQ(7.5f, static_cast<CMaterialFluid*>(model->GetMaterial(1))->properties[0]);

    TGridListDlg sections(document, 3);
    sections.SectionItemClick(CGridSection::kShell);
    EXPECT_EQ(7, Calls.back().Code);
    EXPECT_EQ(CGridSection::kShell, Calls.back().Section.Kind);
    ASSERT_NE(nullptr, model->GetSection(1));
    EXPECT_EQ(CGridSection::kShell, model->GetSection(1)->kind);
    // For the shell kind, the first word of the section record is the thickness, so the accepted
    // 7.5 is read back through GetThickness().
    EXPECT_EQ(7.5f, model->GetSection(1)->GetThickness());
    EXPECT_TEXT_EQ("Сечение №1 ( толщина оболочечных КЭ )", FromQString(sections.ListBox1->item(0)->text()).c_str());
}
