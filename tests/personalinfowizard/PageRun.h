#pragma once

#include "CareerLogFixture.h"

#include "core/CPair.h"
#include "core/GPair.h"
#include "wizard/CPersonalInfoController.h"
#include "wizard/CWizard.h"
#include "wizard/GPersonalInfoPages.h"

#include <QPushButton>

// Runs the wizard over the fixture's career log with the given pages, as the
// career log does; the first page is shown.
inline std::shared_ptr<CPersonalInfoController> runPages(CareerLogFixture& career, const QList<ObjectRef>& pages,
                                                         int situation = -1)
{
    QVariantList list;
    int key = 1;
    for (const ObjectRef& page : pages)
        list.append(GVariant::fromObject(GPair::makePair(key++, GVariant::fromObject(page))));
    career.log->runWizard(list, situation);
    return std::dynamic_pointer_cast<CPersonalInfoController>(career.log->WizardController());
}

template <class Page>
std::shared_ptr<Page> makePage(const char* className)
{
    return std::dynamic_pointer_cast<Page>(GPersonalInfoPages::make(QString::fromLatin1(className)));
}

inline void clickWizard(const std::shared_ptr<CPersonalInfoController>& c, const char* button)
{
    c->WizardContainer()->button(button)->click();
}
