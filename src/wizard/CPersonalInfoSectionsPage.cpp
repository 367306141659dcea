#include "wizard/CPersonalInfoSectionsPage.h"

#include "controls/UImageBox.h"
#include "core/GString.h"
#include "services/GError.h"
#include "widgets/common/RepeatableNavX.h"
#include "wizard/CVRepeatableField.h"
#include "wizard/CVRepeatableFieldNavigator.h"
#include "wizard/CVRestrictedInput.h"
#include "wizard/GPageWidgets.h"

#include <algorithm>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int kPictureSize = 48;
constexpr int kPictureColumn = 56;
} // namespace

CPersonalInfoSectionsPage::~CPersonalInfoSectionsPage() = default;

CPageSection& CPersonalInfoSectionsPage::addSection(QWidget* form, const char* headingName, int headingId,
                                                    const char* imageName, int imageId, int pictureRows)
{
    if (m_sectionsForm != form) {
        m_sectionsForm = form;
        m_sections.clear();
        m_wrappers.clear();
        m_layout = new QVBoxLayout(form);
        m_layout->setContentsMargins(8, 4, 8, 4);
        m_layout->setSpacing(4);
        m_layout->addStretch(1);
    } else {
        m_layout->insertWidget(m_layout->count() - 1, GPageWidgets::separator(form, "lnaSep"));
    }
    CPageSection& section = m_sections.emplace_back();
    section.frame = new QWidget(form);
    section.grid = new QGridLayout(section.frame);
    section.grid->setContentsMargins(0, 0, 0, 0);
    section.grid->setHorizontalSpacing(8);
    section.grid->setVerticalSpacing(3);
    section.grid->setColumnMinimumWidth(0, kPictureColumn);
    section.grid->addWidget(GPageWidgets::heading(section.frame, headingName, headingId), 0, 0, 1, -1);
    section.imageId = imageId;
    section.picture = addPicture(section.frame, imageId);
    section.picture->setObjectName(QString::fromLatin1(imageName));
    section.picture->setFixedSize(kPictureSize, kPictureSize);
    section.grid->addWidget(section.picture, 1, 0, pictureRows, 1, Qt::AlignTop);
    m_layout->insertWidget(m_layout->count() - 1, section.frame);
    return section;
}

void CPersonalInfoSectionsPage::addNavigatorBar(CPageSection& section, const char* name, int row, bool reportErrors)
{
    section.bar = new RepeatableNavX(section.frame);
    section.bar->setObjectName(QString::fromLatin1(name));
    section.bar->setBackColor(backgroundColor());
    section.grid->addWidget(section.bar, row, 1, 1, -1);
    if (reportErrors)
        QObject::connect(section.bar, &RepeatableNavX::OnError, section.bar,
                         [module = ClassName(), procedure = QString::fromLatin1(name) + QStringLiteral("_OnError")](
                             const QString& text) { GError::reportError(0, text, 0, module, procedure, std::nullopt); });
}

void CPersonalInfoSectionsPage::bindSection(CPageSection& section, int tag, const QMap<QString, QWidget*>& textboxes,
                                            const QMap<QString, QWidget*>& comboboxes, int templateId,
                                            int singularId, int pluralId)
{
    GPageWidgets::restrictAll(textboxes, m_wrappers);
    GPageWidgets::restrictAll(comboboxes, m_wrappers);
    section.navigator = bindRepeatable(tag, textboxes, comboboxes, GString::rcString(templateId), section.bar,
                                       GString::rcString(singularId), GString::rcString(pluralId));
    if (section.navigator && section.navigator->Field() && section.navigator->Field()->Count() > 0)
        sectionChanged(section.picture, section.imageId);
}

std::function<void()> CPersonalInfoSectionsPage::changeOf(CPageSection& section)
{
    return [this, s = &section] { repeatableChanged(s->navigator, s->picture, s->imageId); };
}

void CPersonalInfoSectionsPage::saveSections(const std::vector<CPageSection*>& order)
{
    for (const CPageSection* section : order) {
        if (!section || !section->navigator || !section->navigator->Field())
            continue;
        section->navigator->Field()->UpdateContents();
        section->navigator->Field()->saveToShelf();
    }
}

void CPersonalInfoSectionsPage::fitHeight(QWidget* form)
{
    // Only downwards: a wider page would widen the wizard and move its buttons.
    form->resize(form->width(), std::max(form->height(), form->sizeHint().height()));
}
