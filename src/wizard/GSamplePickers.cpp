#include "wizard/GSamplePickers.h"

#include "core/GString.h"
#include "wizard/CSkillHeadingsPicker.h"
#include "wizard/ITextPickerLoader.h"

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

} // namespace GSamplePickers
