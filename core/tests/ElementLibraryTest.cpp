/*
 * Tests how helper libraries are loaded into three global slots, each holding a module handle and
 * its Execute entry, and how they are released again. Callers pass Windows file names, which are
 * turned into Linux names and looked up in the program folder. Loading into an occupied slot first
 * frees what it held, and a library of another release is unloaded at once. The tests ask whether
 * a file is still mapped, so they catch leaked references as well as wrong slot contents. The
 * lower-level open, symbol and close calls are tested at the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "ByteBuffer.h"
#include "ElementLibrary.h"
#include "SharedLibrary.h"

namespace {

// The libraries are built into the program folder, where this test binary
// runs and the production loaders look.
std::string Beside(const char* platformName) { return ProgramFolder() + platformName; }

// The slots are global and outlive a test, so each test must leave them empty for the next.
class ElementLibraryTest : public testing::Test {
protected:
    void TearDown() override
    {
        // The answers are ignored, since a slot may already be empty and then unloading reports
        // false.
        UnloadElementLibraryPrimary();
        UnloadElementLibrarySecondary();
        UnloadElementLibraryPacked();
    }
};

TEST_F(ElementLibraryTest, StartUpLoadsBothLibrariesFromTheProgramFolder)
{
    ASSERT_TRUE(LoadElementLibraryPacked("caldrev.dll")) << SharedLibraryLastError();
    ASSERT_TRUE(LoadElementLibraryPrimary("caldrex.dll")) << SharedLibraryLastError();

    EXPECT_TRUE(IsSharedLibraryLoaded(Beside("libcaldrev.so")));
    EXPECT_TRUE(IsSharedLibraryLoaded(Beside("libcaldrex.so")));
    ASSERT_NE(ElementLibraryPrimary.Execute, nullptr);
    ASSERT_NE(ElementLibraryPacked.Execute, nullptr);
    EXPECT_NE(ElementLibraryPrimary.Module, ElementLibraryPacked.Module);
    // Function 1 answers the release number, here equal to the one the program expects.
    EXPECT_EQ(ElementLibraryPrimary.Execute(1, nullptr, 0, 0), ElementLibraryRelease);
    EXPECT_EQ(ElementLibrarySecondary.Module, nullptr);
    EXPECT_EQ(ElementLibrarySecondary.Execute, nullptr);

    // Without a window to show, the dialogs answer as cancelled; an empty
    // display block is refused.
    char record[64] = {};
    EXPECT_EQ(ElementLibraryPrimary.Execute(12, record, 0, 0), 0);
    EXPECT_EQ(ElementLibraryPacked.Execute(30, record, 0, 0), 0);
    EXPECT_EQ(ElementLibraryPrimary.Execute(11, record, 0, 0), 0);
    EXPECT_EQ(ElementLibraryPrimary.Execute(3, record, 0, 0), 0);
    // The view options come back behind one leading byte.
    CByteBuffer buffer(8);
    buffer.Write(std::int32_t{0x01020304});
    buffer.Write(std::int32_t{-7});
    ASSERT_EQ(ElementLibraryPacked.Execute(10, buffer.GetData(), 0, 0), 1);
    buffer.Rewind();
    // Starts as 1 so that the 0 checked below must come from the buffer. With that byte in front,
    // the first number is read one byte further on than where it was written.
    std::uint8_t lead = 1;
    std::int32_t first = 0;
    buffer.Read(lead);
    buffer.Read(first);
    EXPECT_EQ(0, lead);
    EXPECT_EQ(0x01020304, first);
}

TEST_F(ElementLibraryTest, TheStartLoadsThePackedAndThePrimarySlotsOnly)
{
    LoadElementLibraries();
    ASSERT_NE(ElementLibraryPrimary.Execute, nullptr) << SharedLibraryLastError();
    ASSERT_NE(ElementLibraryPacked.Execute, nullptr) << SharedLibraryLastError();
    // Opening a library that is already loaded gives the same handle and adds a reference. The two
    // closes below give those references back; without them the unload checks at the end would
    // fail.
    EXPECT_EQ(ElementLibraryPrimary.Module, OpenSharedLibrary(Beside("libcaldrex.so")));
    EXPECT_EQ(ElementLibraryPacked.Module, OpenSharedLibrary(Beside("libcaldrev.so")));
    CloseSharedLibrary(ElementLibraryPrimary.Module);
    CloseSharedLibrary(ElementLibraryPacked.Module);
    EXPECT_EQ(ElementLibraryPrimary.Execute(1, nullptr, 0, 0), ElementLibraryRelease);
    EXPECT_EQ(ElementLibraryPacked.Execute(1, nullptr, 0, 0), ElementLibraryRelease);
    EXPECT_EQ(ElementLibrarySecondary.Module, nullptr);
    EXPECT_EQ(ElementLibrarySecondary.Execute, nullptr);

    // A second start frees what the first loaded: one unload each empties it.
    LoadElementLibraries();
    EXPECT_EQ(ElementLibrarySecondary.Module, nullptr);
    // If the second start had merely added a reference, a single unload would leave the library
    // mapped.
    EXPECT_TRUE(UnloadElementLibraryPrimary());
    EXPECT_TRUE(UnloadElementLibraryPacked());
    EXPECT_FALSE(IsSharedLibraryLoaded(Beside("libcaldrex.so")));
    EXPECT_FALSE(IsSharedLibraryLoaded(Beside("libcaldrev.so")));
}

TEST_F(ElementLibraryTest, LibraryOfAnotherReleaseIsUnloaded)
{
    // The library must not be mapped beforehand, or the last check would say nothing about this
    // load.
    ASSERT_FALSE(IsSharedLibraryLoaded(Beside("libcaldrex_oldrelease.so")));
    EXPECT_FALSE(LoadElementLibraryPrimary("caldrex_oldrelease.dll"));
    EXPECT_EQ(ElementLibraryPrimary.Module, nullptr);
    EXPECT_EQ(ElementLibraryPrimary.Execute, nullptr);
    EXPECT_FALSE(IsSharedLibraryLoaded(Beside("libcaldrex_oldrelease.so")));
}

TEST_F(ElementLibraryTest, LibraryWithoutExecuteStaysLoadedWithNoEntry)
{
    // False does not mean that the slot is empty here: the module stays loaded with a null
    // Execute. Code must therefore test Execute before calling it, and an unload is still due.
    EXPECT_FALSE(LoadElementLibrarySecondary("caldrex_noexecute.dll"));
    EXPECT_NE(ElementLibrarySecondary.Module, nullptr);
    EXPECT_EQ(ElementLibrarySecondary.Execute, nullptr);
    EXPECT_TRUE(IsSharedLibraryLoaded(Beside("libcaldrex_noexecute.so")));

    EXPECT_TRUE(UnloadElementLibrarySecondary());
    EXPECT_EQ(ElementLibrarySecondary.Module, nullptr);
    EXPECT_FALSE(IsSharedLibraryLoaded(Beside("libcaldrex_noexecute.so")));
}

TEST_F(ElementLibraryTest, LoadingASlotAgainFreesItsFirstLibrary)
{
    ASSERT_TRUE(LoadElementLibraryPrimary("caldrex.dll"));
    // The slot takes any suitable library; replacing caldrex by caldrev must drop the reference to
    // the first.
    ASSERT_TRUE(LoadElementLibraryPrimary("caldrev.dll"));
    EXPECT_FALSE(IsSharedLibraryLoaded(Beside("libcaldrex.so")));
    EXPECT_TRUE(IsSharedLibraryLoaded(Beside("libcaldrev.so")));

    // A failed load leaves the slot empty, not holding the earlier library.
    EXPECT_FALSE(LoadElementLibraryPrimary("caldrex_oldrelease.dll"));
    EXPECT_EQ(ElementLibraryPrimary.Module, nullptr);
    EXPECT_EQ(ElementLibraryPrimary.Execute, nullptr);
    EXPECT_FALSE(IsSharedLibraryLoaded(Beside("libcaldrev.so")));

    // The module kept without an export is freed by the next load too.
    EXPECT_FALSE(LoadElementLibraryPrimary("caldrex_noexecute.dll"));
    ASSERT_TRUE(LoadElementLibraryPrimary("caldrex.dll"));
    EXPECT_FALSE(IsSharedLibraryLoaded(Beside("libcaldrex_noexecute.so")));
}

TEST_F(ElementLibraryTest, UnloadAnswersTheSystemsFlag)
{
    // An empty slot answers false, both before the first load and after a successful unload.
    EXPECT_FALSE(UnloadElementLibraryPacked());
    ASSERT_TRUE(LoadElementLibraryPacked("caldrev.dll"));
    EXPECT_TRUE(UnloadElementLibraryPacked());
    EXPECT_EQ(ElementLibraryPacked.Module, nullptr);
    EXPECT_EQ(ElementLibraryPacked.Execute, nullptr);
    EXPECT_FALSE(IsSharedLibraryLoaded(Beside("libcaldrev.so")));
    EXPECT_FALSE(UnloadElementLibraryPacked());
}

TEST_F(ElementLibraryTest, NamesOutsideTheProgramFolderAreRefused)
{
    // The test binary's folder holds libcaldrex.so, so each of these would
    // reach a real library if a folder part or a search path were honoured.
    const char* names[] = {"missing.dll", "../bin/caldrex.dll", "..\\bin\\caldrex.dll", "", ".dll"};
    for (const char* name : names) {
        EXPECT_FALSE(LoadElementLibraryPrimary(name)) << name;
        EXPECT_EQ(ElementLibraryPrimary.Module, nullptr) << name;
        EXPECT_EQ(ElementLibraryPrimary.Execute, nullptr) << name;
    }
    // Even the full path into the program folder is refused: the argument must be a bare file
    // name.
    std::string absolute = Beside("caldrex.dll");
    EXPECT_FALSE(LoadElementLibraryPrimary(absolute)) << absolute;
    // The view's 13 characters include a zero byte after "caldrex.dll". Treated as a C string the
    // name would end there and look valid, so the whole view has to be examined.
    EXPECT_FALSE(LoadElementLibraryPrimary(std::string_view("caldrex.dll\0x", 13)));

    // A local slot with an explicit folder, leaving the globals alone. An empty folder would leave
    // a bare file name, which must not be opened.
    TElementLibrarySlot slot;
    EXPECT_FALSE(LoadElementLibrary(slot, "caldrex.dll", "/nonexistent-folder/"));
    EXPECT_FALSE(LoadElementLibrary(slot, "caldrex.dll", ""));
    EXPECT_EQ(slot.Module, nullptr);
}

TEST(SharedLibraryTest, PlatformFileNames)
{
    struct Case {
        const char* windowsName;
        const char* expected;
    } cases[] = {
        {"caldrex.dll", "libcaldrex.so"},
        {"caldrev.DLL", "libcaldrev.so"},
        {"caldrex", "libcaldrex.so"},
        {"sub/caldrex.dll", ""},
        {"C:\\suite\\caldrex.dll", ""},
        {"..", ""},
        {".dll", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SharedLibraryFileName(c.windowsName), c.expected) << c.windowsName;
}

TEST(SharedLibraryTest, OpensOnlyByAbsolutePath)
{
    std::string folder = ProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.front(), '/');
    EXPECT_EQ(folder.back(), '/');

    // A bare name would go through the search path; it is refused outright.
    EXPECT_EQ(OpenSharedLibrary("libcaldrex.so"), nullptr);
    EXPECT_FALSE(SharedLibraryLastError().empty());
    // This has a slash but depends on the working directory, so it is refused like the bare name.
    EXPECT_EQ(OpenSharedLibrary("./libcaldrex.so"), nullptr);

    void* handle = OpenSharedLibrary(folder + "libcaldrex.so");
    ASSERT_NE(handle, nullptr) << SharedLibraryLastError();
    EXPECT_NE(FindSharedLibrarySymbol(handle, "Execute"), nullptr);
    // A missing export gives null and leaves a text for SharedLibraryLastError, while the handle
    // stays valid and must still be closed.
    EXPECT_EQ(FindSharedLibrarySymbol(handle, "NoSuchExport"), nullptr);
    EXPECT_FALSE(SharedLibraryLastError().empty());
    EXPECT_TRUE(CloseSharedLibrary(handle));
    EXPECT_FALSE(CloseSharedLibrary(nullptr));
}

} // namespace
