// The commands of the results menu: which are enabled by the loaded sets
// and the files, what they open, and the exceedance listing they rewrite.
#include <gtest/gtest.h>

#include "ActionBinding.h"
#include "AnalysisTestDialogs.h"
#include "CommonOpor.h"

namespace {

using ResultReportsTest = AnalysisCommandFixture;
using TUpdate = void (TPipelineDoc::*)(TActionBinding&);

// A fresh binding is made for each call, so a flag set by one update handler cannot carry over
// into the next answer. What comes back is whatever the handler left in that binding.
bool Enabled(TPipelineDoc& document, TUpdate update)
{
    TActionBinding binding;
    (document.*update)(binding);
    return binding.GetEnabled();
}

// Each turn of the outer loop puts one combination of sets on disk, loads it and asks every update
// handler in the table; the table lists the combinations for which the answer must be yes.
TEST_F(ResultReportsTest, TheSummariesAndExceedanceListsFollowTheLoadedSets)
{
    struct TCase {
        TUpdate Update;
        // Entries are whole combinations compared for equality, not bits to test: static plus
        // seismic must be listed separately even when static alone is there. The four places hold
        // at most three combinations, because the loop that reads them stops only at the -1.
        int EnabledBy[4]; // the loaded sets (bits) for which it is enabled; -1 ends
    };
    // Loaded sets tried in turn: none, each one alone, static and seismic.
    const int sets[] = {0, ResultStatic, ResultModes, ResultSeismic, ResultVibration, ResultDynamic,
                        ResultStatic | ResultSeismic};
    const TCase cases[] = {
        {&TPipelineDoc::ReportStacUpdate, {ResultStatic, ResultStatic | ResultSeismic, -1}},
        // The modes loaded without a mode enable nothing.
        {&TPipelineDoc::ReportFormUpdate, {-1}},
        {&TPipelineDoc::ReportSeismUpdate, {ResultSeismic, ResultStatic | ResultSeismic, -1}},
        {&TPipelineDoc::ReportVibrUpdate, {ResultVibration, -1}},
        {&TPipelineDoc::ReportDynUpdate, {ResultDynamic, -1}},
        {&TPipelineDoc::ReportUserUpdate, {ResultStatic, ResultSeismic, ResultStatic | ResultSeismic, -1}},
        {&TPipelineDoc::PrevStacUpdate, {ResultStatic, ResultStatic | ResultSeismic, -1}},
        {&TPipelineDoc::PrevSeismUpdate, {ResultSeismic, ResultStatic | ResultSeismic, -1}},
        {&TPipelineDoc::PrevDynUpdate, {ResultDynamic, -1}},
    };
    for (const int loaded : sets) {
        // Both the memory and the disk are emptied first, so a set from the previous turn cannot
        // count as loaded in this one.
        document.DestroyAllResults();
        for (const char* name : {"proj.rsta", "proj.frm", "proj.hfr", "proj.rsei", "proj.rvib", "proj.rdyn"})
            std::filesystem::remove(Folder + name);
        WriteResultFiles(loaded);
        document.LoadResults(0);
        // A fatal check: if the loaded sets were not the ones asked for, every comparison with the
        // table below would be meaningless.
        ASSERT_EQ(loaded, Loaded());
        for (const TCase& c : cases) {
            // With static plus seismic loaded, the static summary's row matches at its second
            // entry, while the vibration row reaches its -1 without a match and expects a disabled
            // command.
            bool expected = false;
            for (const int* bits = c.EnabledBy; *bits >= 0; ++bits)
                expected = expected || *bits == loaded;
            EXPECT_EQ(expected, Enabled(document, c.Update)) << loaded;
        }
        // The static plus seismic list needs the margin method chosen.
        for (const int option : {2, 3}) {
            // Both values are tried with every combination: 2 enables the list only when the
            // static and seismic sets are loaded together, and 3 does not enable it even then.
            document.uStaSei = option;
            EXPECT_EQ(option == 2 && loaded == (ResultStatic | ResultSeismic),
                      Enabled(document, &TPipelineDoc::PrevMGSUpdate));
        }
    }
    // The commands are called directly, without their update handlers, so the modes report is
    // asked for although no modes are loaded. The recorded numbers show which report each command
    // opens: 6 for the user's, 2 for the modes.
    document.ReportUser();
    document.ReportForm();
    EXPECT_EQ((std::vector<int>{6, 2}), dialogs.Reports);
}

TEST_F(ResultReportsTest, AProtocolIsEnabledByItsFileAndShownInItsWindow)
{
    EXPECT_FALSE(Enabled(document, &TPipelineDoc::ProtocolStacUpdate));
    Write("proj.PRTC", "protocol\n");
    EXPECT_TRUE(Enabled(document, &TPipelineDoc::ProtocolStacUpdate));
    EXPECT_FALSE(Enabled(document, &TPipelineDoc::ProtocolFormUpdate));
    // Called twice to show that a protocol already shown is shown again, and that each call has
    // its own pair of busy and not busy.
    document.ProtocolStac();
    document.ProtocolStac();
    ASSERT_EQ(2u, dialogs.Shown.size());
    EXPECT_EQ(Folder + "proj.PRTC", dialogs.Shown[1].Path);
    EXPECT_EQ("Протокол расчёта (СТАЦ)", dialogs.Shown[1].Caption);
    EXPECT_EQ((std::vector<std::string>{"Busy", "NotBusy", "Busy", "NotBusy"}), monitor.Calls);

    // The convergence protocol: enabled by the iteration file, not by the
    // protocol, and shown only when it could be built.
    Write("proj.iterout", "old");
    // At this point only the finished protocol exists, and that does not enable the command.
    EXPECT_FALSE(Enabled(document, &TPipelineDoc::ProtocolConvergenceUpdate));
    // Three bytes that cannot be read as iteration data. The update handler looks only at the
    // file's presence, so the command is enabled, but running it opens no window and the count of
    // shown files stays at 2.
    Write("proj.ite", "bad");
    EXPECT_TRUE(Enabled(document, &TPipelineDoc::ProtocolConvergenceUpdate));
    document.ProtocolConvergence();
    EXPECT_EQ(2u, dialogs.Shown.size());
    // Two zero words, eight bytes, are accepted and give an empty protocol. The length is passed
    // explicitly because a string built from the pointer alone would end at the first zero byte.
    const std::int32_t empty[2] = {0, 0};
    Write("proj.ite", std::string(reinterpret_cast<const char*>(empty), sizeof empty));
    document.ProtocolConvergence();
    ASSERT_EQ(3u, dialogs.Shown.size());
    EXPECT_EQ(Folder + "proj.iterout", dialogs.Shown[2].Path);
    EXPECT_EQ("Протокол сходимости", dialogs.Shown[2].Caption);
    // The earlier text "old" is gone, so the protocol was written anew before it was shown.
    EXPECT_EQ("", Read(Folder + "proj.iterout"));
}

TEST_F(ResultReportsTest, AnExceedanceListReplacesTheListing)
{
    WriteResultFiles(ResultStatic);
    document.LoadResults(0);
    const std::string listing = document.GetListingName();
    // The listing name is a full path while the fixture's Write takes a name inside Folder, so the
    // folder part is cut off the front.
    Write(listing.substr(Folder.size()), "the solver's own listing\n");
    document.PrevStac();
    const std::string once = Read(listing);
    // The second run must give the same text as the first; a command that appended would give the
    // section twice.
    document.PrevStac();
    EXPECT_EQ(once, Read(listing));
    // Position 0 means that nothing precedes the banner in the file. The monitor gets the same
    // line without its line break.
    EXPECT_EQ(0u, once.find("-------------- ИНФОРМАЦИЯ О ПРЕВЫШЕНИИ КРИТЕРИЕВ (СТАЦ) -------------\n")) << once;
    EXPECT_EQ(std::string::npos, once.find("the solver's own listing"));
    ASSERT_FALSE(monitor.Messages.empty());
    EXPECT_EQ("-------------- ИНФОРМАЦИЯ О ПРЕВЫШЕНИИ КРИТЕРИЕВ (СТАЦ) -------------", monitor.Messages.front());
}

// Each list is written by its own result set, under that set's banner.
TEST_F(ResultReportsTest, EachExceedanceCommandWritesItsOwnSetsSection)
{
    WriteResultFiles(ResultStatic | ResultSeismic | ResultDynamic);
    document.LoadResults(0);
    // The value for which the static plus seismic list is enabled when both sets are loaded.
    document.uStaSei = 2;
    const std::string listing = document.GetListingName();
    struct TCase {
        const char* Name;
        void (TPipelineDoc::*Command)();
        const char* Banner;
    };
    // The combined static plus seismic list goes under the seismic banner, so two rows expect the
    // same text.
    const TCase cases[] = {
        {"static", &TPipelineDoc::PrevStac, "-------------- ИНФОРМАЦИЯ О ПРЕВЫШЕНИИ КРИТЕРИЕВ (СТАЦ) -------------\n"},
        {"seismic", &TPipelineDoc::PrevSeism, "-------------- ИНФОРМАЦИЯ О ПРЕВЫШЕНИИ КРИТЕРИЕВ (СЕЙСМ) -------------\n"},
        {"static plus seismic", &TPipelineDoc::PrevMGS,
         "-------------- ИНФОРМАЦИЯ О ПРЕВЫШЕНИИ КРИТЕРИЕВ (СЕЙСМ) -------------\n"},
        {"dynamics", &TPipelineDoc::PrevDyn, "-------------- ИНФОРМАЦИЯ О ПРЕВЫШЕНИИ КРИТЕРИЕВ (ДИН) -------------\n"},
    };
    // The listing is not removed between the commands, so each one has to replace the section
    // written by the one before.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        (document.*c.Command)();
        const std::string text = Read(listing);
        // The banner's first word begins at byte 15, after 14 dashes and a space. The second
        // search starts at byte 20, already inside that word, and so can only find a further
        // banner.
        EXPECT_EQ(0u, text.find(c.Banner)) << text;
        // One section only: the banner does not come twice.
        EXPECT_EQ(std::string::npos, text.find("ИНФОРМАЦИЯ", 20)) << text;
    }
}

TEST_F(ResultReportsTest, TheVibrationExceedancesAreTheSolversFile)
{
    EXPECT_FALSE(Enabled(document, &TPipelineDoc::PrevVibrUpdate));
    // Run without its file, the command reports the missing path in an error balloon and closes a
    // window for that path instead of opening one.
    document.PrevVibr();
    EXPECT_EQ(std::vector<std::string>{"Файл " + Folder + "proj.prv не найден!"}, monitor.Balloons);
    EXPECT_EQ(std::vector<int>{BalloonError}, monitor.BalloonFlags);
    EXPECT_EQ(std::vector<std::string>{Folder + "proj.prv"}, dialogs.Closed);
    EXPECT_TRUE(dialogs.Shown.empty());

    // Nothing is loaded in this test: the file's presence alone enables the command, and the file
    // is shown as it stands.
    Write("proj.prv", "exceeded\n");
    EXPECT_TRUE(Enabled(document, &TPipelineDoc::PrevVibrUpdate));
    document.PrevVibr();
    ASSERT_EQ(1u, dialogs.Shown.size());
    EXPECT_EQ(Folder + "proj.prv", dialogs.Shown[0].Path);
    EXPECT_EQ("proj - превышения критериев (ВИБР)", dialogs.Shown[0].Caption);
}

} // namespace
