#pragma once

#include <QString>

// The usage history's facade for the commands; none of them records yet.
class CUsage {
public:
    void setNewPrintJob(const QString&) {}
    void setNewEmailJob(const QString&, const QString&) {}
    void setNewCopyJob(const QString&) {}
    void setNewExportJob(const QString&, const QString&) {}
    void setNewExternalEditJob(const QString&) {}
};
