// "Проверка данных": the input check of the static analysis and the check of
// the flange joints by the suite's flange library, into the project listing.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "ActionBinding.h"
#include "ByteBuffer.h"
#include "Cp1251.h"
#include "ElementIterators.h"
#include "Flanc.h"
#include "PipelineDoc.h"
#include "PosixFile.h"
#include "SharedLibrary.h"
#include "ShellServices.h"
#include "SolverListing.h"
#include "SuperElement.h"

namespace {

using TCheckFlangeSudprom = unsigned char (*)(int file, int run, int section, const void* record, int* errors,
                                              int* warnings);

// Goes straight to the descriptor, with no stdio buffer between, so this text keeps its order with
// what the flange library writes to the same file. The terminating zero is not written.
void WriteText(int fd, const char* text)
{
    PosixWrite(fd, text, std::strlen(text));
}

} // namespace

// The listing is reset before either check, and RunFlangeCheck then appends at its end, so
// whatever the input check left there stays above the flange part. The verdict of RunFlangeCheck
// is not used here: the user reads the outcome in the listing.
void TPipelineDoc::CheckData()
{
    TShellServices& shell = GetShellServices();
    const std::string listing = GetListingName();
    ResetSolverListing(listing, &shell);
    shell.ShowProgressDialog("Выполняется");
    RunInputCheck(listing.c_str(), 1);
    // The library gets the addresses of both counters for each joint, and RunFlangeCheck does not
    // clear them itself. Without this reset the totals line would include the counts of the
    // previous run.
    CheckErrorCount = 0;
    CheckWarningCount = 0;
    RunFlangeCheck(listing.c_str());
    // Paths are held in CP1251 here, while the file system calls get UTF-8, hence the conversion.
    if (::access(Cp1251ToUtf8(listing).c_str(), F_OK) == 0)
        ShowFileInMessages(listing, shell);
    shell.CloseProgressDialog();
}

void TPipelineDoc::CheckDataUpdate(TActionBinding& binding)
{
    binding.SetEnabled(true);
    binding.SetVisible(GetActivePage() == 0);
}

// Returns true when no checked joint got a zero answer, so a model without flange joints passes.
// The library handle stays in FlangeLibrary, and later checks skip the loading.
bool TPipelineDoc::RunFlangeCheck(const char* listingPath)
{
    TShellServices& shell = GetShellServices();
    if (FlangeLibrary == nullptr) {
        const std::string folder = ProgramFolder();
        const std::string file = SharedLibraryFileName("tarrow.dll");
        if (!folder.empty() && !file.empty())
            FlangeLibrary = OpenSharedLibrary(folder + file);
        if (FlangeLibrary == nullptr) {
            shell.ShowTrayBalloon("Ошибка при загрузке модуля tarrow", nullptr, BalloonError);
            return false;
        }
    }
    // Nothing verifies the cast: the pointer type must match the exported function in argument
    // order, types and calling convention.
    auto check = reinterpret_cast<TCheckFlangeSudprom>(FindSharedLibrarySymbol(FlangeLibrary, "CheckFlangeSudprom"));
    if (check == nullptr) {
        shell.ShowTrayBalloon("Функция CheckFlangeSudprom не найдена", nullptr, BalloonError);
        return false;
    }
    TFlaSoe record;
    CByteBuffer buffer(static_cast<std::uint32_t>(record.GetRecordSize()) + 4);

    // There is no O_TRUNC, and the seek below moves to the end, so existing listing text is kept.
    // O_CREAT covers a listing that does not exist yet.
    const int fd = ::open(Cp1251ToUtf8(listingPath).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0 || ::lseek(fd, 0, SEEK_END) < 0) {
        if (fd >= 0)
            ::close(fd);
        char text[1024];
        std::snprintf(text, sizeof text, "Ошибка создания файла %s", listingPath);
        shell.ShowTrayBalloon(text, nullptr, BalloonError);
        return false;
    }
    WriteText(fd, "----------------- ПРОВЕРКА ИСХОДНЫХ ДАННЫХ ФЛАНЦЕВ ------------------\n\n");
    bool passed = true;
    // The cursor restarts for each run. Joints with FlancRd equal to 0 are passed over and have no
    // influence on the result.
    for (const TSuperElement* run : GetRuns()) {
        int cursor = RestartIteration;
        while (const TFlanc* joint = run->NextFlanc(&cursor)) {
            if (joint->FlancRd == 0)
                continue;
            // Only the TFlaSoe part of the joint is copied, and the change to Connection is made
            // on this local record, not through the const joint.
            record = static_cast<const TFlaSoe&>(*joint);
            // The pressure force flag of the pipeline rides in the second
            // connection value.
            record.Connection.SetInt(2, uRaspor);
            // One buffer serves all joints, so it is rewound before each record is packed.
            buffer.Rewind();
            record.PackToBuffer(buffer);
            const bool answer =
                check(fd, run->GetNumber(), cursor, buffer.GetData(), &CheckErrorCount, &CheckWarningCount) != 0;
            // The call stands before the && and not inside it, so a joint that fails does not keep
            // the later ones from being checked.
            passed = passed && answer;
        }
    }
    char totals[160];
    std::snprintf(totals, sizeof totals, "\n--------------------  Ошибки %d, Предупреждения %d --------------------\n\n",
                  CheckErrorCount, CheckWarningCount);
    WriteText(fd, totals);
    ::close(fd);
    return passed;
}
