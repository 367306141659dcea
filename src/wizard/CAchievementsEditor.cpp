/*
 * Keeps one visible text box and a set of hidden boxes in step through the controller, which moves
 * the lines between them. A textChanged from the user runs save and then emits changed; text put
 * in by show or by a click on new is set under m_showing, which makes the same handler return at
 * once. Without that flag, displaying an occurrence would write it back and report a change.
 */
#include "wizard/CAchievementsEditor.h"

#include "wizard/CPersonalInfoController.h"
#include "wizard/CVRepeatableField.h"
#include "wizard/CVRepeatableFieldNavigator.h"
#include "wizard/GFieldControls.h"

#include <QPlainTextEdit>
#include <QTextCursor>

CAchievementsEditor::CAchievementsEditor(QPlainTextEdit* box, QList<QWidget*> hiddenBoxes,
                                         std::weak_ptr<CPersonalInfoController> controller,
                                         const std::shared_ptr<CVRepeatableFieldNavigator>& navigator)
    : QObject(box), m_box(box), m_hidden(std::move(hiddenBoxes)), m_controller(std::move(controller))
{
    connect(m_box, &QPlainTextEdit::textChanged, this, [this] {
        if (m_showing)
            return;
        save();
        emit changed();
    });
    if (navigator) {
        connect(navigator.get(), &CVRepeatableFieldNavigator::NewClick, this, [this] { setBoxText(QString()); });
        if (const auto field = navigator->Field())
            connect(field.get(), &CVRepeatableField::FieldsDisplayed, this, &CAchievementsEditor::show);
    }
}

void CAchievementsEditor::setBoxText(const QString& text)
{
    if (!m_box)
        return;
    m_showing = true;
    GFieldControls::setText(m_box, text);
    m_showing = false;
}

void CAchievementsEditor::show()
{
    const auto controller = m_controller.lock();
    if (!controller || !m_box)
        return;
    m_showing = true;
    controller->showAchievements(m_box, m_hidden);
    m_showing = false;
}

void CAchievementsEditor::save()
{
    if (const auto controller = m_controller.lock(); controller && m_box)
        controller->saveAchievements(GFieldControls::text(m_box), m_hidden);
}

void CAchievementsEditor::addSample(const QString& sample)
{
    if (!m_box || sample.isEmpty())
        return;
    const QString old = GFieldControls::text(m_box);
    // m_showing stays off here, so the sample counts as the user's edit. With "A" in the box, the
    // sample "B" makes it "A", a line break and "B"; an empty box gets no leading break.
    GFieldControls::setText(m_box, old.isEmpty() ? sample : old + QStringLiteral("\r\n") + sample);
    m_box->moveCursor(QTextCursor::End);
    m_box->setFocus();
    save();
}
