#include "wizard/GSamplePickers.h"

#include "core/GString.h"
#include "wizard/CAchievementsEditor.h"
#include "wizard/CPersonalInfoController.h"
#include "wizard/GFieldControls.h"
#include "wizard/CSkillHeadingsPicker.h"
#include "wizard/ITextPickerLoader.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

namespace GSamplePickers {

namespace {
constexpr int kCareerSamples = 6612;
constexpr int kPersonalSamples = 6611;
constexpr int kSkillAreaHeading = 8122;

// The wait pointer on the page and on its window while the dialog is prepared.
class WaitPointer {
public:
    explicit WaitPointer(QWidget* page) : m_page(page)
    {
        if (m_page) {
            m_page->setCursor(Qt::WaitCursor);
            m_page->window()->setCursor(Qt::WaitCursor);
        }
    }
    ~WaitPointer()
    {
        if (m_page) {
            m_page->unsetCursor();
            m_page->window()->unsetCursor();
        }
    }
    WaitPointer(const WaitPointer&) = delete;
    WaitPointer& operator=(const WaitPointer&) = delete;

private:
    QWidget* m_page;
};
} // namespace

qint32 pick(QWidget* page, const ObjectRef& loader, const Dialog& dialog, QString& text)
{
    WaitPointer wait(page);
    CSkillHeadingsPicker picker(page ? page->window() : nullptr);
    return picker.getSkillHeading(text, std::dynamic_pointer_cast<ITextPickerLoader>(loader),
                                  QString::fromLatin1(dialog.careerRegistryId),
                                  QString::fromLatin1(dialog.personalRegistryId), dialog.showPersonal,
                                  dialog.formCaptionId, dialog.explanationId, kCareerSamples, kPersonalSamples,
                                  dialog.frameCaptionId, dialog.allowMultiselection);
}

bool isUsable(qint32 answer, const QString& text)
{
    return answer == 1 && !text.isEmpty() && text != GString::rcString(kSkillAreaHeading);
}

void pickArea(QWidget* page, const ObjectRef& loader, const Dialog& dialog, QLineEdit* box)
{
    QString text;
    if (isUsable(pick(page, loader, dialog, text), text))
        box->setText(text);
}

void pickInto(QWidget* page, const ObjectRef& loader, const Dialog& dialog, QPlainTextEdit* box)
{
    QString text;
    if (isUsable(pick(page, loader, dialog, text), text))
        GFieldControls::setText(box, CPersonalInfoController::formatSamples(GFieldControls::text(box), text));
}

void pickAchievement(QWidget* page, const ObjectRef& loader, const Dialog& dialog, CAchievementsEditor& achievements)
{
    QString text;
    pick(page, loader, dialog, text);
    achievements.addSample(text);
}

} // namespace GSamplePickers
