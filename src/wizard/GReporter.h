#pragma once

#include <QString>
#include <memory>

class IHelpWindow;
class IReportSemanticMistake;

// Makes the reporters of the writing checks and writes their advice pages into
// the run's private temporary folder.
namespace GReporter {

// The shared reporter that says nothing.
std::shared_ptr<IReportSemanticMistake> makeNullReporter();
// True for any CNullReport.
bool isNullReporter(const std::shared_ptr<IReportSemanticMistake>& reporter);
// A new help reporter whose advice page is written now.
std::shared_ptr<IReportSemanticMistake> makeHelpReporter(const std::shared_ptr<IHelpWindow>& help,
                                                         int adviceId);
// The shared no-error reporter, made on the first request with that request's window.
std::shared_ptr<IReportSemanticMistake> makeNoErrorReporter(const std::shared_ptr<IHelpWindow>& help);
// The address of the no-error page, written on the first request.
QString makeNoErrorUrl();
// A new spelling reporter; it writes its page when it is told.
std::shared_ptr<IReportSemanticMistake> makeDynamicHelpReporter(const std::shared_ptr<IHelpWindow>& help,
                                                                int adviceId);
// The normal reporter of a check maker: quiet gives the shared null reporter,
// otherwise the help window's no-error reporter (a new null one if that fails).
std::shared_ptr<IReportSemanticMistake> makeNormalReporter(bool quiet, const std::shared_ptr<IHelpWindow>& help);

// Writes an advice page and returns its "file://" address ("" on failure). For
// the spelling advice (10020) the page's body is the given text.
QString makeHelpUrl(int adviceId, const QString& text = QString());
// The whole advice page of an id, as makeHelpUrl writes it.
QString adviceHtml(int adviceId, const QString& text = QString());
QString htmlfyErrorMessage(const QString& text);
// Every line feed becomes "<br>"; carriage returns stay.
QString nlToBr(const QString& text);
// Pieces between single blanks that start with "http://" become links that open
// in a new window.
QString htmlifyLinks(const QString& text);

} // namespace GReporter
