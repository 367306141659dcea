#pragma once

#include <QString>
#include <memory>

class IHelpWindow;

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

} // namespace GHelp
