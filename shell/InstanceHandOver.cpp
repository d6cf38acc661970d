/*
 * Cuts `--dde FILE` out of the arguments, then passes the absolute path as an open command through
 * the network module, with a 2000 ms limit. The cut comes first, so a failed hand-over leaves an
 * ordinary command line.
 */
#include "InstanceHandOver.h"

#include <QDir>
#include <QFileInfo>
#include <unistd.h>

#include "DdeCommand.h"
#include "NetworkModule.h"

QString InstanceChannelName()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // A value that names no existing folder counts as unset.
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return runtime + QStringLiteral("/kestrune.channel");
    return QDir::tempPath() + QStringLiteral("/kestrune-") + QString::number(getuid()) + QStringLiteral(".channel");
}

bool TakeDdeSwitch(std::vector<std::string>& arguments, std::string& file)
{
    for (size_t i = 1; i < arguments.size(); ++i) {
        if (arguments[i] != "--dde")
            continue;
        file.clear();
        if (i + 1 < arguments.size()) {
            const std::string& given = arguments[i + 1];
            // Made absolute here because the listening program may have another working folder.
            const QString path = QFileInfo(QString::fromUtf8(given.data(), static_cast<qsizetype>(given.size()))).absoluteFilePath();
            file = path.toStdString();
        }
        // Only the switch goes: {prog, --dde, a.orv} becomes {prog, a.orv}.
        arguments.erase(arguments.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
    }
    return false;
}

bool HandOverToRunningInstance(std::vector<std::string>& arguments, const QString& name)
{
    std::string file;
    if (!TakeDdeSwitch(arguments, file) || file.empty())
        return false;
    TNetworkModule* module = GetNetworkModule();
    return module != nullptr && module->SendToRunningInstance(name, DdeOpenCommand(file), 2000);
}
