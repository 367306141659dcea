#pragma once

#include "ReportRecorder.h"
#include "TestFolders.h"
#include "services/GModalHook.h"

#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>
#include <vector>

namespace TestSupport {

// Registers the upper layers' providers; set by the tests that link them.
void (*&providerInstaller())();

// Modal boxes shown so far (answered with the recorder's answer, 0 by default).
void installModalRecorder();
std::vector<GModalHook::Request>& modalRequests();
void setModalAnswer(int answer);

// Web and mail addresses (http, https, mailto) and files handed to the desktop are recorded here
// instead of being opened.
void installUrlRecorder();
std::vector<QUrl>& openedUrls();

// Runs the event loop for about half a second, so windows finish laying out and
// painting before a screenshot.
void settleEvents();

// The text of a PDF file as pdftotext reads it, pages ended by form feeds;
// "<pdftotext failed>" when it could not be read.
QString pdfText(const QString& path);

} // namespace TestSupport
