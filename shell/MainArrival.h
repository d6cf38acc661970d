#pragma once
// The main window's side of files that arrive from outside: local files
// dropped on it, the single-instance channel's commands and the help menu's
// update check.
#include <QObject>
#include <QString>

#include "FileArrival.h"

class TMainForm;

class TMainFileArrival : public QObject, public TFileArrivalPort {
public:
    // Takes drops on the form and gives "QueryUpdatesAction" the manual
    // check; the form owns it.
    explicit TMainFileArrival(TMainForm& form);
    ~TMainFileArrival() override;

    // False when another instance listens there already.
    bool ListenForInstances(const QString& name);

    bool CanCloseDocument() override;
    void ImportPcfGroup(const std::vector<std::string>& names) override;
    void OpenFile(const std::string& path) override;
    void BringToFront() override;
    void RefreshAfterDrop() override;
    void RefreshAfterOpen() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TMainForm& Form;
    QObject* Channel = nullptr; // the network module's, a child
};
