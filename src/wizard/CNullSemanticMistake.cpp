/*
 * Answers both reporter getters from GReporter's null reporter, so callers need no null check of
 * their own.
 */
#include "wizard/CNullSemanticMistake.h"

#include "wizard/GReporter.h"
#include "wizard/IReportSemanticMistake.h"

std::shared_ptr<IReportSemanticMistake> CNullSemanticMistake::NormalReporter() const
{
    return GReporter::makeNullReporter();
}

std::shared_ptr<IReportSemanticMistake> CNullSemanticMistake::ErrorReporter() const
{
    return GReporter::makeNullReporter();
}
