#pragma once

#include "widgets/html/IHtmLayoutBehavior.h"

#include <functional>

// The three links of the create-résumés page ("code:want-ad", "code:generic-resume",
// "code:direct-solicitation"): on the first use the salutation and paper-size
// questions, then a new dispatch of the link's kind through the dispatches model,
// which runs the new-dispatch wizard. A cancelled question creates nothing and is
// asked again at the next click.
class CResumeMakerBehavior : public IHtmLayoutBehavior {
public:
    using Question = std::function<bool()>;
    // The program's own questions.
    CResumeMakerBehavior();
    CResumeMakerBehavior(Question addressingQuestion, Question paperSizeQuestion);

    void OnEvent(HtmlView* element, const QString& href, int eventType, bool& handled) override;

private:
    // True when the first-use question under the value was answered before, or is now.
    bool firstCall(const QString& valueName, const Question& question, const char* procedure);

    Question m_addressingQuestion;
    Question m_paperSizeQuestion;
};
