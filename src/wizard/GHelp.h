#pragma once

#include <QString>
#include <memory>

class IHelpWindow;
class QWidget;

// Makes the wizards' help windows and assembles their pages.
namespace GHelp {

std::shared_ptr<IHelpWindow> makeSimpleHelp();
std::shared_ptr<IHelpWindow> makeAdvancedHelp();
// The "HTML" resource of the id.
QString getHelpString(int id);
// The topic ("html" resource, its accents as HTML entities) put into the
// template at "<!--Body-->", every "%2" the product title. The template is read
// on the first call and kept for the run, whatever id later calls pass.
QString getHelpStringUsingTemplate(int topicId, int templateId);
// An advice page of the writing checks shown in the help's template: the body
// of the page (already HTML) at "<!--Body-->", every "%2" the product title.
QString getAdviceStringUsingTemplate(const QString& advicePage, int templateId);

// The control of a wizard page that the person is working in (the control with
// a help topic, or the one holding the focused part): the focused one; while the
// focus is elsewhere (a window the page opened, a list dropped down, the
// wizard's buttons), the one the page last had focused; on a page not used yet,
// the first control in its tab order that has a help topic.
QWidget* controlInUse(QWidget* form);
// The help topic of a control: its numeric tag (0 for none).
int topicOf(const QWidget* control);

} // namespace GHelp
