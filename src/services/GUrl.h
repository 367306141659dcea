#pragma once

#include <QString>

class QWidget;

// Opening addresses and files with the desktop, and the file name at the end of
// an address.
namespace GUrl {

// Opens the address ("\" read as "/") with the desktop's program for it and
// returns the shell-style answer: above 32 when it was handed over. Only web
// (http, https) and mail (mailto) addresses are opened, and files the program
// wrote itself (in its data folder or its temporary folder, given as a path or a
// file: address); anything else is refused and reported, and gives 0.
qint32 RunUrl(const QString& url, QWidget* window = nullptr);
// Opens one of the program's own folders (the data folder or one inside it, the
// settings' folder) in the desktop's file manager; any other folder is refused.
// True when it was handed over; without a file manager the person is told.
bool OpenOwnFolder(const QString& folder);
// The last piece of the address split at "/"; "" for "".
QString GetFilename(const QString& url);

} // namespace GUrl
