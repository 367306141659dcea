#include "wizard/CTipOfTheDay.h"

#include "core/CString.h"
#include "core/CStringList.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "services/GApp.h"

void CTipOfTheDay::loadTips(int lResId)
{
    guarded("CTipOfTheDay", "loadTips", [&] {
        m_tips.clear();
        const auto lines = CString(GString::rcFile(lResId, QStringLiteral("TIPS"))).Parse(QStringLiteral("\r\n"));
        for (int i = 1; i <= lines->Count(); ++i)
            m_tips.push_back(lines->Item(i));
        m_position = GApp::LastTip();
        if (m_position < 1 || m_position > Count())
            m_position = 1;
    });
}

void CTipOfTheDay::moveOn()
{
    m_position = m_position < Count() ? m_position + 1 : 1;
    GApp::setLastTip(m_position);
}

std::shared_ptr<CString> CTipOfTheDay::tipText()
{
    return guarded("CTipOfTheDay", "tipText", std::shared_ptr<CString>(), [&]() -> std::shared_ptr<CString> {
        if (m_tips.empty())
            return nullptr;
        auto tip = std::make_shared<CString>(m_tips.at(static_cast<size_t>(m_position - 1)));
        moveOn();
        return tip;
    });
}

QString CTipOfTheDay::nextTip()
{
    return guarded("CTipOfTheDay", "nextTip", QString(), [&] {
        const auto tip = tipText();
        return tip ? tip->Text() : QString();
    });
}
