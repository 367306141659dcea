#pragma once

#include "widgets/html/CPictureTableLoader.h"

// The loader of the page about résumés ("Información sobre currículos"): what to
// put in a résumé, in general and by situation, in the look of the help window
// (its band and style sheet).
class CResumeInfoLoader : public CPictureTableLoader {
public:
    CResumeInfoLoader();

    void Create(HtmlView* browser) override;
    // The page, laid out in the help window's template.
    static QString page();
};
