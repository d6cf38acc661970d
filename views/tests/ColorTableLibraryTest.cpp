// The stand-in element library's colour-table dialog on the views' records:
// the library reads them as they are laid out here.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QTimer>
#include <cstdlib>
#include <dlfcn.h>

#include "ColorBands.h"
#include "ColorScale.h"
#include "ElementLibrary.h"
#include "TestApplication.h"

namespace {

QApplication& Application()
{
    return TestApplication();
}

class ColorTableLibraryTest : public testing::Test {
protected:
    // The application is made before the library loads because the dialogs that Execute opens are
    // Qt widgets, which need one.
    void SetUp() override
    {
        Application();
        Library = dlopen(KESTRUNE_ELEMENT_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(nullptr, Library) << dlerror();
        Execute = reinterpret_cast<TElementExecute>(dlsym(Library, "Execute"));
        ASSERT_NE(nullptr, Execute);
    }
    void TearDown() override
    {
        // A failed assertion in SetUp skips the test body but still runs TearDown, so Library can
        // be null here.
        if (Library != nullptr)
            dlclose(Library);
    }
    // Unticks row 1 of the next dialog and confirms, or cancels it.
    static void AnswerNextDialog(bool ok)
    {
        // The zero timer fires only when an event loop runs, here the dialog's own inside Execute,
        // so the answer must be queued before the call. ok is captured by value because this
        // function has returned by then.
        QTimer::singleShot(0, [ok] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(nullptr, dialog);
            auto* shown = dialog->findChild<QCheckBox*>(QStringLiteral("Shown1"));
            ASSERT_NE(nullptr, shown);
            shown->setChecked(false);
            if (ok)
                dialog->accept();
            else
                dialog->reject();
        });
    }
    void* Library = nullptr;
    TElementExecute Execute = nullptr;
};

} // namespace

TEST_F(ColorTableLibraryTest, BandsAreEditedOnOkAndLeftOnCancel)
{
    TColorBands bands;
    bands.BuildGradient(0, 3, 3);
    AnswerNextDialog(false);
    // Code 4 takes a band record. Zero means nothing was taken, and the box unticked before the
    // cancel must not reach BandShown[1].
    EXPECT_EQ(0, Execute(4, &bands, 0, 0));
    EXPECT_TRUE(bands.BandShown[1]);
    AnswerNextDialog(true);
    EXPECT_NE(0, Execute(4, &bands, 0, 0));
    EXPECT_TRUE(bands.BandShown[0]);
    EXPECT_FALSE(bands.BandShown[1]);
    EXPECT_EQ(3, bands.Count);
    EXPECT_EQ(0xFF00FFu, bands.Colors[0]);
    bands.Count = 99; // a broken record is refused
    // No answer is queued for this call, so the refusal has to come before a dialog opens and
    // waits.
    EXPECT_EQ(0, Execute(4, &bands, 0, 0));
}

TEST_F(ColorTableLibraryTest, ScaleEntriesAreEditedOnOk)
{
    TColorScale scale;
    scale.AddValue(1, "Сталь 20", 0x10);
    scale.AddValue(2, "09Г2С", 0x20);
    scale.Commit(false);
    AnswerNextDialog(true);
    EXPECT_NE(0, Execute(5, &scale, 0, 0));
    EXPECT_TRUE(scale.EntryAt(0).Shown);
    EXPECT_FALSE(scale.EntryAt(1).Shown);
    // Unticking changes only Shown; the entry keeps the colour 0x20 it was added with.
    EXPECT_EQ(0x20u, scale.EntryAt(1).Color);
    TColorScale empty;
    EXPECT_EQ(0, Execute(5, &empty, 0, 0));
}
