#include "generation/CFastResumeMaker.h"

void CFastResumeMaker::Create(CPersonalInfo* careerLog, const QString& sTheme, const QString& sStyleSheet,
                              const QString& sName)
{
    m_careerLog = careerLog;
    m_theme = sTheme;
    m_styleSheet = sStyleSheet;
    m_name = sName;
}
