#include "wizard/CPersonalInfoPagePending.h"

#include "core/GString.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int kPendingNote = 48603;

// The title string of each page class.
int titleOf(const QString& className)
{
    static const std::pair<const char*, int> titles[] = {
        {"CPersonalInfoPage0", 41007},        {"CPersonalInfoPage1", 41000}, {"CPersonalInfoPage2", 41001},
        {"CPersonalInfoPage3", 41001},        {"CPersonalInfoPage4", 41002}, {"CPersonalInfoPage5", 41003},
        {"CPersonalInfoPage6", 41004},        {"CPersonalInfoPage7", 41005}, {"CPersonalInfoPage8", 41006},
    };
    for (const auto& [prefix, id] : titles)
        if (className.startsWith(QLatin1String(prefix)))
            return id;
    return 0;
}
} // namespace

CPersonalInfoPagePending::CPersonalInfoPagePending(const QString& className)
    : CPersonalInfoPageBase(className, titleOf(className))
{
}

void CPersonalInfoPagePending::buildForm(QWidget* form)
{
    auto* layout = new QVBoxLayout(form);
    auto* note = new QLabel(form);
    note->setObjectName(QStringLiteral("lblPending"));
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignCenter);
    note->setText(GString::rcString(kPendingNote));
    layout->addWidget(note);
}
