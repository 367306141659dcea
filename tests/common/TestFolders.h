#pragma once

#include <QString>

namespace TestSupport {

// Sets HOME and the XDG folders below root (before QApplication exists).
void pointUserFoldersAt(const QString& root);

} // namespace TestSupport
