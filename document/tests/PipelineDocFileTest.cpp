/*
 * Saves and opens project files in a test folder and checks the bytes on disk together with what
 * the document, the shell and the views were told. A save that succeeds clears the modified flag
 * and the undo lists and sets the name, while one that fails must leave the document, its undo
 * steps and the previous file alone. An open that fails ends in an empty untitled document. Other
 * tests cover result sets that travel with Save as, materials checked against the database on
 * opening, runs removed as faulty, and the listing file. The shell records questions, balloons and
 * calls, so tests that count them clear them first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ActionBinding.h"
#include "DocumentFixture.h"
#include "Flanc.h"
#include "Mat.h"
#include "Pipe.h"
#include "ResStac.h"
#include "ResultGlobals.h"
#include "UndoRecord.h"

namespace {

class PipelineDocFileTest : public DocumentTest {};

// The document is given everything a save should settle: a modified flag, stale results and an
// undo step. The file is then opened in a second document, so nothing can be carried over in
// memory.
TEST_F(PipelineDocFileTest, ASavedProjectOpensToTheSameModelAndTheSecondSaveKeepsTheFirstAsBackup)
{
    AddRun(1, 1, 2, 3);
    AddRun(2, 2, 3, 2, CVector3D(0.0f, 500.0f, 0.0f));
    document.NormCode = 4;
    document.ProcessRuns(nullptr);
    document.SetModified(1);
    document.SetStaleResults(63);
    document.AddUndoRecord(new TUndoRecord("a"));
    const std::string path = Folder + "proj.kep";
    ASSERT_TRUE(document.SaveFile(path.c_str()));
    EXPECT_FALSE(document.IsModified());
    // A save also resets the stale result flags, set to 63 above, and takes the document's name
    // from the file name without folder and extension.
    EXPECT_EQ(0, document.GetStaleResults());
    EXPECT_EQ(0, document.GetUndoList().GetCount());
    EXPECT_EQ("proj", document.GetName());
    const std::string first = Read(path);

    TRecordingDoc opened;
    TRecordingView view;
    shell.MainView = &view;
    ASSERT_TRUE(opened.OpenFile(path.c_str())) << (shell.Balloons.empty() ? "" : shell.Balloons.back());
    ASSERT_EQ(2, opened.GetRuns().GetCount());
    // Three segments make four sections.
    EXPECT_EQ(4, opened.GetRuns().First()->GetSectionCount());
    EXPECT_EQ(3, opened.GetRuns().Last()->GetEndNode());
    EXPECT_EQ(4, opened.NormCode);
    EXPECT_EQ("proj", opened.GetName());
    EXPECT_EQ(Folder, opened.GetFolder());
    EXPECT_EQ(0, opened.GetActivePage());
    EXPECT_EQ(0, shell.Page);
    // Opening hands the document to the shell's main view, which is why a view was put there
    // first.
    EXPECT_EQ(&opened, dynamic_cast<TPipelineDoc*>(view.Document));
    EXPECT_FALSE(opened.IsModified());
    EXPECT_NE(opened.Hints.end(), std::find(opened.Hints.begin(), opened.Hints.end(), std::make_pair(4096, 0)));
    EXPECT_EQ("ShowProgress Выполняется",
              *std::find(shell.Calls.begin(), shell.Calls.end(), "ShowProgress Выполняется"));
    EXPECT_EQ("CloseProgress", *std::find(shell.Calls.begin(), shell.Calls.end(), "CloseProgress"));

    // What the program wrote it reads back: saving the opened model again
    // gives the same bytes.
    const std::string again = Folder + "again.kep";
    // Equal bytes show more than the single checks above: whatever the file holds survives reading
    // and writing again unchanged.
    ASSERT_TRUE(opened.SaveFile(again.c_str()));
    EXPECT_EQ(first, Read(again));

    // The second save through the prompt keeps the first file as ".bak".
    shell.ReservCopy = true;
    // A third run makes the second save differ from the first, so the backup and the new file can
    // be told apart.
    AddRun(3, 3, 4);
    document.SetModified(1);
    ASSERT_TRUE(document.CanClose(false));
    // The backup takes the project's name with the extension .bak and holds the bytes from before
    // this save.
    EXPECT_EQ(first, Read(Folder + "proj.bak"));
    EXPECT_NE(first, Read(path));
}

TEST_F(PipelineDocFileTest, AWriterErrorLeavesTheDocumentAndThePreviousFileAsTheyWere)
{
    AddRun(1, 1, 2);
    const std::string path = Folder + "proj.kep";
    ASSERT_TRUE(document.SaveFile(path.c_str()));
    const std::string first = Read(path);
    // The run added after the save and the undo step are the unsaved work that must survive both
    // errors.
    AddRun(2, 2, 3);
    document.SetModified(1);
    document.AddUndoRecord(new TUndoRecord("a"));

    struct Case {
        std::string path;
        int release;
    };
    // The first case fails because the folder does not exist, the second because of the release
    // asked for, although its path is the good file itself.
    const Case cases[] = {
        {Folder + "missing/folder/proj.kep", CurrentProjectRelease},
        {path, 1}, // a release that cannot be written
    };
    for (const Case& c : cases) {
        shell.Questions.clear();
        EXPECT_FALSE(document.SaveFile(c.path.c_str(), c.release));
        ASSERT_EQ(1u, shell.Questions.size());
        // The error comes as a message box with just an OK button, and not as a balloon as well.
        EXPECT_EQ(MB_OK | MB_ICONERROR, shell.QuestionFlags.back());
        EXPECT_TRUE(shell.Balloons.empty());
        EXPECT_TRUE(document.IsModified());
        EXPECT_EQ("proj", document.GetName());
        EXPECT_EQ(1, document.GetUndoList().GetCount());
        // Checked after both cases. In the second one the target exists, so the save must not have
        // emptied it before finding out that it cannot write.
        EXPECT_EQ(first, Read(path));
    }
}

// A save replaces the file's contents and nothing else of what the user
// had: its permission bits, a link to it, and no temporaries beside it.
TEST_F(PipelineDocFileTest, ASaveKeepsTheModeTheLinkAndLeavesNoTemporary)
{
    AddRun(1, 1, 2);
    const std::string expected = ModelImage();
    ASSERT_TRUE(std::filesystem::create_directory(Folder + "real"));
    const std::string real = Folder + "real/proj.kep";
    const std::string link = Folder + "link.kep";
    // A relative target is resolved from the folder of the link, so link.kep leads to
    // real/proj.kep.
    std::filesystem::create_symlink("real/proj.kep", link);
    const std::string stale = Folder + "real/.proj.kep.save-Ab12Cd";
    const std::string busy = Folder + "real/.proj.kep.save-Ef34Gh";
    const std::string foreign = Folder + "real/proj.kep.backup";
    // The mode of a new file depends on the process mask, so it is fixed here: 0666 without 022
    // gives 0644. The old mask is put back at the end.
    const mode_t mask = ::umask(022);
    struct Case {
        const char* what;
        std::string path;
        int mode; // of the old file, -1 for none
        int expectedMode;
    };
    // 0600 and 0664 both differ from the 0644 that the mask would give, so they can only come from
    // the old file. The last case saves through the link, and the file behind it must keep its
    // mode.
    const Case cases[] = {
        {"a new file", real, -1, 0644},
        {"a private project", real, 0600, 0600},
        {"a shared project", real, 0664, 0664},
        {"through the link", link, 0600, 0600},
    };
    for (const Case& c : cases) {
        // The file is removed and made again in every case, since otherwise it would still have
        // the mode of the case before.
        std::filesystem::remove(real);
        if (c.mode >= 0) {
            Write("real/proj.kep", "old contents");
            ASSERT_EQ(0, ::chmod(real.c_str(), mode_t(c.mode)));
        }
        // What a killed save left, one being written by another save, and a
        // file of the user's that only looks alike.
        Write("real/.proj.kep.save-Ab12Cd", "half a project");
        Write("real/.proj.kep.save-Ef34Gh", "being written");
        Write("real/proj.kep.backup", "the user's");
        // The lock stands for another save at work. A flock lock belongs to the open file and not
        // to the process, so the save under test meets it as a foreign one even though the test
        // itself holds it.
        const int held = ::open(busy.c_str(), O_RDONLY);
        ASSERT_EQ(0, ::flock(held, LOCK_EX));

        document.SetModified(1);
        ASSERT_TRUE(document.SaveFile(c.path.c_str())) << c.what << ": " << shell.Balloons.back();
        ::close(held);
        EXPECT_TRUE(expected == Read(real)) << c.what;
        struct stat info {};
        // The mode is read at the real path, in the link case too: the contents must have arrived
        // there and not in a new file in place of the link.
        ASSERT_EQ(0, ::stat(real.c_str(), &info));
        EXPECT_EQ(c.expectedMode, int(info.st_mode & 07777)) << c.what;
        EXPECT_TRUE(std::filesystem::is_symlink(link)) << c.what;
        // The two temporaries are named alike and differ in the lock: the unlocked one is a
        // leftover and is removed, the locked one is in use and stays.
        EXPECT_FALSE(std::filesystem::exists(stale)) << c.what;
        EXPECT_TRUE(std::filesystem::exists(busy)) << c.what;
        EXPECT_EQ("the user's", Read(foreign)) << c.what;
        // The busy file was right to stay, so the test removes it before checking that the save
        // left nothing of its own.
        std::filesystem::remove(busy);
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Folder + "real"))
            names.push_back(entry.path().filename().string());
        // A directory is listed in no particular order, so the names are sorted before they are
        // compared.
        std::sort(names.begin(), names.end());
        EXPECT_EQ((std::vector<std::string>{"proj.kep", "proj.kep.backup"}), names) << c.what;
    }
    ::umask(mask);
}

// A folder the save cannot write into, however privileged the test.
class TLockedFolder {
public:
    // Mode 0555 stops an ordinary user, but root is not bound by permission bits, so for root the
    // folder is also made immutable where the file system has that flag.
    explicit TLockedFolder(const std::string& path) : Path(path)
    {
        std::filesystem::create_directory(path);
        ::chmod(path.c_str(), 0555);
        // The descriptor stays open for the life of the object, since the destructor needs it to
        // read and clear the flag.
        Descriptor = ::open(path.c_str(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        // The flags are read first and written back with one bit added, so the others the folder
        // has are kept.
        if (::geteuid() == 0 && ::ioctl(Descriptor, FS_IOC_GETFLAGS, &flags) == 0) {
            flags |= FS_IMMUTABLE_FL;
            ::ioctl(Descriptor, FS_IOC_SETFLAGS, &flags);
        }
    }
    // Undoes the lock in reverse: an immutable folder refuses a change of mode, so the flag goes
    // first and the write permission comes back after it. Without this the folder could not be
    // emptied after the test.
    ~TLockedFolder()
    {
        int flags = 0;
        // The flag is cleared only where it is set, so for an ordinary user just the mode is
        // restored.
        if (::ioctl(Descriptor, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_IMMUTABLE_FL) != 0) {
            flags &= ~FS_IMMUTABLE_FL;
            ::ioctl(Descriptor, FS_IOC_SETFLAGS, &flags);
        }
        ::close(Descriptor);
        ::chmod(Path.c_str(), 0755);
    }

private:
    std::string Path;
    int Descriptor = -1;
};

TEST_F(PipelineDocFileTest, ASaveErrorNamesTheFileAndTheCause)
{
    AddRun(1, 1, 2);
    document.SetModified(1);
    const TLockedFolder locked(Folder + "locked");
    // One folder exists but refuses writing, the other does not exist, and the message must tell
    // the two apart.
    const struct {
        std::string path;
        const char* cause;
    } cases[] = {
        {Folder + "locked/proj.kep", "Нет доступа"},
        {Folder + "missing/proj.kep", "Нет такого файла или папки"},
    };
    for (const auto& c : cases) {
        shell.Questions.clear();
        EXPECT_FALSE(document.SaveFile(c.path.c_str()));
        ASSERT_EQ(1u, shell.Questions.size());
        // The whole message is compared: the full path as it was asked for, then the cause.
        EXPECT_EQ("Ошибка при записи в файл \"" + c.path + "\": " + c.cause, shell.Questions[0]);
        EXPECT_TRUE(document.IsModified());
    }
}

// Save as into a folder that cannot be written: the message, and the edit
// before it still undoes; a save that succeeds empties the lists.
TEST_F(PipelineDocFileTest, AFailedSaveAsKeepsTheEditsUndoable)
{
    AddRun(1, 1, 2);
    ASSERT_TRUE(document.SaveFile((Folder + "proj.kep").c_str()));
    // Runs made by AddRun consist of pipes, which is what allows the cast.
    auto* pipe = static_cast<TPipe*>(document.GetRuns().First()->GetSection(0)->Segment);
    const float before = pipe->S;
    // The snapshot takes the bytes of S before they change; taken after the assignment it would
    // make Undo restore the new value.
    ASSERT_TRUE(document.RunEditStep("Толщина", ResultAll, [&](TUndoRecord& r) {
        r.AddSnapshot(&pipe->S, sizeof pipe->S, UndoAllFlags);
        pipe->S = before + 2.0f;
    }));
    document.SetModified(1);
    const TLockedFolder locked(Folder + "locked");
    // SaveName is the path the save dialog returns.
    shell.SaveName = Folder + "locked/other.kep";
    shell.Questions.clear();
    EXPECT_FALSE(document.SaveAs("Проект КЕСТРУН (*.kep)|*.kep"));
    ASSERT_EQ(1u, shell.Questions.size());
    // Only the beginning of the message is compared, up to the path; the cause after it is left
    // open.
    EXPECT_EQ(0u, shell.Questions[0].find("Ошибка при записи в файл \"" + Folder + "locked/other.kep\""))
        << shell.Questions[0];
    // The name changes only once the file is written, so after the failure the document is still
    // "proj" and its next save goes to the old place.
    EXPECT_EQ("proj", document.GetName());
    EXPECT_TRUE(document.IsModified());
    ASSERT_EQ(1, document.GetUndoList().GetCount());
    document.Undo();
    EXPECT_EQ(before, pipe->S);
    // The undone step moves to the redo list, so the save that succeeds below has something in
    // that list to empty.
    ASSERT_EQ(1, document.GetRedoList().GetCount());

    shell.SaveName = Folder + "other.kep";
    ASSERT_TRUE(document.SaveAs("Проект КЕСТРУН (*.kep)|*.kep"));
    EXPECT_EQ("other", document.GetName());
    EXPECT_EQ(0, document.GetUndoList().GetCount());
    EXPECT_EQ(0, document.GetRedoList().GetCount());
}

// Without the backup the save would lose the previous version: it is told and
// the project file stays as it was.
TEST_F(PipelineDocFileTest, AFailedBackupIsToldAndKeepsTheOldFile)
{
    AddRun(1, 1, 2);
    const std::string path = Folder + "proj.kep";
    ASSERT_TRUE(document.SaveFile(path.c_str()));
    const std::string first = Read(path);
    // The new run makes the document differ from the file, so an overwritten project would be
    // noticed.
    AddRun(2, 2, 3);
    document.SetModified(1);
    shell.ReservCopy = true;
    // A folder where the backup goes cannot be replaced by a copy.
    ASSERT_TRUE(std::filesystem::create_directory(Folder + "proj.bak"));
    shell.Questions.clear();
    // A failed backup stops the save and with it the closing, so the unsaved run is not lost
    // either.
    EXPECT_FALSE(document.CanClose(false));
    ASSERT_EQ(1u, shell.Questions.size());
    // The message names the backup file and not the project; the cause after the colon is left
    // open.
    EXPECT_NE(std::string::npos, shell.Questions[0].find("\"" + Folder + "proj.bak\": ")) << shell.Questions[0];
    EXPECT_EQ(first, Read(path));
    EXPECT_TRUE(document.IsModified());

    // Once the backup can be made the save goes on.
    std::filesystem::remove(Folder + "proj.bak");
    // The same call goes through once the obstacle is gone: the backup gets the first version and
    // the project file the new one.
    EXPECT_TRUE(document.CanClose(false));
    EXPECT_EQ(first, Read(Folder + "proj.bak"));
    EXPECT_NE(first, Read(path));
}

TEST_F(PipelineDocFileTest, AFileThatCannotBeReadLeavesAnEmptyUntitledDocument)
{
    AddRun(1, 1, 2);
    const std::string good = Folder + "good.kep";
    ASSERT_TRUE(document.SaveFile(good.c_str()));
    Write("bad.kep", "garbage that is no project");
    // Half of a sound project begins like a good file and fails only while it is being read,
    // unlike the garbage.
    std::string truncated = Read(good);
    truncated.resize(truncated.size() / 2);
    Write("cut.kep", truncated);

    for (const std::string name : {"none.kep", "bad.kep", "cut.kep"}) {
        // The good file is opened first in every round, so the failed open has a loaded model to
        // clear away and the empty document is not just a fresh one.
        ASSERT_TRUE(document.OpenFile(good.c_str()));
        shell.Balloons.clear();
        shell.Calls.clear();
        EXPECT_FALSE(document.OpenFile((Folder + name).c_str())) << name;
        EXPECT_TRUE(document.GetRuns().IsEmpty());
        EXPECT_EQ("", document.GetName());
        EXPECT_EQ("Без имени", shell.Title);
        EXPECT_FALSE(document.IsModified());
        ASSERT_EQ(1u, shell.Balloons.size());
        EXPECT_NE(std::string::npos, shell.Balloons[0].find(name)) << shell.Balloons[0];
        EXPECT_EQ(BalloonError, shell.BalloonFlags.back());
        // The progress window has to be closed on failure too, and after everything else, or it
        // would stay on the screen.
        EXPECT_EQ("CloseProgress", shell.Calls.back());
    }
    // The file on disk is untouched by the failed opens.
    EXPECT_TRUE(document.OpenFile(good.c_str()));
}

// A static set that cannot give a flange joint its loads (a segment at the
// joint without load records) is refused with the range error; the project
// still opens, as it was saved.
TEST_F(PipelineDocFileTest, AStaticSetThatCannotGiveAFlangeItsLoadsIsRefusedAndTheProjectOpens)
{
    TSuperElement* run = AddRun(1, 1, 2);
    document.NormCode = 8;
    TFlanc* joint = run->GetSection(1)->GetOrCreateFlanc();
    joint->FlancRd = 1;
    // A value of the joint's own. It must still be there after the refusal, so a set that is
    // refused must not have overwritten part of the loads.
    joint->Loads.V.SetReal(1, 77.0f);
    // Leaves the segment at the joint without load records, which makes the set below unusable for
    // this model.
    run->GetSection(0)->Segment->Loads.Resize(0);
    const std::string path = Folder + "proj.kep";
    ASSERT_TRUE(document.SaveFile(path.c_str()));
    const std::string image = ModelImage();
    // The set is written after the project was saved and under the same base name, which is how
    // the opening finds it.
    WriteResultSet("proj", 1);
    shell.Questions.clear();
    shell.Balloons.clear();
    // Opening still succeeds: the refused set costs the results and not the project.
    ASSERT_TRUE(document.OpenFile(path.c_str())) << (shell.Balloons.empty() ? "" : shell.Balloons.back());
    EXPECT_EQ(nullptr, StaticResults);
    EXPECT_EQ("proj", document.GetName());
    // The model read back equals the one saved, the 77 of the joint included.
    EXPECT_EQ(image, ModelImage());
    ASSERT_EQ(1u, shell.Questions.size());
    EXPECT_EQ("Нарушение дипазона\n" + Folder + "proj.rsta", shell.Questions[0]);
}

TEST_F(PipelineDocFileTest, MaterialsMissingFromTheDatabaseAreReportedAndOfferedForUpdate)
{
    AddRun(1, 1, 2);
    auto* material = new TMat(document.NormCode);
    material->Name = "Нет в базе";
    // A code the database does not hold, so the material can be neither confirmed nor updated.
    material->Code = 987654;
    document.Materials.Append(material);
    const std::string path = Folder + "mat.kep";
    ASSERT_TRUE(document.SaveFile(path.c_str()));

    // The same file is opened once per answer. The first balloon and the question come both times;
    // only a Yes goes on to the update.
    for (int answer : {IDNO, IDYES}) {
        shell.Balloons.clear();
        shell.Questions.clear();
        shell.Answers = {answer};
        ASSERT_TRUE(document.OpenFile(path.c_str()));
        ASSERT_FALSE(shell.Balloons.empty());
        EXPECT_EQ("Свойства некоторых материалов отсутствуют в БД!", shell.Balloons[0]);
        EXPECT_EQ(BalloonWarning, shell.BalloonFlags[0]);
        ASSERT_EQ(1u, shell.Questions.size());
        EXPECT_EQ("Характеристики некоторых материалов не соответствуют БД!\nОбновить данные?", shell.Questions[0]);
        // A Yes marks the document as modified even though this material could not be updated, and
        // a second balloon says so. After a No the model is as read and stays unmodified.
        EXPECT_EQ(answer == IDYES, document.IsModified());
        if (answer == IDYES) {
            ASSERT_EQ(2u, shell.Balloons.size());
            EXPECT_EQ("Не удалось всё обновить! Свойства некоторых материалов отсутствуют в БД!", shell.Balloons[1]);
        } else {
            EXPECT_EQ(1u, shell.Balloons.size());
        }
    }
}

TEST_F(PipelineDocFileTest, AnOlderReleaseOffersToBreakTheLinkInstead)
{
    TSuperElement* run = AddRun(1, 1, 2);
    auto* material = new TMat(document.NormCode);
    material->Code = 987654;
    document.Materials.Append(material);
    // Links the segment to the database; this is the mark that breaking the link clears.
    run->GetSection(0)->Segment->MatDB = 1;
    const std::string path = Folder + "old.kep";
    // Written in an older release, which on opening changes the question: it offers to break the
    // link instead of updating the data.
    ASSERT_TRUE(document.SaveFile(path.c_str(), 201811));
    // "No" keeps the link and leaves the model as read; "Yes" breaks it.
    for (int answer : {IDNO, IDYES}) {
        shell.Questions.clear();
        shell.Answers = {answer};
        ASSERT_TRUE(document.OpenFile(path.c_str())) << (shell.Balloons.empty() ? "" : shell.Balloons.back());
        ASSERT_EQ(1u, shell.Questions.size()) << answer;
        EXPECT_EQ("Характеристики некоторых материалов не соответствуют БД!\nРазорвать связь с БД для таких материалов?",
                  shell.Questions[0]);
        ASSERT_EQ(1, document.GetRuns().GetCount());
        // A Yes sets the mark to 0 and makes the document modified; a No leaves the 1 that was
        // read.
        EXPECT_EQ(answer == IDYES ? 0 : 1, document.GetRuns().At(0)->GetSection(0)->Segment->MatDB) << answer;
        EXPECT_EQ(answer == IDYES, document.IsModified()) << answer;
        EXPECT_TRUE(shell.Balloons.empty());
    }
}

TEST_F(PipelineDocFileTest, RunsWithoutSectionsAreRemovedAndListed)
{
    // One faulty run and two, because the heading has a singular and a plural form.
    for (int faulty : {1, 2}) {
        document.DeleteContents();
        shell.Messages.clear();
        AddRun(1, 1, 2);
        for (int i = 0; i < faulty; ++i) {
            // A run made directly, without AddRun, has a number and end nodes but no sections, and
            // that is the fault. The first becomes run 5 from 7 to 8, the second run 6 from 8 to
            // 9.
            auto* run = new TSuperElement(&document);
            run->SetNumber(5 + i);
            run->SetStartNode(7 + i);
            run->SetEndNode(8 + i);
            document.AppendRun(run);
        }
        EXPECT_TRUE(document.RemoveFaultyRuns());
        EXPECT_EQ(1, document.GetRuns().GetCount());
        // One heading and one line for each removed run.
        ASSERT_EQ(static_cast<std::size_t>(1 + faulty), shell.Messages.size());
        EXPECT_EQ(faulty == 1 ? "ПРИСУТСТВОВАЛ УЧАСТОК С ОШИБКАМИ!" : "ПРИСУТСТВОВАЛИ УЧАСТКИ С ОШИБКАМИ!",
                  shell.Messages[0]);
        EXPECT_EQ("Участок №5 (7 - 8) удален.", shell.Messages[1]);
    }
    // The messages of the last round, with two faulty runs, are still there, so the line for run 6
    // can be read after the loop.
    EXPECT_EQ("Участок №6 (8 - 9) удален.", shell.Messages[2]);
    shell.Messages.clear();
    // The result is true with nothing to remove as well, so it does not tell whether runs were
    // removed; the messages do.
    EXPECT_TRUE(document.RemoveFaultyRuns());
    EXPECT_TRUE(shell.Messages.empty());
}

TEST_F(PipelineDocFileTest, SaveAsCarriesTheResultFilesWhenAsked)
{
    AddRun(1, 1, 2);
    const std::string old = Folder + "old.kep";
    ASSERT_TRUE(document.SaveFile(old.c_str()));
    WriteResultSet("old", 1);
    // The contents of the set's first file, kept to compare with the copy under the new name.
    const std::string main = SoundResultSet(1)[0].second;
    Write("old.prtc", "protocol");
    // Not a sound set, so LoadResults loads no mode results from it. It lies beside the project
    // all the same, to show that loaded sets decide what is carried along, and not files.
    Write("old.hfr", "header only");
    document.LoadResults(0);
    ASSERT_NE(nullptr, StaticResults);
    EXPECT_EQ(nullptr, ModeResults);

    TRecordingView view;
    shell.ModelViews = {&view};
    shell.SaveName = Folder + "new.kep";
    shell.Answers = {IDYES};
    ASSERT_TRUE(document.SaveAs("Проект КЕСТРУН (*.kep)|*.kep"));
    EXPECT_EQ("Сохранить результаты расчета?", shell.Questions.back());
    EXPECT_EQ("new", document.GetName());
    EXPECT_EQ(main, Read(Folder + "new.rsta"));
    EXPECT_EQ("protocol", Read(Folder + "new.prtc"));
    // Only the sets that were loaded travel.
    EXPECT_FALSE(std::filesystem::exists(Folder + "new.hfr"));
    ASSERT_NE(nullptr, StaticResults);
    // The loaded results follow the project: their base path is the new one, and the view does not
    // have to go back to showing the source.
    EXPECT_EQ(Folder + "new", StaticResults->GetBasePath());
    EXPECT_EQ(0, view.SourceShown);

    shell.SaveName = Folder + "third.kep";
    shell.Answers = {IDNO};
    ASSERT_TRUE(document.SaveAs("Проект КЕСТРУН (*.kep)|*.kep"));
    // A No drops the results from memory and copies no files. Those under the previous name stay
    // on disk, and the view is switched to the source once.
    EXPECT_EQ(nullptr, StaticResults);
    EXPECT_FALSE(std::filesystem::exists(Folder + "third.rsta"));
    EXPECT_TRUE(std::filesystem::exists(Folder + "new.rsta"));
    EXPECT_EQ(1, view.SourceShown);

    // A cancelled dialog changes nothing.
    shell.SaveName.clear();
    // An empty SaveName stands for a cancelled dialog, and the document keeps the name of the last
    // successful save.
    EXPECT_FALSE(document.SaveAs("Проект КЕСТРУН (*.kep)|*.kep"));
    EXPECT_EQ("third", document.GetName());
}

// Every loaded set travels whole, each under the new name with its bytes.
TEST_F(PipelineDocFileTest, SaveAsCarriesEveryLoadedSet)
{
    AddRun(1, 1, 2);
    ASSERT_TRUE(document.SaveFile((Folder + "old.kep").c_str()));
    // Kinds 1 to 5 give one sound set for each of the result globals, so none of them can be left
    // out unnoticed.
    for (int kind = 1; kind <= 5; ++kind)
        WriteResultSet("old", kind);
    // Further files that go with the sets but are not among those WriteResultSet made; they have
    // to travel too.
    Write("old.smlf", "listed");
    Write("old.prtd", "protocol");
    document.LoadResults(0);
    ASSERT_NE(nullptr, ModeResults);
    ASSERT_NE(nullptr, SeismicResults);
    ASSERT_NE(nullptr, VibrationResults);
    ASSERT_NE(nullptr, DynamicResults);
    shell.SaveName = Folder + "new.kep";
    shell.Answers = {IDYES};
    ASSERT_TRUE(document.SaveAs("Проект КЕСТРУН (*.kep)|*.kep"));
    // A set may consist of several files, so each extension of each kind is compared byte by byte.
    for (int kind = 1; kind <= 5; ++kind)
        for (const auto& [extension, content] : SoundResultSet(kind))
            EXPECT_EQ(content, Read(Folder + "new" + extension)) << extension;
    EXPECT_EQ("listed", Read(Folder + "new.smlf"));
    EXPECT_EQ("protocol", Read(Folder + "new.prtd"));
    // After the save the sets are loaded still, and not merely copied.
    ASSERT_NE(nullptr, ModeResults);
    EXPECT_NE(nullptr, SeismicResults);
}

TEST_F(PipelineDocFileTest, FileActionsAndANewDocument)
{
    TActionBinding binding;
    // Save is offered only while there are changes.
    document.SaveDocumentUpdate(binding);
    EXPECT_FALSE(binding.GetEnabled());
    document.SetModified(1);
    document.SaveDocumentUpdate(binding);
    EXPECT_TRUE(binding.GetEnabled());

    AddRun(1, 1, 2);
    document.SetPathName((Folder + "p.kep").c_str());
    // The selection refers to a run that the new document deletes, so it must be emptied along
    // with the runs.
    document.SelectRun(document.GetRuns().First());
    document.NewDocumentExecute();
    EXPECT_TRUE(document.GetRuns().IsEmpty());
    EXPECT_TRUE(document.GetSelectedRuns().IsEmpty());
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ("", document.GetName());
    // A new document is not entirely empty: it starts with one load variant.
    EXPECT_EQ(1, document.LoadVariants.GetCount());
    EXPECT_EQ("UpdateRazbivkaBox", shell.Calls.back());

    shell.Calls.clear();
    // OptionsOk is not set yet, so the dialog counts as cancelled and no setting is applied.
    document.OptionsExecute();
    EXPECT_TRUE(shell.Calls.empty());
    shell.OptionsOk = true;
    document.OptionsExecute();
    // The whole sequence is compared, order and repetition included: the window layout is saved
    // early and again at the end. A step added to the command has to be added here in its place.
    const std::vector<std::string> expected = {"ApplyAutoSaveSettings", "ApplyRecentFilesCount", "SaveMainWindowLayout",
                                               "ApplyDisplaySettings",  "UpdateInputPanel",      "RefreshMessagesPanel",
                                               "SyncFragmentWindow",    "SaveMainWindowLayout"};
    EXPECT_EQ(expected, shell.Calls);
    EXPECT_EQ(std::make_pair(64, 0), document.Hints.back());

    shell.Calls.clear();
    document.OpenDocumentExecute();
    EXPECT_EQ(std::vector<std::string>{"RestartAutoSaveTimer"}, shell.Calls);
}

TEST_F(PipelineDocFileTest, RunFaultsFoundWhileProcessingAreShownFromAFreshListing)
{
    document.SetPathName((Folder + "ring.kep").c_str());
    // An old listing, which processing must empty even when it finds no faults and writes nothing.
    Write("ring.outp", "old line\n");
    AddRun(1, 1, 2, 2);
    document.ProcessRunsWithListing();
    EXPECT_TRUE(shell.Messages.empty());
    EXPECT_EQ("", Read(Folder + "ring.outp"));

    // A ring that does not close.
    AddRun(2, 2, 1, 1);
    // Run 2 should lead from node 2 back to node 1, but it goes on along x like run 1 and so
    // cannot arrive there.
    EXPECT_TRUE(document.ProcessRunsWithListing());
    ASSERT_FALSE(shell.Messages.empty());
    const std::string listing = Read(Folder + "ring.outp");
    EXPECT_EQ(std::string::npos, listing.find("old line"));
    // The fault goes to the messages panel and to the listing alike, so the first message must be
    // found in the file.
    EXPECT_NE(std::string::npos, listing.find(shell.Messages.front()));
}

TEST_F(PipelineDocFileTest, TheListingOfAnUntitledProjectLiesInTheTemporaryFolder)
{
    // Without a path the listing gets a fixed name; with one it takes the project's folder and
    // name with the extension .outp. Only the name is formed here, so /p/q does not have to exist.
    EXPECT_EQ(Folder + "Kestrune.outp", document.GetListingName());
    document.SetPathName("/p/q/proj.kep");
    EXPECT_EQ("/p/q/proj.outp", document.GetListingName());
}

} // namespace
