// The project file type registered with the desktop, into a temporary data
// folder, its entry checked by the desktop's own validator.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <fstream>
#include <sstream>

#include "Cp1251.h"
#include "DocumentType.h"

namespace {
// Binary mode keeps line ends as they are, so the searches for "\n" below match the bytes of the
// file. A file that cannot be opened gives an empty string, and the caller's find() then fails the
// check.
std::string ReadText(const QString& path)
{
    std::ifstream file(path.toStdString(), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// desktop-file-validate's verdict; empty when the entry passes.
QString Validate(const QString& path)
{
    QProcess validator;
    validator.start(QStringLiteral("desktop-file-validate"), {path});
    // waitForFinished() is also false when the tool could not be started, so a machine without
    // desktop-file-validate fails the test with this text instead of passing it unnoticed.
    if (!validator.waitForFinished(60000))
        return QStringLiteral("desktop-file-validate did not run");
    const QString output = QString::fromUtf8(validator.readAllStandardOutput() + validator.readAllStandardError());
    // Exit code 0 is not enough: the word "error" in either output stream rejects the entry too.
    // Other remarks, such as hints, pass.
    return validator.exitCode() == 0 && !output.contains(QStringLiteral("error")) ? QString() : output;
}
} // namespace

TEST(DocumentType, EntryAndMimePackageWithCaptionsAndBlanksInThePath)
{
    QTemporaryDir data;
    // The suffix goes in as ".KEP" and must come out as the lower case glob "*.kep".
    ASSERT_TRUE(RegisterDocumentType("/opt/Kestrune 2025/bin/kestrune", "Kestrune", ".KEP", "Открыть проект",
                                     "Открыть в новом окне", data.path().toStdString()));
    const QString entry = data.filePath(QStringLiteral("applications/kestrune.desktop"));
    EXPECT_EQ(QString(), Validate(entry));
    const std::string text = ReadText(entry);
    // The default verb starts the program with --dde, the extra desktop action below without it.
    // The blank in the path is why the program is in quotes.
    EXPECT_NE(std::string::npos, text.find("Exec=\"/opt/Kestrune 2025/bin/kestrune\" --dde %f\n"));
    // The captions are the program's CP1251, the entry UTF-8.
    EXPECT_NE(std::string::npos, text.find(Cp1251ToUtf8("[Desktop Action OpenWithKestrune]\nName=Открыть в новом окне\n"
                                                        "Exec=\"/opt/Kestrune 2025/bin/kestrune\" %f\n")));
    EXPECT_NE(std::string::npos, text.find(Cp1251ToUtf8("\nName=Открыть проект\n")));
    EXPECT_NE(std::string::npos, text.find("MimeType=application/x-kestrune-document;\n"));

    const std::string package = ReadText(data.filePath(QStringLiteral("mime/packages/kestrune.xml")));
    EXPECT_NE(std::string::npos, package.find("<mime-type type=\"application/x-kestrune-document\">"));
    EXPECT_NE(std::string::npos, package.find("<glob pattern=\"*.kep\"/>"));
    EXPECT_NE(std::string::npos, package.find("<comment>Kestrune Document</comment>"));
}

TEST(DocumentType, WithoutCaptionsTheVerbsKeepTheirNames)
{
    QTemporaryDir data;
    // Null captions: the entry is then named after the program and the action "Open with" plus
    // that name.
    ASSERT_TRUE(RegisterDocumentType("/usr/bin/kestrune", "Kestrune", ".kep", nullptr, nullptr, data.path().toStdString()));
    const QString entry = data.filePath(QStringLiteral("applications/kestrune.desktop"));
    EXPECT_EQ(QString(), Validate(entry));
    const std::string text = ReadText(entry);
    EXPECT_NE(std::string::npos, text.find("[Desktop Entry]\nType=Application\nName=Kestrune\n"));
    EXPECT_NE(std::string::npos, text.find("[Desktop Action OpenWithKestrune]\nName=Open with Kestrune\n"));
}

// Two escapes are stacked: a backslash becomes two inside the quotes and four after the string
// escape, while '$' ends up behind two backslashes.
TEST(DocumentType, ExecArgumentsAreQuotedAndEscaped)
{
    EXPECT_EQ("\"/a b/k\"", DesktopExecArgument("/a b/k"));
    // '"' '`' '$' '\' take a backslash inside the quotes, and the string escape doubles it.
    EXPECT_EQ("\"/a\\\\\"b\\\\$c\\\\`d\\\\\\\\e\"", DesktopExecArgument("/a\"b$c`d\\e"));
    // '%' starts a field code such as %f in an Exec line, so a literal one is doubled.
    EXPECT_EQ("\"/100%%\"", DesktopExecArgument("/100%"));

    QTemporaryDir data;
    // The same awkward characters through a whole registration, judged by the validator instead of
    // by an expected string.
    ASSERT_TRUE(RegisterDocumentType("/odd \"$HOME\" 100%/k", "Kestrune", ".kep", nullptr, nullptr, data.path().toStdString()));
    EXPECT_EQ(QString(), Validate(data.filePath(QStringLiteral("applications/kestrune.desktop"))));
}

TEST(DocumentType, AFolderThatCannotBeWrittenStopsAtTheFirstFile)
{
    QTemporaryDir data;
    // A file where the mime folder should be.
    std::ofstream(data.filePath(QStringLiteral("mime")).toStdString()) << "x";
    EXPECT_FALSE(RegisterDocumentType("/usr/bin/kestrune", "Kestrune", ".kep", nullptr, nullptr, data.path().toStdString()));
    // The missing entry shows the order of the work: the MIME package comes first, and its failure
    // ends the registration before the entry is written.
    EXPECT_FALSE(QFileInfo::exists(data.filePath(QStringLiteral("applications/kestrune.desktop"))));
}
