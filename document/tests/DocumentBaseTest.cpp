/*
 * Puts the base document through its path names, close prompt, file dialogs and undo lists while a
 * recording shell takes the place of the windows. A test first loads the shell with answers or
 * file names and the document with its Save and DiscardResults results, then calls the document
 * and reads back what both recorded. The shell is reached through one global pointer: the fixture
 * sets and clears it for its own tests, and the plain tests do so themselves.
 */
#include <gtest/gtest.h>

#include "Document.h"
#include "DocumentFixture.h"
#include "Element.h"
#include "UndoRecord.h"

namespace {

// A document whose save and result discarding answer as the test says.
class TTestDocument : public TDocument {
public:
    // The path is recorded before the answer is given, so a save that fails still counts in Saved.
    bool Save(const char* path) override
    {
        Saved.emplace_back(path);
        // The text carries the number of the save, so the content of a file tells which save wrote
        // it.
        if (SaveWrites)
            std::ofstream(path) << "version " << Saved.size();
        return SaveAnswer;
    }
    bool DiscardResults(int analyses, bool) override
    {
        // Keeps the mask even when the discard is refused; -1 means the call never came.
        Discarded = analyses;
        return DiscardAnswer;
    }
    std::vector<std::string> Saved;
    bool SaveAnswer = true;
    bool SaveWrites = false;
    bool DiscardAnswer = true;
    int Discarded = -1;
};

class DocumentBaseTest : public DocumentTest {
protected:
    // Separate from the fixture's recording document, which is the one SetUp makes current.
    TTestDocument doc;
};

TEST(DocumentBase, PathNames)
{
    struct Case {
        const char* path;
        const char* base;
        const char* folder;
        const char* name;
    };
    // Only the last dot behind the last separator starts an extension: "two.dots.kep" loses just
    // ".kep", and "/p/a.b/proj" loses nothing because its dot is in the folder. Both the slash and
    // the backslash end a folder.
    const Case cases[] = {
        {"/p/q/proj.kep", "/p/q/proj", "/p/q/", "proj"},
        {"C:\\w\\Проект.kep", "C:\\w\\Проект", "C:\\w\\", "Проект"},
        {"proj.kep", "proj", "", "proj"},
        {"/p/a.b/proj", "/p/a.b/proj", "/p/a.b/", "proj"},
        {"/p/q/two.dots.kep", "/p/q/two.dots", "/p/q/", "two.dots"},
    };
    TRecordingShell shell;
    // The shell is a local of this test, so the global pointer has to be cleared before the test
    // ends, or later calls would reach a destroyed object.
    SetShellServices(&shell);
    for (const Case& c : cases) {
        TDocument doc;
        doc.SetPathName(c.path);
        EXPECT_EQ(c.base, doc.GetBasePath()) << c.path;
        EXPECT_EQ(c.folder, doc.GetFolder()) << c.path;
        EXPECT_EQ(c.name, doc.GetName()) << c.path;
        EXPECT_EQ(c.base, shell.Title);
        doc.SetUntitled();
        EXPECT_EQ("", doc.GetName());
        // Becoming untitled empties the name only; the base path of the last file remains, so it
        // can't serve to tell whether a document has a name.
        EXPECT_EQ(c.base, doc.GetBasePath());
        EXPECT_EQ("Без имени", shell.Title);
    }
    // Paths longer than any fixed buffer.
    TDocument doc;
    // The path has 906 characters: 602 of folder, 300 of name and 4 of extension.
    const std::string longPath = "/" + std::string(600, 'd') + "/" + std::string(300, 'n') + ".kep";
    doc.SetPathName(longPath.c_str());
    EXPECT_EQ(300u, doc.GetName().size());
    SetShellServices(nullptr);
}

TEST(DocumentBase, DefaultExtensionOfAFilter)
{
    // The extension comes from the first pattern after the bar, so "*.dxf *.dwg" gives "dxf". A
    // pattern without a dot, a filter without a bar and null all give an empty string.
    EXPECT_EQ("kep", TDocument::GetFilterExtension("Проект КЕСТРУН (*.kep)|*.kep"));
    EXPECT_EQ("dxf", TDocument::GetFilterExtension("Чертёж|*.dxf *.dwg"));
    EXPECT_EQ("", TDocument::GetFilterExtension("Все файлы|*"));
    EXPECT_EQ("", TDocument::GetFilterExtension("без шаблона"));
    EXPECT_EQ("", TDocument::GetFilterExtension(nullptr));
    // The upper ends belong to the ranges: 511 and 65535 still count, the next value does not.
    EXPECT_TRUE(TDocument::IsDisplayHint(16) && TDocument::IsDisplayHint(511) && !TDocument::IsDisplayHint(512));
    EXPECT_TRUE(TDocument::IsModelHint(4096) && TDocument::IsModelHint(65535) && !TDocument::IsModelHint(65536));
}

TEST_F(DocumentBaseTest, AnUnchangedDocumentClosesWithoutAQuestion)
{
    EXPECT_TRUE(doc.CanClose(true));
    EXPECT_TRUE(shell.Questions.empty());
    EXPECT_TRUE(doc.Saved.empty());
}

TEST_F(DocumentBaseTest, TheSavePromptAnswers)
{
    doc.SetPathName((Folder + "proj.kep").c_str());
    doc.SetModified(1);
    // This mask comes back as the argument of DiscardResults once the prompt is answered No.
    doc.SetStaleResults(5);
    doc.AddUndoRecord(new TUndoRecord("a"));

    // Each question takes one answer from the front of the queue, so it is filled again before
    // every call.
    shell.Answers = {IDCANCEL};
    EXPECT_FALSE(doc.CanClose(true));
    EXPECT_EQ("Вы хотите сохранить изменения в проекте \"proj\"?", shell.Questions.back());
    EXPECT_EQ(1, doc.GetUndoList().GetCount());

    // No: the lists go even when the results are kept and the document stays.
    shell.Answers = {IDNO};
    doc.DiscardAnswer = false;
    EXPECT_FALSE(doc.CanClose(true));
    EXPECT_EQ(0, doc.GetUndoList().GetCount());
    EXPECT_EQ(5, doc.Discarded);
    // The mask is cleared only after a successful discard, so a refused one is tried again at the
    // next close.
    EXPECT_EQ(5, doc.GetStaleResults());
    shell.Answers = {IDNO};
    doc.DiscardAnswer = true;
    EXPECT_TRUE(doc.CanClose(true));
    EXPECT_EQ(0, doc.GetStaleResults());
    EXPECT_TRUE(doc.Saved.empty());

    // Yes: saved under the name, listed among the recent files.
    shell.Answers = {IDYES};
    EXPECT_TRUE(doc.CanClose(true));
    ASSERT_EQ(1u, doc.Saved.size());
    EXPECT_EQ(Folder + "proj.kep", doc.Saved[0]);
    EXPECT_EQ(Folder + "proj.kep", shell.Recent.back());
}

TEST_F(DocumentBaseTest, SavingWithoutPromptKeepsTheBackupOnlyWhenAsked)
{
    doc.SaveWrites = true;
    doc.SetPathName((Folder + "proj.kep").c_str());
    doc.SetModified(1);
    EXPECT_TRUE(doc.CanClose(false));
    EXPECT_TRUE(shell.Questions.empty());
    EXPECT_FALSE(std::filesystem::exists(Folder + "proj.bak"));
    shell.ReservCopy = true;
    // The scripted Save leaves the document modified, so this call saves a second time. The backup
    // has to be taken before Save overwrites the file, which is why it holds the first version.
    EXPECT_TRUE(doc.CanClose(false));
    EXPECT_EQ("version 1", Read(Folder + "proj.bak"));
    EXPECT_EQ("version 2", Read(Folder + "proj.kep"));
}

TEST_F(DocumentBaseTest, AnUntitledDocumentGoesThroughSaveAs)
{
    doc.SetModified(1);
    doc.SetUntitled();
    // Cancelled dialog: nothing saved.
    EXPECT_FALSE(doc.CanClose(false));
    // SaveName is still empty, which the recording shell treats as a cancelled dialog.
    ASSERT_EQ(1u, shell.Dialogs.size());
    EXPECT_EQ("kep", shell.Dialogs[0].DefaultExtension);
    EXPECT_EQ("Проект КЕСТРУН (*.kep)|*.kep", shell.Dialogs[0].Filter);
    EXPECT_TRUE(doc.Saved.empty());

    shell.SaveName = Folder + "new.kep";
    doc.AddUndoRecord(new TUndoRecord("a"));
    EXPECT_TRUE(doc.CanClose(false));
    // Saved by the dialog, then once more under the chosen name.
    ASSERT_EQ(2u, doc.Saved.size());
    EXPECT_EQ(Folder + "new.kep", doc.Saved[1]);
    EXPECT_EQ("new", doc.GetName());
    EXPECT_EQ(0, doc.GetUndoList().GetCount());

    // A failed save in the dialog keeps the names.
    doc.SaveAnswer = false;
    shell.SaveName = Folder + "other.kep";
    EXPECT_FALSE(doc.SaveAsDialog("Проект КЕСТРУН (*.kep)|*.kep"));
    EXPECT_EQ("new", doc.GetName());
}

TEST_F(DocumentBaseTest, SaveAsClearsTheUndoStepsOnlyWhenTheFileIsWritten)
{
    doc.SetPathName((Folder + "proj.kep").c_str());
    doc.AddUndoRecord(new TUndoRecord("первая"));
    doc.AddUndoRecord(new TUndoRecord("вторая"));
    // The redo record goes in last because AddUndoRecord empties the redo list.
    doc.AddRedoRecord(new TUndoRecord("повтор"));
    shell.SaveName = Folder + "other.kep";

    // Cancelled: nothing saved, nothing lost.
    shell.SaveName.clear();
    EXPECT_FALSE(doc.SaveAsDialog("Проект КЕСТРУН (*.kep)|*.kep"));
    EXPECT_TRUE(doc.Saved.empty());

    // The save fails: both lists stay as they were, with their captions.
    shell.SaveName = Folder + "other.kep";
    doc.SaveAnswer = false;
    EXPECT_FALSE(doc.SaveAsDialog("Проект КЕСТРУН (*.kep)|*.kep"));
    // The one recorded path shows that the save was tried, so the lists may be emptied only after
    // Save has succeeded.
    ASSERT_EQ(1u, doc.Saved.size());
    ASSERT_EQ(2, doc.GetUndoList().GetCount());
    EXPECT_STREQ("вторая", doc.GetUndoList().GetTail()->Item->GetName());
    ASSERT_EQ(1, doc.GetRedoList().GetCount());
    EXPECT_EQ("proj", doc.GetName());

    // Saved: both lists are emptied and the document takes the new name.
    doc.SaveAnswer = true;
    EXPECT_TRUE(doc.SaveAsDialog("Проект КЕСТРУН (*.kep)|*.kep"));
    EXPECT_EQ(0, doc.GetUndoList().GetCount());
    EXPECT_EQ(0, doc.GetRedoList().GetCount());
    EXPECT_EQ("other", doc.GetName());
}

TEST_F(DocumentBaseTest, OpenImportAndExportDialogs)
{
    EXPECT_FALSE(doc.OpenDialog("Проект|*.kep"));
    shell.OpenName = Folder + "x.kep";
    // The base opens nothing.
    EXPECT_FALSE(doc.OpenDialog("Проект|*.kep"));
    EXPECT_TRUE(shell.Recent.empty());
    EXPECT_FALSE(doc.ImportDialog("Текст|*.txt"));
    // The shell stores the descriptor before it answers, so the title can be read although the
    // import returned false.
    EXPECT_EQ("Импорт...", shell.Dialogs.back().Title);
    EXPECT_EQ("txt", shell.Dialogs.back().DefaultExtension);
    shell.SaveName = Folder + "x.dxf";
    EXPECT_FALSE(doc.ExportDialog("Чертёж|*.dxf"));
    EXPECT_EQ("Экспорт...", shell.Dialogs.back().Title);
}

TEST_F(DocumentBaseTest, UndoListsAndTheBaseApplication)
{
    TElement element;
    element.SetName("старое");
    std::int32_t value = 7;

    auto* record = new TUndoRecord("Правка");
    // Both entries are added before the edit, because a record holds the values to go back to: the
    // old name and 7. The snapshot keeps the address of the variable, which must still exist when
    // the record is applied.
    record->AddTextChange(&element, UndoDefaultFlags);
    record->AddSnapshot(&value, sizeof value, UndoDefaultFlags);
    element.SetName("новое");
    value = 9;

    TUndoRecord redo;
    // Applying moves the step over: the record ends up empty, and the second one receives the
    // caption and two entries with the edited values, the new name and 9.
    doc.ApplyUndoRecord(record, &redo);
    EXPECT_STREQ("старое", element.GetName());
    EXPECT_EQ(7, value);
    EXPECT_TRUE(record->IsEmpty());
    EXPECT_STREQ("Правка", redo.GetName());
    EXPECT_EQ(2, redo.GetEntryCount());

    // Applying the redo record brings the edit back.
    doc.ApplyUndoRecord(&redo, nullptr);
    EXPECT_STREQ("новое", element.GetName());
    EXPECT_EQ(9, value);

    // An entry kind the base does not know is left to the derived document.
    TUndoEntry entry;
    entry.kind = UndoRunReversed;
    EXPECT_FALSE(doc.ApplyUndoEntry(&entry, nullptr));

    // Applying emptied the record without deleting it, so it can still be handed to the undo list.
    doc.AddUndoRecord(record);
    doc.AddRedoRecord(new TUndoRecord("b"));
    EXPECT_EQ(1, doc.GetRedoList().GetCount());
    doc.AddUndoRecord(new TUndoRecord("c"));
    EXPECT_EQ(0, doc.GetRedoList().GetCount());
    EXPECT_EQ(2, doc.GetUndoList().GetCount());
    // Taking a record off the list passes its ownership to the caller, who must delete it.
    delete doc.TakeLastUndo();
    EXPECT_EQ(1, doc.GetUndoList().GetCount());
}

} // namespace

namespace {
TEST(DocumentWithoutShell, DialogsAreCancelledAndQuestionsAnsweredNo)
{
    // With a null pointer GetShellServices still returns an object, one that cancels dialogs and
    // needs no window.
    SetShellServices(nullptr);
    TDocument doc;
    doc.SetModified(1);
    FileDialogDescriptor descriptor;
    EXPECT_FALSE(GetShellServices().ExecuteSaveDialog(descriptor));
    EXPECT_EQ(IDOK, GetShellServices().ShowAppMessage("x", nullptr, MB_OK));
    // No: nothing saved, the document may close.
    EXPECT_TRUE(doc.CanClose(true));
    EXPECT_FALSE(doc.SaveAsDialog("Проект|*.kep"));
    std::string temporary;
    EXPECT_TRUE(GetShellServices().GetTempFolder(temporary));
    // The closing slash lets callers append a file name directly.
    EXPECT_EQ('/', temporary.back());
}
} // namespace
