#include "dispatch/CNewDispatchPage2.h"

#include "core/GString.h"

#include <QLabel>
#include <QVBoxLayout>

QString CNewDispatchPage2::Title() const { return GString::rcString(41012); }

void CNewDispatchPage2::initGUI(QWidget* form)
{
    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(29, 12, 24, 12);
    layout->setSpacing(12);
    auto* title = makeTitle(GString::rcString(41012), form);
    layout->addWidget(title);
    auto* note = new QLabel(GString::rcString(7923), form);
    note->setObjectName(QStringLiteral("lblNote"));
    note->setWordWrap(true);
    layout->addWidget(note);
    layout->addStretch(1);
    for (QWidget* w : std::initializer_list<QWidget*>{title, note})
        setHelpTopic(w, 319);
}
